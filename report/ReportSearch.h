#pragma once

#include "report/ReportModel.h"

struct AnalysedProject;
struct DesignResult;

// 自动选桩: how the pile was chosen, for a project a search's candidate was
// applied to: the ranges searched, the unit prices (the program's defaults
// said to be such) and what was minimised, the quantities and cost of the
// pile as designed, and the best candidates of the same search.
ReportSection searchSection(const AnalysedProject &dc, const DesignResult &design);
