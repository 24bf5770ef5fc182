#include <cmath>

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

#include "tests/support/DialogDriver.h"
#include "tests/support/LoadCases.h"
#include "app/MainWindow.h"
#include "app/ResultTableDock.h"
#include "dialogs/CaseDialog.h"
#include "dialogs/SlopeDialog.h"
#include "document/MdiChild.h"
#include "model/NumberText.h"

using namespace driver;

// The load cases in the main window: the 工况 command stores the accepted
// cases as one undo step and shows them in the overview tree; after the
// analysis the case selector lists every case and 包络, and the view and
// the results table follow the choice.
class TestMainWindowCases : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void casesAreOneUndoStep();
    void selectorChoosesWhatIsShown();
    void treeFollowsTheShownCase();
    void slopeEditInAnalysedViewReanalyses();

private:
    static void enterCases(MainWindow &w);
    static QStringList caseGroup(MainWindow &w);
    static QString treeValue(MainWindow &w, const QString &group, const QString &label);
};

void TestMainWindowCases::initTestCase()
{
    QCoreApplication::setOrganizationName("Quorrin");
    QCoreApplication::setApplicationName("Orvane");
    useChineseFont();
}

// Two cases typed into the dialog: 天然 of the project's thrust and 暴雨 of 700 kN/m.
void TestMainWindowCases::enterCases(MainWindow &w)
{
    bool seen = false;
    QPointer<QTimer> watcher = whenModalOpens([&](QDialog *dialog) {
        auto *d = qobject_cast<CaseDialog *>(dialog);
        seen = d != nullptr;
        if (!d) {
            dialog->reject();
            return;
        }
        clickButton(d->findChild<QPushButton *>("addCase"));
        clickButton(d->findChild<QPushButton *>("addCase"));
        QTableWidget *t = d->table();
        typeInto(t, cell(t, 0, CaseDialog::ColumnName), QStringLiteral("天然"));
        typeInto(t, cell(t, 1, CaseDialog::ColumnName), QStringLiteral("暴雨"));
        typeInto(t, cell(t, 1, CaseDialog::ColumnThrust), QStringLiteral("700"));
        pressOk(d);
    });
    w.findChild<QAction *>("actCases")->trigger();
    delete watcher;
    QVERIFY(seen);
}

QStringList TestMainWindowCases::caseGroup(MainWindow &w)
{
    QStringList rows;
    auto *tree = w.findChild<QTreeWidget *>("treeWidget");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        if (top->text(0) != QStringLiteral("工况"))
            continue;
        for (int j = 0; j < top->childCount(); ++j)
            rows << top->child(j)->text(0);
    }
    return rows;
}

// The value of the first row under that label in that group of the tree.
QString TestMainWindowCases::treeValue(MainWindow &w, const QString &group, const QString &label)
{
    auto *tree = w.findChild<QTreeWidget *>("treeWidget");
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = tree->topLevelItem(i);
        for (int j = 0; top->text(0) == group && j < top->childCount(); ++j) {
            if (top->child(j)->text(0) == label)
                return top->child(j)->text(1);
        }
    }
    return QStringLiteral("(no row %1 in %2)").arg(label, group);
}

void TestMainWindowCases::casesAreOneUndoStep()
{
    MainWindow w;
    w.findChild<QAction *>("actNew")->trigger();
    MdiChild *document = w.activeDocument();
    QVERIFY(document);
    const int steps = document->undoStack().count();
    enterCases(w);
    const AnalysedProject &data = document->analysed();
    QCOMPARE(int(data.project.loadCases.size()), 2);
    QCOMPARE(data.project.loadCases[1].thrust, 700.0);
    QCOMPARE(document->undoStack().count(), steps + 1);
    QCOMPARE(document->undoStack().undoText(), QStringLiteral("修改工况"));
    QCOMPARE(caseGroup(w), (QStringList{"天然", "暴雨"}));
    document->undo();
    QVERIFY(data.project.loadCases.empty());
    QCOMPARE(caseGroup(w), QStringList());
    document->redo();
    QCOMPARE(int(data.project.loadCases.size()), 2);
    QCOMPARE(caseGroup(w).size(), 2);
}

