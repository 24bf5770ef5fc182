#pragma once

#include <QString>

#include "model/InputRanges.h"

// The pattern of a cell limited to an input's range: a number from its least
// to its most (above zero for a positive range, below the most for one that
// excludes it) written with at most its decimals, a trailing ".0" included,
// no leading zeros. Partial input of such a number is what the validator
// lets through while typing.
QString rangePattern(const InputRange &range);

// What the range admits, in the words shown beside a refused value
// ("允许 0.1 到 10，最多一位小数", "允许 70 到 100 的整数").
QString allowedText(const InputRange &range);
