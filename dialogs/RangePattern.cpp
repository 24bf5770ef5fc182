#include "dialogs/RangePattern.h"

#include <QCoreApplication>
#include <QStringList>
#include <cmath>

#include "model/NumberText.h"

namespace {

// Values are counted in units of the last decimal (tenths for one decimal).
long long units(double value, double scale)
{
    return std::llround(value * scale);
}

// The written forms of the magnitudes from `low` to `high` units (both
// included, low >= 0): per whole part the decimals it may take.
void addMagnitudes(QStringList &forms, long long low, long long high, int decimals,
                   const QString &sign)
{
    if (low > high)
        return;
    if (decimals == 0) {
        for (long long n = low; n <= high; ++n)
            forms << sign + QString::number(n);
        return;
    }
    for (long long whole = low / 10; whole <= high / 10; ++whole) {
        const long long first = std::max(low, whole * 10) - whole * 10;
        const long long last = std::min(high, whole * 10 + 9) - whole * 10;
        const QString w = sign + QString::number(whole);
        const QString digits =
            first == last ? QString::number(first) : QStringLiteral("[%1-%2]").arg(first).arg(last);
        if (first == 0)
            forms << (last == 0 ? w + QStringLiteral("(\\.0)?")
                                : w + QStringLiteral("(\\.") + digits + QStringLiteral(")?"));
        else
            forms << w + QStringLiteral("\\.") + digits;
    }
}

} // namespace

QString rangePattern(const InputRange &range)
{
    const int decimals = range.decimals > 0 ? 1 : 0;
    const double scale = decimals ? 10.0 : 1.0;
    long long least = units(range.least, scale);
    const long long most = units(range.most, scale);
    if (range.positive && least < 1)
        least = 1;
    QStringList forms;
    // Negative values from the least up to zero ("-0" as well), then the
    // rest.
    if (least < 0)
        addMagnitudes(forms, most < 0 ? -most : 0, -least, decimals, QStringLiteral("-"));
    addMagnitudes(forms, std::max(0LL, least), most, decimals, QString());
    return QStringLiteral("^(") + forms.join(QLatin1Char('|')) + QStringLiteral(")$");
}

QString allowedText(const InputRange &range)
{
    const int decimals = range.decimals > 0 ? 1 : 0;
    const double least =
        range.positive && range.least <= 0 ? std::pow(10.0, -decimals) : range.least;
    if (decimals == 0)
        return QCoreApplication::translate("Pattern", "允许 %1 到 %2 的整数")
            .arg(g6(least), g6(range.most));
    return QCoreApplication::translate("Pattern", "允许 %1 到 %2，最多一位小数")
        .arg(g6(least), g6(range.most));
}
