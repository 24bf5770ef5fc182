#include <QCoreApplication>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include "tests/support/DialogDriver.h"
#include "app/OverviewTree.h"
#include "dialogs/Delegates.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"

using namespace driver;

// The overview tree of a project, built on a bare tree widget, and the
// editing of the record behind a row code.
class TestOverviewTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rowCounts_data();
    void rowCounts();
    void valueTexts();
    void supportTexts_data();
    void supportTexts();
    void groupsOnlyWithRecords();
    void singleRowSkipsBackPileRecords();
    void resultRowsOnlyWhenAnalysed_data();
    void resultRowsOnlyWhenAnalysed();
    void editingTheSkippedListPosition();
    void editUpdatesDerivedValues();
    void rejectedEditChangesNothing();
    void codesWithoutRecordOpenNothing_data();
    void codesWithoutRecordOpenNothing();
    void labelsAndPatternsAreLookedUpWhole_data();
    void labelsAndPatternsAreLookedUpWhole();

private:
    static Analysis project(int form);
    static QTreeWidgetItem *group(QTreeWidget &tree, const QString &label);
    static QStringList column(QTreeWidgetItem *group, int column);
    static QList<int> codes(QTreeWidgetItem *group);
};

void TestOverviewTree::initTestCase()
{
    useChineseFont();
}

Analysis TestOverviewTree::project(int form)
{
    Analysis data;
    data.project = defaultProject();
    data.model = defaultAnalysisModel();
    data.project.baseData.PileForm = form;
    data.project = derive(data.project);
    return data;
}

// Returns the first top-level item with this label, or nullptr, which the tests use to check that
// a group is absent.
QTreeWidgetItem *TestOverviewTree::group(QTreeWidget &tree, const QString &label)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (tree.topLevelItem(i)->text(0) == label)
            return tree.topLevelItem(i);
    return nullptr;
}

// Reads the direct children only. The group must not be null, but it may be childless, which gives
// an empty list.
QStringList TestOverviewTree::column(QTreeWidgetItem *group, int column)
{
    QStringList texts;
    for (int i = 0; i < group->childCount(); ++i)
        texts << group->child(i)->text(column);
    return texts;
}

// The code sits in column 1 beside the value, not in the label column. An item without a code
// reads as 0, because toInt() on an empty QVariant gives 0.
QList<int> TestOverviewTree::codes(QTreeWidgetItem *group)
{
    QList<int> list;
    for (int i = 0; i < group->childCount(); ++i)
        list << group->child(i)->data(1, kCodeRole).toInt();
    return list;
}

void TestOverviewTree::rowCounts_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("baseRows");
    QTest::addColumn<QStringList>("structure");
    QTest::addColumn<QList<int>>("structureCodes");
    // Structure codes restart for each member: 2001 onwards for the single or front pile, 3001
    // onwards for the back pile, 4001 onwards for the link beam. A double row thus has 4 + 4 + 2 =
    // 10 rows.
    QTest::newRow("single row") << int(SingleRow) << 7
                                << QStringList{"桩身长度(m)", "桩身截面(m)", "桩身混凝土等级",
                                               "桩底支承条件"}
                                << QList<int>{2001, 2002, 2003, 2004};
    QTest::newRow("double row") << int(DoubleRow) << 9
                                << QStringList{"前桩长度(m)",    "前桩截面(m)",  "前桩混凝土等级",
                                               "前桩支承条件",   "后桩长度(m)",  "后桩截面(m)",
                                               "后桩混凝土等级", "后桩支承条件", "连梁截面(m)",
                                               "连梁混凝土等级"}
                                << QList<int>{2001, 2002, 2003, 2004, 3001,
                                              3002, 3003, 3004, 4001, 4002};
    // A form that is neither single nor double still gets the 7 base rows and a structure group,
    // but that group stays empty.
    QTest::newRow("unknown support form") << 3 << 7 << QStringList() << QList<int>();
}

