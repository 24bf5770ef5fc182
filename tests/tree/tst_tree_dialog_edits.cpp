#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <QXmlStreamWriter>

#include "tests/support/DialogDriver.h"
#include "engine/Engine.h"
#include "app/MainWindow.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "dialogs/Delegates.h"
#include "document/MdiChild.h"
#include "file/ProjectXml.h"

using namespace driver;

// One edit made twice in the main window: once from the overview tree (the
// parameter modify dialog of the row's group), once through the input dialog
// that owns the record (基础信息 or 附加力). Both paths must leave the same
// project with the same derived values, and analyse to the same results.
class TestTreeDialogEdits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void treeAndDialogAgree_data();
    void treeAndDialogAgree();
};

namespace {

// A double row with an anchor and a distributed load on the back pile, so
// that the row distance places them.
void setUp(Analysis &dc)
{
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.anchors.front().Proprety_object = BackPile;
    dc.project.anchors.front().Position_distance = 2;
    AddForce load;
    load.Proprety_type = Distributed;
    load.Proprety_object = BackPile;
    load.Proprety_dirction = Horizontal;
    load.DistLoad_q1 = -20;
    load.DistLoad_q2 = -20;
    load.DistSize_length = 3;
    load.Position_distance = 1;
    dc.project.addForces = {load};
    dc.project = derive(dc.project);
}

QByteArray projectXml(const AnalysedProject &dc)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    writeProjectXml(w, dc, ViewState());
    return bytes;
}

QByteArray resultXml(const AnalysedProject &dc)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    writeResultXml(w, dc.model);
    return bytes;
}

void typeIntoModifyDialog(QDialog *dialog, int row, const QString &text)
{
    auto *table = dialog->findChild<QTableWidget *>("tableData");
    QVERIFY(typeInto(table, cell(table, row, 1), text));
    pressOk(dialog);
}

QTreeWidgetItem *treeRow(QTreeWidget *tree, int code)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(1, kCodeRole).toInt() == code)
            return *it;
    return nullptr;
}

// The base dialog's cell of the same field: a row of the base table
// (group 1000), a row of a pile, back pile or link beam in the pile tree
// (2000 to 4000), a column of the first layer's row (5000).
void typeIntoBaseDialog(QDialog *dialog, int group, int place, const QString &text)
{
    if (group == 1000) {
        auto *table = dialog->findChild<QTableWidget *>("tableBase");
        QVERIFY(typeInto(table, cell(table, place, 1), text));
    } else if (group == 5000) {
        auto *table = dialog->findChild<QTableWidget *>("tableSoil");
        QVERIFY(typeInto(table, cell(table, 0, place), text));
    } else {
        auto *tree = dialog->findChild<QTreeWidget *>("treePile");
        QTreeWidgetItem *item = tree->topLevelItem(group / 1000 - 2)->child(place);
        QVERIFY(typeInto(tree, treeCell(tree, item, 1), text));
    }
    pressOk(dialog);
}

// The additional-actions dialog: the first anchor's or force's data cell
// opens the same modify dialog as the tree.
void typeIntoActionDialog(QDialog *dialog, int group, int modifyRow, const QString &text)
{
    auto *table = dialog->findChild<QTableWidget *>(group == 6000 ? "tableAnchor" : "tableForce");
    whenModalOpens([=](QDialog *modify) { typeIntoModifyDialog(modify, modifyRow, text); });
    doubleClick(table, cell(table, 0, group == 6000 ? 5 : 3));
    QTest::qWait(50);
    pressOk(dialog);
}

} // namespace

void TestTreeDialogEdits::initTestCase()
{
    useChineseFont();
}

void TestTreeDialogEdits::treeAndDialogAgree_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("modifyRow");
    QTest::addColumn<int>("dialogPlace");
    QTest::addColumn<QString>("text");
    QTest::newRow("base: row distance 4 to 6 m") << 1000 << 6 << 9 << "6";
    QTest::newRow("front pile: length 16 to 18 m") << 2000 << 0 << 0 << "18";
    QTest::newRow("back pile: top 1 m below the ground") << 3000 << 1 << 1 << "1";
    QTest::newRow("link beam: height 1.2 m") << 4000 << 0 << 0 << "1.2";
    QTest::newRow("first layer: 10 m thick") << 5000 << 2 << 2 << "10";
    QTest::newRow("anchor: 3.5 m below the top") << 6000 << 6 << 6 << "3.5";
    QTest::newRow("force: q1 -35 kN/m") << 7000 << 0 << 0 << "-35";
}

void TestTreeDialogEdits::treeAndDialogAgree()
{
    QFETCH(int, group);
    QFETCH(int, modifyRow);
    QFETCH(int, dialogPlace);
    QFETCH(QString, text);

    MainWindow window;
    showAndWait(&window);
    QTreeWidget *tree = window.findChild<QTreeWidget *>("treeWidget");
    QList<MdiChild *> documents;
    for (int k = 0; k < 2; ++k) {
        window.findChild<QAction *>("actNew")->trigger();
        documents << window.activeDocument();
        QVERIFY(documents.back());
        documents.back()->edit(QStringLiteral("准备"), [](Project &project) {
            Analysis dc;
            setUp(dc);
            project = dc.project;
            return true;
        });
    }
    const QByteArray before = projectXml(documents[0]->analysed());

    // The second document is active: edited through its input dialog.
    window.buildOverviewTree(documents[1]);
    whenModalOpens([&](QDialog *dialog) {
        if (group >= 6000)
            typeIntoActionDialog(dialog, group, modifyRow, text);
        else
            typeIntoBaseDialog(dialog, group, dialogPlace, text);
    });
    window.findChild<QAction *>(group >= 6000 ? "actAction" : "actBase")->trigger();

    // The first document, edited from its overview tree.
    auto *area = window.findChild<QMdiArea *>();
    for (QMdiSubWindow *sub : area->subWindowList())
        if (sub->widget() == documents[0])
            area->setActiveSubWindow(sub);
    QCOMPARE(window.activeDocument(), documents[0]);
    window.buildOverviewTree(documents[0]);
    QTreeWidgetItem *item = treeRow(tree, group + 1);
    QVERIFY(item);
    whenModalOpens([&](QDialog *dialog) { typeIntoModifyDialog(dialog, modifyRow, text); });
    doubleClick(tree, treeCell(tree, item, 1));
    QTest::qWait(50);

    const auto analysisOf = [](const MdiChild *document) {
        Analysis analysis;
        analysis.project = document->project();
        analysis.model = document->analysis().model;
        return analysis;
    };
    Analysis fromTree = analysisOf(documents[0]);
    Analysis fromDialog = analysisOf(documents[1]);
    QVERIFY2(projectXml(fromTree) != before, "the edit reached the project");
    QCOMPARE(projectXml(fromTree), projectXml(fromDialog));

    const int first = fromTree.lines().size();
    QCOMPARE(calculate(fromTree), calculate(fromDialog));
    QCOMPARE(fromTree.lines().mid(first), fromDialog.lines().mid(first));
    QVERIFY(fromTree.lines().last().startsWith(QStringLiteral(">>-----")));
    QCOMPARE(resultXml(fromTree), resultXml(fromDialog));
    QCOMPARE(projectXml(fromTree), projectXml(fromDialog));
    for (MdiChild *document : documents)
        document->setWindowModified(false);
    window.close();
}

QTEST_MAIN(TestTreeDialogEdits)
#include "tst_tree_dialog_edits.moc"