void TestMainWindowCases::selectorChoosesWhatIsShown()
{
    MainWindow w;
    w.findChild<QAction *>("actNew")->trigger();
    MdiChild *document = w.activeDocument();
    enterCases(w);
    auto *selector = w.findChild<QComboBox *>("caseSelector");
    QVERIFY(selector);
    QVERIFY(!w.findChild<QAction *>("actCaseSelector")->isVisible());

    w.findChild<QAction *>("actAnalyse")->trigger();
    QCOMPARE(document->view().status, int(StatusAnalysed));
    QVERIFY(w.findChild<QAction *>("actCaseSelector")->isVisible());
    QStringList items;
    for (int k = 0; k < selector->count(); ++k)
        items << selector->itemText(k);
    QCOMPARE(items, (QStringList{"天然", "暴雨", "包络"}));
    QCOMPARE(selector->currentText(), QStringLiteral("包络"));
    const CasesAnalysis &cases = document->cases();
    QCOMPARE(int(cases.cases.size()), 2);
    const auto shownMoment = [&] { return document->shownProject().model.resultDatas[3].Mj; };
    QCOMPARE(shownMoment(), cases.envelope.upper[3].Mj);
    QVERIFY(outputLines(document->log())
                .contains(QStringLiteral(">>工况计算(2个工况, 配筋设计取各工况包络):")));

    auto *table = w.findChild<ResultTableDock *>();
    QVERIFY(table);
    const auto tableRow = [&] {
        QStringList row;
        for (int c = 0; c < table->table()->model()->columnCount(); ++c)
            row << table->table()->model()->index(5, c).data().toString();
        return row;
    };
    const QStringList envelopeRow = tableRow();
    // The envelope's table holds its upper bound and then its lower bound,
    // node by node: the moment of the lower bound's rows is the lower bound's.
    QAbstractItemModel *rows = table->table()->model();
    const int perBound = rows->rowCount() / 2;
    QCOMPARE(rows->rowCount(), 2 * perBound);
    QVERIFY(rows->index(0, 0).data().toString().endsWith(QStringLiteral("包络上限")));
    QVERIFY(rows->index(perBound, 0).data().toString().endsWith(QStringLiteral("包络下限")));
    QCOMPARE(rows->index(perBound + 1, 4).data().toDouble(), cases.envelope.lower[0].Mj);
    QCOMPARE(rows->index(1, 4).data().toDouble(), cases.envelope.upper[0].Mj);
    selector->setCurrentIndex(1);
    emit selector->activated(1);
    QCOMPARE(document->shownCase(), 1);
    QCOMPARE(shownMoment(), cases.cases[1].model.resultDatas[3].Mj);
    const QStringList stormRow = tableRow();
    selector->setCurrentIndex(0);
    emit selector->activated(0);
    QCOMPARE(shownMoment(), cases.cases[0].model.resultDatas[3].Mj);
    const QStringList naturalRow = tableRow();
    QVERIFY(naturalRow != stormRow);
    QVERIFY(envelopeRow != naturalRow);

    // Back in input, the project's own drawing and no selector.
    w.findChild<QAction *>("actAnalyse")->trigger();
    QCOMPARE(&document->shownProject().model, &document->analysis().model);
    QVERIFY(!w.findChild<QAction *>("actCaseSelector")->isVisible());
}

// The overview tree of the analysed view shows what the view draws: a case
// its own thrust, γF, anchor forces and ranges; the envelope for each of
// these its least and largest over the cases.
void TestMainWindowCases::treeFollowsTheShownCase()
{
    MainWindow w;
    w.findChild<QAction *>("actNew")->trigger();
    MdiChild *document = w.activeDocument();
    enterCases(w);
    document->edit(QStringLiteral("修改工况"), [](Project &p) {
        p.loadCases[1].gammaF = 1.0;
        p.loadCases[1].resistance = 100;
        return true;
    });
    w.findChild<QAction *>("actAnalyse")->trigger();
    const CasesAnalysis &cases = document->cases();
    QCOMPARE(int(cases.cases.size()), 2);
    const Project &own = document->project();
    const double ownThrust = -own.baseData.ActiveForce.PntLoad_F;
    QVERIFY(ownThrust < 700);
    QVERIFY(!own.anchors.empty());
    const auto anchorForce = [&](int c) { return cases.cases[c].project.anchors[0].Result_forceH; };
    const auto moments = [](const MaxAndMin &m) {
        return QStringLiteral("%1~ %2(kN*m)").arg(f1(m.Min1.M), f1(m.Max1.M));
    };
    QVERIFY(std::abs(anchorForce(0) - anchorForce(1)) > 1);
    QVERIFY(std::abs(own.anchors[0].Result_forceH - anchorForce(1)) > 1);

    const struct {
        int shown; // selector index: 0, 1 the cases, 2 the envelope
        QString thrust, resistance, gammaF, anchor, moment;
    } views[] = {
        {1, "700", "100", "1", QStringLiteral("%1kN").arg(g6(anchorForce(1))),
         moments(cases.cases[1].model.maxAndMin)},
        {0, g6(ownThrust), g6(own.baseData.PassiveForce.PntLoad_F), "1.35",
         QStringLiteral("%1kN").arg(g6(anchorForce(0))), moments(cases.cases[0].model.maxAndMin)},
        {2, QStringLiteral("%1~ 700").arg(g6(ownThrust)),
         QStringLiteral("%1~ 100").arg(g6(own.baseData.PassiveForce.PntLoad_F)), "1~ 1.35",
         QStringLiteral("%1~ %2kN")
             .arg(g6(std::min(anchorForce(0), anchorForce(1))),
                  g6(std::max(anchorForce(0), anchorForce(1)))),
         moments(cases.envelope.maxAndMin)},
    };
    auto *selector = w.findChild<QComboBox *>("caseSelector");
    for (const auto &v : views) {
        selector->setCurrentIndex(v.shown);
        emit selector->activated(v.shown);
        QCOMPARE(treeValue(w, "基础信息", "桩后下滑力(kN/m)"), v.thrust);
        QCOMPARE(treeValue(w, "基础信息", "桩前抗滑力(kN/m)"), v.resistance);
        QCOMPARE(treeValue(w, "设计参数", "荷载分项系数γF"), v.gammaF);
        QCOMPARE(treeValue(w, "桩身锚索(杆)", "水平拉力"), v.anchor);
        QCOMPARE(treeValue(w, "计算结果", "抗滑桩弯矩"), v.moment);
    }
}

