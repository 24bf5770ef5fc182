#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTest>

#include "tests/support/DialogDriver.h"
#include "dialogs/ActionDialog.h"
#include "dialogs/ModifyDialog.h"

using namespace driver;

// Both record types travel through QTest data columns, which hold their values as QVariant;
// without the declaration addColumn and QFETCH cannot be used with them.
Q_DECLARE_METATYPE(AddForce)
Q_DECLARE_METATYPE(Anchor)

// The forces and anchors dialog driven through its drop-downs, spin boxes,
// row buttons and the parameter modify dialog its data cells open.
class TestActionDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void dataTexts_data();
    void dataTexts();
    void objectChoicesFollowTheSupportForm_data();
    void objectChoicesFollowTheSupportForm();
    void dropDownsShowTheirWholeEntry_data();
    void dropDownsShowTheirWholeEntry();
    void anchorKindRecomputesStiffness();
    void forceTypeAndCounts();
    void rowButtons();
    void dataCellOpensModifyDialog();
    void memberTheForceDoesNotFitIsRefused();
    void okStoresGeometryCancelDoesNot();

private:
    // Takes the records by value, so a test keeps its own originals to compute expected values
    // from.
    void open(ActionDialog &dialog, int form, std::vector<AddForce> forces,
              std::vector<Anchor> anchors);
    // The tables are looked up by object name; renaming one in the dialog makes findChild return
    // null, and the test then crashes instead of reporting a mismatch.
    QTableWidget *forces(ActionDialog &d) { return d.findChild<QTableWidget *>("tableForce"); }
    QTableWidget *anchors(ActionDialog &d) { return d.findChild<QTableWidget *>("tableAnchor"); }
};

// Runs once before the first test function, so the font is already set when drop-down entries are
// measured against their field width.
void TestActionDialog::initTestCase()
{
    useChineseFont();
}

void TestActionDialog::open(ActionDialog &dialog, int form, std::vector<AddForce> forceList,
                            std::vector<Anchor> anchorList)
{
    // The form and the records are in place before the tables are built and filled: the object
    // names shown for a record depend on the form, 抗滑桩 for a single row and 前桩 for a double one.
    dialog.pileForm = form;
    dialog.addForces = std::move(forceList);
    dialog.anchors = std::move(anchorList);
    dialog.setupActionTables();
    dialog.fillForceTable();
    dialog.fillAnchorTable();
    showAndWait(&dialog);
}

void TestActionDialog::dataTexts_data()
{
    QTest::addColumn<bool>("isAnchor");
    QTest::addColumn<AddForce>("force");
    QTest::addColumn<Anchor>("anchor");
    QTest::addColumn<QString>("text");
    AddForce point;
    point.Proprety_type = Point;
    point.PntLoad_F = 50;
    point.Position_distance = 3;
    point.Proprety_dirction = Horizontal;
    QTest::newRow("point force") << false << point << Anchor()
                                 << "F=50.0kN/m, 位置L=3.0m, 方向: 水平";
    AddForce spread;
    spread.Proprety_type = Distributed;
    spread.DistLoad_q1 = 10;
    spread.DistLoad_q2 = 20.5;
    spread.Position_distance = 1;
    spread.DistSize_length = 4;
    spread.Proprety_dirction = Vertical;
    QTest::newRow("distributed force")
        << false << spread << Anchor()
        << "q1=10.0kN/m, q2=20.5kN/m, 位置L=1.0m, 宽度W=4.0m, 方向: 垂直";
    AddForce moment;
    moment.Proprety_type = Moment;
    moment.MomLoad_M = -12;
    moment.Position_distance = 2;
    QTest::newRow("moment") << false << moment << Anchor()
                            << "M=-12.0kN*m/m, 位置L=2.0m, 逆时针为正";
    AddForce unknown;
    unknown.Proprety_type = 99;
    QTest::newRow("unknown type") << false << unknown << Anchor() << "显示数据";
    Anchor cable;
    cable.Cable_num = 6;
    cable.Cable_diam = 15.2;
    cable.Size_lf = 15;
    cable.Size_la = 8;
    cable.Proprety_preforce = 0;
    cable.Position_distance = 0;
    cable.Size_angle = 25;
    QTest::newRow("cable") << true << AddForce() << cable
                           << "锚索6s15.2, lf=15.0m, la=8.0m, 预加力F=0.0kN, 位置L=0.0m, "
                              "倾角α=25.0°, frbk=50.0kPa, M30";
    Anchor rod;
    rod.Type_anchor = Rod;
    rod.Rod_num = 3;
    rod.Rod_diam = 28;
    rod.Proprety_preforce = 120.5;
    QTest::newRow("rod") << true << AddForce() << rod
                         << "锚杆3D28.0, lf=15.0m, la=8.0m, 预加力F=120.5kN, 位置L=0.0m, "
                            "倾角α=25.0°, frbk=50.0kPa, M30";
}

