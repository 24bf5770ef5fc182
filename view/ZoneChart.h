#pragma once

#include <QRectF>
#include <QSize>

#include "design/DesignResult.h"

class QPainter;

// The picture of a designed pile's zones, painted into a QPainter of the
// given size, elevation downwards from the pile head: on the left the pile
// with its stirrups at their spacing, then the design moment envelope (each
// face on its side of the axis, a circle's |M| to the right) with the
// resisting moment Mu of each zone of bars as a stepped line, then the design
// shear envelope with the Vu of each stirrup zone as a stepped line. Zone
// boundaries are dashed across their panel and the slide surface
// dash-dotted across all. The capacity encloses the envelope where the
// stepped line stands outside it. A pile not designed paints the frames only.
void paintZoneChart(QPainter &p, const QSize &size, const MemberDesign &m, double slide);

// Where the chart puts its parts in a picture of the given size, and its
// scales: what a pixel is in elevation (m), moment (kN·m) and shear (kN).
struct ZoneChartLayout {
    QRectF pile;
    QRectF moment;
    QRectF shear;
    double top = 0; // elevations of the pile head and toe (m)
    double toe = 0;
    double momentAxis = 0; // x of zero moment and zero shear (px)
    double shearAxis = 0;
    double metresPerPixel = 0;
    double momentPerPixel = 0;
    double shearPerPixel = 0;
    double yOf(double elevation) const;
    double momentX(double M) const; // M > 0 to the right; a negative face's to the left
    double shearX(double V) const;
};
ZoneChartLayout zoneChartLayout(const QSize &size, const MemberDesign &m);
