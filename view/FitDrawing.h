#pragma once

#include <QRect>
#include <QSize>
#include <functional>

class QPainter;

class ViewTransform;
struct AnalysedProject;
struct DiagramOverlay;

// The pixel rectangle that the drawing of the project covers under the view
// transform: piles, levels and their texts, loads, anchors and diagrams with
// their labels (with the curves of load cases given); not the frame or the
// axis icon. Empty when nothing is drawn.
QRect drawnRect(const AnalysedProject &analysed, const ViewTransform &view,
                const DiagramOverlay *overlay = nullptr);

// The pixel rectangle that a drawing covers: draw paints on the given painter.
QRect paintedRect(const std::function<void(QPainter &)> &draw);

// Fits everything the project's drawing shows into a view of the given size,
// with a small margin on every side: only when the scale is not yet set or
// when forced. The texts and symbols keep their pixel sizes as the scale
// changes, so the fit is refined over a few passes. The legend at the top, as
// drawn with the curves of load cases given, stays clear.
void fitDrawing(ViewTransform &view, const AnalysedProject &analysed, const QSize &viewSize,
                bool force, const DiagramOverlay *overlay = nullptr);