void TestActionDialog::dataTexts()
{
    QFETCH(bool, isAnchor);
    QFETCH(AddForce, force);
    QFETCH(Anchor, anchor);
    QFETCH(QString, text);
    // The data text sits in column 3 of the force table but in column 5 of the anchor table, which
    // has two more columns before it.
    ActionDialog dialog;
    if (isAnchor) {
        open(dialog, SingleRow, {}, {anchor});
        QCOMPARE(anchors(dialog)->item(0, 5)->text(), text);
    } else {
        open(dialog, SingleRow, {force}, {});
        QCOMPARE(forces(dialog)->item(0, 3)->text(), text);
    }
}

void TestActionDialog::objectChoicesFollowTheSupportForm_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("object");
    // A single row has one member, stored as FrontPile but shown under a name without front or
    // back.
    QTest::newRow("single row") << int(SingleRow) << QStringList{"抗滑桩"} << "抗滑桩"
                                << int(FrontPile);
    QTest::newRow("double row, back pile")
        << int(DoubleRow) << QStringList{"前桩", "后桩", "连梁"} << "后桩" << int(BackPile);
    QTest::newRow("double row, link beam")
        << int(DoubleRow) << QStringList{"前桩", "后桩", "连梁"} << "连梁" << int(LinkBeam);
}

void TestActionDialog::objectChoicesFollowTheSupportForm()
{
    QFETCH(int, form);
    QFETCH(QStringList, choices);
    QFETCH(QString, entry);
    QFETCH(int, object);
    ActionDialog dialog;
    open(dialog, form, {AddForce()}, {Anchor()});
    // pick() chooses the entry and returns the list that was offered, so one call checks the
    // choices, their order included, and the next line checks what was stored.
    QCOMPARE(pick(forces(dialog), cell(forces(dialog), 0, 2), entry), choices);
    QCOMPARE(int(dialog.addForces[0].Proprety_object), object);
    QCOMPARE(forces(dialog)->item(0, 2)->text(), entry);
    QCOMPARE(pick(anchors(dialog), cell(anchors(dialog), 0, 2), entry), choices);
    QCOMPARE(int(dialog.anchors[0].Proprety_object), object);
}

void TestActionDialog::dropDownsShowTheirWholeEntry_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("isAnchor");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("width");
    // The columns are form, table, column index and expected pixel width. Object columns depend on
    // the form because the names offered differ.
    QTest::newRow("force type") << int(SingleRow) << false << 1 << 70;
    QTest::newRow("force object, double row") << int(DoubleRow) << false << 2 << 80;
    QTest::newRow("anchor kind") << int(SingleRow) << true << 1 << 50;
    QTest::newRow("anchor object, single row") << int(SingleRow) << true << 2 << 70;
    QTest::newRow("anchor object, double row") << int(DoubleRow) << true << 2 << 70;
    QTest::newRow("anchor ground") << int(DoubleRow) << true << 3 << 50;
}

// The narrow drop-down columns keep their widths, and the drop-down opened in
// them still shows each of its entries whole.
void TestActionDialog::dropDownsShowTheirWholeEntry()
{
    QFETCH(int, form);
    QFETCH(bool, isAnchor);
    QFETCH(int, column);
    QFETCH(int, width);
    ActionDialog dialog;
    open(dialog, form, {AddForce()}, {Anchor()});
    QTableWidget *table = isAnchor ? anchors(dialog) : forces(dialog);
    QCOMPARE(table->columnWidth(column), width);
    // The double click yields the editor it opened; the cast gives null both when nothing opened
    // and when the editor is not a drop-down.
    auto *combo = qobject_cast<QComboBox *>(doubleClick(table, cell(table, 0, column)));
    QVERIFY(combo);
    // QComboBox keeps its own option initialiser protected, so the option is put together by hand.
    // Editable and frame are copied because the style uses them to place the edit field.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    // The edit field leaves out the frame and the arrow, so it is narrower than the column;
    // comparing texts with the column width would pass entries that are cut off.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    for (int i = 0; i < combo->count(); ++i)
        QVERIFY2(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) <= field.width(),
                 qPrintable(combo->itemText(i)));
}

