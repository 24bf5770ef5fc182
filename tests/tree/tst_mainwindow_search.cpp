#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/DialogDriver.h"
#include "app/MainWindow.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "design/Design.h"
#include "dialogs/SearchDialog.h"
#include "document/MdiChild.h"
#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "model/ViewState.h"
#include "tests/support/HoldingAnchor.h"

using namespace driver;

// The 自动选桩 command and its dialog as the user works them: the command of
// an input document, the search run from the dialog off the window's thread
// with its progress, the best candidate first in the table, 应用 as one
// undo step that puts a pile passing every check into the project, cancel,
// and ranges that cannot be searched.
class TestMainWindowSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void commandOfAnInputDocument();
    void applyIsOneUndoStep_data();
    void applyIsOneUndoStep();
    void cancelledSearchChangesNothing();
    void refusedRangeNamesItself();

private:
    static QAction *search(MainWindow &w) { return w.findChild<QAction *>("actSearch"); }
    static void runSearchDialog(MainWindow &w, std::function<void(SearchDialog *)> handle);
};

void TestMainWindowSearch::initTestCase()
{
    QCoreApplication::setOrganizationName("Quorrin");
    QCoreApplication::setApplicationName("Orvane");
    useChineseFont();
}

void TestMainWindowSearch::runSearchDialog(MainWindow &w,
                                           std::function<void(SearchDialog *)> handle)
{
    bool seen = false;
    QPointer<QTimer> watcher = whenModalOpens([&](QDialog *dialog) {
        auto *searchDialog = qobject_cast<SearchDialog *>(dialog);
        seen = searchDialog != nullptr;
        if (searchDialog)
            handle(searchDialog);
        else
            dialog->reject();
    });
    search(w)->trigger();
    delete watcher;
    QVERIFY(seen);
}

void TestMainWindowSearch::commandOfAnInputDocument()
{
    MainWindow w;
    QVERIFY(!search(w)->isEnabled());
    w.findChild<QAction *>("actNew")->trigger();
    QVERIFY(search(w)->isEnabled());
    // Not while results show: the candidate changes the input.
    w.findChild<QAction *>("actAnalyse")->trigger();
    QVERIFY(w.activeDocument()->view().status & StatusAnalysed);
    QVERIFY(!search(w)->isEnabled());
    w.findChild<QAction *>("actAnalyse")->trigger();
    QVERIFY(search(w)->isEnabled());
}

void TestMainWindowSearch::applyIsOneUndoStep_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("sized");
    // The new project as it is, its anchor designed with each pile.
    QTest::newRow("single row") << int(SingleRow) << true;
    QTest::newRow("double row") << int(DoubleRow) << true;
    // An anchor that holds, kept as it is (锚索随桩设计 unticked).
    QTest::newRow("single row, anchor kept") << int(SingleRow) << false;
}

