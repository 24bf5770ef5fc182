#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTest>

#include "tests/support/DialogDriver.h"
#include "dialogs/ModifyDialog.h"

using namespace driver;

// The parameter modify dialog: rows per group, the editors of its cells, and
// the working copy it hands back.
class TestModifyDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsPerGroup_data();
    void rowsPerGroup();
    void pileCellPatterns_data();
    void pileCellPatterns();
    void pileSectionShapeSwitching();
    void anchorGroup();
    void anchorDiameterChoices_data();
    void anchorDiameterChoices();
    void kMethodLayerWritesK();
    void baseGroupWritesEveryRow();
    void forceGroupDirection();
    void pickKeepsTypedTexts();
    void zeroSectionSizeIsNotStored();
    void positionOffTheMemberIsRefused_data();
    void positionOffTheMemberIsRefused();
    void unknownGroupLeavesTheCopy();

private:
    QTableWidget *table(ModifyDialog &d) { return d.findChild<QTableWidget *>("tableData"); }
    QStringList labels(ModifyDialog &d);
};

void TestModifyDialog::initTestCase()
{
    useChineseFont();
}

// Collects column 0 from top to bottom, so comparing the result checks the number of rows and
// their order as well as the wording.
QStringList TestModifyDialog::labels(ModifyDialog &d)
{
    QStringList texts;
    for (int row = 0; row < table(d)->rowCount(); ++row)
        texts << table(d)->item(row, 0)->text();
    return texts;
}

void TestModifyDialog::rowsPerGroup_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("base, single row")
        << 1000 << int(SingleRow) << QStringList{"项目名称",     "滑面深度(m)",  "开挖深度(m)",
                                                 "下滑力(kN/m)", "抗滑力(kN/m)", "桩中心距(m)"};
    QTest::newRow("base, double row")
        << 1000 << int(DoubleRow)
        << QStringList{"项目名称",     "滑面深度(m)", "开挖深度(m)",    "下滑力(kN/m)",
                       "抗滑力(kN/m)", "桩中心距(m)", "前后桩中心距(m)"};
    QTest::newRow("back pile") << 3000 << 0
                               << QStringList{"桩身长度(m)",   "桩顶距离地面(m)", "混凝土等级",
                                              "桩身截面形式",  "桩身直径(m)",     "桩截面高度(m)",
                                              "桩截面宽度(m)", "桩底支承条件"};
    QTest::newRow("link beam") << 4000 << 0
                               << QStringList{"连梁高度(m)", "连梁宽度(m)", "连梁混凝土等级"};
    QTest::newRow("soil layer") << 5000 << 0 << QStringList{"编号", "名称", "厚度(m)", "m(MN/m⁴)"};
    QTest::newRow("rod anchor") << 6000 << int(Rod)
                                << QStringList{"锚杆钢筋根数",      "锚杆钢筋直径(mm)",
                                               "自由段长度(m)",     "锚固段长度(m)",
                                               "锚固体直径(mm)",    "预加力F(kN)",
                                               "距桩顶L(m)",        "锚索(杆)倾角(°)",
                                               "粘结强度frbk(kPa)", "注浆体强度等级"};
    QTest::newRow("point force on the link beam")
        << 7000 << int(Point) << QStringList{"集中力F(kN/m)", "与连梁左侧距L(m)", "方向"};
    QTest::newRow("distributed force") << 7000 << int(Distributed)
                                       << QStringList{"均布力q1(kN/m)", "均布力q2(kN/m)",
                                                      "与桩顶距离L(m)", "均布力宽度(m)", "方向"};
    QTest::newRow("moment") << 7000 << int(Moment)
                            << QStringList{"力矩M(kN*m/m)", "与桩顶距离L(m)"};
    QTest::newRow("unknown force type") << 7000 << 99 << QStringList();
}