void TestOverviewTree::rowCounts()
{
    QFETCH(int, form);
    QFETCH(int, baseRows);
    QFETCH(QStringList, structure);
    QFETCH(QList<int>, structureCodes);
    QTreeWidget tree;
    fillOverviewTree(&tree, project(form), false);
    QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("基础信息"));
    QCOMPARE(tree.topLevelItem(0)->childCount(), baseRows);
    QCOMPARE(codes(tree.topLevelItem(0)).first(), 1001);
    // Base codes end at 1000 plus the row count: 1007 for a single row, 1009 for a double row.
    QCOMPARE(codes(tree.topLevelItem(0)).last(), 1000 + baseRows);
    QCOMPARE(tree.topLevelItem(1)->text(0), QStringLiteral("支护结构"));
    QCOMPARE(column(tree.topLevelItem(1), 0), structure);
    QCOMPARE(codes(tree.topLevelItem(1)), structureCodes);
    // Group headings carry no record code, so they read as 0.
    QCOMPARE(tree.topLevelItem(0)->data(1, kCodeRole).toInt(), 0);
    QVERIFY(tree.topLevelItem(0)->isExpanded());
    QVERIFY(!tree.isHeaderHidden());
    QCOMPARE(tree.headerItem()->text(1), QStringLiteral("信息"));
}

void TestOverviewTree::valueTexts()
{
    Analysis data = project(DoubleRow);
    data.project.pileBackData.Shape_shp = RectangleSection;
    data.project.pileBackData.Size_height = 1.5;
    data.project.pileBackData.Size_width = 1;
    data.project.baseData.Setting_interact = KIndependent;
    data.project.soilDatas[1].Resistance_type = KMethod;
    data.project.soilDatas[1].Resistance_k = 12500;
    AddForce spread;
    spread.Proprety_type = Distributed;
    spread.DistLoad_q1 = 10;
    spread.DistLoad_q2 = 20.25;
    AddForce point;
    point.PntLoad_F = -50;
    AddForce moment;
    moment.Proprety_type = Moment;
    moment.MomLoad_M = 12;
    AddForce unknown;
    unknown.Proprety_type = 77;
    data.project.addForces = {spread, point, moment, unknown};
    data.project.anchors[0].Proprety_k = 8600.5;
    data.project.anchors[0].Proprety_preforce = 100;
    QTreeWidget tree;
    fillOverviewTree(&tree, data, false);
    QCOMPARE(column(tree.topLevelItem(0), 1),
             (QStringList{"某工程抗滑桩项目", "双排桩", "8", "4", "480", "0", "3.5", "4",
                          "采用K值各自独立"}));
    QCOMPARE(column(tree.topLevelItem(1), 1),
             (QStringList{"16", "1.2(D)", "C35", "铰接", "16", "1.5(H)×1(W)", "C35", "铰接",
                          "0.8(H)×1.4(W)", "C35"}));
    QTreeWidgetItem *soils = group(tree, "岩土层");
    QCOMPARE(column(soils, 0), (QStringList{"岩土层1", "岩土层2"}));
    QCOMPARE(column(soils, 1), (QStringList{"m=7.5MN/m⁴", "k=12.5MN/m³"}));
    QCOMPARE(codes(soils), (QList<int>{5001, 5002}));
    QTreeWidgetItem *anchors = group(tree, "桩身锚索(杆)");
    QCOMPARE(column(anchors, 0), QStringList{"水平刚度，预加力"});
    QCOMPARE(column(anchors, 1), QStringList{"8600.5kN/m，100kN"});
    QTreeWidgetItem *forces = group(tree, "额外作用力");
    QCOMPARE(column(forces, 0), (QStringList{"均布力", "集中力", "弯矩", ""}));
    QCOMPARE(column(forces, 1),
             (QStringList{"q1=10kN/m, q2=20.25kN/m", "F=-50kN/m", "M=12kN*m/m", ""}));
    QCOMPARE(codes(forces), (QList<int>{7001, 7002, 7003, 7004}));
    QVERIFY(!group(tree, "计算结果"));
}

void TestOverviewTree::supportTexts_data()
{
    QTest::addColumn<int>("support");
    QTest::addColumn<QString>("text");
    QTest::newRow("hinged") << int(Hinged) << "铰接";
    QTest::newRow("free") << int(Free) << "自由";
    QTest::newRow("fixed") << int(Fixed) << "固定";
    // A value outside the known supports falls back to the hinged text.
    QTest::newRow("unknown") << 7 << "铰接";
}

