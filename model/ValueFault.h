#pragma once

#include <QString>
#include <vector>

#include "model/Expected.h"
#include "model/InputRanges.h"

// The refusals of the input check for one value: success when the value
// keeps the rule, else a failure naming the field as the dialogs label it
// (also as the failure's field), the value and the rule it breaks.

// A value or a bound as a fault names it: with up to 12 significant digits,
// so that 474431.2552 or 999999.99 are not shown rounded.
QString faultNumber(double value);

// Whether a value is finite and in the range (above its least for a
// positive one); whether it is one of the choices. The checks ask these
// first, so that a valid project makes no text at all.
bool keepsRange(double value, const InputRange &range);
bool isChoice(double value, const std::vector<double> &choices);

// A value that must be finite.
Expected<void> checkFinite(const QString &field, double value);
// A value that must lie in the range (above its least for a positive one).
Expected<void> checkRange(const QString &field, double value, const InputRange &range);
// The rule of a range in words, as a refusal ends: "须在1~2之间", or
// "须在0~1之间(不含1)" where the most is not admitted.
QString rangeRule(const InputRange &range);
// A value that must be one of the choices a drop-down offers.
Expected<void> checkChoice(const QString &field, double value, const std::vector<double> &choices);
