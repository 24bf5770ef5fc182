#include "cases/CaseLines.h"

#include <QCoreApplication>

#include "design/Design.h"
#include "design/DesignText.h"
#include "model/AnalysedProject.h"
#include "model/NumberText.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("LoadCase", text);
}

QString range(const char *format, double min, double max)
{
    return tr(format).arg(f1(min), f1(max));
}

// "抗滑桩 位移-60.6~0.3mm, 弯矩…kN*m, 剪力…kN, 土反力…kPa".
QString pileRanges(const QString &pile, const ResultRange &max, const ResultRange &min)
{
    return tr("%1 %2, %3, %4, %5")
        .arg(pile, range("位移%1~%2mm", min.D * 1000, max.D * 1000),
             range("弯矩%1~%2kN*m", min.M, max.M), range("剪力%1~%2kN", min.Q, max.Q),
             range("土反力%1~%2kPa", min.R, max.R));
}

QStringList rangeLines(const QString &head, const MaxAndMin &t, bool doubleRow)
{
    if (!doubleRow)
        return {tr("%1: %2").arg(head, pileRanges(tr("抗滑桩"), t.Max1, t.Min1))};
    return {tr("%1: %2").arg(head, pileRanges(tr("前桩"), t.Max1, t.Min1)),
            tr("%1: %2").arg(head, pileRanges(tr("后桩"), t.Max2, t.Min2))};
}

} // namespace

QString caseThrustText(const CaseResult &result)
{
    const LoadCase &c = result.loadCase;
    const QString thrust = f1(result.thrust->thrust);
    if (c.source == GivenThrust)
        return tr("桩后下滑力%1kN/m(给定)").arg(thrust);
    return tr("桩后下滑力%1kN/m(滑坡推力, K=%2, αw=%3)").arg(thrust, g6(c.factor), g6(c.alphaW));
}

QStringList caseMessages(const CasesAnalysis &analysis)
{
    // The summary before them ends with its rule.
    QStringList lines;
    lines << tr("工况计算(%1个工况, 配筋设计取各工况包络):").arg(analysis.cases.size());
    for (std::size_t k = 0; k < analysis.cases.size(); ++k) {
        const CaseResult &r = analysis.cases[k];
        const LoadCase &c = r.loadCase;
        const QString head = tr("工况%1 %2(%3)").arg(k + 1).arg(c.name, caseKindText(c.kind));
        if (!r.thrust.ok()) {
            lines << tr("%1: %2").arg(head, r.thrust.message());
            continue;
        }
        lines << tr("%1: %2, 桩前抗滑力%3kN/m, γF=%4")
                     .arg(head, caseThrustText(r), f1(c.resistance), g6(c.gammaF));
        if (r.outcome.ok())
            lines << rangeLines(c.name, r.model.maxAndMin, isDoubleRow(r.project));
        else
            lines << tr("%1: 计算失败 %2").arg(c.name, r.failure);
    }
    if (analysis.ok())
        lines << rangeLines(tr("包络"), analysis.envelope.maxAndMin,
                            isDoubleRow(analysis.cases.front().project));
    lines << QStringLiteral("---------------");
    return lines;
}

QStringList caseLines(const CasesAnalysis &analysis)
{
    return outputLines(caseMessages(analysis));
}

CasesRun appendCasesDesign(const AnalysedProject &analysed, std::vector<LogEntry> &log)
{
    CasesRun run;
    if (analysed.project.loadCases.empty()) {
        run.design = designProject(analysed.project, analysed.model);
        const std::vector<LogEntry> entries = designEntries(run.design);
        log.insert(log.end(), entries.begin(), entries.end());
        return run;
    }
    run.analysis = analyseCases(analysed.project);
    for (const QString &message : caseMessages(run.analysis))
        log.push_back({Severity::Information, message});
    if (!run.analysis.ok())
        return run;
    run.design = designCases(run.analysis);
    const std::vector<LogEntry> entries = designEntries(run.design);
    log.insert(log.end(), entries.begin(), entries.end());
    return run;
}
