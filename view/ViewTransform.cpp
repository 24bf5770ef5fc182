#include "view/ViewTransform.h"

#include <algorithm>
#include <cmath>

#include "model/AnalysedProject.h"

namespace {

constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 500;
constexpr double kScaleUnset = 1e-5;
constexpr int kLabelPixels = 16;
constexpr int kLevelPixels = 18;
// Pixels kept free between a fitted drawing and the edges of the view.
constexpr int kFitMargin = 12;

// A text size that follows the zoom below the fitted scale and stays at its
// full size above it.
int zoomedPixelSize(double pixelsPerMetre, double fittedPixelsPerMetre, int fullSize)
{
    if (pixelsPerMetre >= fittedPixelsPerMetre)
        return fullSize;
    return std::max(1, int(pixelsPerMetre * fullSize / fittedPixelsPerMetre));
}

} // namespace

QPointF ViewTransform::toScreen(double x, double y) const
{
    return QPointF(x * pixelsPerMetre + x0, y0 - y * pixelsPerMetre);
}

QPointF ViewTransform::toScreen(const QPointF &world) const
{
    return toScreen(world.x(), world.y());
}

QPointF ViewTransform::toWorld(double px, double py) const
{
    // Before the first fit there is no scale to divide by; every pixel is
    // then reported as the origin.
    if (!(pixelsPerMetre >= kScaleUnset))
        return QPointF(0, 0);
    return QPointF((px - x0) / pixelsPerMetre, (y0 - py) / pixelsPerMetre);
}

double ViewTransform::symbolScale() const
{
    return std::clamp(pixelsPerMetre, kMinZoom, kMaxZoom);
}

int ViewTransform::labelPixelSize() const
{
    return zoomedPixelSize(pixelsPerMetre, fittedPixelsPerMetre, kLabelPixels);
}

int ViewTransform::levelPixelSize() const
{
    return zoomedPixelSize(pixelsPerMetre, fittedPixelsPerMetre, kLevelPixels);
}

void ViewTransform::fitView(const QSize &viewSize, const QSizeF &extent, bool force)
{
    // A scale that is not a positive number (never set, or unreadable) counts
    // as not set.
    if (pixelsPerMetre >= kScaleUnset && !force)
        return;
    const double side = std::max(400, std::min(viewSize.width(), viewSize.height()));
    const double size = std::max(extent.width(), extent.height());
    // A structure without extent has no scale of its own: the previous scale
    // stays and only the origin is placed.
    if (size > kScaleUnset && std::isfinite(size))
        pixelsPerMetre = fittedPixelsPerMetre = side / size;
    x0 = int(viewSize.width() * 0.5);
    y0 = int(viewSize.height() * 0.1);
}

bool ViewTransform::hasScale() const
{
    return pixelsPerMetre >= kScaleUnset;
}

bool ViewTransform::fitPixels(const QRect &area, const QRect &drawn)
{
    if (!hasScale() || drawn.isEmpty())
        return false;
    const QPointF topLeft = toWorld(drawn.left(), drawn.top());
    const QPointF bottomRight = toWorld(drawn.right() + 1, drawn.bottom() + 1);
    const double width = bottomRight.x() - topLeft.x();
    const double height = topLeft.y() - bottomRight.y();
    const double roomX = std::max(1, area.width() - 2 * kFitMargin);
    const double roomY = std::max(1, area.height() - 2 * kFitMargin);
    const double scale = std::min(roomX / width, roomY / height);
    if (!(scale > kScaleUnset) || !std::isfinite(scale))
        return false;
    pixelsPerMetre = fittedPixelsPerMetre = std::clamp(scale, kMinZoom, kMaxZoom);
    const QPointF centre = (topLeft + bottomRight) / 2;
    x0 = int(std::lround(area.x() + area.width() / 2.0 - centre.x() * pixelsPerMetre));
    y0 = int(std::lround(area.y() + area.height() / 2.0 + centre.y() * pixelsPerMetre));
    return true;
}

void ViewTransform::zoomIn(const QPoint &point)
{
    pixelsPerMetre = pixelsPerMetre / 0.75;
    if (pixelsPerMetre > kMaxZoom) {
        pixelsPerMetre = kMaxZoom;
        return;
    }
    x0 = int(x0 - (point.x() - x0) / 3.0);
    y0 = int(y0 - (point.y() - y0) / 3.0);
}

void ViewTransform::zoomOut(const QPoint &point)
{
    pixelsPerMetre = pixelsPerMetre * 0.75;
    if (pixelsPerMetre < kMinZoom) {
        pixelsPerMetre = kMinZoom;
        return;
    }
    x0 = int(x0 + (point.x() - x0) * 0.25);
    y0 = int(y0 + (point.y() - y0) * 0.25);
}

QSizeF drawingExtent(const AnalysedProject &analysed)
{
    const PileData &front = analysed.project.pileData;
    const PileData &back = analysed.project.pileBackData;
    double t = front.Size_length;
    if (isDoubleRow(analysed.project)) {
        const double top = std::max(front.Top_yg, back.Top_yg);
        const double bottom = std::min(front.Bottom_yg, back.Bottom_yg);
        t = std::abs(top - bottom);
    }
    return QSizeF(1.2 * t, 1.2 * (2 * analysed.project.baseData.Position_space + t));
}
