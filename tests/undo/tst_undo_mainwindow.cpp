#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidgetItemIterator>

#include "tests/support/DialogDriver.h"
#include "ProjectFields.h"
#include "app/MainWindow.h"
#include "dialogs/Delegates.h"
#include "document/MdiChild.h"

using namespace driver;

// Undo and redo in the main window: the steps the input commands and the
// overview tree make, the commands' names and states, their keys, the
// modified mark of the tab, and an analysis after undoing an edit.
class UndoMainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandsMakeOneStepEach();
    void analysisAfterUndoEqualsAnalysisBefore();
    void commandsEnabled_data();
    void commandsEnabled();
    void keys_data();
    void keys();

private:
    // Finds an action by its object name. An unknown name gives null, which the callers
    // dereference without a check, so a renamed action has to be renamed here too.
    static QAction *action(MainWindow &w, const char *name)
    {
        return w.findChild<QAction *>(QString::fromLatin1(name));
    }
    static QTreeWidget *tree(MainWindow &w) { return w.findChild<QTreeWidget *>("treeWidget"); }
    static QTreeWidgetItem *rowOfCode(MainWindow &w, int code);
    static void editSlideDepth(MainWindow &w, const QString &depth);
    static void editBase(MainWindow &w);
    static void addForce(MainWindow &w);
    static void editDesign(MainWindow &w);
};

namespace {

// Every number of the analysis results, exactly.
QVector<double> resultNumbers(const AnalysedProject &data)
{
    QVector<double> numbers;
    for (const ResultInfo &r : data.model.resultDatas)
        numbers << r.Xi << r.Yi << r.Ai << r.Xj << r.Yj << r.Aj << r.Ni << r.Qi << r.Mi << r.Nj
                << r.Qj << r.Mj << r.SPi << r.SPj << r.BPi << r.BPj;
    for (const ResultRange &range : {data.model.maxAndMin.Max1, data.model.maxAndMin.Min1,
                                     data.model.maxAndMin.Max2, data.model.maxAndMin.Min2})
        numbers << range.D << range.M << range.Q << range.R;
    return numbers;
}

QString tabText(MainWindow &w)
{
    // Reads the title of the current tab, where a trailing asterisk is the modified mark.
    QTabBar *tabs = w.findChild<QMdiArea *>()->findChild<QTabBar *>();
    return tabs->tabText(tabs->currentIndex());
}

} // namespace

void UndoMainWindowTest::initTestCase()
{
    useChineseFont();
}

// Walks the whole tree and identifies a row by the number stored under kCodeRole in column 1, not
// by its label. Null means that the tree has no such row, which commandsMakeOneStepEach uses to
// check that row 1008 is gone.
QTreeWidgetItem *UndoMainWindowTest::rowOfCode(MainWindow &w, int code)
{
    for (QTreeWidgetItemIterator it(tree(w)); *it; ++it)
        if ((*it)->data(1, kCodeRole).toInt() == code)
            return *it;
    return nullptr;
}

// The slide depth edited from its row of the overview tree.
void UndoMainWindowTest::editSlideDepth(MainWindow &w, const QString &depth)
{
    // The handler is registered before the signal because the dialog is modal and has to be filled
    // in while it is open. The depth is captured by value, so the handler does not depend on the
    // caller's reference.
    whenModalOpens([depth](QDialog *d) {
        auto *data = d->findChild<QTableWidget *>("tableData");
        typeInto(data, cell(data, 1, 1), depth);
        pressOk(d);
    });
    // Emitting the tree's signal replaces a real double click, so the row need not be scrolled
    // into view. Column 1 is the value column that the tests read back.
    emit tree(w)->itemDoubleClicked(rowOfCode(w, 1003), 1);
}

// Changes two cells in one dialog and accepts it once, which has to count as a single undo step.
void UndoMainWindowTest::editBase(MainWindow &w)
{
    whenModalOpens([](QDialog *dialog) {
        auto *base = dialog->findChild<QTableWidget *>("tableBase");
        pick(base, cell(base, 1, 1), QStringLiteral("双排桩"));
        typeInto(base, cell(base, 9, 1), QStringLiteral("5"));
        pressOk(dialog);
    });
    action(w, "actBase")->trigger();
}