void TestModifyDialog::rowsPerGroup()
{
    QFETCH(int, group);
    QFETCH(int, variant);
    QFETCH(QStringList, labels);
    ModifyDialog dialog;
    dialog.group = group;
    dialog.baseData.PileForm = variant;
    dialog.anchor.Type_anchor = short(variant);
    dialog.addForce.Proprety_type = short(variant);
    // The second label of a force depends on the member it acts on: a point force is put on the
    // link beam and measured from its left end, the others on the front pile and measured from its
    // top.
    dialog.addForce.Proprety_object = variant == Point ? LinkBeam : FrontPile;
    // Every fill method is called whatever the group is. Each has to do nothing for a group that
    // is not its own, since any extra row would break the comparison of labels below.
    dialog.fillBaseGroup();
    dialog.fillPileGroup(group);
    dialog.fillLinkBeamGroup();
    dialog.fillSoilGroup();
    dialog.fillAnchorGroup();
    dialog.fillForceGroup();
    // The fetched local variable hides the method of the same name, so the call needs this->.
    QCOMPARE(this->labels(dialog), labels);
    // The anchor and force groups give their labels 150 pixels; in every
    // group each label fits its column whole, beside the cell's text margins.
    QTableWidget *t = table(dialog);
    // An unknown force type gives no rows, so no column width is expected for it.
    if ((group == 6000 || group == 7000) && !labels.isEmpty())
        QCOMPARE(t->columnWidth(0), 150);
    for (const QString &label : labels)
        QVERIFY2(t->fontMetrics().horizontalAdvance(label) + 6 <= t->columnWidth(0),
                 qPrintable(label));
}

void TestModifyDialog::pileCellPatterns_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Rows of the pile group: 0 is the length, which must be above zero; 1 is the distance of the
    // pile top from the ground, which may be negative; 4 is the diameter, where 10 still passes
    // and 10.5 does not.
    QTest::newRow("length 0") << 0 << "0" << false;
    QTest::newRow("length -5") << 0 << "-5" << false;
    QTest::newRow("length 16") << 0 << "16" << true;
    QTest::newRow("top -5") << 1 << "-5" << true;
    QTest::newRow("diameter 10") << 4 << "10" << true;
    QTest::newRow("diameter 10.5") << 4 << "10.5" << false;
}

void TestModifyDialog::pileCellPatterns()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    ModifyDialog dialog;
    dialog.group = 2000;
    dialog.fillPileGroup(2000);
    showAndWait(&dialog);
    // The validator belongs to the editor, which exists only once the cell has been opened, so the
    // dialog has to be shown and the cell double-clicked first.
    auto *edit = qobject_cast<QLineEdit *>(doubleClick(table(dialog), cell(table(dialog), row, 1)));
    QVERIFY(edit);
    // validate takes the cursor position by reference and so needs a variable. An Intermediate
    // result, text that could still become valid, counts as not accepted here.
    int position = 0;
    QCOMPARE(edit->validator()->validate(text, position) == QValidator::Acceptable, accepted);
}

void TestModifyDialog::pileSectionShapeSwitching()
{
    ModifyDialog dialog;
    dialog.group = 3000;
    dialog.pileData.Size_height = 1.8;
    // Two decimals on purpose: the cell shows 1.2, which makes a stored 1.24 distinguishable from
    // the value shown.
    dialog.pileData.Size_width = 1.24;
    dialog.fillPileGroup(3000);
    showAndWait(&dialog);
    QTableWidget *t = table(dialog);
    // The starting shape uses the diameter in row 4, so the height in row 5 shows a dash and
    // cannot be edited.
    QCOMPARE(t->item(4, 1)->text(), QStringLiteral("1.2"));
    QCOMPARE(t->item(5, 1)->text(), QStringLiteral("-"));
    QVERIFY(!(t->item(5, 1)->flags() & Qt::ItemIsEditable));
    // Picking the rectangle turns this round: row 4 goes dead, and rows 5 and 6 open with the
    // stored height and width.
    pick(t, cell(t, 3, 1), QStringLiteral("矩形"));
    QCOMPARE(dialog.pileData.Shape_shp, short(RectangleSection));
    QCOMPARE(t->item(4, 1)->text(), QStringLiteral("-"));
    // doubleClick returns null when no editor opens, which is how a closed cell is recognised.
    QVERIFY(!doubleClick(t, cell(t, 4, 1)));
    QCOMPARE(t->item(5, 1)->text(), QStringLiteral("1.8"));
    QCOMPARE(t->item(6, 1)->text(), QStringLiteral("1.2"));
    // The width takes the shown value.
    QCOMPARE(dialog.pileData.Size_width, 1.2);
    QVERIFY(typeInto(t, cell(t, 5, 1), QStringLiteral("2.5")));
    QCOMPARE(dialog.pileData.Size_height, 2.5);
    // The grade is stored as the bare number, so C30 becomes 30.
    pick(t, cell(t, 2, 1), QStringLiteral("C30"));
    pick(t, cell(t, 7, 1), QStringLiteral("固定"));
    QCOMPARE(dialog.pileData.Proprety_grade, short(30));
    QCOMPARE(dialog.pileData.Proprety_support, short(Fixed));
}

