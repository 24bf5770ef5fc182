#include "engine/Analysis.h"

#include "engine/Engine.h"
#include "engine/InputCheck.h"
#include "model/DataCenter.h"
#include "model/Derive.h"

namespace {

// The weight of the line an analysis that failed ends with.
Severity endSeverity(int code)
{
    return code == CodeSolverNotConverged ? Severity::Warning : Severity::Error;
}

} // namespace

const LogEntry *Analysis::error() const
{
    if (outcome.ok() || log.empty() || log.back().severity == Severity::Information)
        return nullptr;
    return &log.back();
}

QStringList Analysis::lines() const
{
    QStringList out;
    for (const LogEntry &entry : log)
        out << entry.line();
    return out;
}

Analysis analyse(const Project &project, const AnalysisOptions &options)
{
    return analyseDerived(derive(project), options);
}

Analysis analyseDerived(const Project &project, const AnalysisOptions &options)
{
    // The steps work on a workspace of their own: the project's copy and an
    // empty analysis model.
    DataCenter workspace;
    static_cast<Project &>(workspace) = project;

    Analysis analysis;
    analysis.outcome = analyseWithOptions(workspace, options);

    const QStringList lines = outcomeLines(workspace, analysis.outcome);
    const bool endsInFault =
        !analysis.outcome.ok() && analysis.outcome.code != AnalysisOutcome::kModelNotMade;
    for (int i = 0; i < lines.size(); ++i) {
        LogEntry entry;
        // Every line of the engine starts with the output's mark.
        entry.message = lines[i].mid(2);
        if (endsInFault && i == lines.size() - 1)
            entry.severity = endSeverity(analysis.outcome.code);
        analysis.log.push_back(entry);
    }

    analysis.project = std::move(static_cast<Project &>(workspace));
    analysis.model = std::move(static_cast<AnalysisModel &>(workspace));
    return analysis;
}
