#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QMainWindow>
#include <QStatusBar>
#include <cmath>
#include <QSpinBox>
#include <QTest>

#include "tests/support/DialogDriver.h"
#include "dialogs/DesignDialog.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"

using namespace driver;

// The 设计参数 dialog: a cell per parameter and a row per soil layer, what
// the editors admit, and the copy it hands back.
class TestDesignDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tablesShowTheParameters();
    void opensWideEnoughForItsTables();
    void typedValues_data();
    void typedValues();
    void choices();
    void anchorFactors();
    void layerRules();
    void sigmaHOfEveryRule();
    void cancelKeepsNothing();
    void rangeInTheStatusBarWhileEditing();

private:
    static std::vector<SoilData> layers(int count);
    static QTableWidget *design(DesignDialog &d)
    {
        // Looked up by object name, so a table renamed in the dialog gives null here and the
        // callers would dereference it.
        return d.findChild<QTableWidget *>("tableDesign");
    }
    static QTableWidget *soil(DesignDialog &d) { return d.findChild<QTableWidget *>("tableSoil"); }
};

void TestDesignDialog::initTestCase()
{
    useChineseFont();
}

std::vector<SoilData> TestDesignDialog::layers(int count)
{
    std::vector<SoilData> soils(static_cast<std::size_t>(count));
    // Names count from one while rows count from zero: layers(3) ends with 岩土层3, which the table
    // shows in row 2.
    for (int n = 0; n < count; ++n)
        soils[std::size_t(n)].Name = QStringLiteral("岩土层%1").arg(n + 1);
    return soils;
}

// At the size it first opens with, both tables show every column whole: no
// horizontal scrolling to reach a layer's [σH].
void TestDesignDialog::opensWideEnoughForItsTables()
{
    DesignDialog dialog;
    dialog.project.soilDatas = layers(2);
    dialog.fillTables();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCoreApplication::processEvents();
    QCOMPARE(design(dialog)->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(soil(dialog)->horizontalScrollBar()->maximum(), 0);
}

void TestDesignDialog::tablesShowTheParameters()
{
    DesignDialog dialog;
    dialog.project.soilDatas = layers(3);
    dialog.designData.layers.resize(1);
    dialog.designData.layers[0].Rule_type = GivenSigmaH;
    dialog.fillTables();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("设计参数"));
    QStringList labels;
    QStringList values;
    for (int row = 0; row < design(dialog)->rowCount(); ++row) {
        labels << design(dialog)->item(row, 0)->text();
        values << design(dialog)->item(row, 1)->text();
    }
    QCOMPARE(labels, (QStringList{"重要性系数γ0",
                                  "荷载分项系数γF",
                                  "纵筋牌号",
                                  "纵筋直径(mm)",
                                  "箍筋牌号",
                                  "箍筋直径(mm)",
                                  "矩形截面箍筋肢数",
                                  "最小箍筋间距(mm)",
                                  "纵筋合力点至截面边缘as(mm)",
                                  "滑面处位移限值(mm)",
                                  "桩顶位移限值(mm, 0为不验算)",
                                  "最小嵌固深度/桩长(程序默认1/3, 0为不验算)",
                                  "边坡工程安全等级(锚杆)",
                                  "锚杆使用年限",
                                  "锚杆筋体抗拉安全系数Kb",
                                  "锚杆抗拔安全系数K",
                                  "钢绞线抗拉强度设计值fpy(MPa)",
                                  "锚杆钢筋牌号",
                                  "推力准永久值系数ψq(裂缝宽度)",
                                  "裂缝宽度限值wlim(mm)",
                                  "纵筋分段截断",
                                  "每侧纵筋分段数(1~3)"}));
    QCOMPARE(values, (QStringList{"1",    "1.35",       "HRB400", "28",  "HRB400", "12",
                                  "2",    "100",        "70",     "10",  "0",      "0.333333",
                                  "一级", "永久性锚杆", "2.2",    "2.6", "1320",   "HRB400",
                                  "1",    "0.2",        "截断",   "3"}));
    // The hint of the grade-1 slope.
    QVERIFY(dialog.findChild<QLabel *>("labelHint")
                ->text()
                .contains("一级边坡的重要性系数γ0不应小于1.1"));
    // One row per layer, the layers beyond the stored rules with the default.
    QCOMPARE(soil(dialog)->rowCount(), 3);
    QCOMPARE(dialog.designData.layers.size(), size_t(3));
    QCOMPARE(soil(dialog)->item(0, 1)->text(), QStringLiteral("给定值"));
    QCOMPARE(soil(dialog)->item(0, 5)->text(), QStringLiteral("300"));
    QCOMPARE(soil(dialog)->item(0, 2)->text(), QStringLiteral("-"));
    QCOMPARE(soil(dialog)->item(2, 0)->text(), QStringLiteral("岩土层3"));
    QCOMPARE(soil(dialog)->item(2, 1)->text(), QStringLiteral("按土层(γ、c、φ)"));
    for (int column = 2; column < 6; ++column)
        QVERIFY(!(soil(dialog)->item(2, column)->flags() & Qt::ItemIsEditable));
}

