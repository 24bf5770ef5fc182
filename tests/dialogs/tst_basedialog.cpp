#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QMessageBox>
#include <QSpinBox>
#include <QTest>

#include "tests/support/DialogDriver.h"
#include "dialogs/BaseDialog.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/Derive.h"

using namespace driver;

// The base information dialog driven through its editors, drop-downs and
// buttons, checking the working copies the caller reads back.
class TestBaseDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void shownValuesAreWrittenBack();
    void mValueButton_data();
    void mValueButton();
    void supportFormSwitching();
    void trapezoidRatioRow();
    void layerCount();
    void layerRowButtons();
    void copyFrontPile();
    void sectionShapeSwitching();
    void pileTopAtGroundOnOk_data();
    void pileTopAtGroundOnOk();
    void typedValuesReachTheRecords();
    void zeroSizeIsNotStored();
    void okStoresGeometryCancelDoesNot();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void enterStartsEditing_data();
    void enterStartsEditing();
    void tabMovesOverValueCells_data();
    void tabMovesOverValueCells();
    void columnWidths();

private:
    void open(BaseDialog &dialog, const AnalysedProject &data);
    QTableWidget *base(BaseDialog &d) { return d.findChild<QTableWidget *>("tableBase"); }
    QTableWidget *soil(BaseDialog &d) { return d.findChild<QTableWidget *>("tableSoil"); }
    QTreeWidget *tree(BaseDialog &d) { return d.findChild<QTreeWidget *>("treePile"); }
    Analysis project(int form = SingleRow);
};

void TestBaseDialog::initTestCase()
{
    useChineseFont();
}

Analysis TestBaseDialog::project(int form)
{
    Analysis data;
    data.project = defaultProject();
    data.model = defaultAnalysisModel();
    data.project.baseData.PileForm = form;
    data.project.baseData.Position_row = 5.5;
    derivePiles(data.project);
    return data;
}

void TestBaseDialog::open(BaseDialog &dialog, const AnalysedProject &data)
{
    dialog.edit(data.project);
    showAndWait(&dialog);
}

void TestBaseDialog::shownValuesAreWrittenBack()
{
    Analysis data = project(DoubleRow);
    data.project.soilDatas[0].Resistance_m = 9375;
    data.project.soilDatas[1].Resistance_type = KMethod;
    data.project.soilDatas[1].Resistance_k = 12345;
    data.project.linkBeamData.Size_length = 1;
    BaseDialog dialog;
    open(dialog, data);
    QCOMPARE(soil(dialog)->item(0, 7)->text(), QStringLiteral("9.4"));
    QCOMPARE(soil(dialog)->item(1, 7)->text(), QStringLiteral("-"));
    QCOMPARE(soil(dialog)->item(1, 8)->text(), QStringLiteral("12.3"));
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.soilDatas[0].Resistance_m, 9400.0);
    QCOMPARE(dialog.soilDatas[1].Resistance_k, 12300.0);
    // The row spacing written while filling sets the link beam's span.
    QCOMPARE(dialog.linkBeamData.Size_length, 5.5);
    QCOMPARE(dialog.baseData.ActiveForce.PntLoad_F, -480.0);
}

void TestBaseDialog::mValueButton_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("fi");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("m");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("confirmed");
    // With a displacement of 10 mm, 0.2·20² − 20 + 15 = 75, and 75 / 10 = 7.5, stored as 7500.
    QTest::newRow("m-method, exact") << int(MMethod) << 20.0 << 15.0 << 7500.0 << "7.5" << true;
    // 0.2·21² − 21 + 15 = 82.2 gives 8.22. The cell shows 8.2, and since that is written back the
    // record holds 8200.
    QTest::newRow("m-method keeps the shown 0.1")
        << int(MMethod) << 21.0 << 15.0 << 8200.0 << "8.2" << true;
    // The same input, but the m cell of a k layer shows a dash, so nothing rounded is written back
    // and 8220 stays.
    QTest::newRow("k-method keeps m as computed")
        << int(KMethod) << 21.0 << 15.0 << 8220.0 << "-" << true;
    // 0.2·2² − 2 + 0 = −1.2 would make m negative; it is held at zero instead.
    QTest::newRow("small angle gives no negative m")
        << int(MMethod) << 2.0 << 0.0 << 0.0 << "0.0" << true;
    QTest::newRow("declined: m as before")
        << int(MMethod) << 20.0 << 15.0 << 5000.0 << "5.0" << false;
}

