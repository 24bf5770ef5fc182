#include "app/ShownValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cases/CaseAnalysis.h"
#include "model/NumberText.h"

QString shownValue(const Project &shown, const CasesAnalysis *envelope,
                   const std::function<double(const Project &)> &value)
{
    if (!envelope || envelope->cases.empty())
        return g6(value(shown));
    double least = std::numeric_limits<double>::infinity();
    double largest = -least;
    for (const CaseResult &c : envelope->cases) {
        const double v = value(c.project);
        if (!std::isfinite(v))
            continue;
        least = std::min(least, v);
        largest = std::max(largest, v);
    }
    if (!(least <= largest))
        return g6(value(shown));
    if (g6(least) == g6(largest))
        return g6(least);
    return QStringLiteral("%1~ %2").arg(g6(least), g6(largest));
}