void TestDesignDialog::typedValues_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("γ0 of a grade-1 slope") << 0 << "1.1"
                                           << "1.1";
    QTest::newRow("γ0 below 1 is refused") << 0 << "0.9"
                                           << "1";
    QTest::newRow("γ0 above 2 is refused") << 0 << "2.5"
                                           << "1";
    QTest::newRow("γF") << 1 << "1.25"
                        << "1.25";
    QTest::newRow("γF takes no third decimal") << 1 << "1.255"
                                               << "1.25";
    QTest::newRow("least stirrup spacing") << 7 << "80"
                                           << "80";
    QTest::newRow("as") << 8 << "65.5"
                        << "65.5";
    QTest::newRow("as of zero is refused") << 8 << "0"
                                           << "70";
    QTest::newRow("slide limit") << 9 << "15"
                                 << "15";
    QTest::newRow("head limit") << 10 << "40"
                                << "40";
    QTest::newRow("a limit takes no minus sign") << 10 << "-5"
                                                 << "5";
    QTest::newRow("least embedment") << 11 << "0.4"
                                     << "0.4";
    QTest::newRow("least embedment not the whole pile") << 11 << "1"
                                                        << "0.333333";
}

void TestDesignDialog::typedValues()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    DesignDialog dialog;
    dialog.project.soilDatas = layers(2);
    dialog.fillTables();
    showAndWait(&dialog);
    QVERIFY(typeInto(design(dialog), cell(design(dialog), row, 1), typed));
    QCOMPARE(design(dialog)->item(row, 1)->text(), shown);
    const DesignData &d = dialog.designData;
    const double stored[] = {d.Factor_gamma0,
                             d.Factor_gammaF,
                             0,
                             0,
                             0,
                             0,
                             0,
                             d.Stirrup_minSpacing,
                             d.Cover_as,
                             d.Limit_slide,
                             d.Limit_head,
                             d.Embed_ratio};
    QVERIFY(std::abs(stored[row] - shown.toDouble()) < 1e-6);
}

void TestDesignDialog::choices()
{
    DesignDialog dialog;
    dialog.project.soilDatas = layers(1);
    dialog.fillTables();
    showAndWait(&dialog);
    QTableWidget *table = design(dialog);
    QCOMPARE(pick(table, cell(table, 2, 1), "HRB500"),
             (QStringList{"HPB300", "HRB335", "HRB400", "HRB500"}));
    QCOMPARE(dialog.designData.Bar_grade, short(HRB500));
    QVERIFY(pick(table, cell(table, 3, 1), "32").contains("40"));
    QCOMPARE(dialog.designData.Bar_diameter, 32.0);
    pick(table, cell(table, 4, 1), "HPB300");
    QCOMPARE(dialog.designData.Stirrup_grade, short(HPB300));
    QCOMPARE(pick(table, cell(table, 5, 1), "10"), (QStringList{"8", "10", "12", "14", "16"}));
    QCOMPARE(dialog.designData.Stirrup_diameter, 10.0);
    auto *spin = qobject_cast<QSpinBox *>(doubleClick(table, cell(table, 6, 1)));
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 2);
    spin->setValue(4);
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(dialog.designData.Stirrup_legs, 4);
}

