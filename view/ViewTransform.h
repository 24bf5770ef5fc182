#pragma once

#include <QPoint>
#include <QRect>
#include <QPointF>
#include <QSize>
#include <QSizeF>

#include "model/ViewState.h"

struct AnalysedProject;

// The view transform of a document over its view state: world metres (x to
// the right, y the elevation, upward) to widget pixels (origin top-left, y
// downward), with the zoom and the sizes of symbols and texts that follow
// it. The state's scale and origin are the transform; its status word says
// what the painting shows. The document holds one, and the project file reads
// and writes its state in place.
class ViewTransform : public ViewState {
public:
    QPointF toScreen(double x, double y) const;
    QPointF toScreen(const QPointF &world) const;
    QPointF toWorld(double px, double py) const;

    // The scale limited to the zoom range; sizes given in metres but drawn as
    // symbol lengths use it instead of pixelsPerMetre.
    double symbolScale() const;
    int labelPixelSize() const;
    int levelPixelSize() const;

    // Fits the structure of the given extent (metres) into the view, only when
    // the scale is not yet set or when forced. A zero extent keeps the scale.
    void fitView(const QSize &viewSize, const QSizeF &extent, bool force);
    // Rescales and moves the view so that the pixel rectangle, drawn under
    // the present transform, fills the area of the view less a margin and is
    // centred in it. False when the rectangle gives no usable scale (nothing
    // changes).
    bool fitPixels(const QRect &area, const QRect &drawn);
    // Whether a scale is set (a positive number, not a vanishing one).
    bool hasScale() const;
    void zoomIn(const QPoint &point);
    void zoomOut(const QPoint &point);
};

// The width and height in metres of the structure a document fits to its view.
QSizeF drawingExtent(const AnalysedProject &analysed);
