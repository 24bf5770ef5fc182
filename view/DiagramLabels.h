#pragma once

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

class QFontMetrics;

// A value of a result diagram that may be written beside it.
struct DiagramLabel {
    QPointF at; // pixel point of the plotted value
    double value = 0;
    double elevation = 0; // world y of its node (m)
    double x = 0;         // world x of its node (m)
    short member = 0;     // the member the diagram belongs to (LoadObject)
    bool right = true;    // text to the right of the point, else to the left
    bool below = true;    // text below the point, else above it
    // A magnitude (the steel a face needs): only its largest is an extreme.
    bool magnitude = false;
};

// A label as written: its text, the pixel box it covers and the point of its
// base line.
struct PlacedLabel {
    QString text;
    QRect box;
    QPoint baseline;
    bool extreme = false;
    short member = 0; // of the value written
};

// The pixel box of a member's axis (a pile's), which no label crosses: those
// of the other members keep a gap from it as well.
struct MemberAxis {
    short member = 0;
    QRect box;
};

// The labels a reader can use: the largest and the smallest value of each
// member always, with the elevation they occur at (the position along a
// link beam) and, where one lies at a jump of the diagram, the value on the
// other side of that node; the others, largest first, only where they overlap no label
// already placed. Vanishing values are not written. No label crosses an
// axis: one that would is moved along its line to end short of the other
// member's axis (or to begin past it), or else written on the other side of
// its point, or, for an extreme, on the far side of its own member's axis; a
// value that still cannot be written clear of every axis is left out, and an
// extreme is written where it crosses no other member's axis if it can. The
// others are not written across the diagram's outline (its lines in pixels)
// below their points, where the curve runs on outward: such a value moves
// outward just past it (at most 40 px), or is left out (above its point a
// value marks a jump).
std::vector<PlacedLabel> placeDiagramLabels(const std::vector<DiagramLabel> &labels,
                                            const QFontMetrics &plain, const QFontMetrics &extreme,
                                            const std::vector<MemberAxis> &axes = {},
                                            const std::vector<QLineF> &outline = {});

// A label that is always written (an extreme, a figure's mark): beside its
// point, or a line above or below, where it overlaps no label placed and
// crosses no axis; else in the first of the places the extremes are tried at
// (beyond its pile included, up to four lines up or down) that crosses no
// axis, else no other member's axis; else where it belongs.
PlacedLabel placeLabelClear(const DiagramLabel &label, const QString &text,
                            const QFontMetrics &metrics, const std::vector<MemberAxis> &axes,
                            const std::vector<PlacedLabel> &placed);

// The legend of the diagram the status word shows: its quantity and unit,
// and how its sign is drawn; empty when no diagram is shown.
QStringList diagramLegend(int status);
// The pixel size and line height of the legend's text.
constexpr int kLegendPixels = 13;
constexpr int kLegendLineHeight = 18;