void TestModifyDialog::anchorGroup()
{
    ModifyDialog dialog;
    dialog.group = 6000;
    // Stored in metres but shown in millimetres: 0.15 appears as 150, and typing 160 stores 0.16.
    dialog.anchor.Cement_Dc = 0.15;
    dialog.fillAnchorGroup();
    showAndWait(&dialog);
    QTableWidget *t = table(dialog);
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("6"));
    QCOMPARE(t->item(4, 1)->text(), QStringLiteral("150"));
    QVERIFY(typeInto(t, cell(t, 4, 1), QStringLiteral("160")));
    QCOMPARE(dialog.anchor.Cement_Dc, 0.16);
    // Angles from 9 to 9.9 are typed like any other; 90 is refused at its 0.
    QVERIFY(typeInto(t, cell(t, 7, 1), QStringLiteral("9.5")));
    QCOMPARE(t->item(7, 1)->text(), QStringLiteral("9.5"));
    QCOMPARE(dialog.anchor.Size_angle, 9.5);
    QVERIFY(typeInto(t, cell(t, 7, 1), QStringLiteral("90")));
    QCOMPARE(dialog.anchor.Size_angle, 9.0);
    QVERIFY(typeInto(t, cell(t, 7, 1), QStringLiteral("30")));
    QCOMPARE(dialog.anchor.Size_angle, 30.0);
    pick(t, cell(t, 1, 1), QStringLiteral("12.7"));
    QCOMPARE(dialog.anchor.Cable_diam, 12.7);

    // The first row counts cables here, as the untouched Rod_num below confirms; the spin box
    // limits it to 1 through 16.
    auto *spin = qobject_cast<QSpinBox *>(doubleClick(t, cell(t, 0, 1)));
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 16);
    spin->setValue(9);
    // The count is already stored when the spin box changes; no Return is pressed before this
    // check.
    QCOMPARE(dialog.anchor.Cable_num, 9);
    QCOMPARE(dialog.anchor.Rod_num, 2);
}

void TestModifyDialog::anchorDiameterChoices_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("choices");
    // The comparison is sensitive to order, so the lists stand as the dialog offers them, with
    // 12.9 ahead of 12.7.
    QTest::newRow("cable") << int(Cable)
                           << QStringList{"10.8", "12.9", "12.7", "15.2", "17.8", "21.6"};
    QTest::newRow("rod") << int(Rod) << QStringList{"18.0", "20.0", "22.0", "25.0",
                                                    "28.0", "32.0", "40.0", "50.0"};
}

void TestModifyDialog::anchorDiameterChoices()
{
    QFETCH(int, kind);
    QFETCH(QStringList, choices);
    ModifyDialog dialog;
    dialog.group = 6000;
    dialog.anchor.Type_anchor = short(kind);
    dialog.fillAnchorGroup();
    showAndWait(&dialog);
    // Picking the last entry also tests the write: 21.6 for a cable and 50 for a rod.
    QCOMPARE(pick(table(dialog), cell(table(dialog), 1, 1), choices.last()), choices);
    // Each anchor type has its own diameter field, so the one to read depends on the kind.
    QCOMPARE(kind == Cable ? dialog.anchor.Cable_diam : dialog.anchor.Rod_diam,
             choices.last().toDouble());
}

void TestModifyDialog::kMethodLayerWritesK()
{
    ModifyDialog dialog;
    dialog.group = 5000;
    // The id counts from zero and the cell from one, so 2 is shown as 3. That cell is for reading
    // only.
    dialog.soilData.id = 2;
    dialog.soilData.Resistance_type = KMethod;
    // Stored at a thousand times the shown figure: 12000 appears as 12, and typing 30.5 stores
    // 30500.
    dialog.soilData.Resistance_k = 12000;
    dialog.soilData.Resistance_m = 5000;
    dialog.fillSoilGroup();
    showAndWait(&dialog);
    QTableWidget *t = table(dialog);
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("3"));
    QVERIFY(!doubleClick(t, cell(t, 0, 1)));
    // The last row follows the resistance type: k for this layer, where the default layer in the
    // rows test has m.
    QCOMPARE(t->item(3, 0)->text(), QStringLiteral("k(MN/m³)"));
    QCOMPARE(t->item(3, 1)->text(), QStringLiteral("12"));
    QVERIFY(typeInto(t, cell(t, 3, 1), QStringLiteral("30.5")));
    QVERIFY(typeInto(t, cell(t, 1, 1), QStringLiteral("卵石")));
    QCOMPARE(dialog.soilData.Resistance_k, 30500.0);
    // The m value was set to 5000 beforehand to show that an edit of k does not reach it.
    QCOMPARE(dialog.soilData.Resistance_m, 5000.0);
    QCOMPARE(dialog.soilData.Name, QStringLiteral("卵石"));
}