// A case whose thrust comes from the slope section: the section edited in
// the analysed view (the one edit made there) analyses the cases again, and
// 撤销 and 重做 of that step bring back the results of the section shown.
void TestMainWindowCases::slopeEditInAnalysedViewReanalyses()
{
    MainWindow w;
    w.findChild<QAction *>("actNew")->trigger();
    MdiChild *document = w.activeDocument();
    LoadCase natural;
    natural.name = QStringLiteral("天然");
    LoadCase quake = fromSlope(QStringLiteral("地震"), 1.15, 0.05);
    quake.kind = AccidentalCase;
    document->edit(QStringLiteral("修改工况"), [&](Project &p) {
        SlopeSection section;
        section.blocks = {{696, 30, 11, 5, 14, 0}, {950, 10, 13.6, 5, 11, 0}};
        p.slopeSection = section;
        p.loadCases = {natural, quake};
        return true;
    });
    w.findChild<QAction *>("actAnalyse")->trigger();
    QCOMPARE(document->view().status, int(StatusAnalysed));
    const AnalysedProject &data = document->analysed();
    const double before = document->cases().cases[1].thrust->thrust;
    QCOMPARE(before, caseThrust(data.project, quake)->thrust);
    auto *selector = w.findChild<QComboBox *>("caseSelector");
    selector->setCurrentIndex(1);
    emit selector->activated(1);

    // What the document shows against the cases of its inputs analysed anew.
    const auto showsItsInputs = [&] {
        const CasesAnalysis fresh = analyseCases(data.project);
        QVERIFY(fresh.ok());
        QCOMPARE(document->cases().cases[1].thrust->thrust, fresh.cases[1].thrust->thrust);
        QCOMPARE(document->shownCase(), 1);
        QCOMPARE(document->shownProject().model.resultDatas[5].Mj,
                 fresh.cases[1].model.resultDatas[5].Mj);
        QCOMPARE(document->cases().envelope.upper[5].Mj, fresh.envelope.upper[5].Mj);
        QCOMPARE(selector->currentText(), QStringLiteral("地震"));
        QCOMPARE(selector->count(), 3);
    };

    bool seen = false;
    QPointer<QTimer> watcher = whenModalOpens([&](QDialog *dialog) {
        auto *d = qobject_cast<SlopeDialog *>(dialog);
        seen = d != nullptr;
        if (!d) {
            dialog->reject();
            return;
        }
        d->pasteBlocks(QStringLiteral("1400\t30\t11\t5\t14\n950\t10\t13.6\t5\t11\n"),
                       SlopeDialog::Merge::Replace);
        pressOk(d);
    });
    w.findChild<QAction *>("actSlope")->trigger();
    delete watcher;
    QVERIFY(seen);
    QCOMPARE(data.project.slopeSection->blocks[0].W, 1400.0);
    const double after = document->cases().cases[1].thrust->thrust;
    QVERIFY(after > before + 100);
    showsItsInputs();
    QVERIFY(outputLines(document->log())
                .contains(QStringLiteral(">>滑坡断面已修改，各工况按修改后的断面重新计算:")));

    QAction *undo = w.findChild<QAction *>("actUndo");
    QVERIFY(undo->isEnabled());
    undo->trigger();
    QCOMPARE(document->cases().cases[1].thrust->thrust, before);
    showsItsInputs();
    w.findChild<QAction *>("actRedo")->trigger();
    QCOMPARE(document->cases().cases[1].thrust->thrust, after);
    showsItsInputs();
}

QTEST_MAIN(TestMainWindowCases)
#include "tst_mainwindow_cases.moc"