void TestActionDialog::anchorKindRecomputesStiffness()
{
    ActionDialog dialog;
    Anchor cable;
    // The stiffness is computed before the record is copied into the dialog, since the expected
    // text below is formatted from this local copy.
    cable.updateProperties();
    open(dialog, SingleRow, {}, {cable});
    QTableWidget *table = anchors(dialog);
    // Kept as a string rather than an item pointer, because the table is filled again once the
    // kind changes.
    const QString cableStiffness = table->item(0, 4)->text();
    QCOMPARE(cableStiffness, QStringLiteral("%1kN/m").arg(cable.Proprety_k, 0, 'f', 1));

    QCOMPARE(pick(table, cell(table, 0, 1), QStringLiteral("锚杆")), (QStringList{"锚索", "锚杆"}));
    // The expected record goes through the same updateProperties() as the dialog's, so this checks
    // that the dialog recomputes after the change, not the formula itself.
    Anchor rod = cable;
    rod.Type_anchor = Rod;
    rod.updateProperties();
    QCOMPARE(dialog.anchors[0].Type_anchor, short(Rod));
    QCOMPARE(dialog.anchors[0].Proprety_k, rod.Proprety_k);
    // Makes sure the comparison above means something: if both kinds had nearly the same
    // stiffness, a dialog that forgot to recompute would pass too.
    QVERIFY(qAbs(rod.Proprety_k - cable.Proprety_k) > 1);
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("%1kN/m").arg(rod.Proprety_k, 0, 'f', 1));
    QVERIFY(table->item(0, 5)->text().startsWith(QStringLiteral("锚杆2D25.0, ")));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("锚杆"));

    // The table stays editable after it was filled again under the drop-down.
    pick(table, cell(table, 0, 3), QStringLiteral("岩层"));
    // Built on the rod, not on the first cable, because the changes add up in the dialog's record.
    Anchor rock = rod;
    rock.Type_soil = Rock;
    rock.updateProperties();
    QCOMPARE(dialog.anchors[0].Type_soil, short(Rock));
    QCOMPARE(dialog.anchors[0].Proprety_k, rock.Proprety_k);
    // The stiffness and data cells open no editor.
    QVERIFY(!doubleClick(table, cell(table, 0, 4)));
}

void TestActionDialog::forceTypeAndCounts()
{
    ActionDialog dialog;
    open(dialog, DoubleRow, {}, {});
    auto *spin = dialog.findChild<QSpinBox *>("spinForce");
    QCOMPARE(spin->value(), 0);
    // Raising the count from 0 to 2 appends two default records; the number column counts from 1,
    // so row index 1 shows 2.
    spin->setValue(2);
    QCOMPARE(int(dialog.addForces.size()), 2);
    QCOMPARE(forces(dialog)->rowCount(), 2);
    QCOMPARE(forces(dialog)->item(1, 0)->text(), QStringLiteral("2"));
    QCOMPARE(forces(dialog)->item(1, 1)->text(), QStringLiteral("集中力"));
    QCOMPARE(forces(dialog)->item(1, 2)->text(), QStringLiteral("前桩"));

    // The second row is used on purpose: a handler that lost the row and wrote to the first record
    // would be noticed.
    QTableWidget *table = forces(dialog);
    QCOMPARE(pick(table, cell(table, 1, 1), QStringLiteral("均布力")),
             (QStringList{"集中力", "均布力", "弯矩"}));
    QCOMPARE(dialog.addForces[1].Proprety_type, short(Distributed));
    QVERIFY(table->item(1, 3)->text().startsWith(QStringLiteral("q1=0.0kN/m")));
    pick(table, cell(table, 1, 1), QStringLiteral("弯矩"));
    QCOMPARE(dialog.addForces[1].Proprety_type, short(Moment));

    auto *anchorSpin = dialog.findChild<QSpinBox *>("spinAnchor");
    // The spin box stops at 10, so 11 gives ten anchors and not eleven.
    anchorSpin->setValue(11);
    QCOMPARE(anchorSpin->value(), 10);
    QCOMPARE(int(dialog.anchors.size()), 10);
    // Appended anchors have the data of the default record and show the
    // stiffness computed from it at once.
    Anchor computed;
    computed.updateProperties();
    // A default record's stored stiffness differs from the computed one, so the next check fails
    // if an appended anchor is left without updateProperties().
    QVERIFY(computed.Proprety_k != Anchor().Proprety_k);
    QCOMPARE(dialog.anchors[9].Proprety_k, computed.Proprety_k);
    // The literal also pins the formula and the defaults, which the comparison with a freshly
    // computed record cannot do.
    QCOMPARE(anchors(dialog)->item(9, 4)->text(), QStringLiteral("8595.3kN/m"));
    anchorSpin->setValue(3);
    QCOMPARE(anchors(dialog)->rowCount(), 3);
}

