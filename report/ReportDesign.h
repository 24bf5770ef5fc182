#pragma once

#include <QVector>

#include "design/DesignResult.h"
#include "report/ReportModel.h"

class DataCenter;

// The design parameters, codes and [σH] rules, for the design basis.
QVector<ReportBlock> designBasisBlocks(const DataCenter &dc);

// 设计与验算: the checks table first, then the section design of every
// member with its formulas, the numbers substituted and the results.
ReportSection designSection(const DataCenter &dc, const DesignResult &design);
