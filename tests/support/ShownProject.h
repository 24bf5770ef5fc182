#pragma once

#include "engine/Analysis.h"
#include "engine/Engine.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/ViewState.h"

// A project with the view state of the document that shows it, as one record
// for the tests: what a project file holds, or an analysed project with the
// status word it is shown under. The program keeps the two apart (the file
// layer takes them as two: ProjectFile().readFile(shown.project, shown.model, shown, path)).
struct ShownProject : Analysis, ViewState {
    ShownProject() = default;
    ShownProject(const Analysis &analysed) : Analysis(analysed) { }
};

// The default new project as a new document holds it (the analysis model it
// records before any analysis, input status), as a double row when `form`
// says so.
inline ShownProject defaultShown(int form = SingleRow)
{
    ShownProject dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    if (form != SingleRow) {
        dc.project.baseData.PileForm = form;
        dc.project = derive(dc.project);
    }
    return dc;
}

// The same analysed, with the status the document would show it under.
inline ShownProject analysedDefault(int form = SingleRow)
{
    ShownProject dc = defaultShown(form);
    dc.status = calculate(dc) ? StatusAnalysed : StatusInput;
    return dc;
}
