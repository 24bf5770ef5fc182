#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct AnalysedProject;
struct DesignResult;

// One node of a pile with its results, as the results table, the report and
// the CSV files list it: elevation (m), displacement (mm), moment (kN·m) and
// shear (kN) on both sides of the node (at the end of the element below it and
// at the start of the element above it: they differ where a point force, an
// anchor or a moment acts; at the head and the toe both are the one element's
// end), axial force (kN), soil pressure (kPa) and, once designed, the required
// tension steel (mm²), the larger of the two sides.
struct PileNodeRow {
    short pile = 0;
    int node = 0;
    double elevation = 0;
    double displacement = 0;
    double moment = 0;
    double momentAbove = 0;
    double shear = 0;
    double shearAbove = 0;
    double axial = 0;
    double soilPressure = 0;
    double requiredSteel = 0;
};

// The rows of the front (or only) pile and then of the back pile, each from
// the bottom up: the bottom node from the lowest element's start, every other
// node from the end of the element below it and, for the values above it, the
// start of the element above. With a design, the required steel of the pile's
// design at each node (0 where that design was not done).
std::vector<PileNodeRow> pileNodeRows(const AnalysedProject &analysed,
                                      const DesignResult *design = nullptr);
std::vector<PileNodeRow> pileNodeRows(const AnalysedProject &analysed, short pile,
                                      const DesignResult *design = nullptr);

// The required tension steel (mm²) at the row-th node of a pile in the order
// of the node table: the larger of the ends of the elements below and above
// the node (the bottom node at the lowest element's start, the head at the
// top element's end). 0 when that pile's design was not done.
double requiredSteelAt(const DesignResult &design, short pile, int row);

// The numbers of a row in the column order of the tables (elevation to the
// required steel), and a number as the files write it (10 significant digits;
// below 1e-9 in magnitude, the rest of a cancelling sum, 0).
std::vector<double> rowValues(const PileNodeRow &row);
QString fileNumber(double value);

// The larger and the smaller value of a quantity along a pile, both sides of
// every node counted, with the elevations (m) they occur at.
struct NodeExtremes {
    double max = 0;
    double maxElevation = 0;
    double min = 0;
    double minElevation = 0;
    int maxNode = -1;
    int minNode = -1;
};
NodeExtremes nodeExtremes(const std::vector<PileNodeRow> &rows, double PileNodeRow::*below,
                          double PileNodeRow::*above);

// The keys of the command line's CSV columns (pile to required_As_mm2).
QStringList nodeTableKeys();

// Column headers in Chinese with units, the pile's name ("抗滑桩" for the
// pile of a single row, "前桩", "后桩"), and the whole table as CSV text with
// these headers (no byte order mark; the writer adds it).
QStringList nodeTableHeaders();
QString pileName(const AnalysedProject &analysed, short pile);
QString nodeTableCsv(const AnalysedProject &analysed, const DesignResult &design);