void TestActionDialog::rowButtons()
{
    // Loads 1 and 2, and angles 10 and 20, serve as marks that tell the records apart after they
    // move.
    AddForce first;
    first.PntLoad_F = 1;
    AddForce second;
    second.PntLoad_F = 2;
    ActionDialog dialog;
    Anchor a1;
    a1.Size_angle = 10;
    Anchor a2;
    a2.Size_angle = 20;
    open(dialog, SingleRow, {first, second}, {a1, a2});
    QTableWidget *table = forces(dialog);
    // Up on the first row has nowhere to go and leaves the order 1, 2; up on the second row then
    // gives 2, 1.
    clickButton(rowButton(table, 0, 4, "up"));
    QCOMPARE(dialog.addForces[0].PntLoad_F, 1.0);
    clickButton(rowButton(table, 1, 4, "up"));
    QCOMPARE(dialog.addForces[0].PntLoad_F, 2.0);
    QVERIFY(table->item(0, 3)->text().startsWith(QStringLiteral("F=2.0kN/m")));
    // Row 0 is deleted twice, first the record with 2 and then the one with 1. The button is
    // looked up anew for each click because the rows change in between.
    clickButton(rowButton(table, 0, 4, "delete"));
    clickButton(rowButton(table, 0, 4, "delete"));
    QVERIFY(dialog.addForces.empty());
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(dialog.findChild<QSpinBox *>("spinForce")->value(), 0);

    // Up turns 10, 20 into 20, 10; deleting row 1 removes the 10, so the 20 that remains proves
    // the right record went.
    clickButton(rowButton(anchors(dialog), 1, 6, "up"));
    QCOMPARE(dialog.anchors[0].Size_angle, 20.0);
    clickButton(rowButton(anchors(dialog), 1, 6, "delete"));
    QCOMPARE(int(dialog.anchors.size()), 1);
    QCOMPARE(dialog.anchors[0].Size_angle, 20.0);
    QCOMPARE(dialog.findChild<QSpinBox *>("spinAnchor")->value(), 1);
}

void TestActionDialog::dataCellOpensModifyDialog()
{
    AddForce force;
    force.PntLoad_F = 5;
    Anchor anchor;
    anchor.updateProperties();
    ActionDialog dialog;
    open(dialog, SingleRow, {force}, {anchor});

    // A double click on the type column opens its drop-down, not the dialog.
    QVERIFY(qobject_cast<QComboBox *>(doubleClick(forces(dialog), cell(forces(dialog), 0, 1))));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // Moves the focus off the drop-down before the data cell is tried.
    dialog.findChild<QPushButton *>()->setFocus();

    QString title;
    // Registered ahead of the double click, because the modal dialog is filled in and closed while
    // that click is still running; the checks after it see the finished edit.
    whenModalOpens([&](QDialog *modify) {
        title = modify->windowTitle();
        auto *data = modify->findChild<QTableWidget *>("tableData");
        typeInto(data, cell(data, 0, 1), QStringLiteral("-75.5"));
        typeInto(data, cell(data, 1, 1), QStringLiteral("4"));
        pressOk(modify);
    });
    doubleClick(forces(dialog), cell(forces(dialog), 0, 3));
    QCOMPARE(title, QStringLiteral("修改参数"));
    QCOMPARE(dialog.addForces[0].PntLoad_F, -75.5);
    QCOMPARE(forces(dialog)->item(0, 3)->text(),
             QStringLiteral("F=-75.5kN/m, 位置L=4.0m, 方向: 水平"));

    // Row 2 holds lf. The same 20 is typed twice: cancelled here, which must leave 15, and
    // accepted below, which must store it.
    whenModalOpens([&](QDialog *modify) {
        auto *data = modify->findChild<QTableWidget *>("tableData");
        typeInto(data, cell(data, 2, 1), QStringLiteral("20"));
        pressCancel(modify);
    });
    doubleClick(anchors(dialog), cell(anchors(dialog), 0, 5));
    QCOMPARE(dialog.anchors[0].Size_lf, 15.0);

    whenModalOpens([&](QDialog *modify) {
        auto *data = modify->findChild<QTableWidget *>("tableData");
        typeInto(data, cell(data, 2, 1), QStringLiteral("20"));
        pressOk(modify);
    });
    doubleClick(anchors(dialog), cell(anchors(dialog), 0, 5));
    // Changing lf also changes the stiffness, so the expected record is recomputed from the
    // original with only lf replaced.
    Anchor expected = anchor;
    expected.Size_lf = 20;
    expected.updateProperties();
    QCOMPARE(dialog.anchors[0].Size_lf, 20.0);
    QCOMPARE(dialog.anchors[0].Proprety_k, expected.Proprety_k);
    QVERIFY(anchors(dialog)->item(0, 5)->text().contains(QStringLiteral("lf=20.0m")));

    // Enter on the data cell opens the dialog as a double click does; the
    // anchor dialog stays open.
    title.clear();
    // The title was emptied first; otherwise the one left from the force's dialog would satisfy
    // the check even if Enter opened nothing.
    whenModalOpens([&](QDialog *modify) {
        title = modify->windowTitle();
        pressCancel(modify);
    });
    QTableWidget *table = anchors(dialog);
    table->setFocus();
    table->setCurrentCell(0, 5);
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(title, QStringLiteral("修改参数"));
    // A Return the table did not handle would pass on to the dialog, where a default button could
    // close it.
    QVERIFY(dialog.isVisible());
}

