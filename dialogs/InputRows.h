#pragma once

#include "dialogs/RowLayout.h"
#include "model/ProjectRecords.h"

// The rows of a pile and of the link beam, the same in the base dialog's
// pile tree and in the parameter modify dialog; only the number format of
// some values differs between them.

using NumberText = QString (*)(double);

// Length, top, grade, section shape, diameter, height, width and bottom
// support; lengths and the top shown with `number`, section sizes with one
// decimal.
RowLayout<PileData> pileRows(NumberText number);
// Height, width and grade.
RowLayout<LinkBeamData> linkBeamRows(NumberText number);

// The editor of a pile tree row by its row code (PileGroup, BackPileGroup or
// LinkBeamGroup and the row's place from 1); none for any other code.
RowEditor pileTreeEditor(int code);