void TestOverviewTree::supportTexts()
{
    QFETCH(int, support);
    QFETCH(QString, text);
    Analysis data = project(SingleRow);
    data.project.pileData.Proprety_support = short(support);
    QTreeWidget tree;
    fillOverviewTree(&tree, data, false);
    QCOMPARE(tree.topLevelItem(1)->child(3)->text(1), text);
}

void TestOverviewTree::groupsOnlyWithRecords()
{
    Analysis data = project(SingleRow);
    data.project.anchors.clear();
    QTreeWidget tree;
    fillOverviewTree(&tree, data, false);
    // Base data, structure, layers and the design parameters.
    QCOMPARE(tree.topLevelItemCount(), 4);
    QVERIFY(!group(tree, "桩身锚索(杆)"));
    QVERIFY(!group(tree, "额外作用力"));
    // Rebuilding replaces the previous rows.
    fillOverviewTree(&tree, data, false);
    QCOMPARE(tree.topLevelItemCount(), 4);
}

void TestOverviewTree::singleRowSkipsBackPileRecords()
{
    Analysis data = project(SingleRow);
    data.project.anchors[0].Proprety_object = BackPile;
    AddForce onBeam;
    onBeam.Proprety_object = LinkBeam;
    data.project.addForces = {onBeam};
    QTreeWidget tree;
    fillOverviewTree(&tree, data, false);
    QVERIFY(group(tree, "桩身锚索(杆)"));
    QCOMPARE(group(tree, "桩身锚索(杆)")->childCount(), 0);
    QCOMPARE(group(tree, "额外作用力")->childCount(), 0);

    Anchor front;
    front.Proprety_preforce = 50;
    data.project.anchors.push_back(front);
    AddForce onPile;
    onPile.PntLoad_F = 30;
    data.project.addForces.push_back(onPile);
    fillOverviewTree(&tree, data, false);
    QCOMPARE(codes(group(tree, "桩身锚索(杆)")), QList<int>{6002});
    QCOMPARE(codes(group(tree, "额外作用力")), QList<int>{7002});
    QCOMPARE(column(group(tree, "额外作用力"), 1), QStringList{"F=30kN/m"});

    data.project.baseData.PileForm = DoubleRow;
    fillOverviewTree(&tree, data, false);
    QCOMPARE(codes(group(tree, "桩身锚索(杆)")), (QList<int>{6001, 6002}));
}

void TestOverviewTree::resultRowsOnlyWhenAnalysed_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("single row") << int(SingleRow)
                                << QStringList{"抗滑桩位移", "抗滑桩弯矩", "抗滑桩剪力", "土反力"}
                                << QStringList{"-12.3~ 45.7(mm)", "-800.0~ 1250.5(kN*m)",
                                               "-300.2~ 410.0(kN)", "-55.0~ 60.0(kPa)"};
    QTest::newRow("double row") << int(DoubleRow)
                                << QStringList{"前桩位移", "前桩弯矩", "前桩剪力", "前桩土反力",
                                               "后桩位移", "后桩弯矩", "后桩剪力", "后桩土反力"}
                                << QStringList{"-12.3~ 45.7(mm)",   "-800.0~ 1250.5(kN*m)",
                                               "-300.2~ 410.0(kN)", "-55.0~ 60.0(kPa)",
                                               "0.0~ 2.0(mm)",      "-1.0~ 3.0(kN*m)",
                                               "-4.0~ 5.0(kN)",     "-6.0~ 7.0(kPa)"};
}