void TestModifyDialog::baseGroupWritesEveryRow()
{
    ModifyDialog dialog;
    dialog.group = 1000;
    // The double row form is needed for row 6, the distance between the pile rows, which the
    // single row form does not have.
    dialog.baseData.PileForm = DoubleRow;
    // The active force is stored negative and shown without its sign: -480 reads 480, and typing
    // 520 stores -520. The passive force in row 4 keeps the sign typed.
    dialog.baseData.ActiveForce.PntLoad_F = -480;
    dialog.fillBaseGroup();
    showAndWait(&dialog);
    QTableWidget *t = table(dialog);
    QCOMPARE(t->item(3, 1)->text(), QStringLiteral("480"));
    QVERIFY(typeInto(t, cell(t, 3, 1), QStringLiteral("520")));
    QVERIFY(typeInto(t, cell(t, 4, 1), QStringLiteral("35")));
    QVERIFY(typeInto(t, cell(t, 6, 1), QStringLiteral("6.5")));
    QCOMPARE(dialog.baseData.ActiveForce.PntLoad_F, -520.0);
    QCOMPARE(dialog.baseData.PassiveForce.PntLoad_F, 35.0);
    QCOMPARE(dialog.baseData.Position_row, 6.5);
}

void TestModifyDialog::forceGroupDirection()
{
    ModifyDialog dialog;
    dialog.group = 7000;
    dialog.addForce.Proprety_type = Distributed;
    dialog.fillForceGroup();
    showAndWait(&dialog);
    QTableWidget *t = table(dialog);
    // A distributed force has its direction in row 4, after two loads, a distance and a width; a
    // point force has it in row 2.
    QCOMPARE(pick(t, cell(t, 4, 1), QStringLiteral("垂直")), (QStringList{"水平", "垂直"}));
    QCOMPARE(dialog.addForce.Proprety_dirction, short(Vertical));
    // Loads may be negative and have decimals; the sign is stored as typed.
    QVERIFY(typeInto(t, cell(t, 1, 1), QStringLiteral("-20.5")));
    QVERIFY(typeInto(t, cell(t, 3, 1), QStringLiteral("3")));
    QCOMPARE(dialog.addForce.DistLoad_q2, -20.5);
    QCOMPARE(dialog.addForce.DistSize_length, 3.0);
}

// A pick shows afresh only the rows that begin or cease to apply: what was
// typed elsewhere keeps its text.
void TestModifyDialog::pickKeepsTypedTexts()
{
    ModifyDialog dialog;
    dialog.group = 7000;
    dialog.addForce.Proprety_type = Point;
    dialog.fillForceGroup();
    showAndWait(&dialog);
    QTableWidget *t = table(dialog);
    // Typed before the pick, so that a refill of the whole table from other data or in another
    // format would show up in this cell.
    QVERIFY(typeInto(t, cell(t, 0, 1), QStringLiteral("50")));
    pick(t, cell(t, 2, 1), QStringLiteral("垂直"));
    QCOMPARE(dialog.addForce.Proprety_dirction, short(Vertical));
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("50"));
    QCOMPARE(dialog.addForce.PntLoad_F, 50.0);
}

// The patterns admit a bare "0" for section sizes and the pile spacing; the
// analysis cannot work with it, so the cell keeps its stored value.
void TestModifyDialog::zeroSectionSizeIsNotStored()
{
    ModifyDialog dialog;
    dialog.group = 4000;
    dialog.fillLinkBeamGroup();
    showAndWait(&dialog);
    QTableWidget *t = table(dialog);
    QVERIFY(typeInto(t, cell(t, 1, 1), QStringLiteral("0")));
    // The test sets no width, so 1.4 is the default. Field and cell are both checked, as the
    // refused 0 must remain in neither.
    QCOMPARE(dialog.linkBeamData.Size_width, 1.4);
    QCOMPARE(t->item(1, 1)->text(), QStringLiteral("1.4"));
}

