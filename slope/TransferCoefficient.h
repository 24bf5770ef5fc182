#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "model/Expected.h"
#include "model/InputRanges.h"
#include "model/SlopeSection.h"

// The landslide thrust of a slope section by the transfer-coefficient method:
// the thrust each block passes on to the next, from the top of the slide
// down, the design thrust at the pile row, and the stability factor of the
// whole slope by the implicit form of the same method.

// One block of the design calculation.
struct BlockThrust {
    double psi = 1; // transfer coefficient of the thrust from the block above (none for the first)
    double sliding = 0;   // K·(W·sinβ + αw·W·cosβ)
    double resisting = 0; // (W·cosβ − αw·W·sinβ − U)·tanφ + c·l
    double thrust = 0;    // Fi as computed, before a negative one is cut
    bool cut = false;     // Fi is negative and the block below takes 0 instead
};

struct SlopeThrust {
    std::vector<BlockThrust> blocks;
    int pileIndex = -1;
    // The thrust at the pile row as computed, and what the piles hold per
    // metre of slope width: the same, or 0 when it is not positive.
    double pileThrust = 0;
    double designThrust = 0;
    // Nothing to hold: the slope stands without the piles at the pile row.
    bool stable = false;
    // None when no stability factor lies in [kFsLowest, kFsHighest].
    std::optional<double> Fs;
    short negative = CutNegative;
};

// The range the stability factor is searched in.
constexpr double kFsLowest = 0.05;
constexpr double kFsHighest = 50;

// The columns of a block, in table and file order.
enum BlockColumn : int {
    ColumnW,
    ColumnBeta,
    ColumnLength,
    ColumnC,
    ColumnPhi,
    ColumnU,
    BlockColumns
};

// The short name of a column ("W", "β", "l", "c", "φ", "U").
QString blockColumnName(int column);
// Success when a value can stand in a column, else why not: each column is
// held to what the block table admits.
Expected<void> checkBlockValue(int column, double value);
// The range the block table admits in a column.
const InputRange &blockRange(int column);
// The refusal line of a value: row from 1, column from 0 as above.
QString blockValueError(int row, int column, const QString &problem);
// Success when a section can be computed, else its first refused input: the
// blocks' values (naming row and column), the pile block and the rule, and
// the thrust safety factor within what the 滑坡推力 dialog admits.
Expected<void> checkSlopeSection(const SlopeSection &section);

// The explicit recursion of the design thrust with safety factor K, and the
// horizontal seismic coefficient αw (0 outside the earthquake case): driving
// part W·sinβ + αw·W·cosβ, normal part W·cosβ − αw·W·sinβ − U.
std::vector<BlockThrust> transferThrust(const std::vector<SlopeBlock> &blocks, double factor,
                                        short negative, double alphaW = 0);

// The smallest stability factor in the search range at which the thrust the
// last block leaves by the implicit form rises through zero, or none.
std::optional<double> stabilityFactor(const std::vector<SlopeBlock> &blocks, short negative,
                                      double alphaW = 0);

// The whole calculation of a section, or its refusal: an input of
// `checkSlopeSection`'s, or a thrust beyond the range of numbers.
Expected<SlopeThrust> calculateThrust(const SlopeSection &section);
