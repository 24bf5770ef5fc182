#include "view/FitDrawing.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <climits>
#include <cmath>

#include "model/AnalysedProject.h"
#include "view/ViewTransform.h"
#include "view/DiagramLabels.h"
#include "view/ProjectPainter.h"

namespace {

// Passes of drawing and rescaling at most: the texts and symbols keep their
// pixel sizes as the scale changes, so each pass comes closer to the scale at
// which everything fits; it stops once the drawing lies inside the view.
constexpr int kFitPasses = 10;

// A paint engine that draws nothing and only gathers the rectangle of what
// is drawn, texts included (they reach it as outlines).
class BoundsEngine : public QPaintEngine {
public:
    BoundsEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }

    QRectF bounds;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Texts are drawn as outlines under a translation of the painter.
    void updateState(const QPaintEngineState &changed) override
    {
        if (changed.state() & QPaintEngine::DirtyTransform)
            transform = changed.transform();
    }
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath &path) override { add(path.controlPointRect()); }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        add(QPolygonF(QVector<QPointF>(points, points + count)).boundingRect());
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            add(QRectF(lines[i].p1(), lines[i].p2()).normalized());
    }
    void drawPixmap(const QRectF &target, const QPixmap &, const QRectF &) override { add(target); }

private:
    QTransform transform;

    // A line has no area; a pixel around it is what it covers.
    void add(const QRectF &local)
    {
        const QRectF rect = transform.mapRect(local);
        if (!std::isfinite(rect.left()) || !std::isfinite(rect.right())
            || !std::isfinite(rect.top()) || !std::isfinite(rect.bottom()))
            return;
        const QRectF covered = rect.adjusted(-1, -1, 1, 1);
        bounds = bounds.isNull() ? covered : bounds.united(covered);
    }
};

class BoundsDevice : public QPaintDevice {
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    mutable BoundsEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return 1 << 20;
        case PdmWidthMM:
        case PdmHeightMM: return (1 << 20) * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }
};

} // namespace

QRect paintedRect(const std::function<void(QPainter &)> &draw)
{
    BoundsDevice device;
    {
        QPainter painter(&device);
        draw(painter);
    }
    return device.engine.bounds.toAlignedRect();
}

QRect drawnRect(const AnalysedProject &analysed, const ViewTransform &view,
                const DiagramOverlay *overlay)
{
    return paintedRect([&](QPainter &painter) {
        ProjectPainter drawing(painter, analysed, view);
        drawing.setOverlay(overlay);
        drawing.drawStructure();
    });
}

void fitDrawing(ViewTransform &view, const AnalysedProject &analysed, const QSize &viewSize,
                bool force, const DiagramOverlay *overlay)
{
    if (view.hasScale() && !force)
        return;
    // The structure's own extent is the first guess of the scale. What a
    // damaged file places far beyond it (a load a kilometre long) does not
    // shrink the fit: only what lies within a view's size around the guess
    // counts.
    view.fitView(viewSize, drawingExtent(analysed), true);
    const int w = std::max(1, viewSize.width());
    const int h = std::max(1, viewSize.height());
    const QPointF nearFirst = view.toWorld(-w, -h);
    const QPointF nearLast = view.toWorld(2 * w, 2 * h);
    // The legend of a diagram keeps the top of the view.
    const int legend = shownLegend(analysed, view.status, overlay).size();
    const int top = legend > 0 ? legend * kLegendLineHeight + 6 : 0;
    const QRect area(0, top, w, std::max(1, h - top));
    const QRect inner = area.adjusted(2, 2, -2, -2);
    for (int pass = 0; pass < kFitPasses; ++pass) {
        const QRect near =
            QRectF(view.toScreen(nearFirst), view.toScreen(nearLast)).normalized().toAlignedRect();
        const QRect drawn = drawnRect(analysed, view, overlay) & near;
        if (pass > 1 && inner.contains(drawn))
            return;
        if (drawn.isEmpty() || !view.fitPixels(area, drawn))
            return;
    }
}