void TestBaseDialog::mValueButton()
{
    QFETCH(int, method);
    QFETCH(double, fi);
    QFETCH(double, c);
    QFETCH(double, m);
    QFETCH(QString, shown);
    QFETCH(bool, confirmed);
    Analysis data = project();
    data.project.soilDatas[0].Resistance_type = short(method);
    data.project.soilDatas[0].Resistance_m = 5000;
    data.project.soilDatas[0].Coefficient_fi = fi;
    data.project.soilDatas[0].Coefficient_c = c;
    BaseDialog dialog;
    open(dialog, data);
    // The button asks first, naming the formula and the displacement it
    // takes, since it overwrites every layer's m.
    QString question;
    whenModalOpens([&](QDialog *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        QVERIFY(message);
        question = message->text();
        message->button(confirmed ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    clickButton(dialog.findChild<QPushButton *>("buttonM"));
    QVERIFY(question.contains(QStringLiteral("m = (0.2φ² − φ + c) / Δ")));
    QVERIFY(question.contains(QStringLiteral("10mm")));
    QVERIFY(question.contains(QStringLiteral("全部2个岩土层")));
    QCOMPARE(soil(dialog)->item(0, 7)->text(), shown);
    QCOMPARE(dialog.soilDatas[0].Resistance_m, m);
}

void TestBaseDialog::supportFormSwitching()
{
    Analysis data = project();
    data.project.baseData.Setting_interact = KIndependent;
    BaseDialog dialog;
    open(dialog, data);
    QTableWidget *table = base(dialog);
    QCOMPARE(table->item(BaseDialog::kRowRow, 1)->text(), QStringLiteral("-"));
    QCOMPARE(table->item(BaseDialog::kRowRow, 1)->flags(), Qt::NoItemFlags);
    QCOMPARE(tree(dialog)->topLevelItemCount(), 1);
    QCOMPARE(tree(dialog)->topLevelItem(0)->text(0), QStringLiteral("抗滑桩"));

    QCOMPARE(pick(table, cell(table, BaseDialog::kRowForm, 1), QStringLiteral("双排桩")),
             (QStringList{"单排桩", "双排桩"}));
    QCOMPARE(dialog.baseData.PileForm, int(DoubleRow));
    QCOMPARE(table->item(BaseDialog::kRowForm, 1)->text(), QStringLiteral("双排桩"));
    QCOMPARE(table->item(BaseDialog::kRowRow, 1)->text(), QStringLiteral("5.5"));
    QVERIFY(table->item(BaseDialog::kRowRow, 1)->flags() & Qt::ItemIsEditable);
    QCOMPARE(table->item(BaseDialog::kRowInteract, 1)->text(), QStringLiteral("采用K值各自独立"));
    QCOMPARE(tree(dialog)->topLevelItemCount(), 3);
    QCOMPARE(tree(dialog)->topLevelItem(0)->text(0), QStringLiteral("抗滑桩(前桩)"));
    QCOMPARE(tree(dialog)->topLevelItem(1)->text(0), QStringLiteral("抗滑桩(后桩)"));
    QCOMPARE(tree(dialog)->topLevelItem(2)->childCount(), 3);

    pick(table, cell(table, BaseDialog::kRowInteract, 1), QStringLiteral("采用Es值相互作用"));
    QCOMPARE(dialog.baseData.Setting_interact, short(EsInteraction));

    pick(table, cell(table, BaseDialog::kRowForm, 1), QStringLiteral("单排桩"));
    QCOMPARE(dialog.baseData.PileForm, int(SingleRow));
    QCOMPARE(table->item(BaseDialog::kRowRow, 1)->text(), QStringLiteral("-"));
    QCOMPARE(table->item(BaseDialog::kRowInteract, 1)->text(), QStringLiteral("-"));
    QCOMPARE(dialog.baseData.Position_row, 5.5);
    QCOMPARE(dialog.baseData.Setting_interact, short(EsInteraction));
    QCOMPARE(tree(dialog)->topLevelItemCount(), 1);
}

void TestBaseDialog::trapezoidRatioRow()
{
    Analysis data = project();
    data.project.baseData.ActiveForce.DistSize_ratio = 0.5;
    BaseDialog dialog;
    open(dialog, data);
    QTableWidget *table = base(dialog);
    QCOMPARE(table->item(BaseDialog::kRowRatio, 1)->text(), QStringLiteral("-"));
    QCOMPARE(table->item(BaseDialog::kRowRatio, 1)->flags(), Qt::NoItemFlags);

    pick(table, cell(table, BaseDialog::kRowShape, 1), QStringLiteral("梯形"));
    QCOMPARE(dialog.baseData.ActiveForce.DistSize_shape, short(Trapezoid));
    QCOMPARE(dialog.baseData.PassiveForce.DistSize_shape, short(Trapezoid));
    QCOMPARE(table->item(BaseDialog::kRowRatio, 1)->text(), QStringLiteral("0.5"));
    QVERIFY(typeInto(table, cell(table, BaseDialog::kRowRatio, 1), QStringLiteral("1.5")));
    QCOMPARE(dialog.baseData.ActiveForce.DistSize_ratio, 1.5);
    QCOMPARE(dialog.baseData.PassiveForce.DistSize_ratio, 1.5);

    pick(table, cell(table, BaseDialog::kRowShape, 1), QStringLiteral("三角形"));
    QCOMPARE(dialog.baseData.ActiveForce.DistSize_shape, short(Triangle));
    pick(table, cell(table, BaseDialog::kRowShape, 1), QStringLiteral("矩形"));
    QCOMPARE(dialog.baseData.ActiveForce.DistSize_shape, short(RectangleDist));
    QCOMPARE(table->item(BaseDialog::kRowRatio, 1)->text(), QStringLiteral("-"));
    QCOMPARE(dialog.baseData.ActiveForce.DistSize_ratio, 1.5);
    // A disabled cell opens no editor.
    QVERIFY(!doubleClick(table, cell(table, BaseDialog::kRowRatio, 1)));
}

void TestBaseDialog::layerCount()
{
    BaseDialog dialog;
    open(dialog, project());
    auto *spin = dialog.findChild<QSpinBox *>("spinSoilNum");
    QCOMPARE(spin->value(), 2);
    // Going from 2 to 4 appends two default layers and leaves the existing ones in place.
    spin->setValue(4);
    QCOMPARE(int(dialog.soilDatas.size()), 4);
    QCOMPARE(soil(dialog)->rowCount(), 4);
    // New layers are named after their row, so no two share a name.
    QCOMPARE(dialog.soilDatas[2].Name, QStringLiteral("岩土层3"));
    QCOMPARE(dialog.soilDatas[3].Name, QStringLiteral("岩土层4"));
    QCOMPARE(soil(dialog)->item(3, 1)->text(), QStringLiteral("岩土层4"));
    QCOMPARE(dialog.soilDatas[3].Resistance_m, 5000.0);
    QCOMPARE(soil(dialog)->item(3, 0)->text(), QStringLiteral("4"));
    // Layers are dropped from the end: the one that remains is the first, with its name and its 12
    // m thickness.
    spin->setValue(1);
    QCOMPARE(int(dialog.soilDatas.size()), 1);
    QCOMPARE(dialog.soilDatas[0].Name, QStringLiteral("岩土层1"));
    QCOMPARE(dialog.soilDatas[0].Position_thickness, 12.0);
    // The spin box does not go below 1, so the project keeps at least one layer.
    spin->setValue(0);
    QCOMPARE(spin->value(), 1);
    QCOMPARE(int(dialog.soilDatas.size()), 1);
}

void TestBaseDialog::layerRowButtons()
{
    BaseDialog dialog;
    open(dialog, project());
    QTableWidget *table = soil(dialog);
    // Up on the top layer changes nothing; up on the second swaps the two, while the number column
    // still counts 1, 2 by position.
    clickButton(rowButton(table, 0, 10, "up"));
    QCOMPARE(dialog.soilDatas[0].Name, QStringLiteral("岩土层1"));
    clickButton(rowButton(table, 1, 10, "up"));
    QCOMPARE(dialog.soilDatas[0].Name, QStringLiteral("岩土层2"));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("岩土层2"));
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1"));
    clickButton(rowButton(table, 0, 10, "delete"));
    QCOMPARE(int(dialog.soilDatas.size()), 1);
    QCOMPARE(dialog.soilDatas[0].Name, QStringLiteral("岩土层1"));
    QCOMPARE(dialog.findChild<QSpinBox *>("spinSoilNum")->value(), 1);
    // The last layer cannot be deleted; the row button keeps to the same minimum as the spin box.
    clickButton(rowButton(table, 0, 10, "delete"));
    QCOMPARE(int(dialog.soilDatas.size()), 1);
    QCOMPARE(table->rowCount(), 1);
}

void TestBaseDialog::copyFrontPile()
{
    Analysis data = project(DoubleRow);
    data.project.pileData.Shape_shp = RectangleSection;
    data.project.pileData.Size_height = 2.0;
    data.project.pileData.Size_width = 1.6;
    data.project.pileData.Proprety_grade = 40;
    data.project.pileData.Proprety_support = Fixed;
    data.project.pileData.Top_elevation = 1.5;
    data.project.pileData.Size_length = 21;
    BaseDialog dialog;
    open(dialog, data);
    QTreeWidget *t = tree(dialog);
    auto *button = qobject_cast<QPushButton *>(t->itemWidget(t->topLevelItem(1), 1));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("参数同前桩"));
    clickButton(button);
    const PileData &back = dialog.pileBackData;
    QCOMPARE(back.Size_length, 21.0);
    QCOMPARE(back.Top_elevation, 1.5);
    QCOMPARE(back.Shape_shp, short(RectangleSection));
    QCOMPARE(back.Size_height, 2.0);
    QCOMPARE(back.Size_width, 1.6);
    QCOMPARE(back.Proprety_grade, short(40));
    QCOMPARE(back.Proprety_support, short(Fixed));
    QTreeWidgetItem *backItem = tree(dialog)->topLevelItem(1);
    QCOMPARE(backItem->child(0)->text(1), QStringLiteral("21.0"));
    QCOMPARE(backItem->child(2)->text(1), QStringLiteral("C40"));
    QCOMPARE(backItem->child(7)->text(1), QStringLiteral("固定"));
}

void TestBaseDialog::sectionShapeSwitching()
{
    BaseDialog dialog;
    open(dialog, project(DoubleRow));
    QTreeWidget *t = tree(dialog);
    // This pointer is used across several picks, so a change of shape has to update the rows in
    // place; rebuilding the tree would leave it dangling. Children 3 to 6 are shape, diameter,
    // height and width.
    QTreeWidgetItem *back = t->topLevelItem(1);
    QCOMPARE(back->child(4)->text(1), QStringLiteral("1.2"));
    QCOMPARE(pick(t, treeCell(t, back->child(3), 1), QStringLiteral("矩形")),
             (QStringList{"圆形", "矩形"}));
    QCOMPARE(dialog.pileBackData.Shape_shp, short(RectangleSection));
    // Both piles show the same rows, so this makes sure the change went to the back pile only.
    QCOMPARE(dialog.pileData.Shape_shp, short(Circle));
    QCOMPARE(back->child(4)->text(1), QStringLiteral("-"));
    QCOMPARE(back->child(5)->text(1), QStringLiteral("1.5"));
    QCOMPARE(back->child(6)->text(1), QStringLiteral("1.0"));
    // The diameter row of a rectangular pile opens no editor.
    QVERIFY(!doubleClick(t, treeCell(t, back->child(4), 1)));
    QVERIFY(typeInto(t, treeCell(t, back->child(5), 1), QStringLiteral("2.2")));
    QCOMPARE(dialog.pileBackData.Size_height, 2.2);

    pick(t, treeCell(t, back->child(7), 1), QStringLiteral("自由"));
    QCOMPARE(dialog.pileBackData.Proprety_support, short(Free));
    // The link beam has three rows of its own, with the grade in the last of them.
    pick(t, treeCell(t, t->topLevelItem(2)->child(2), 1), QStringLiteral("C25"));
    QCOMPARE(dialog.linkBeamData.Proprety_grade, short(25));
    // A heading row never edits.
    QVERIFY(!doubleClick(t, treeCell(t, back, 0)));

    // Back to a circle, the diameter returns as 1.2 and the height shows a dash, while the typed
    // 2.2 stays in the record.
    pick(t, treeCell(t, back->child(3), 1), QStringLiteral("圆形"));
    QCOMPARE(dialog.pileBackData.Shape_shp, short(Circle));
    QCOMPARE(back->child(4)->text(1), QStringLiteral("1.2"));
    QCOMPARE(back->child(5)->text(1), QStringLiteral("-"));
    QCOMPARE(dialog.pileBackData.Size_height, 2.2);
}

void TestBaseDialog::pileTopAtGroundOnOk_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("front");
    QTest::addColumn<double>("back");
    // Both piles start at −2. In a single row OK moves the front pile's top to 0 and leaves the
    // back pile alone; in a double row it is the back pile that moves.
    QTest::newRow("single row") << int(SingleRow) << 0.0 << -2.0;
    QTest::newRow("double row") << int(DoubleRow) << -2.0 << 0.0;
}