void TestModifyDialog::positionOffTheMemberIsRefused_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    // Cases come in pairs around the limit, and the limit itself is allowed. With a width of 2, a
    // start at 14 ends at 16 and is stored, while 14.5 ends at 16.5 and is refused. With a start
    // at 1, a width of 15 fits and 15.5 does not.
    QTest::addColumn<bool>("refused");

    // A 16 m member; the distributed force starts 1 m down and is 2 m wide.
    const int Q = Distributed, P = Point;
    QTest::newRow("distributed force ending at the toe") << 7000 << Q << 2 << "14" << false;
    QTest::newRow("distributed force reaching past the toe") << 7000 << Q << 2 << "14.5" << true;
    QTest::newRow("width reaching past the toe") << 7000 << Q << 3 << "15.5" << true;
    QTest::newRow("width to the toe") << 7000 << Q << 3 << "15" << false;
    QTest::newRow("point force at the toe") << 7000 << P << 1 << "16" << false;
    QTest::newRow("point force below the toe") << 7000 << P << 1 << "16.5" << true;
    // The anchor cases pass 0 as the type because that column only sets the added force, which the
    // anchor rows do not show.
    QTest::newRow("anchor head below the toe") << 6000 << 0 << 6 << "16.1" << true;
    QTest::newRow("anchor head at the toe") << 6000 << 0 << 6 << "16" << false;
}

// The dialog knows the member's length: a position off it is not stored,
// the cell shows the stored value again and a message says why.
void TestModifyDialog::positionOffTheMemberIsRefused()
{
    QFETCH(int, group);
    QFETCH(int, type);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, refused);

    ModifyDialog dialog;
    dialog.group = group;
    // Has to be set before the edit, since the limit the position is checked against comes from
    // it.
    dialog.memberLength = 16;
    dialog.addForce.Proprety_type = short(type);
    dialog.addForce.Position_distance = 1;
    dialog.addForce.DistSize_length = 2;
    dialog.anchor.Position_distance = 1;
    if (group == 7000)
        dialog.fillForceGroup();
    else
        dialog.fillAnchorGroup();
    showAndWait(&dialog);
    QTableWidget *t = table(dialog);
    // Taken before the edit: a refused value must bring back exactly this text, and its number is
    // the expected stored value.
    const QString before = t->item(row, 1)->text();

    QString message;
    // Set up before the typing, so that a modal message opened by the edit can be read and closed;
    // otherwise it would wait for a user. The text is found through the object name Qt gives the
    // label of a QMessageBox.
    QPointer<QTimer> watcher = whenModalOpens([&](QDialog *box) {
        message = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
        box->reject();
    });
    QVERIFY(typeInto(t, cell(t, row, 1), typed));
    // Leaves time for a message that opens after the edit has returned. In the accepted cases it
    // gives an unwanted message the chance to appear and be recorded.
    QTest::qWait(100);
    // The callback refers to the local message, so the watcher must not outlive this function. If
    // the timer is already gone, the QPointer is null and the delete does nothing.
    delete watcher;

    // Row 3 is the width of the distributed force; the other rows used in group 7000 are
    // distances, and group 6000 keeps its own in the anchor.
    const double stored = group == 6000 ? dialog.anchor.Position_distance
                          : row == 3    ? dialog.addForce.DistSize_length
                                        : dialog.addForce.Position_distance;
    QCOMPARE(stored, refused ? before.toDouble() : typed.toDouble());
    QCOMPARE(t->item(row, 1)->text() == before, refused);
    // With nothing refused the text stays empty, so this also checks that an accepted position
    // brings no complaint about the member's length.
    QCOMPARE(message.contains(QStringLiteral("超出作用对象(长16m)")), refused);
}

void TestModifyDialog::unknownGroupLeavesTheCopy()
{
    ModifyDialog dialog;
    // No fill method called here serves 9000, so the table stays empty and there is no cell to
    // write back.
    dialog.group = 9000;
    dialog.fillBaseGroup();
    dialog.fillPileGroup(9000);
    dialog.fillSoilGroup();
    QCOMPARE(table(dialog)->rowCount(), 0);
    showAndWait(&dialog);
    // OK must still close the dialog as accepted with an empty table, and the project name must
    // equal that of a fresh BaseData.
    pressOk(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.baseData.ProjectName, BaseData().ProjectName);
}

QTEST_MAIN(TestModifyDialog)
#include "tst_modifydialog.moc"
