#include "dialogs/RangePattern.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The dialogs admit at most six decimals (the embedment ratio's).
constexpr int kMostDecimals = 6;

int decimalsOf(const InputRange &range)
{
    return std::clamp(range.decimals, 0, kMostDecimals);
}

long long power10(int n)
{
    long long p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QString digitClass(int from, int to)
{
    if (from == to)
        return QString::number(from);
    if (from == 0 && to == 9)
        return QStringLiteral("\\d");
    return QStringLiteral("[%1-%2]").arg(from).arg(to);
}

// Any `from` to `to` further digits.
QString anyDigits(int from, int to)
{
    if (to <= 0)
        return QString();
    if (from == to)
        return to == 1 ? QStringLiteral("\\d") : QStringLiteral("\\d{%1}").arg(to);
    return QStringLiteral("\\d{%1,%2}").arg(from).arg(to);
}

QString alternatives(const QStringList &forms)
{
    return forms.size() == 1
               ? forms.front()
               : QStringLiteral("(") + forms.join(QLatin1Char('|')) + QLatin1Char(')');
}

// The digit strings from position `at` of the bounds `low` and `high` (of
// equal length) that keep between them: `lowTight` while the digits so far
// are those of `low`, `highTight` while they are those of `high`. With
// `mayEnd` a string may stop early, the missing digits read as zeros (the
// decimals of a fraction); otherwise it has the bounds' length (a whole
// number). Empty when no string keeps between them.
QString boundedDigits(const QString &low, const QString &high, int at, bool lowTight,
                      bool highTight, bool mayEnd, bool *endsHere = nullptr)
{
    const int length = int(low.size());
    if (endsHere)
        *endsHere = false;
    if (at == length) {
        if (endsHere)
            *endsHere = true;
        return QString();
    }
    const int first = lowTight ? low[at].digitValue() : 0;
    const int last = highTight ? high[at].digitValue() : 9;
    QStringList forms;
    // The forms that go on after one digit, from the next position on.
    const auto follow = [&](const QString &digit, bool lowNext, bool highNext) {
        bool ends = false;
        const QString rest = boundedDigits(low, high, at + 1, lowNext, highNext, mayEnd, &ends);
        if (rest.isEmpty())
            forms << digit;
        else if (ends)
            forms << digit + QLatin1Char('(') + rest + QStringLiteral(")?");
        else
            forms << digit + rest;
    };
    if (lowTight && highTight && first == last) {
        follow(QString::number(first), true, true);
    } else {
        if (lowTight)
            follow(QString::number(first), true, false);
        const int middleFrom = lowTight ? first + 1 : first;
        const int middleTo = highTight ? last - 1 : last;
        if (middleFrom <= middleTo) {
            const int left = length - at - 1;
            const QString tail = anyDigits(mayEnd ? 0 : left, left);
            forms << digitClass(middleFrom, middleTo) + tail;
        }
        if (highTight)
            follow(QString::number(last), false, true);
    }
    // A fraction may stop here when the digits to come of its least bound
    // are all zeros.
    if (mayEnd && endsHere && at > 0)
        *endsHere = !lowTight || low.mid(at).count(QLatin1Char('0')) == length - at;
    return alternatives(forms);
}

// The fraction written after a whole part, whose value in units of the
// last decimal (`decimals` digits) lies from `low` to `high`; nothing
// written reads as zero. Empty for none at all (no decimals).
QString fraction(long long low, long long high, int decimals)
{
    if (decimals == 0)
        return QString();
    const long long all = power10(decimals) - 1;
    if (low == 0 && high == all)
        return QStringLiteral("(\\.") + anyDigits(1, decimals) + QStringLiteral(")?");
    const QString lowDigits = QStringLiteral("%1").arg(low, decimals, 10, QLatin1Char('0'));
    const QString highDigits = QStringLiteral("%1").arg(high, decimals, 10, QLatin1Char('0'));
    // At least one digit follows the point.
    const QString digits = boundedDigits(lowDigits, highDigits, 0, true, true, true);
    const QString point = QStringLiteral("\\.") + digits;
    return low == 0 ? QStringLiteral("(") + point + QStringLiteral(")?") : point;
}

// A whole part of `length` digits written with up to `width` digits in
// all, the rest zeros ahead of it; as it is for a width of 0.
QString padded(const QString &form, int length, int width)
{
    const int zeros = width - length;
    if (zeros <= 0)
        return form;
    return (zeros == 1 ? QStringLiteral("0?") : QStringLiteral("0{0,%1}").arg(zeros)) + form;
}

QString paddedNumber(long long whole, int width)
{
    const QString digits = QString::number(whole);
    return padded(digits, int(digits.size()), width);
}

// The whole numbers from `low` to `high` (0 <= low <= high), padded to
// `width` digits.
QString wholeNumbers(long long low, long long high, int width)
{
    QStringList forms;
    const int lowLength = int(QString::number(low).size());
    const int highLength = int(QString::number(high).size());
    for (int length = lowLength; length <= highLength; ++length) {
        const long long from = std::max(low, length == 1 ? 0 : power10(length - 1));
        const long long to = std::min(high, power10(length) - 1);
        if (from <= to)
            forms << padded(
                boundedDigits(QString::number(from), QString::number(to), 0, true, true, false),
                length, width);
    }
    return alternatives(forms);
}

// The written forms of the magnitudes from `low` to `high` units of the last
// decimal (0 <= low <= high), after `sign`, their whole parts padded to
// `width` digits.
void addMagnitudes(QStringList &forms, long long low, long long high, int decimals,
                   const QString &sign, int width, bool wholeBounds)
{
    if (low > high)
        return;
    const long long unit = power10(decimals);
    const long long all = unit - 1;
    const long long lowWhole = low / unit;
    const long long highWhole = high / unit;
    // The highest bound alone, without decimals.
    const auto last = [&](long long to) {
        return wholeBounds && to == 0 ? QString() : fraction(0, to, decimals);
    };
    if (lowWhole == highWhole) {
        forms << sign + paddedNumber(lowWhole, width)
                     + (low % unit == 0 ? last(high % unit)
                                        : fraction(low % unit, high % unit, decimals));
        return;
    }
    forms << sign + paddedNumber(lowWhole, width) + fraction(low % unit, all, decimals);
    if (lowWhole + 1 <= highWhole - 1)
        forms << sign + wholeNumbers(lowWhole + 1, highWhole - 1, width)
                     + fraction(0, all, decimals);
    forms << sign + paddedNumber(highWhole, width) + last(high % unit);
}

// A bound as the hint names it, every digit of it (999999.99, not 1e+06).
QString bound(double value)
{
    return QString::number(value, 'g', 12);
}

} // namespace

