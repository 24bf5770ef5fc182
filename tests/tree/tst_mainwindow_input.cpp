#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include "tests/support/DialogDriver.h"
#include "app/MainWindow.h"
#include "dialogs/Delegates.h"
#include "document/MdiChild.h"

using namespace driver;

// A project edited through the commands 基础信息 and 附加力 and the overview
// tree of the main window, analysed, saved and opened again.
class TestMainWindowInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void editAnalyseSaveReopen();
    void treeEditKeepsTheScrolledRow();

private:
    // findChild returns null for an unknown name and the callers use the result at once, so the
    // object names of the actions must stay as they are.
    static QAction *action(MainWindow &w, const char *name)
    {
        return w.findChild<QAction *>(QString::fromLatin1(name));
    }
    static QTreeWidget *tree(MainWindow &w) { return w.findChild<QTreeWidget *>("treeWidget"); }
    static QTreeWidgetItem *row(MainWindow &w, const QString &group, const QString &label);
    static QStringList dump(QTreeWidget *tree);
    // Double-clicks a tree cell; true when a dialog opened (it is then handled).
    static bool doubleClickRow(MainWindow &w, QTreeWidgetItem *item, int column,
                               std::function<void(QDialog *)> handle);
    static void editBase(QDialog *dialog);
    static void editActions(QDialog *dialog);
};

void TestMainWindowInput::initTestCase()
{
    useChineseFont();
}

// Returns the first child with this label in a group of this name, or null when there is none.
// Some checks rely on the null to tell whether a row exists.
QTreeWidgetItem *TestMainWindowInput::row(MainWindow &w, const QString &group, const QString &label)
{
    QTreeWidget *t = tree(w);
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = t->topLevelItem(i);
        if (top->text(0) != group)
            continue;
        for (int j = 0; j < top->childCount(); ++j)
            if (top->child(j)->text(0) == label)
                return top->child(j);
    }
    return nullptr;
}

// Writes one line per group and an indented one per child with its label, value and code. Two
// equal dumps therefore mean the same rows in the same order.
QStringList TestMainWindowInput::dump(QTreeWidget *tree)
{
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        lines << top->text(0);
        for (int j = 0; j < top->childCount(); ++j) {
            QTreeWidgetItem *item = top->child(j);
            lines << QStringLiteral("  %1 | %2 | %3")
                         .arg(item->text(0), item->text(1), item->data(1, kCodeRole).toString());
        }
    }
    return lines;
}

bool TestMainWindowInput::doubleClickRow(MainWindow &w, QTreeWidgetItem *item, int column,
                                         std::function<void(QDialog *)> handle)
{
    bool opened = false;
    // The handler refers to opened and handle in this call, so it must not outlive it. The
    // QPointer becomes null if the timer has already been deleted.
    QPointer<QTimer> watcher = whenModalOpens([&](QDialog *dialog) {
        opened = true;
        handle(dialog);
    });
    QTreeWidget *t = tree(w);
    doubleClick(t, treeCell(t, item, column));
    // Keeps the event loop running for a moment, so that a dialog opened from a queued event is
    // noticed too.
    QTest::qWait(50);
    // Without this, a watcher that saw no dialog could fire on a later one and use variables that
    // are gone. Deleting a null pointer does nothing.
    delete watcher;
    return opened;
}

void TestMainWindowInput::editBase(QDialog *dialog)
{
    auto *base = dialog->findChild<QTableWidget *>("tableBase");
    pick(base, cell(base, 1, 1), QStringLiteral("双排桩"));
    // This 5 comes back as the link beam's Size_length and as the x of the anchor that editActions
    // moves to the back pile.
    typeInto(base, cell(base, 9, 1), QStringLiteral("5"));
    // The count is set before the cells are filled, since the row with index 2 is the third layer.
    dialog->findChild<QSpinBox *>("spinSoilNum")->setValue(3);
    auto *soil = dialog->findChild<QTableWidget *>("tableSoil");
    typeInto(soil, cell(soil, 2, 1), QStringLiteral("基岩"));
    // Column 7 holds m, which the tree later shows as m=60MN/m⁴.
    typeInto(soil, cell(soil, 2, 7), QStringLiteral("60"));
    pressOk(dialog);
}

