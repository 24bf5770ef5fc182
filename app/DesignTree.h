#pragma once

#include "dialogs/RowCodes.h"

struct CasesAnalysis;
struct AnalysedProject;
struct Project;
class QTreeWidget;
class QWidget;

// The design groups of the overview tree: 设计参数 (DesignParameterGroup; a
// double click on any of its rows opens the 设计参数 dialog) and, for an
// analysed project only, 设计结果 (DesignResultGroup, not editable). With
// `envelope`, the load cases whose envelope is shown, γF is given as its
// least and largest over the cases.

void addDesignParameterGroup(QTreeWidget *tree, const AnalysedProject &data,
                             const CasesAnalysis *envelope = nullptr);
void addDesignResultGroup(QTreeWidget *tree, const AnalysedProject &data);

// Runs the 设计参数 dialog on the project's parameters and layers; on OK
// stores them and returns true.
bool editDesignData(QWidget *parent, Project &data);
