#include "engine/Analysis.h"

#include "engine/Engine.h"
#include "engine/InputCheck.h"
#include "model/DataCenter.h"
#include "model/Derive.h"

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

    analysis.log = outcomeEntries(workspace, analysis.outcome);

    analysis.project = std::move(static_cast<Project &>(workspace));
    analysis.model = std::move(static_cast<AnalysisModel &>(workspace));
    return analysis;
}
