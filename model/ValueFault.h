#pragma once

#include <QString>
#include <vector>

#include "model/InputRanges.h"

// The texts of the input check for one value: the field as the dialogs label
// it, the value and the rule it breaks; empty when the value keeps the rule.

// A value or a bound as a fault names it: with up to 12 significant digits,
// so that 474431.2552 or 999999.99 are not shown rounded.
QString faultNumber(double value);

// Whether a value is finite and in the range (above its least for a
// positive one); whether it is one of the choices. The checks ask these
// first, so that a valid project makes no text at all.
bool keepsRange(double value, const InputRange &range);
bool isChoice(double value, const std::vector<double> &choices);

// A value that must be finite.
QString finiteFault(const QString &field, double value);
// A value that must lie in the range (above its least for a positive one).
QString rangeFault(const QString &field, double value, const InputRange &range);
// A value that must be one of the choices a drop-down offers.
QString choiceFault(const QString &field, double value, const std::vector<double> &choices);
