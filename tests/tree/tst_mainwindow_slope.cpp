#include <QAction>
#include <QTest>
#include <QTreeWidget>

#include "tests/support/DialogDriver.h"
#include "app/MainWindow.h"
#include "dialogs/SlopeDialog.h"
#include "document/MdiChild.h"

using namespace driver;

// The 滑坡推力 command of the main window: enabled with a document, the
// accepted dialog stored with the project and shown in the overview tree,
// 应用到推力 setting the thrust behind the piles, then the analysis.
class TestMainWindowSlope : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandNeedsADocument();
    void dialogOutcomes_data();
    void dialogOutcomes();
    void appliedThrustIsAnalysed();
    void applyIsOneStep();
    void sectionEditedInAnalysedView();

private:
    static QAction *slope(MainWindow &w) { return w.findChild<QAction *>("actSlope"); }
    // Runs the command, handling the dialog with `handle`.
    static void runSlopeDialog(MainWindow &w, std::function<void(SlopeDialog *)> handle);
    static QStringList slopeGroup(MainWindow &w);
};

namespace {

// The published two-block slope with c = 5 kPa, as copied from a sheet.
const QString kCells = QStringLiteral("696\t30\t11\t5\t14\n950\t10\t13.6\t5\t11\n");

// As many undo steps as the outcome's number.
enum Outcome { Cancel, Ok, Apply };

} // namespace

void TestMainWindowSlope::initTestCase()
{
    // A QSettings made without arguments takes its location from these two names, so they are set
    // before the first MainWindow is built.
    QCoreApplication::setOrganizationName("Quorrin");
    QCoreApplication::setApplicationName("Orvane");
    useChineseFont();
}

void TestMainWindowSlope::runSlopeDialog(MainWindow &w, std::function<void(SlopeDialog *)> handle)
{
    bool seen = false;
    // Armed before trigger(), since the dialog has to be handled while that call is still running.
    // The QPointer becomes null if the timer is destroyed meanwhile, which makes the later delete
    // a no-op.
    QPointer<QTimer> watcher = whenModalOpens([&](QDialog *dialog) {
        auto *slopeDialog = qobject_cast<SlopeDialog *>(dialog);
        // A dialog of another type leaves this false and is rejected, so the helper reports a
        // failure instead of waiting for input.
        seen = slopeDialog != nullptr;
        if (slopeDialog)
            handle(slopeDialog);
        else
            dialog->reject();
    });
    slope(w)->trigger();
    delete watcher;
    QVERIFY(seen);
}

// Gives each row as "label=value", for example "滑块数量=2"; the list is empty when the tree has no
// such group.
QStringList TestMainWindowSlope::slopeGroup(MainWindow &w)
{
    QStringList rows;
    auto *tree = w.findChild<QTreeWidget *>("treeWidget");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->text(0) != QStringLiteral("滑坡推力"))
            continue;
        for (int j = 0; j < top->childCount(); ++j)
            rows << top->child(j)->text(0) + "=" + top->child(j)->text(1);
    }
    return rows;
}

void TestMainWindowSlope::commandNeedsADocument()
{
    MainWindow w;
    QVERIFY(!slope(w)->isEnabled());
    QVERIFY(!slope(w)->icon().pixmap(48).isNull());
    w.findChild<QAction *>("actNew")->trigger();
    QVERIFY(w.activeDocument());
    QVERIFY(slope(w)->isEnabled());
    // Also while results show: the section is no input of the analysis.
    w.findChild<QAction *>("actAnalyse")->trigger();
    QVERIFY(w.activeDocument()->view().status & StatusAnalysed);
    QVERIFY(slope(w)->isEnabled());
}

void TestMainWindowSlope::dialogOutcomes_data()
{
    QTest::addColumn<int>("outcome");
    QTest::newRow("cancelled") << int(Cancel);
    QTest::newRow("OK") << int(Ok);
    QTest::newRow("应用到推力") << int(Apply);
}

void TestMainWindowSlope::dialogOutcomes()
{
    QFETCH(int, outcome);
    MainWindow w;
    w.findChild<QAction *>("actNew")->trigger();
    MdiChild *document = w.activeDocument();
    QVERIFY(document);
    document->setWindowModified(false);
    double design = 0;
    runSlopeDialog(w, [&](SlopeDialog *d) {
        d->pasteBlocks(kCells);
        design = d->thrust()->designThrust;
        if (outcome == Cancel)
            pressCancel(d);
        else if (outcome == Ok)
            pressOk(d);
        else
            clickButton(d->findChild<QPushButton *>("applyThrust"));
    });
    const AnalysedProject &data = document->analysed();
    QVERIFY(design > 100);
    QCOMPARE(document->isWindowModified(), outcome != Cancel);
    QCOMPARE(data.project.slopeSection.has_value(), outcome != Cancel);
    QCOMPARE(data.project.baseData.ActiveForce.PntLoad_F, outcome == Apply ? -design : -480.0);
    // The rectangle over the 8 m above the slide surface follows.
    QVERIFY(qAbs(data.project.baseData.ActiveForce.DistLoad_q1 * 8
                 - data.project.baseData.ActiveForce.PntLoad_F)
            < 1e-9);
    // One undo step for the accepted dialog, 应用到推力 included.
    QCOMPARE(document->undoStack().count(), outcome == Cancel ? 0 : 1);
    if (outcome != Cancel)
        QCOMPARE(document->undoStack().undoText(),
                 QString(outcome == Apply ? "应用到推力" : "修改滑坡推力"));
    if (outcome == Cancel) {
        QCOMPARE(slopeGroup(w), QStringList());
        return;
    }
    QCOMPARE(data.project.slopeSection->blocks.size(), std::size_t(2));
    QCOMPARE(slopeGroup(w),
             (QStringList{
                 "滑块数量=2", "推力安全系数K=1.25", "抗滑桩位于=第2块之下", "负推力=截断为零",
                 "设计推力(kN/m)=" + QString::number(design, 'f', 2),
                 "稳定系数Fs="
                     + QString::number(*calculateThrust(*data.project.slopeSection)->Fs, 'f', 3)}));
}