void TestOverviewTree::resultRowsOnlyWhenAnalysed()
{
    QFETCH(int, form);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, values);
    Analysis data = project(form);
    data.model.maxAndMin.Min1 = {-0.0123, -800, -300.24, -55};
    data.model.maxAndMin.Max1 = {0.04567, 1250.5, 410, 60};
    data.model.maxAndMin.Min2 = {0, -1, -4, -6};
    data.model.maxAndMin.Max2 = {0.002, 3, 5, 7};
    data.project.anchors[0].Result_forceH = 123.4;
    QTreeWidget tree;
    fillOverviewTree(&tree, data, false);
    QVERIFY(!group(tree, "计算结果"));

    fillOverviewTree(&tree, data, true);
    QTreeWidgetItem *results = group(tree, "计算结果");
    QVERIFY(results);
    // The design results follow the result ranges.
    QCOMPARE(tree.indexOfTopLevelItem(results), tree.topLevelItemCount() - 2);
    QCOMPARE(tree.indexOfTopLevelItem(group(tree, "设计结果")), tree.topLevelItemCount() - 1);
    QCOMPARE(column(results, 0), labels);
    QCOMPARE(column(results, 1), values);
    QCOMPARE(codes(results).first(), 8001);
    QCOMPARE(codes(results).last(), 8000 + labels.size());
    QCOMPARE(column(group(tree, "桩身锚索(杆)"), 0), QStringList{"水平拉力"});
    QCOMPARE(column(group(tree, "桩身锚索(杆)"), 1), QStringList{"123.4kN"});
}

void TestOverviewTree::editingTheSkippedListPosition()
{
    Analysis data = project(SingleRow);
    data.project.anchors[0].Proprety_object = BackPile;
    Anchor front;
    front.Proprety_preforce = 50;
    data.project.anchors.push_back(front);
    QWidget parent;
    QString firstRow;
    whenModalOpens([&](QDialog *dialog) {
        auto *table = dialog->findChild<QTableWidget *>("tableData");
        firstRow = table->item(5, 1)->text();
        typeInto(table, cell(table, 5, 1), QStringLiteral("80"));
        pressOk(dialog);
    });
    QVERIFY(editOverviewRow(&parent, data.project, 6002));
    QCOMPARE(firstRow, QStringLiteral("50.0"));
    QCOMPARE(data.project.anchors[1].Proprety_preforce, 80.0);
    QCOMPARE(data.project.anchors[0].Proprety_preforce, 0.0);
}

void TestOverviewTree::editUpdatesDerivedValues()
{
    Analysis data = project(SingleRow);
    QWidget parent;
    whenModalOpens([&](QDialog *dialog) {
        auto *table = dialog->findChild<QTableWidget *>("tableData");
        typeInto(table, cell(table, 0, 1), QStringLiteral("20"));
        pressOk(dialog);
    });
    QVERIFY(editOverviewRow(&parent, data.project, 2001));
    QCOMPARE(data.project.pileData.Size_length, 20.0);
    QCOMPARE(data.project.pileData.Bottom_yg, -20.0);

    whenModalOpens([&](QDialog *dialog) {
        auto *table = dialog->findChild<QTableWidget *>("tableData");
        typeInto(table, cell(table, 2, 1), QStringLiteral("7"));
        pressOk(dialog);
    });
    QVERIFY(editOverviewRow(&parent, data.project, 5001));
    QCOMPARE(data.project.soilDatas[0].Position_thickness, 7.0);
    QCOMPARE(data.project.soilDatas[1].Position_bottomY, -13.0);
}

void TestOverviewTree::rejectedEditChangesNothing()
{
    const Analysis before = project(DoubleRow);
    Analysis data = before;
    QWidget parent;
    for (int code : {1002, 3001, 4001, 6001}) {
        whenModalOpens([&](QDialog *dialog) {
            auto *table = dialog->findChild<QTableWidget *>("tableData");
            typeInto(table, cell(table, 1, 1), QStringLiteral("3"));
            pressCancel(dialog);
        });
        QVERIFY(!editOverviewRow(&parent, data.project, code));
    }
    QCOMPARE(data.project.baseData.SlideDepth_h, before.project.baseData.SlideDepth_h);
    QCOMPARE(data.project.pileBackData.Top_elevation, before.project.pileBackData.Top_elevation);
    QCOMPARE(data.project.linkBeamData.Size_width, before.project.linkBeamData.Size_width);
    QCOMPARE(data.project.anchors[0].Size_lf, before.project.anchors[0].Size_lf);
}

void TestOverviewTree::codesWithoutRecordOpenNothing_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("result row") << 8001;
    // The default project has two layers, 5001 and 5002, so this is the first position past the
    // end.
    QTest::newRow("layer past the list") << 5003;
    QTest::newRow("no force") << 7001;
    // The digits match a valid base row, so the sign alone has to rule it out.
    QTest::newRow("negative") << -1001;
}

