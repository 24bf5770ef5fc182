#pragma once

#include <Qt>

// The groups of input rows, numbered in thousands. A row of the overview
// tree or of the base dialog's pile tree carries the code group + place:
// its place in the group from 1, or for a record of a list (soil layers,
// anchors, forces) the record's place in the list from 1. The parameter
// modify dialog edits one group at a time.
enum RowGroup : int {
    NoGroup = 0,
    BaseGroup = 1000,
    PileGroup = 2000, // the single pile, or the front pile of a double row
    BackPileGroup = 3000,
    LinkBeamGroup = 4000,
    SoilGroup = 5000,
    AnchorGroup = 6000,
    ForceGroup = 7000,
    ResultGroup = 8000, // shown only
    DesignParameterGroup = 9000,
    DesignResultGroup = 10000 // shown only
};

constexpr int kGroupSize = 1000;

constexpr int rowCode(RowGroup group, int place)
{
    return int(group) + place;
}
constexpr RowGroup rowGroup(int code)
{
    return RowGroup(code - code % kGroupSize);
}
constexpr int rowPlace(int code)
{
    return code % kGroupSize;
}

// Item data role of the row code of a value row.
constexpr int kCodeRole = Qt::UserRole + 1;
