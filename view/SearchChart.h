#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "search/SearchSeries.h"

class QPainter;

// The chart of a search: the number minimised (cost per metre of slope, or
// the concrete volume) against the pile length, one line per section, painted
// into a QPainter of the given size. Points that pass every check are filled
// and joined by a solid line, the others hollow on a dashed one; the lengths
// from the shortest pile of any section that passes are shaded as the
// passing region; the legend lists the sections in the order of the series
// (by size). The length axis covers `searched` (the lengths the search
// tried, those whose analysis failed included) and every point.
// `unit` names the vertical axis; `highlight` the length and
// section of the candidate chosen, none when empty.
void paintSearchChart(QPainter &p, const QSize &size, const std::vector<SectionSeries> &series,
                      const LengthSpan &searched, const QString &unit,
                      const QString &highlightSection = QString(), double highlightLength = 0);
