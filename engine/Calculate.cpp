#include <QCoreApplication>
#include <cmath>

#include "engine/Analysis.h"
#include "engine/Engine.h"
#include "engine/InputCheck.h"
#include "engine/Results.h"
#include "engine/Trials.h"
#include "engine/Analysis.h"
#include "model/ViewState.h"

// A multiple of 0.25 m that keeps the total pile length below 100 elements.
double elementLength(const Project &project)
{
    double total = project.pileData.Size_length;
    if (isDoubleRow(project))
        total += project.pileBackData.Size_length;
    const double x = total * 0.01;
    if (x < 0.25)
        return 0.25;
    return 0.25 * (1 + std::floor(4 * x));
}

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Analysis", text);
}

// The first check of the finished model that fails: the model as the solver
// must not see it.
Expected<void> modelFault(const AnalysedProject &analysed)
{
    if (modelTooLarge(analysed))
        return fail(tr("错误：计算模型节点过多"), CodeTooManyNodes);
    if (verticalMechanism(analysed))
        return fail(tr("错误：桩底均为自由且有竖向荷载，结构竖向可动"), CodeVerticalMechanism);
    if (horizontalMechanism(analysed))
        return fail(tr("错误：桩身无土弹簧且桩底约束不足，结构水平可动"), CodeHorizontalMechanism);
    // The solver cannot make sense of a model with a number that is none.
    if (!modelFinite(analysed))
        return solverFailed();
    return success();
}

Expected<void> runAnalysisSteps(Analysis &analysis, const AnalysisOptions &options,
                                AnalysisOutcome &outcome)
{
    if (auto check = checkData(analysis); !check)
        return check;
    outcome.checked = true;

    analysis.model.dl =
        options.elementLength > 0 ? options.elementLength : elementLength(analysis.project);
    // A model that cannot be made has no line of its own.
    if (!createModel(analysis))
        return Failure{QString(), Severity::Error, QString(), AnalysisOutcome::kModelNotMade};
    addNodeForces(analysis);
    addAnchorSprings(analysis);
    createSupports(analysis);
    addDistributedForces(analysis);
    if (auto fault = modelFault(analysis); !fault)
        return fault;

    if (auto trials = runTrials(analysis, interactsThroughSoil(analysis.project), outcome.trials);
        !trials)
        return trials;

    calcSoilPressure(analysis);
    calcBetweenPressure(analysis);
    calcAnchorForces(analysis);
    if (!resultsFinite(analysis))
        return solverFailed();
    findExtremes(analysis);
    outcome.extremes = analysis.model.maxAndMin;
    return success();
}

} // namespace

AnalysisOutcome analyseProject(Analysis &analysis)
{
    return analyseWithOptions(analysis, AnalysisOptions());
}

AnalysisOutcome analyseWithOptions(Analysis &analysis, const AnalysisOptions &options)
{
    AnalysisOutcome outcome;
    outcome.ran = true;
    const Expected<void> steps = runAnalysisSteps(analysis, options, outcome);
    if (!steps) {
        outcome.code = steps.code();
        outcome.failure = steps.failure();
    }
    return outcome;
}

std::vector<LogEntry> outcomeEntries(const AnalysedProject &analysed,
                                     const AnalysisOutcome &outcome)
{
    std::vector<LogEntry> entries;
    const auto add = [&entries](const QStringList &messages) {
        for (const QString &message : messages)
            entries.push_back({Severity::Information, message});
    };
    if (!outcome.ran)
        return entries;
    if (outcome.checked) {
        add({tr("数据合理性检查正确")});
        add(inputNoteMessages(analysed.project));
    }
    add(trialMessages(outcome.trials));
    if (outcome.ok())
        add(summaryMessages(analysed, outcome.extremes));
    else if (!outcome.failure.message.isEmpty())
        entries.push_back({outcome.failure.severity, outcome.failure.message});
    return entries;
}

QStringList outcomeLines(const AnalysedProject &analysed, const AnalysisOutcome &outcome)
{
    QStringList lines;
    for (const LogEntry &entry : outcomeEntries(analysed, outcome))
        lines << entry.line();
    return lines;
}

AnalysisOutcome runAnalysis(Analysis &analysis)
{
    return takeAnalysis(analysis, analyseDerived(analysis.project));
}

AnalysisOutcome takeAnalysis(Analysis &into, Analysis &&analysis)
{
    // The anchors' forces are kept with their records; input that failed its
    // check leaves the model the value had.
    into.project = std::move(analysis.project);
    if (analysis.outcome.checked)
        into.model = std::move(analysis.model);
    into.outcome = analysis.outcome;
    into.log.insert(into.log.end(), analysis.log.begin(), analysis.log.end());
    return analysis.outcome;
}

bool calculate(Analysis &analysis)
{
    return runAnalysis(analysis).ok();
}

bool calculate(Analysis &analysis, const ViewState &shown)
{
    if (shown.status == StatusAnalysed)
        return false;
    return calculate(analysis);
}