QString rangePattern(const InputRange &range)
{
    const int decimals = decimalsOf(range);
    const double scale = double(power10(decimals));
    long long least = std::llround(range.least * scale);
    const long long most = std::llround(range.most * scale) - (range.belowMost ? 1 : 0);
    if (range.positive && least < 1)
        least = 1;
    // Zeros ahead are taken up to as many digits as the largest whole part.
    const long long widest = std::max(std::llabs(least), std::llabs(most)) / power10(decimals);
    const int width = range.leadingZeros ? int(QString::number(widest).size()) : 0;
    QStringList forms;
    // Negative values from the least up to zero ("-0" as well), then the
    // rest.
    if (least < 0)
        addMagnitudes(forms, most < 0 ? -most : 0, -least, decimals, QStringLiteral("-"), width,
                      range.wholeBounds);
    addMagnitudes(forms, std::max(0LL, least), most, decimals, QString(), width, range.wholeBounds);
    return QStringLiteral("^(") + forms.join(QLatin1Char('|')) + QStringLiteral(")$");
}

QString allowedText(const InputRange &range)
{
    const int decimals = decimalsOf(range);
    const double least =
        range.positive && range.least <= 0 ? std::pow(10.0, -decimals) : range.least;
    const double most = range.belowMost ? range.most - std::pow(10.0, -decimals) : range.most;
    if (decimals == 0)
        return QCoreApplication::translate("Pattern", "允许 %1 到 %2 的整数")
            .arg(bound(least), bound(most));
    static const char *const kDecimals[kMostDecimals] = {
        QT_TRANSLATE_NOOP("Pattern", "允许 %1 到 %2，最多一位小数"),
        QT_TRANSLATE_NOOP("Pattern", "允许 %1 到 %2，最多两位小数"),
        QT_TRANSLATE_NOOP("Pattern", "允许 %1 到 %2，最多三位小数"),
        QT_TRANSLATE_NOOP("Pattern", "允许 %1 到 %2，最多四位小数"),
        QT_TRANSLATE_NOOP("Pattern", "允许 %1 到 %2，最多五位小数"),
        QT_TRANSLATE_NOOP("Pattern", "允许 %1 到 %2，最多六位小数"),
    };
    return QCoreApplication::translate("Pattern", kDecimals[decimals - 1])
        .arg(bound(least), bound(most));
}
