#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <algorithm>
#include <cmath>

#include "model/Constants.h"

// Colours, fonts and small helpers shared by every drawing of a document.
namespace viewstyle {

inline const QColor black(0, 0, 0);
inline const QColor darkGrey(128, 128, 128);
inline const QColor grey(160, 160, 164);
inline const QColor red(255, 0, 0);
inline const QColor darkRed(128, 0, 0);
inline const QColor darkMagenta(128, 0, 128);
inline const QColor blue(0, 0, 255);

inline QColor accentBlue(int opacity = 255)
{
    return QColor(36, 161, 254, opacity);
}

// The thin pen of the result diagrams (hatch lines, labels, springs) and the
// thick pen of their outlines.
inline QPen thinPen()
{
    return QPen(accentBlue(100), 1);
}

inline QPen thickPen()
{
    return QPen(accentBlue(), 2);
}

// The face the drawings' texts are set in: the program's family, shaped, on
// screen and in pictures; while a report paints its figures, the report's
// family unshaped, whose texts its PDF gives back as text (DrawingFaceScope).
struct DrawingFace {
    QString family = QStringLiteral("Microsoft YaHei UI");
    bool unshaped = false;
};

inline DrawingFace &drawingFace()
{
    static DrawingFace face;
    return face;
}

// Sets the drawings' face for its lifetime, then puts the previous one back.
class DrawingFaceScope {
public:
    explicit DrawingFaceScope(const QString &family) : previous(drawingFace())
    {
        drawingFace() = {family, true};
    }
    ~DrawingFaceScope() { drawingFace() = previous; }
    DrawingFaceScope(const DrawingFaceScope &) = delete;
    DrawingFaceScope &operator=(const DrawingFaceScope &) = delete;

private:
    DrawingFace previous;
};

inline QFont drawingFont(int pixels)
{
    QFont font(drawingFace().family);
    if (drawingFace().unshaped)
        font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPixelSize(pixels);
    return font;
}

// A pixel coordinate truncated toward zero. Coordinates far outside any
// view (or not numbers at all, from a damaged file) are held to a range an
// integer can carry.
inline int wholePixel(double v)
{
    constexpr double kFar = 1e7;
    if (std::isnan(v))
        return 0;
    return int(std::max(-kFar, std::min(kFar, v)));
}

// A pixel position truncated toward zero, for drawing between whole pixels.
inline QPoint whole(const QPointF &point)
{
    return QPoint(wholePixel(point.x()), wholePixel(point.y()));
}

// Values beside the drawing: fixed notation with one decimal.
inline QString valueText(double v)
{
    return QString::number(v, 'f', 1);
}

// Elevations of the levels: general format, at most 6 significant digits.
inline QString levelText(double elevation)
{
    return QStringLiteral("%1m").arg(QString::number(elevation, 'g', 6));
}

// The world length of a load arrow: about 0.3 m for a vanishing load, 2 m for
// 1 and 3 m for 10.
inline double arrowLength(double value)
{
    return std::log10(std::abs(value) * 100 + 2);
}

// A world point moved along the axis of a force: x for a horizontal force,
// y for any other.
inline QPointF moved(const QPointF &point, bool horizontal, double distance)
{
    return horizontal ? QPointF(point.x() + distance, point.y())
                      : QPointF(point.x(), point.y() + distance);
}

// Two strokes of 10 pixels back from "to", 30 degrees either side of the
// direction from "from" to "to".
inline void drawArrowHead(QPainter &painter, const QPointF &from, const QPointF &to)
{
    const double phi = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double spread = kPi / 6;
    painter.drawLine(to, to - 10 * QPointF(std::cos(phi + spread), std::sin(phi + spread)));
    painter.drawLine(to, to - 10 * QPointF(std::cos(phi - spread), std::sin(phi - spread)));
}

} // namespace viewstyle