void TestOverviewTree::codesWithoutRecordOpenNothing()
{
    QFETCH(int, code);
    Analysis data = project(SingleRow);
    QWidget parent;
    // A dialog that opened here would block the test; none may open.
    QVERIFY(!editOverviewRow(&parent, data.project, code));
}

namespace {

// Marks every text that goes through the translation lookup, so a label
// pieced together from several looked-up parts shows more than one mark.
class MarkingTranslator : public QTranslator {
public:
    // A QTranslator with no loaded file reports itself empty; this one makes its texts in code and
    // must not pass for empty.
    bool isEmpty() const override { return false; }
    // Context, disambiguation and plural count are ignored, so every lookup is marked. A label
    // joined from two lookups would read "<前桩><位移>" instead of "<前桩位移>".
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return QStringLiteral("<") + QString::fromUtf8(sourceText) + QStringLiteral(">");
    }
};

} // namespace

void TestOverviewTree::labelsAndPatternsAreLookedUpWhole_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("structure");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("values");
    // The placeholders stand inside the marks because the pattern is looked up first and the
    // numbers are filled in afterwards: "<%1~ %2(mm)>" becomes "<1.0~ 2.0(mm)>".
    const QStringList patterns{"<%1~ %2(mm)>", "<%1~ %2(kN*m)>", "<%1~ %2(kN)>", "<%1~ %2(kPa)>"};
    // Holds eight texts, four for the front pile and then four for the back pile; the single row
    // takes just the first four.
    QStringList doubleValues;
    for (const QString &pattern : patterns)
        doubleValues << pattern.arg("1.0", "2.0");
    for (const QString &pattern : patterns)
        doubleValues << pattern.arg("3.0", "4.0");
    QTest::newRow("single row") << int(SingleRow)
                                << QStringList{"<桩身长度(m)>", "<桩身截面(m)>", "<桩身混凝土等级>",
                                               "<桩底支承条件>"}
                                << QStringList{"<抗滑桩位移>", "<抗滑桩弯矩>", "<抗滑桩剪力>",
                                               "<土反力>"}
                                << QStringList(doubleValues.mid(0, 4));
    QTest::newRow("double row") << int(DoubleRow)
                                << QStringList{"<前桩长度(m)>",    "<前桩截面(m)>",
                                               "<前桩混凝土等级>", "<前桩支承条件>",
                                               "<后桩长度(m)>",    "<后桩截面(m)>",
                                               "<后桩混凝土等级>", "<后桩支承条件>",
                                               "<连梁截面(m)>",    "<连梁混凝土等级>"}
                                << QStringList{"<前桩位移>",   "<前桩弯矩>",  "<前桩剪力>",
                                               "<前桩土反力>", "<后桩位移>",  "<后桩弯矩>",
                                               "<后桩剪力>",   "<后桩土反力>"}
                                << doubleValues;
}

// Labels and value patterns reach the translation lookup as whole texts, so a
// translation can reorder or reword each of them.
void TestOverviewTree::labelsAndPatternsAreLookedUpWhole()
{
    QFETCH(int, form);
    QFETCH(QStringList, structure);
    QFETCH(QStringList, results);
    QFETCH(QStringList, values);
    Analysis data = project(form);
    data.model.maxAndMin.Min1 = {0.001, 1, 1, 1};
    data.model.maxAndMin.Max1 = {0.002, 2, 2, 2};
    data.model.maxAndMin.Min2 = {0.003, 3, 3, 3};
    data.model.maxAndMin.Max2 = {0.004, 4, 4, 4};
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QTreeWidget tree;
    fillOverviewTree(&tree, data, true);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(column(group(tree, "<支护结构>"), 0), structure);
    QTreeWidgetItem *range = group(tree, "<计算结果>");
    QVERIFY(range);
    QCOMPARE(column(range, 0), results);
    QCOMPARE(column(range, 1), values);
}

// The moc output is included after this line because the Q_OBJECT class is defined in this source
// and not in a header.
QTEST_MAIN(TestOverviewTree)
#include "tst_overviewtree.moc"