void TestBaseDialog::pileTopAtGroundOnOk()
{
    QFETCH(int, form);
    QFETCH(double, front);
    QFETCH(double, back);
    Analysis data = project(form);
    data.project.pileData.Top_elevation = -2;
    data.project.pileBackData.Top_elevation = -2;
    BaseDialog dialog;
    open(dialog, data);
    pressOk(&dialog);
    QCOMPARE(dialog.pileData.Top_elevation, front);
    QCOMPARE(dialog.pileBackData.Top_elevation, back);
}

void TestBaseDialog::typedValuesReachTheRecords()
{
    BaseDialog dialog;
    open(dialog, project());
    QTableWidget *table = base(dialog);
    QVERIFY(typeInto(table, cell(table, 0, 1), QStringLiteral("滑坡治理-2")));
    QVERIFY(typeInto(table, cell(table, 2, 1), QStringLiteral("12.5")));
    // Typed as a positive amount and stored with the opposite sign: 600 becomes −600.
    QVERIFY(typeInto(table, cell(table, 4, 1), QStringLiteral("600")));
    QVERIFY(typeInto(table, cell(table, BaseDialog::kRowSpace, 1), QStringLiteral("4.5")));
    QVERIFY(typeInto(table, cell(table, 11, 1), QStringLiteral("85")));
    QCOMPARE(dialog.baseData.ProjectName, QStringLiteral("滑坡治理-2"));
    QCOMPARE(dialog.baseData.SlideDepth_h, 12.5);
    QCOMPARE(dialog.baseData.ActiveForce.PntLoad_F, -600.0);
    QCOMPARE(dialog.baseData.Position_space, 4.5);
    // The spacing is copied to both piles, even though the project here is a single row.
    QCOMPARE(dialog.pileData.Shape_space, 4.5);
    QCOMPARE(dialog.pileBackData.Shape_space, 4.5);
    // Typed as a percentage and stored as a fraction in a float; the f suffix is needed because
    // QCOMPARE wants both sides of one type.
    QCOMPARE(dialog.baseData.Setting_reduceE, 0.85f);
    // Keystrokes that cannot lead to a match are refused, and a text that is
    // only the beginning of one is never committed.
    QVERIFY(typeInto(table, cell(table, 2, 1), QStringLiteral("100.0")));
    QCOMPARE(dialog.baseData.SlideDepth_h, 100.0);
    // typeInto() returns true although nothing is stored, so its result says nothing about the
    // value; the record has to be checked separately.
    QVERIFY(typeInto(table, cell(table, 2, 1), QStringLiteral("7.")));
    QCOMPARE(dialog.baseData.SlideDepth_h, 100.0);
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("100.0"));
    // The final 5 is refused, which leaves "100.", an unfinished text like "7." above, and the old
    // 100.0 stays.
    QVERIFY(typeInto(table, cell(table, 2, 1), QStringLiteral("100.5")));
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("100.0"));
    // The label column cannot be edited.
    QVERIFY(!doubleClick(table, cell(table, 2, 0)));

    QTableWidget *layers = soil(dialog);
    QVERIFY(typeInto(layers, cell(layers, 1, 1), QStringLiteral("强风化岩")));
    // Typed in thousands, like the m and k columns: 25 is stored as 25000.
    QVERIFY(typeInto(layers, cell(layers, 1, 9), QStringLiteral("25")));
    QVERIFY(!doubleClick(layers, cell(layers, 1, 0)));
    pick(layers, cell(layers, 1, 6), QStringLiteral("K法"));
    QCOMPARE(dialog.soilDatas[1].Name, QStringLiteral("强风化岩"));
    QCOMPARE(dialog.soilDatas[1].Coefficient_Es, 25000.0);
    QCOMPARE(dialog.soilDatas[1].Resistance_type, short(KMethod));
    QCOMPARE(layers->item(1, 7)->text(), QStringLiteral("-"));
    QCOMPARE(layers->item(1, 8)->text(), QStringLiteral("12.0"));
    // The change to the k method replaces the shown m with a dash but leaves the stored m as it
    // was.
    QCOMPARE(dialog.soilDatas[1].Resistance_m, 17500.0);
}