// A force 10 m down the pile does not fit on the 4 m link beam, nor does an
// anchor; the back pile, as long as the front one, takes both.
void TestActionDialog::memberTheForceDoesNotFitIsRefused()
{
    AddForce force;
    force.Position_distance = 10;
    Anchor anchor;
    anchor.Position_distance = 10;
    anchor.updateProperties();
    ActionDialog dialog;
    // With both piles 16 m long a position of 10 m fits; with 4 m between the rows it lies beyond
    // the end of the link beam.
    dialog.project.pileData.Size_length = dialog.project.pileBackData.Size_length = 16;
    dialog.project.baseData.Position_row = 4;
    open(dialog, DoubleRow, {force}, {anchor});

    int messages = 0;
    auto answer = [&](QDialog *box) {
        ++messages;
        box->reject();
    };
    // QPointer becomes null if the timer has already been destroyed, and deleting null does
    // nothing, so the delete below is right whether or not a message came.
    QPointer<QTimer> watcher = whenModalOpens(answer);
    pick(forces(dialog), cell(forces(dialog), 0, 2), QStringLiteral("连梁"));
    // Runs the event loop a little longer, so that a message shown only after the pick is still
    // answered and counted.
    QTest::qWait(100);
    delete watcher;
    QCOMPARE(dialog.addForces[0].Proprety_object, short(FrontPile));
    QCOMPARE(forces(dialog)->item(0, 2)->text(), QStringLiteral("前桩"));

    watcher = whenModalOpens(answer);
    pick(anchors(dialog), cell(anchors(dialog), 0, 2), QStringLiteral("连梁"));
    QTest::qWait(100);
    delete watcher;
    QCOMPARE(dialog.anchors[0].Proprety_object, short(FrontPile));
    QCOMPARE(anchors(dialog)->item(0, 2)->text(), QStringLiteral("前桩"));
    // One message for each refused pick, and none repeated while the old choice is put back.
    QCOMPARE(messages, 2);

    pick(forces(dialog), cell(forces(dialog), 0, 2), QStringLiteral("后桩"));
    QCOMPARE(dialog.addForces[0].Proprety_object, short(BackPile));
    QCOMPARE(messages, 2);
}

void TestActionDialog::okStoresGeometryCancelDoesNot()
{
    // An earlier run may have left a geometry behind, which would defeat the check that Cancel
    // stores nothing.
    settings().remove("actiondlg");
    QWidget parent;
    parent.setGeometry(50, 50, 1300, 1000);
    {
        ActionDialog dialog(&parent);
        open(dialog, SingleRow, {}, {});
        pressCancel(&dialog);
    }
    // Checked after the block ends, so neither Cancel nor the dialog's destructor may have written
    // the geometry.
    QVERIFY(!settings().contains("actiondlg"));
    {
        ActionDialog dialog(&parent);
        open(dialog, SingleRow, {}, {});
        dialog.resize(700, 500);
        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(settings().value("actiondlg").toRect(), dialog.geometry());
    }
    // This dialog is neither filled nor shown: the constructor alone restores the stored size.
    ActionDialog again(&parent);
    QCOMPARE(again.size(), QSize(700, 500));
}

// Supplies main() with the application object; the moc file is included below because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestActionDialog)
#include "tst_actiondialog.moc"
