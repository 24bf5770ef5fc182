#include <QtTest>

#include "cases/CaseAnalysis.h"
#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "report/ReportModel.h"
#include "tests/support/LoadCases.h"
#include "view/ProjectPainter.h"

// The load cases in the report's content (which the PDF and the document
// both lay out): the table of the cases with their thrusts and factors, the
// ranges per case and of the envelope, and the governing case of every check;
// a project without cases has none of it.

namespace {

Analysis analysed(std::vector<LoadCase> cases)
{
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.slopeSection = SlopeSection();
    dc.project.slopeSection->blocks = {{1500, 30, 11, 5, 14, 0}, {1950, 10, 13.6, 5, 11, 20}};
    dc.project.loadCases = std::move(cases);
    dc.project = derive(dc.project);
    calculate(dc);
    return dc;
}

const ReportBlock *tableAfter(const Report &report, const QString &heading, int skip = 0)
{
    for (const ReportSection &s : report.sections) {
        for (int k = 0; k < s.blocks.size(); ++k) {
            if (s.blocks[k].text != heading)
                continue;
            for (int n = k + 1; n < s.blocks.size(); ++n) {
                if (s.blocks[n].kind == ReportBlock::Table && skip-- == 0)
                    return &s.blocks[n];
            }
        }
    }
    return nullptr;
}

} // namespace

class ReportCasesTest : public QObject {
    Q_OBJECT
private slots:
    void casesAndGoverningCases();
    void projectWithoutCasesHasNone();
};

void ReportCasesTest::casesAndGoverningCases()
{
    LoadCase natural;
    natural.name = QStringLiteral("天然");
    natural.thrust = 480;
    LoadCase quake = fromSlope(QStringLiteral("地震"), 1.15, 0.05);
    quake.kind = AccidentalCase;
    quake.gammaF = 1.0;
    const Analysis dc = analysed({natural, quake});
    const CasesAnalysis analysis = analyseCases(dc.project);
    QVERIFY(analysis.ok());
    const DesignResult design = designCases(analysis);
    const Report report = buildReport(dc, ReportInfo());

    const ReportBlock *cases = tableAfter(report, QStringLiteral("5. 工况与包络"));
    QVERIFY(cases);
    QCOMPARE(cases->table.rows.size(), 2);
    QCOMPARE(cases->table.rows[1],
             (QStringList{"2", "地震", "偶然", "滑坡推力",
                          QString::number(analysis.cases[1].thrust->thrust, 'f', 1), "矩形", "1.15",
                          "0.05", "0.0", "1"}));
    // Both piles of each case, then the envelope's.
    const ReportBlock *ranges = tableAfter(report, QStringLiteral("5. 工况与包络"), 1);
    QVERIFY(ranges);
    QCOMPARE(ranges->table.rows.size(), 6);
    QCOMPARE(ranges->table.rows[4][0], QStringLiteral("包络"));
    QCOMPARE(ranges->table.rows[4][3], QStringLiteral("%1 ~ %2")
                                           .arg(analysis.envelope.maxAndMin.Min1.M, 0, 'f', 1)
                                           .arg(analysis.envelope.maxAndMin.Max1.M, 0, 'f', 1));

    // The envelope's diagrams: its upper bound drawn, the lower one and each
    // case beside it.
    QStringList envelopeFigures;
    for (const ReportSection &section : report.sections) {
        for (const ReportBlock &b : section.blocks) {
            if (b.kind != ReportBlock::Figure || !b.figure.caption.contains("包络图"))
                continue;
            envelopeFigures << b.figure.caption.section(' ', 1);
            QVERIFY(b.figure.project && b.figure.overlay);
            QCOMPARE(b.figure.overlay->cases.size(), std::size_t(2));
            QCOMPARE(b.figure.project->model.resultDatas[4].Mj, analysis.envelope.upper[4].Mj);
            QCOMPARE(b.figure.overlay->lower[4].Mj, analysis.envelope.lower[4].Mj);
            QCOMPARE(b.figure.overlay->lower[0].SPi, analysis.envelope.lower[0].SPi);
            QVERIFY(b.figure.notes.join(' ').contains("天然、地震"));
        }
    }
    QCOMPARE(envelopeFigures, (QStringList{"位移包络图（mm）", "弯矩包络图（kN·m）",
                                           "剪力包络图（kN）", "土反力包络图（kPa）"}));

    // The design basis gives the factor each case is designed with, not the
    // project's own alone.
    const ReportBlock *basis = tableAfter(report, QStringLiteral("2. 设计规范与参数"));
    QVERIFY(basis);
    QCOMPARE(basis->table.rows[1][0], QStringLiteral("荷载分项系数 γF"));
    QCOMPARE(basis->table.rows[1][1], QStringLiteral("按工况：天然 1.35，地震 1（项目本身 1.35）"));

    const ReportBlock *checks = tableAfter(report, QStringLiteral("验算汇总"));
    QVERIFY(checks);
    QCOMPARE(checks->table.header[6], QStringLiteral("控制工况"));
    const std::vector<DesignCheck> expected = design.checks();
    QCOMPARE(checks->table.rows.size(), int(expected.size()));
    for (int k = 0; k < checks->table.rows.size(); ++k)
        QCOMPARE(checks->table.rows[k][6], expected[std::size_t(k)].loadCase);
}

void ReportCasesTest::projectWithoutCasesHasNone()
{
    const Report report = buildReport(analysed({}), ReportInfo());
    QVERIFY(!tableAfter(report, QStringLiteral("5. 工况与包络")));
    const ReportBlock *checks = tableAfter(report, QStringLiteral("验算汇总"));
    QVERIFY(checks);
    QVERIFY(!checks->table.header.contains(QStringLiteral("控制工况")));
    const ReportBlock *basis = tableAfter(report, QStringLiteral("2. 设计规范与参数"));
    QVERIFY(basis);
    QCOMPARE(basis->table.rows[1][1], QStringLiteral("1.35"));
}

QTEST_MAIN(ReportCasesTest)
#include "tst_report_cases.moc"