// Fields the analysis divides by, or multiplies every load with, keep their
// value when a zero is typed (the patterns admit a bare "0").
void TestBaseDialog::zeroSizeIsNotStored()
{
    BaseDialog dialog;
    open(dialog, project(DoubleRow));
    QTableWidget *table = base(dialog);
    // The editor opens and takes the zero; it is turned down when the value would be stored, and
    // the cell shows the old value again.
    QVERIFY(typeInto(table, cell(table, BaseDialog::kRowSpace, 1), QStringLiteral("0")));
    QCOMPARE(dialog.baseData.Position_space, 3.5);
    QCOMPARE(table->item(BaseDialog::kRowSpace, 1)->text(), QStringLiteral("3.5"));
    QTreeWidget *t = tree(dialog);
    QVERIFY(typeInto(t, treeCell(t, t->topLevelItem(0)->child(4), 1), QStringLiteral("0")));
    QCOMPARE(dialog.pileData.Size_diameter, 1.2);
    QCOMPARE(t->topLevelItem(0)->child(4)->text(1), QStringLiteral("1.2"));
    // The same rule holds for the link beam's height, which keeps its 0.8.
    QVERIFY(typeInto(t, treeCell(t, t->topLevelItem(2)->child(0), 1), QStringLiteral("0")));
    QCOMPARE(dialog.linkBeamData.Size_height, 0.8);
}

