#pragma once

#include <QString>
#include <QStringList>

#include "cases/CaseAnalysis.h"
#include "model/LogEntry.h"

struct AnalysedProject;

// The load cases in the output: one line per case with its thrust, its
// factors and the ranges of its results, the envelope's ranges, and the
// design by the envelope after them.

// ">>工况1 天然(持久): ..." for every case and ">>包络: ..."; and the same
// as messages, without the output's mark.
QStringList caseLines(const CasesAnalysis &analysis);
QStringList caseMessages(const CasesAnalysis &analysis);

// "桩后下滑力620.0kN/m(给定)" or "桩后下滑力512.3kN/m(滑坡推力, K=1.15, αw=0.05)":
// a case's thrust and where it comes from.
QString caseThrustText(const CaseResult &result);

// The analysed cases of a document and their design.
struct CasesRun {
    CasesAnalysis analysis; // none run for a project without cases
    DesignResult design;

    // Every case analysed (a project without cases has nothing more to run).
    bool ok() const { return analysis.cases.empty() || analysis.ok(); }
};

// After a successful analysis of a project: a project without cases is
// designed and its design entries appended to `log` as always; a project with
// cases has every case analysed, the cases' lines appended and then the lines
// of the design by their envelope (none when a case could not be analysed).
CasesRun appendCasesDesign(const AnalysedProject &analysed, std::vector<LogEntry> &log);
