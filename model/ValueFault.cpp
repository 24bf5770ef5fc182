#include "model/ValueFault.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "model/Codes.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Project", text);
}

} // namespace

QString faultNumber(double value)
{
    return QString::number(value, 'g', 12);
}

namespace {

Failure fieldFault(const QString &field, const QString &message)
{
    return {message, Severity::Error, field};
}

} // namespace

Expected<void> checkFinite(const QString &field, double value)
{
    if (std::isfinite(value))
        return success();
    return fieldFault(field, tr("%1不是有限的数值").arg(field));
}

bool keepsRange(double value, const InputRange &range)
{
    if (!std::isfinite(value))
        return false;
    // Within the tolerance, but never as far as the next value the dialogs
    // could show (a ratio of six decimals).
    const double tolerance = std::min(kTolerance, 0.5 * std::pow(10.0, -range.decimals));
    const bool below = range.positive ? !(value > tolerance) : value < range.least - tolerance;
    const bool above = range.belowMost ? !(value < range.most) : value > range.most + tolerance;
    return !below && !above;
}

bool isChoice(double value, const std::vector<double> &choices)
{
    for (double choice : choices) {
        if (value == choice)
            return true;
    }
    return false;
}

Expected<void> checkRange(const QString &field, double value, const InputRange &range)
{
    if (!std::isfinite(value))
        return checkFinite(field, value);
    if (keepsRange(value, range))
        return success();
    if (range.belowMost)
        return fieldFault(field, tr("%1为%2，%3").arg(field, faultNumber(value), rangeRule(range)));
    const QString rule =
        range.positive ? tr("%1为%2，应大于%3且不大于%4") : tr("%1为%2，超出允许范围%3~%4");
    return fieldFault(field, rule.arg(field, faultNumber(value), faultNumber(range.least),
                                      faultNumber(range.most)));
}

QString rangeRule(const InputRange &range)
{
    const QString least = faultNumber(range.least);
    const QString most = faultNumber(range.most);
    if (range.belowMost)
        return tr("须在%1~%2之间(不含%2)").arg(least, most);
    return tr("须在%1~%2之间").arg(least, most);
}

Expected<void> checkChoice(const QString &field, double value, const std::vector<double> &choices)
{
    if (!std::isfinite(value))
        return checkFinite(field, value);
    if (isChoice(value, choices))
        return success();
    QStringList texts;
    for (double choice : choices)
        texts << faultNumber(choice);
    return fieldFault(
        field, tr("%1为%2，应为%3之一").arg(field, faultNumber(value), texts.join(tr("、"))));
}
