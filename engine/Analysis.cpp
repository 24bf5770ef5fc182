#include "engine/Analysis.h"

#include "engine/Engine.h"
#include "engine/InputCheck.h"
#include "engine/Analysis.h"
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
    // The steps work on the value they make: the project's copy and an
    // empty analysis model.
    Analysis analysis;
    analysis.project = project;
    analysis.outcome = analyseWithOptions(analysis, options);
    analysis.log = outcomeEntries(analysis, analysis.outcome);
    return analysis;
}
