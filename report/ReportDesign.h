#pragma once

#include <QVector>

#include "design/DesignResult.h"
#include "report/ReportModel.h"

struct AnalysedProject;

// That the anchors act horizontally and the piles are designed as members
// in bending (N = 0): under the axial force diagram and in the design basis.
QString axialNote();

// The design parameters, codes and [σH] rules, for the design basis.
QVector<ReportBlock> designBasisBlocks(const AnalysedProject &analysed);

// 验算汇总, right after the cover: every check of every member with its
// demand, limit, ratio and verdict, the conclusion and the check that governs.
ReportSection checksSection(const DesignResult &design);

// 设计与验算: the section design of every member with its formulas, the
// numbers substituted and the results; each pile's picture of its zones
// numbered on from `figure`.
ReportSection designSection(const AnalysedProject &analysed, const DesignResult &design,
                            int figure);
