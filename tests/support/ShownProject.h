#pragma once

#include "engine/Analysis.h"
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
