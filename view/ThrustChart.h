#pragma once

#include <QColor>
#include <QSize>

class QPainter;
struct SlopeThrust;

// The bar chart of the thrust each block passes on (Fi per block, kN/m),
// painted into a QPainter of the given size: a bar a block from the top of
// the slide (left) down, up for a positive thrust and down for a negative
// one; a negative thrust that was cut grey, one carried on orange; the block
// the pile row stands at outlined red. A calculation without blocks (the
// dialog shows a refused one as such) paints only the frame.
void paintThrustChart(QPainter &p, const QSize &size, const SlopeThrust &thrust);

namespace thrustchart {
inline const QColor passed(47, 95, 158);
inline const QColor carriedNegative(224, 123, 36);
inline const QColor cutNegative(170, 170, 170);
inline const QColor pileOutline(220, 0, 0);
} // namespace thrustchart