void TestBaseDialog::okStoresGeometryCancelDoesNot()
{
    settings().remove("basedlg");
    QWidget parent;
    // Inside the 800 × 600 test screen, so that centring keeps the dialog on it.
    parent.setGeometry(20, 20, 760, 560);
    {
        BaseDialog dialog(&parent);
        open(dialog, project());
        pressCancel(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QVERIFY(!settings().contains("basedlg"));
    // Declared outside the block because it is needed after the dialog that produced it is gone.
    QRect stored;
    {
        BaseDialog dialog(&parent);
        open(dialog, project());
        // The later checks use the rectangle actually stored, not 600 × 450, so they also hold if
        // the dialog does not take exactly this size.
        dialog.resize(600, 450);
        pressOk(&dialog);
        stored = settings().value("basedlg").toRect();
        QCOMPARE(stored, dialog.geometry());
    }
    BaseDialog again(&parent);
    QCOMPARE(again.size(), stored.size());
    // Centres of whole-pixel rectangles are rounded, so an offset of up to two pixels in all is
    // accepted.
    const QPoint offset = again.geometry().center() - parent.geometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, "the dialog is centred on its parent");
}

// On a screen smaller than the dialog's own size, or smaller than a size
// stored on a larger one, the dialog and its OK and Cancel buttons lie inside
// the screen's available area.
void TestBaseDialog::fitsTheScreen_data()
{
    QTest::addColumn<QRect>("stored");
    // An empty rectangle means that nothing is stored, so the dialog opens with its own size.
    QTest::newRow("first opening") << QRect();
    QTest::newRow("stored on a larger screen") << QRect(200, 100, 1500, 1100);
}

void TestBaseDialog::fitsTheScreen()
{
    QFETCH(QRect, stored);
    // Clears what earlier tests stored; the first data row depends on there being no saved
    // geometry.
    settings().remove("basedlg");
    if (!stored.isEmpty())
        settings().setValue("basedlg", stored);
    QWidget parent;
    parent.setGeometry(0, 0, 800, 600);
    BaseDialog dialog(&parent);
    open(dialog, project(DoubleRow));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A precondition: on a screen with room for the whole dialog the checks below would pass
    // without any fitting.
    QVERIFY2(area.width() < 929 && area.height() < 772, "the test screen is smaller");
    // The frame counts as well, so that the title bar is also inside the area.
    QVERIFY(area.contains(dialog.frameGeometry()));
    auto *box = dialog.findChild<QDialogButtonBox *>("buttonBox");
    for (auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        QPushButton *button = box->button(which);
        QVERIFY(button->isVisible());
        // A button's position is relative to its parent, while the area is in screen coordinates,
        // so it is mapped first.
        QVERIFY(area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    }
    // The oversized rectangle must not be restored by dialogs opened later.
    settings().remove("basedlg");
}

// Enter on a value cell that is not being edited opens its editor, as a
// double click does, and leaves the dialog open.
void TestBaseDialog::enterStartsEditing_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // −1 means the cell itself; in the tree, row picks the heading and child the line below it.
    QTest::addColumn<int>("child");
    QTest::newRow("base table") << "tableBase" << 2 << 1 << -1;
    QTest::newRow("soil table") << "tableSoil" << 1 << 2 << -1;
    QTest::newRow("pile tree") << "treePile" << 0 << 1 << 0;
}

void TestBaseDialog::enterStartsEditing()
{
    QFETCH(QString, view);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, child);
    BaseDialog dialog;
    open(dialog, project());
    // Found through the common base class, so that the tables and the tree go through the same
    // steps.
    auto *v = dialog.findChild<QAbstractItemView *>(view);
    QModelIndex index = v->model()->index(row, column);
    if (child >= 0)
        index = v->model()->index(child, column, v->model()->index(row, 0));
    v->setFocus();
    v->setCurrentIndex(index);
    QTest::keyClick(v, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    // Rejected is also the result of a dialog that has not finished, so this shows that Enter did
    // not accept it.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The open editor is a child of the viewport; finding a line edit there proves that Enter
    // started editing.
    auto *edit = v->viewport()->findChild<QLineEdit *>();
    QVERIFY(edit);
    // Selected so that the 7 replaces the old text instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Qt's item delegate commits after Return through a queued call, so the cell changes only once
    // the events have run.
    QCoreApplication::processEvents();
    QCOMPARE(index.data().toString(), QStringLiteral("7"));
    QVERIFY(dialog.isVisible());
}

// Tab and Backtab go from value cell to value cell over labels, the layer
// numbers, the row buttons and the cells of a single row that do not apply,
// and leave the table after its last value.
void TestBaseDialog::tabMovesOverValueCells_data()
{
    QTest::addColumn<QString>("view");
    // Points are column, then row. A null point means that the focus leaves the table; 0, 0 would
    // count as null too, but column 0 holds labels or numbers and is never a target.
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("next row's value") << "tableBase" << QPoint(1, 0) << true << QPoint(1, 1);
    // In a single row the base rows 9 and 10 do not apply, so Tab goes from row 8 straight to row
    // 11.
    QTest::newRow("over dashes") << "tableBase" << QPoint(1, 8) << true << QPoint(1, 11);
    QTest::newRow("back over dashes") << "tableBase" << QPoint(1, 11) << false << QPoint(1, 8);
    // From column 9 the step passes the buttons in column 10 and the number in column 0 of the
    // next layer, and lands on its name.
    QTest::newRow("soil: over buttons and number")
        << "tableSoil" << QPoint(9, 0) << true << QPoint(1, 1);
    // The second layer is set to the k method in the test, so column 7 is a dash and the step goes
    // from 6 to 8.
    QTest::newRow("soil: over the m of a k layer")
        << "tableSoil" << QPoint(6, 1) << true << QPoint(8, 1);
    QTest::newRow("leaves after the last") << "tableBase" << QPoint(1, 11) << true << QPoint();
    QTest::newRow("leaves before the first") << "tableBase" << QPoint(1, 0) << false << QPoint();
}

void TestBaseDialog::tabMovesOverValueCells()
{
    QFETCH(QString, view);
    QFETCH(QPoint, from);
    QFETCH(bool, forward);
    QFETCH(QPoint, to);
    Analysis data = project();
    data.project.soilDatas[1].Resistance_type = KMethod;
    BaseDialog dialog;
    open(dialog, data);
    auto *table = dialog.findChild<QTableWidget *>(view);
    table->setFocus();
    QVERIFY(table->hasFocus());
    table->setCurrentCell(from.y(), from.x());
    QTest::keyClick(table, forward ? Qt::Key_Tab : Qt::Key_Backtab);
    if (to.isNull()) {
        QVERIFY(!table->hasFocus());
        QVERIFY(QApplication::focusWidget());
        QVERIFY(!table->isAncestorOf(QApplication::focusWidget()));
        return;
    }
    QVERIFY(table->hasFocus());
    QCOMPARE(table->currentRow(), to.y());
    QCOMPARE(table->currentColumn(), to.x());
}

// The label column of the base table and the number and operation columns of
// the soil table keep their widths as the dialog is resized; the other
// columns share what is left.
void TestBaseDialog::columnWidths()
{
    BaseDialog dialog;
    open(dialog, project(DoubleRow));
    for (const QSize size : {QSize(929, 772), QSize(1200, 800)}) {
        dialog.resize(size);
        // Lets the layout pass the new size on to the tables before they are measured.
        QCoreApplication::processEvents();
        QTableWidget *b = base(dialog);
        QCOMPARE(b->columnWidth(0), 200);
        // Measured against the viewport, which leaves out the frame and a vertical scroll bar.
        QCOMPARE(b->columnWidth(1), b->viewport()->width() - 200);
        QTableWidget *s = soil(dialog);
        QCOMPARE(s->columnWidth(0), 50);
        QCOMPARE(s->columnWidth(10), 60);
        int shared = 0;
        for (int column = 1; column <= 9; ++column) {
            // Nine columns rarely divide the rest evenly: 790 pixels would give widths of 87 and
            // 88, hence the tolerance of one.
            QVERIFY(qAbs(s->columnWidth(column) - s->columnWidth(1)) <= 1);
            shared += s->columnWidth(column);
        }
        // 110 is the 50 of the number column and the 60 of the operation column; the shared
        // columns fill the rest without a gap or overlap.
        QCOMPARE(shared, s->viewport()->width() - 110);
    }
}

QTEST_MAIN(TestBaseDialog)
#include "tst_basedialog.moc"