void UndoMainWindowTest::addForce(MainWindow &w)
{
    whenModalOpens([](QDialog *dialog) {
        // Sets the number of forces rather than adding to it: one call on a new project leaves one
        // force. The keys test calls this twice and relies on getting two steps.
        dialog->findChild<QSpinBox *>("spinForce")->setValue(1);
        pressOk(dialog);
    });
    action(w, "actAction")->trigger();
}

void UndoMainWindowTest::editDesign(MainWindow &w)
{
    whenModalOpens([](QDialog *dialog) {
        auto *design = dialog->findChild<QTableWidget *>("tableDesign");
        // Read back by commandsMakeOneStepEach as a Factor_gamma0 of 1.1.
        typeInto(design, cell(design, 0, 1), QStringLiteral("1.1"));
        pressOk(dialog);
    });
    action(w, "actDesign")->trigger();
}

// Base information, additional forces, a tree edit and the design
// parameters, each one step with its name; undone and redone, the project matches its snapshot field by field
// and the tree shows it.
void UndoMainWindowTest::commandsMakeOneStepEach()
{
    MainWindow window;
    showAndWait(&window);
    action(window, "actNew")->trigger();
    MdiChild *document = window.activeDocument();
    QAction *undo = action(window, "actUndo");
    QAction *redo = action(window, "actRedo");

    QList<QStringList> fields{savedFields(document->analysed())};
    QList<QString> treeDepths{rowOfCode(window, 1003)->text(1)};
    editBase(window);
    fields << savedFields(document->analysed());
    addForce(window);
    fields << savedFields(document->analysed());
    editSlideDepth(window, QStringLiteral("9"));
    fields << savedFields(document->analysed());
    editDesign(window);
    fields << savedFields(document->analysed());
    QCOMPARE(document->project().designData.Factor_gamma0, 1.1);
    QCOMPARE(document->project().baseData.PileForm, int(DoubleRow));
    QCOMPARE(int(document->project().addForces.size()), 1);
    QCOMPARE(rowOfCode(window, 1003)->text(1), QStringLiteral("9"));
    const QStringList steps = {"修改基础信息", "修改附加力", "修改滑面深度(m)", "修改设计参数"};
    const int last = int(steps.size());
    QCOMPARE(document->undoStack().count(), last);
    for (int i = 1; i < fields.size(); ++i)
        QVERIFY(fields[i] != fields[i - 1]);

    for (int i = last; i > 0; --i) {
        QCOMPARE(undo->text(), "撤销 " + steps[i - 1]);
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QCOMPARE(savedFields(document->analysed()), fields[i - 1]);
        QCOMPARE(redo->text(), "重做 " + steps[i - 1]);
    }
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("撤销"));
    QCOMPARE(rowOfCode(window, 1003)->text(1), QStringLiteral("8"));
    QVERIFY(!rowOfCode(window, 1008)); // the single row again: no row distance
    for (int i = 1; i <= last; ++i) {
        redo->trigger();
        QCOMPARE(savedFields(document->analysed()), fields[i]);
    }
    QVERIFY(!redo->isEnabled());
    QCOMPARE(rowOfCode(window, 1003)->text(1), QStringLiteral("9"));
    QVERIFY(rowOfCode(window, 1008));

    // Saved, one step undone and redone: the tab's mark comes and goes.
    QTemporaryDir dir;
    QVERIFY(document->saveProject(dir.filePath("undo.orv")));
    QCOMPARE(tabText(window), QStringLiteral("undo.orv"));
    undo->trigger();
    QCOMPARE(tabText(window), QStringLiteral("undo.orv*"));
    redo->trigger();
    QCOMPARE(tabText(window), QStringLiteral("undo.orv"));
    window.close();
}