void TestDesignDialog::anchorFactors()
{
    // The grade and the service pick Kb and K from the table; either stays
    // editable within 1 to 3, and fpy within 400 to 1500 MPa; then the crack
    // width's parameters.
    DesignDialog dialog;
    dialog.project.soilDatas = layers(1);
    dialog.fillTables();
    showAndWait(&dialog);
    QTableWidget *table = design(dialog);
    const DesignData &d = dialog.designData;
    QCOMPARE(pick(table, cell(table, 12, 1), "二级"), (QStringList{"一级", "二级", "三级"}));
    QCOMPARE(d.Anchor_grade, short(GradeTwo));
    QCOMPARE(table->item(14, 1)->text(), QStringLiteral("2"));
    QCOMPARE(table->item(15, 1)->text(), QStringLiteral("2.4"));
    pick(table, cell(table, 13, 1), "临时性锚杆");
    QCOMPARE(d.Anchor_service, short(TemporaryAnchor));
    QCOMPARE(d.Anchor_Kb, 1.6);
    QCOMPARE(d.Anchor_K, 1.8);
    QVERIFY(typeInto(table, cell(table, 15, 1), "2.25"));
    QCOMPARE(d.Anchor_K, 2.25);
    QVERIFY(typeInto(table, cell(table, 14, 1), "0.8"));
    QCOMPARE(d.Anchor_Kb, 1.6);
    QVERIFY(typeInto(table, cell(table, 16, 1), "1220"));
    QCOMPARE(d.Anchor_fpy, 1220.0);
    QVERIFY(typeInto(table, cell(table, 16, 1), "1860"));
    QCOMPARE(d.Anchor_fpy, 1220.0);
    pick(table, cell(table, 17, 1), "HRB500");
    QCOMPARE(d.Anchor_barGrade, short(HRB500));
    // The crack width's ψq and wlim: above 0 and at most 1.
    QVERIFY(typeInto(table, cell(table, 18, 1), "0.8"));
    QCOMPARE(d.Crack_psiQ, 0.8);
    QVERIFY(typeInto(table, cell(table, 19, 1), "0.3"));
    QCOMPARE(d.Crack_limit, 0.3);
    QVERIFY(typeInto(table, cell(table, 19, 1), "0"));
    QCOMPARE(d.Crack_limit, 0.3);
    // Bars cut off along the pile, or full length.
    QCOMPARE(pick(table, cell(table, 20, 1), "通长"), (QStringList{"截断", "通长"}));
    QCOMPARE(d.Cut_enabled, short(0));
}

void TestDesignDialog::layerRules()
{
    DesignDialog dialog;
    dialog.project.soilDatas = layers(2);
    dialog.fillTables();
    showAndWait(&dialog);
    QTableWidget *table = soil(dialog);
    QCOMPARE(pick(table, cell(table, 1, 1), "按岩层(KH·η·R)"),
             (QStringList{"按土层(γ、c、φ)", "按岩层(KH·η·R)", "给定值"}));
    QCOMPARE(dialog.designData.layers[1].Rule_type, short(RockSigmaH));
    // The rock's coefficients open, the given value stays shut.
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("0.75"));
    QVERIFY(table->item(1, 2)->flags() & Qt::ItemIsEditable);
    QVERIFY(!(table->item(1, 5)->flags() & Qt::ItemIsEditable));
    QVERIFY(typeInto(table, cell(table, 1, 2), "0.6"));
    QVERIFY(typeInto(table, cell(table, 1, 3), "0"));
    QVERIFY(typeInto(table, cell(table, 1, 4), "25"));
    QCOMPARE(dialog.designData.layers[1].Rock_KH, 0.6);
    QCOMPARE(dialog.designData.layers[1].Rock_eta, 0.35); // a reduction of 0 is refused
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("0.35"));
    QCOMPARE(dialog.designData.layers[1].Rock_R, 25.0);
    // A KH above 1 cannot be typed.
    QVERIFY(typeInto(table, cell(table, 1, 2), "1.5"));
    QCOMPARE(dialog.designData.layers[1].Rock_KH, 0.6);

    pick(table, cell(table, 0, 1), "给定值");
    QVERIFY(typeInto(table, cell(table, 0, 5), "450"));
    QCOMPARE(dialog.designData.layers[0].Rule_type, short(GivenSigmaH));
    QCOMPARE(dialog.designData.layers[0].Given_value, 450.0);
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("-"));
    // The soil rule again shuts every coefficient.
    pick(table, cell(table, 1, 1), "按土层(γ、c、φ)");
    QCOMPARE(dialog.designData.layers[1].Rule_type, short(SoilSigmaH));
    for (int column = 2; column < 6; ++column)
        QCOMPARE(table->item(1, column)->text(), QStringLiteral("-"));
    // The coefficients typed before are kept for a later switch back.
    QCOMPARE(dialog.designData.layers[1].Rock_KH, 0.6);
}