void TestMainWindowInput::editActions(QDialog *dialog)
{
    auto *anchors = dialog->findChild<QTableWidget *>("tableAnchor");
    pick(anchors, cell(anchors, 0, 2), QStringLiteral("后桩"));
    dialog->findChild<QSpinBox *>("spinForce")->setValue(1);
    auto *forces = dialog->findChild<QTableWidget *>("tableForce");
    pick(forces, cell(forces, 0, 1), QStringLiteral("均布力"));
    // This second handler is registered while the first dialog is still open, because the double
    // click below opens another dialog on top of it.
    whenModalOpens([](QDialog *modify) {
        auto *data = modify->findChild<QTableWidget *>("tableData");
        typeInto(data, cell(data, 0, 1), QStringLiteral("10"));
        typeInto(data, cell(data, 1, 1), QStringLiteral("20"));
        typeInto(data, cell(data, 2, 1), QStringLiteral("1"));
        typeInto(data, cell(data, 3, 1), QStringLiteral("3"));
        pressOk(modify);
    });
    doubleClick(forces, cell(forces, 0, 3));
    pressOk(dialog);
}

void TestMainWindowInput::editAnalyseSaveReopen()
{
    MainWindow window;
    showAndWait(&window);
    action(window, "actNew")->trigger();
    MdiChild *document = window.activeDocument();
    QVERIFY(document);
    document->setWindowModified(false);

    // A cancelled base dialog changes nothing.
    const QStringList untouched = dump(tree(window));
    whenModalOpens([](QDialog *dialog) {
        auto *base = dialog->findChild<QTableWidget *>("tableBase");
        pick(base, cell(base, 1, 1), QStringLiteral("双排桩"));
        pressCancel(dialog);
    });
    action(window, "actBase")->trigger();
    QCOMPARE(dump(tree(window)), untouched);
    QVERIFY(!document->isWindowModified());

    whenModalOpens(editBase);
    action(window, "actBase")->trigger();
    QVERIFY(document->isWindowModified());
    whenModalOpens(editActions);
    action(window, "actAction")->trigger();

    const AnalysedProject &data = document->analysed();
    QCOMPARE(data.project.baseData.PileForm, int(DoubleRow));
    QCOMPARE(data.project.linkBeamData.Size_length, 5.0);
    QCOMPARE(int(data.project.soilDatas.size()), 3);
    QCOMPARE(data.project.soilDatas[2].Position_bottomY, -28.0);
    QCOMPARE(data.project.anchors[0].Proprety_object, short(BackPile));
    QCOMPARE(data.project.anchors[0].Position_x1g, 5.0);
    QCOMPARE(int(data.project.addForces.size()), 1);
    QCOMPARE(data.project.addForces[0].DistLoad_q1g, 35.0);

    QTreeWidget *t = tree(window);
    QCOMPARE(t->topLevelItem(0)->childCount(), 9);
    QCOMPARE(t->topLevelItem(1)->childCount(), 10);
    QCOMPARE(row(window, "岩土层", "基岩")->text(1), QStringLiteral("m=60MN/m⁴"));
    QVERIFY(row(window, "桩身锚索(杆)", "水平刚度，预加力"));
    QCOMPARE(row(window, "额外作用力", "均布力")->text(1), QStringLiteral("q1=10kN/m, q2=20kN/m"));

    // Editing one group from the tree: a label click does nothing, a
    // cancelled dialog keeps the document as it was.
    document->setWindowModified(false);
    QTreeWidgetItem *slide = row(window, "基础信息", "滑面深度(m)");
    QVERIFY(!doubleClickRow(window, slide, 0, [](QDialog *d) { d->reject(); }));
    QVERIFY(doubleClickRow(window, slide, 1, [](QDialog *d) {
        auto *table = d->findChild<QTableWidget *>("tableData");
        typeInto(table, cell(table, 1, 1), QStringLiteral("10"));
        pressCancel(d);
    }));
    QVERIFY(!document->isWindowModified());
    QCOMPARE(row(window, "基础信息", "滑面深度(m)")->text(1), QStringLiteral("8"));
    QVERIFY(doubleClickRow(window, row(window, "基础信息", "滑面深度(m)"), 1, [](QDialog *d) {
        auto *table = d->findChild<QTableWidget *>("tableData");
        typeInto(table, cell(table, 1, 1), QStringLiteral("9"));
        pressOk(d);
    }));
    QVERIFY(document->isWindowModified());
    QCOMPARE(row(window, "基础信息", "滑面深度(m)")->text(1), QStringLiteral("9"));
    QCOMPARE(document->project().baseData.SlideDepth_yg, -9.0);

    action(window, "actAnalyse")->trigger();
    QCOMPARE(document->view().status, int(StatusAnalysed));
    QVERIFY(row(window, "计算结果", "后桩弯矩"));
    QVERIFY(row(window, "桩身锚索(杆)", "水平拉力"));
    QVERIFY(!action(window, "actBase")->isEnabled());
    // An analysed project is not edited from the tree.
    QVERIFY(!doubleClickRow(window, row(window, "基础信息", "项目名称"), 1,
                            [](QDialog *d) { d->reject(); }));
    const QStringList analysed = dump(t);
    const MaxAndMin ranges = document->analysis().model.maxAndMin;
    QVERIFY(ranges.Max1.M - ranges.Min1.M > 1);

    const QString path = QDir(QStringLiteral(ORVANE_TEST_OUTPUT)).filePath("edited.orv");
    QFile::remove(path);
    QVERIFY(document->saveProject(path));
    window.findChild<QMdiArea *>()->activeSubWindow()->close();
    QCoreApplication::processEvents();
    QVERIFY(!window.activeDocument());

    QVERIFY(window.openProjectFile(path));
    MdiChild *reopened = window.activeDocument();
    QVERIFY(reopened);
    QVERIFY(reopened != document || reopened->filePath().endsWith("edited.orv"));
    QCOMPARE(reopened->view().status & StatusAnalysed, int(StatusAnalysed));
    QCOMPARE(dump(tree(window)), analysed);
    window.close();
}

