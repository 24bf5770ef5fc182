#pragma once

#include <QVector>

#include "report/ReportModel.h"

struct AnalysedProject;
struct CasesAnalysis;

// The load cases in the report: a table of the cases with their thrusts and
// factors, the ranges of the results per case and of their envelope, and how
// the design takes the envelope. Headed as item `item` of the results.
QVector<ReportBlock> casesBlocks(const CasesAnalysis &analysis, int item);

// The envelope's diagrams of displacement, moment and shear: its upper bound
// drawn as a diagram, its lower bound beside it and each case's curve faintly,
// numbered on from `number`.
QVector<ReportBlock> envelopeFigures(const AnalysedProject &analysed, const CasesAnalysis &analysis,
                                     int &number);