void TestDesignDialog::sigmaHOfEveryRule()
{
    // The default project: the slide surface at −8 m, the excavation at −4 m,
    // the 16 m pile down to −16 m; layer 1 (γ 18, c 15, φ 20) to −12 m,
    // layer 2 (γ 20, c 20, φ 25) below. [σH] = 4/cosφ·(σv·tanφ + c):
    // layer 1 from σv = 18·4 in front at −8 m to 18·12 behind at −12 m,
    // layer 2 from 18·8 in front at −12 m to 18·12 + 20·4 behind at −16 m.
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    DesignDialog dialog;
    dialog.project = dc.project;
    dialog.designData = dc.project.designData;
    dialog.fillTables();
    showAndWait(&dialog);
    QTableWidget *table = soil(dialog);
    QCOMPARE(table->item(0, 5)->text(), QStringLiteral("175.4~398.5"));
    QCOMPARE(table->item(1, 5)->text(), QStringLiteral("384.6~697.5"));
    QVERIFY(!(table->item(0, 5)->flags() & Qt::ItemIsEditable));
    // Rock: KH·η·R, following every edit of the coefficients.
    pick(table, cell(table, 1, 1), "按岩层(KH·η·R)");
    QCOMPARE(table->item(1, 5)->text(), QStringLiteral("2625.0"));
    QVERIFY(typeInto(table, cell(table, 1, 4), "20"));
    QCOMPARE(table->item(1, 5)->text(), QStringLiteral("5250.0"));
    // A layer beside no embedded part has none.
    dc.project.pileData.Size_length = 10;
    dc.project = derive(dc.project);
    dialog.project = dc.project;
    dialog.fillTables();
    QCOMPARE(table->item(0, 5)->text(), QStringLiteral("175.4~342.7"));
    QCOMPARE(table->item(1, 5)->text(), QStringLiteral("-"));
}

void TestDesignDialog::rangeInTheStatusBarWhileEditing()
{
    // Over the main window, the range of the cell being edited stands in its
    // status bar until the editor closes.
    QMainWindow main;
    main.statusBar();
    main.show();
    DesignDialog dialog(&main);
    dialog.fillTables();
    showAndWait(&dialog);
    QTableWidget *table = design(dialog);
    auto *edit = qobject_cast<QLineEdit *>(doubleClick(table, cell(table, 7, 1)));
    QVERIFY(edit);
    QCOMPARE(main.statusBar()->currentMessage(), QStringLiteral("允许 0 到 999.9，最多一位小数"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(main.statusBar()->currentMessage(), QString());
}

void TestDesignDialog::cancelKeepsNothing()
{
    // The dialog edits its own copy: the caller stores it only after OK.
    DesignDialog dialog;
    dialog.project.soilDatas = layers(1);
    dialog.fillTables();
    showAndWait(&dialog);
    QVERIFY(typeInto(design(dialog), cell(design(dialog), 0, 1), "1.2"));
    pressCancel(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    DesignDialog again;
    again.project.soilDatas = layers(1);
    again.fillTables();
    showAndWait(&again);
    pressOk(&again);
    QCOMPARE(again.result(), int(QDialog::Accepted));
    QCOMPARE(again.designData.Factor_gamma0, 1.0);
}

QTEST_MAIN(TestDesignDialog)
#include "tst_designdialog.moc"
