#pragma once

#include "report/ReportModel.h"

struct AnalysedProject;
struct DesignResult;

// 自动选桩: how the pile was chosen, for a project a search's candidate was
// applied to: the ranges searched, the unit prices (the program's defaults
// said to be such), what was minimised and whether the anchors were designed
// with the pile, the quantities and cost of the pile and its anchors as
// designed, the best candidates of the same search and its chart of cost
// against length, numbered `figure`.
ReportSection searchSection(const AnalysedProject &analysed, const DesignResult &design,
                            int figure);