// An edit changes the analysis; undone, the analysis gives the numbers of the
// project before the edit exactly.
void UndoMainWindowTest::analysisAfterUndoEqualsAnalysisBefore()
{
    MainWindow window;
    showAndWait(&window);
    action(window, "actNew")->trigger();
    MdiChild *document = window.activeDocument();
    QAction *analyse = action(window, "actAnalyse");
    editBase(window);

    analyse->trigger();
    QVERIFY(document->view().status & StatusAnalysed);
    const QVector<double> before = resultNumbers(document->analysed());
    const QStringList beforeFields = savedFields(document->analysed(), true);
    QVERIFY(!before.isEmpty());
    analyse->trigger();

    editSlideDepth(window, QStringLiteral("10"));
    analyse->trigger();
    QVERIFY(resultNumbers(document->analysed()) != before);
    analyse->trigger();

    action(window, "actUndo")->trigger();
    analyse->trigger();
    QVERIFY(document->view().status & StatusAnalysed);
    QCOMPARE(resultNumbers(document->analysed()), before);
    QCOMPARE(savedFields(document->analysed(), true), beforeFields);
    document->setWindowModified(false);
    window.close();
}

// The two commands act on the shown document while it takes input and has
// a step to undo or redo.
void UndoMainWindowTest::commandsEnabled_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("undoable");
    QTest::addColumn<bool>("redoable");

    QTest::newRow("start page only") << "start" << false << false;
    QTest::newRow("new document") << "new" << false << false;
    QTest::newRow("edited") << "edited" << true << false;
    QTest::newRow("edit undone") << "undone" << false << true;
    // The stack still holds the edit here, but an analysed document takes no input, so both
    // commands are off. The next row switches the analysis off and undo returns.
    QTest::newRow("edited, analysed") << "analysed" << false << false;
    QTest::newRow("analysis switched off") << "reanalysed" << true << false;
    // The second document is new and has an empty stack; the edit belongs to the one now hidden.
    QTest::newRow("edited, other document shown") << "other" << false << false;
    QTest::newRow("edited, shown again after another") << "back" << true << false;
}

void UndoMainWindowTest::commandsEnabled()
{
    QFETCH(QString, state);
    QFETCH(bool, undoable);
    QFETCH(bool, redoable);

    MainWindow window;
    showAndWait(&window);
    if (state != "start")
        action(window, "actNew")->trigger();
    // The states build on each other: each one except the start page and the bare new document
    // begins with one recorded force.
    if (state != "start" && state != "new")
        addForce(window);
    if (state == "undone")
        action(window, "actUndo")->trigger();
    if (state == "analysed" || state == "reanalysed")
        action(window, "actAnalyse")->trigger();
    if (state == "reanalysed")
        action(window, "actAnalyse")->trigger();
    // Has to be remembered before the second actNew, which makes another document current. Only
    // the "back" state uses it.
    QMdiSubWindow *edited = window.findChild<QMdiArea *>()->currentSubWindow();
    if (state == "other" || state == "back")
        action(window, "actNew")->trigger();
    if (state == "back") {
        // The area reports the change of tab only in the active window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QMdiArea *>()->setActiveSubWindow(edited);
    }

    QCOMPARE(action(window, "actUndo")->isEnabled(), undoable);
    QCOMPARE(action(window, "actRedo")->isEnabled(), redoable);
    // Up to two documents are open by now. The cast passes over tabs that hold something other
    // than a document.
    for (QMdiSubWindow *tab : window.findChild<QMdiArea *>()->subWindowList())
        if (auto *document = qobject_cast<MdiChild *>(tab->widget()))
            document->setWindowModified(false);
    window.close();
}

// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo.
void UndoMainWindowTest::keys_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    // Steps available for redo after the key, that is, the stack's count minus its index.
    QTest::addColumn<int>("undone");

    QTest::newRow("Ctrl+Z") << int(Qt::ControlModifier) << int(Qt::Key_Z) << 2;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::ControlModifier | Qt::ShiftModifier) << int(Qt::Key_Z)
                                  << 0;
    QTest::newRow("Ctrl+Y") << int(Qt::ControlModifier) << int(Qt::Key_Y) << 0;
}

void UndoMainWindowTest::keys()
{
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(int, undone);

    MainWindow window;
    showAndWait(&window);
    action(window, "actNew")->trigger();
    MdiChild *document = window.activeDocument();
    addForce(window);
    addForce(window);
    document->undo();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Two steps, one undone: undo leaves none done, redo both.
    QTest::keyClick(&window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(document->undoStack().count() - document->undoStack().index(), undone);
    document->setWindowModified(false);
    window.close();
}

QTEST_MAIN(UndoMainWindowTest)
#include "tst_undo_mainwindow.moc"