// An edit from a row far down the tree leaves the tree scrolled where it
// was, with the edited row current, instead of jumping back to the top.
void TestMainWindowInput::treeEditKeepsTheScrolledRow()
{
    MainWindow window;
    window.resize(900, 420);
    showAndWait(&window);
    action(window, "actNew")->trigger();
    MdiChild *document = window.activeDocument();
    QVERIFY(document);
    document->edit(QStringLiteral("双排桩"), [](Project &project) {
        project.baseData.PileForm = DoubleRow;
        return true;
    });
    window.buildOverviewTree(document);
    QTreeWidget *t = tree(window);
    QScrollBar *bar = t->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    QTreeWidgetItem *layer = row(window, "岩土层", "岩土层2");
    QVERIFY(layer);
    t->scrollToItem(layer, QAbstractItemView::PositionAtTop);
    const int scrolled = bar->value();
    QVERIFY(scrolled > 0);

    QVERIFY(doubleClickRow(window, layer, 1, [](QDialog *d) {
        auto *data = d->findChild<QTableWidget *>("tableData");
        typeInto(data, cell(data, 3, 1), QStringLiteral("20"));
        pressOk(d);
    }));
    QCOMPARE(row(window, "岩土层", "岩土层2")->text(1), QStringLiteral("m=20MN/m⁴"));
    QCOMPARE(bar->value(), scrolled);
    QVERIFY(t->currentItem());
    QCOMPARE(t->currentItem()->data(1, kCodeRole).toInt(), 5002);
    document->setWindowModified(false);
    window.close();
}

QTEST_MAIN(TestMainWindowInput)
#include "tst_mainwindow_input.moc"