void TestMainWindowSlope::appliedThrustIsAnalysed()
{
    MainWindow w;
    w.findChild<QAction *>("actNew")->trigger();
    MdiChild *document = w.activeDocument();
    QVERIFY(document);
    runSlopeDialog(w, [&](SlopeDialog *d) {
        d->pasteBlocks(kCells);
        clickButton(d->findChild<QPushButton *>("applyThrust"));
    });
    const double design = -document->project().baseData.ActiveForce.PntLoad_F;
    QVERIFY(design > 100 && design < 480);
    w.findChild<QAction *>("actAnalyse")->trigger();
    const AnalysedProject &data = document->analysed();
    QCOMPARE(document->view().status, int(StatusAnalysed));
    // Every pile takes the design thrust per metre times the spacing.
    double total = 0;
    for (const BeamInfo &b : data.model.beamDatas)
        total += b.Qi + b.Qj;
    QVERIFY2(qAbs(total + design * data.project.baseData.Position_space) < 1e-6 * design,
             qPrintable(QString::number(total)));
    QVERIFY(outputLines(document->log()).last().startsWith(">>"));
    QVERIFY(outputLines(document->log()).contains(">>计算结束"));
}

void TestMainWindowSlope::applyIsOneStep()
{
    // 应用到推力 is one step: undone, the thrust and the section both go;
    // redone, both come back.
    MainWindow w;
    w.findChild<QAction *>("actNew")->trigger();
    MdiChild *document = w.activeDocument();
    QVERIFY(document);
    runSlopeDialog(w, [&](SlopeDialog *d) {
        d->pasteBlocks(kCells);
        clickButton(d->findChild<QPushButton *>("applyThrust"));
    });
    const AnalysedProject &data = document->analysed();
    QCOMPARE(document->undoStack().count(), 1);
    QCOMPARE(document->undoStack().undoText(), QString("应用到推力"));
    document->undo();
    QCOMPARE(data.project.baseData.ActiveForce.PntLoad_F, -480.0);
    QCOMPARE(data.project.baseData.ActiveForce.DistLoad_q1, -60.0);
    QVERIFY(!data.project.slopeSection.has_value());
    QCOMPARE(slopeGroup(w), QStringList());
    document->redo();
    QVERIFY(data.project.slopeSection.has_value());
    QCOMPARE(data.project.baseData.ActiveForce.PntLoad_F,
             -calculateThrust(*data.project.slopeSection)->designThrust);
    QCOMPARE(slopeGroup(w).size(), 6);
}

void TestMainWindowSlope::sectionEditedInAnalysedView()
{
    // The slope section edited while the analysis is shown: one step, 撤销
    // undoes it there and the analysis stays; the steps from before the
    // analysis wait for the input view.
    MainWindow w;
    w.findChild<QAction *>("actNew")->trigger();
    MdiChild *document = w.activeDocument();
    QVERIFY(document);
    document->edit(QStringLiteral("修改滑面深度"), [](Project &p) {
        p.baseData.SlideDepth_h = 9;
        return true;
    });
    QAction *undo = w.findChild<QAction *>("actUndo");
    QAction *redo = w.findChild<QAction *>("actRedo");
    w.findChild<QAction *>("actAnalyse")->trigger();
    QCOMPARE(document->view().status, int(StatusAnalysed));
    QVERIFY(!undo->isEnabled());

    runSlopeDialog(w, [&](SlopeDialog *d) {
        d->pasteBlocks(kCells);
        pressOk(d);
    });
    QCOMPARE(document->undoStack().count(), 2);
    QVERIFY(document->isWindowModified());
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), QString("撤销 修改滑坡推力"));
    undo->trigger();
    QVERIFY(!document->project().slopeSection.has_value());
    QCOMPARE(document->view().status, int(StatusAnalysed));
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QVERIFY(document->project().slopeSection.has_value());

    // Back in the input view every step can be undone.
    w.findChild<QAction *>("actAnalyse")->trigger();
    QCOMPARE(document->view().status, int(StatusInput));
    undo->trigger();
    undo->trigger();
    QCOMPARE(document->project().baseData.SlideDepth_h, 8.0);
    document->setWindowModified(false);
}

QTEST_MAIN(TestMainWindowSlope)
#include "tst_mainwindow_slope.moc"
