#pragma once

#include <QVector>

#include "report/ReportModel.h"

struct AnalysedProject;

// The slope section the thrust comes from, with the transfer-coefficient
// calculation block by block; nothing for a project without one.
QVector<ReportBlock> slopeBlocks(const AnalysedProject &analysed, int item);