void TestMainWindowSearch::applyIsOneUndoStep()
{
    QFETCH(int, form);
    QFETCH(bool, sized);
    // The project the search starts from, opened as the user opens a file:
    // no step of the user's yet.
    Project start = defaultProject();
    start.baseData.PileForm = form;
    // The default anchor kept fails its own checks whatever the pile.
    if (!sized)
        holdingAnchors(start);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("start.orv"));
    QVERIFY(ProjectFile().writeFile({start, defaultAnalysisModel()}, ViewState(), path).ok());
    MainWindow w;
    QVERIFY(w.openProjectFile(path));
    MdiChild *document = w.activeDocument();
    QVERIFY(document);
    const Project &data = document->project();
    const Project before = data;
    std::optional<Candidate> best;
    std::vector<CandidateAnchor> bestAnchors;
    int progressShown = 0;
    runSearchDialog(w, [&](SearchDialog *d) {
        // The defaults as the dialog opens, the anchors designed with the
        // pile; nothing typed but the box unticked to keep them.
        auto *size = d->findChild<QCheckBox *>("sizeAnchors");
        QVERIFY(size->isChecked());
        if (!sized)
            size->click();
        QCOMPARE(d->settings().sizeAnchors, sized);
        auto *progress = d->findChild<QProgressBar *>("progress");
        connect(progress, &QProgressBar::valueChanged, d, [&] { ++progressShown; });
        clickButton(d->findChild<QPushButton *>("start"));
        QVERIFY(d->running());
        QVERIFY(!d->findChild<QPushButton *>("start")->isEnabled());
        QVERIFY(d->findChild<QPushButton *>("cancel")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!d->running(), 30000);
        const SearchOutcome &o = d->outcome();
        QVERIFY(o.best);
        QCOMPARE(progress->value(), progress->maximum());
        best = o.results[*o.best].candidate;
        bestAnchors = o.results[*o.best].anchors;
        QCOMPARE(bestAnchors.size(), std::size_t(1));
        QCOMPARE(bestAnchors[0].sized, sized);
        // The table and the summary show the anchor the pile was judged with.
        const QString anchor = QStringLiteral("锚索1 %1束 %2+%3m")
                                   .arg(bestAnchors[0].size.tendons)
                                   .arg(bestAnchors[0].size.free)
                                   .arg(bestAnchors[0].size.bond);
        QVERIFY2(d->findChild<QTableWidget *>("candidates")->item(0, 4)->text().startsWith(anchor),
                 qPrintable(anchor));
        QVERIFY(d->findChild<QLabel *>("summary")->text().contains(
            (sized ? QStringLiteral("锚索随桩设计: ") : QStringLiteral("锚索按项目输入: "))
            + anchor));
        // The best candidate heads the table and is the one chosen.
        auto *table = d->findChild<QTableWidget *>("candidates");
        QVERIFY(table->rowCount() > 0);
        QCOMPARE(table->item(0, 8)->text(), QStringLiteral("满足"));
        QCOMPARE(table->item(0, 0)->text().toDouble(), best->length);
        QVERIFY(d->chosen().has_value());
        QCOMPARE(d->chosen()->length, best->length);
        // Sorted by a header the rows change order, the choice follows the
        // selected row.
        table->sortByColumn(0, Qt::DescendingOrder);
        table->selectRow(0);
        const double longest = table->item(0, 0)->text().toDouble();
        QCOMPARE(d->chosen()->length, longest);
        // By cost, the first row that passes is the best again.
        table->sortByColumn(7, Qt::AscendingOrder);
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 8)->text() == QStringLiteral("满足")) {
                table->selectRow(row);
                break;
            }
        }
        QCOMPARE(d->chosen()->length, best->length);
        QCOMPARE(d->chosen()->diameter, best->diameter);
        QCOMPARE(d->chosen()->bar, best->bar);
        QVERIFY(d->findChild<QPushButton *>("apply")->isEnabled());
        clickButton(d->findChild<QPushButton *>("apply"));
    });
    QVERIFY(best);
    QVERIFY(progressShown >= 1);
    // One undo step holds the whole change.
    QCOMPARE(document->undoStack().count(), 1);
    QCOMPARE(document->undoStack().undoText(), QStringLiteral("自动选桩"));
    QCOMPARE(data.pileData.Size_length, best->length);
    QCOMPARE(data.pileData.Size_diameter, best->diameter);
    QCOMPARE(data.baseData.Position_space, best->spacing);
    QCOMPARE(data.designData.Bar_diameter, best->bar);
    if (form == DoubleRow)
        QCOMPARE(data.pileBackData.Size_diameter, best->diameter);
    // The anchor as the search judged it, in the same step.
    QCOMPARE(data.anchors[0].Cable_num, bestAnchors[0].size.tendons);
    QCOMPARE(data.anchors[0].Size_lf, bestAnchors[0].size.free);
    QCOMPARE(data.anchors[0].Size_la, bestAnchors[0].size.bond);
    QCOMPARE(data.anchors[0].Size_lf != before.anchors[0].Size_lf, sized);
    QVERIFY(data.search.has_value());
    QCOMPARE(data.search->sizeAnchors, sized);
    // Kept with the settings: where the sizing started, the anchor as it was.
    if (sized) {
        const std::vector<AnchorStart> starts{
            {before.anchors[0].Cable_num, before.anchors[0].Size_lf, before.anchors[0].Size_la}};
        QVERIFY(data.search->anchorStarts == starts);
    } else {
        QVERIFY(data.search->anchorStarts.empty());
    }
    // The pile applied passes every check when analysed as the program does.
    Analysis alone;
    alone.project = data;
    QVERIFY(calculate(alone));
    QVERIFY(designProject(alone.project, alone.model).ok);
    document->undo();
    QCOMPARE(data.pileData.Size_length, before.pileData.Size_length);
    QCOMPARE(data.pileData.Size_diameter, before.pileData.Size_diameter);
    QCOMPARE(data.designData.Bar_diameter, before.designData.Bar_diameter);
    QCOMPARE(data.anchors[0].Cable_num, before.anchors[0].Cable_num);
    QCOMPARE(data.anchors[0].Size_lf, before.anchors[0].Size_lf);
    QCOMPARE(data.anchors[0].Size_la, before.anchors[0].Size_la);
    QVERIFY(!data.search.has_value());
}

void TestMainWindowSearch::cancelledSearchChangesNothing()
{
    MainWindow w;
    w.findChild<QAction *>("actNew")->trigger();
    MdiChild *document = w.activeDocument();
    runSearchDialog(w, [&](SearchDialog *d) {
        clickButton(d->findChild<QPushButton *>("start"));
        clickButton(d->findChild<QPushButton *>("cancel"));
        QTRY_VERIFY_WITH_TIMEOUT(!d->running(), 30000);
        QVERIFY(d->findChild<QPushButton *>("start")->isEnabled());
        QVERIFY(d->outcome().results.size() <= searchCandidates(d->searched()).size());
        d->reject();
    });
    QCOMPARE(document->undoStack().count(), 0);
    QVERIFY(!document->project().search.has_value());
}

void TestMainWindowSearch::refusedRangeNamesItself()
{
    Analysis project;
    project.project = defaultProject();
    project.model = defaultAnalysisModel();
    project.project = derive(project.project);
    SearchDialog dialog(project.project);
    showAndWait(&dialog);
    SearchSettings s = dialog.settings();
    QVERIFY(dialog.findChild<QPushButton *>("start")->isEnabled());
    s.lengths = {20, 10, 0.5};
    dialog.setSettings(s);
    QVERIFY(!dialog.findChild<QPushButton *>("start")->isEnabled());
    QVERIFY(dialog.findChild<QLabel *>("problems")->text().startsWith("桩长(m) 20:10:0.5"));
    s.lengths = {10, 20, 0.5};
    s.bars = {28, 99};
    dialog.setSettings(s);
    QVERIFY(dialog.findChild<QLabel *>("problems")->text().contains("纵筋直径 99"));
    QVERIFY(!dialog.findChild<QPushButton *>("start")->isEnabled());
}

QTEST_MAIN(TestMainWindowSearch)
#include "tst_mainwindow_search.moc"
