#include "view/ZoneChart.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "view/ViewStyle.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ZoneChart", text);
}

constexpr int kAxis = 58;   // elevation labels left of the pile
constexpr int kPile = 26;   // the pile's width
constexpr int kGap = 16;    // between the parts
constexpr int kRight = 6;   // right of the shear panel
constexpr int kTitle = 22;  // panel titles above
constexpr int kLegend = 24; // legend below
// Room beyond the largest value of a panel for its labels.
constexpr double kRoom = 1.25;

const QColor envelopeFill(47, 95, 158, 50);
const QColor envelopeLine(47, 95, 158);
const QColor capacityLine(200, 0, 0);
const QColor boundaryLine(120, 120, 120);

double largestOf(const std::vector<MomentPoint> &e)
{
    double v = 0;
    for (const MomentPoint &p : e)
        v = std::max(v, p.M);
    return v;
}

// The points of an envelope as pairs of element ends, the elements from the
// head down, so that one path runs along the pile.
template <typename Point>
std::vector<Point> alongPile(std::vector<Point> e)
{
    std::vector<std::pair<Point, Point>> elements;
    for (std::size_t k = 0; k + 1 < e.size(); k += 2)
        elements.push_back({e[k], e[k + 1]});
    std::stable_sort(elements.begin(), elements.end(), [](const auto &a, const auto &b) {
        return std::max(a.first.y, a.second.y) > std::max(b.first.y, b.second.y);
    });
    std::vector<Point> out;
    for (auto &[a, b] : elements) {
        if (a.y < b.y)
            std::swap(a, b);
        out.push_back(a);
        out.push_back(b);
    }
    return out;
}

// The envelope filled from the axis, outlined.
void drawEnvelope(QPainter &p, const std::vector<QPointF> &points, double axis)
{
    if (points.empty())
        return;
    QPainterPath path(QPointF(axis, points.front().y()));
    for (const QPointF &q : points)
        path.lineTo(q);
    path.lineTo(QPointF(axis, points.back().y()));
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(envelopeFill);
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(envelopeLine, 1.4));
    QPainterPath line(points.front());
    for (const QPointF &q : points)
        line.lineTo(q);
    p.drawPath(line);
}

// A stepped line: x of each zone over its elevations, joined at the
// boundaries.
struct Step {
    double from = 0;
    double to = 0;
    double x = 0;
    QString label;
};

void drawSteps(QPainter &p, const ZoneChartLayout &l, const std::vector<Step> &steps,
               bool labelsLeft)
{
    p.setPen(QPen(capacityLine, 2));
    for (std::size_t n = 0; n < steps.size(); ++n) {
        const Step &s = steps[n];
        p.drawLine(QPointF(s.x, l.yOf(s.from)), QPointF(s.x, l.yOf(s.to)));
        if (n + 1 < steps.size())
            p.drawLine(QPointF(s.x, l.yOf(s.to)), QPointF(steps[n + 1].x, l.yOf(s.to)));
    }
    const QFontMetrics metrics(p.font());
    p.setPen(capacityLine);
    for (const Step &s : steps) {
        // A zone lower than its label is left unlabelled.
        if (l.yOf(s.to) - l.yOf(s.from) < metrics.height() + 4)
            continue;
        // Left of the line just below the zone's top, clear of the step
        // joining the zone above; right of it just above the zone's end (a
        // negative face's, whose labels then never meet the other face's).
        const double y = labelsLeft ? l.yOf(s.from) + metrics.ascent() + 4 : l.yOf(s.to) - 5;
        const double w = metrics.horizontalAdvance(s.label);
        p.drawText(QPointF(labelsLeft ? s.x - w - 4 : s.x + 4, y), s.label);
    }
}

void drawBoundary(QPainter &p, const QRectF &panel, double y)
{
    QPen pen(boundaryLine, 1, Qt::DashLine);
    p.setPen(pen);
    p.drawLine(QPointF(panel.left(), y), QPointF(panel.right(), y));
}

QString number(double v)
{
    return QString::number(v, 'f', 0);
}

} // namespace

double ZoneChartLayout::yOf(double elevation) const
{
    return pile.top() + (top - elevation) / metresPerPixel;
}

double ZoneChartLayout::momentX(double M) const
{
    return momentAxis + M / momentPerPixel;
}

double ZoneChartLayout::shearX(double V) const
{
    return shearAxis + V / shearPerPixel;
}

ZoneChartLayout zoneChartLayout(const QSize &size, const MemberDesign &m)
{
    ZoneChartLayout l;
    const double height = std::max(1, size.height() - kTitle - kLegend);
    const double panels = std::max(2, size.width() - kAxis - kPile - 2 * kGap - kRight);
    l.pile = QRectF(kAxis, kTitle, kPile, height);
    l.moment = QRectF(l.pile.right() + kGap, kTitle, panels / 2, height);
    l.shear = QRectF(l.moment.right() + kGap, kTitle, panels / 2, height);
    // The pile's extent from its envelopes and zones.
    bool any = false;
    const auto take = [&](double y) {
        l.top = any ? std::max(l.top, y) : y;
        l.toe = any ? std::min(l.toe, y) : y;
        any = true;
    };
    for (const BarZone &z : m.zones) {
        take(z.from);
        take(z.to);
    }
    for (const StirrupZone &z : m.stirrupZones) {
        take(z.from);
        take(z.to);
    }
    for (const MomentPoint &p : m.demandPositive)
        take(p.y);
    if (!any || !(l.top - l.toe > 0))
        l.toe = l.top - 1;
    l.metresPerPixel = (l.top - l.toe) / height;

    double right = largestOf(m.demandPositive);
    double left = m.circle ? 0 : largestOf(m.demandNegative);
    for (const BarZone &z : m.zones)
        (z.otherFace ? left : right) = std::max(z.otherFace ? left : right, z.Mu);
    if (!(right + left > 0))
        right = 1;
    // The negative face's side is at least a fifth of the panel, for its labels.
    if (!m.circle)
        left = std::max(left, 0.25 * right);
    l.momentPerPixel = kRoom * (right + left) / l.moment.width();
    l.momentAxis = l.moment.left() + kRoom * left / (kRoom * (right + left)) * l.moment.width();
    if (m.circle)
        l.momentAxis = l.moment.left() + 2;

    double shear = 0;
    for (const ShearPoint &p : m.demandShear)
        shear = std::max(shear, p.V);
    for (const StirrupZone &z : m.stirrupZones)
        shear = std::max(shear, z.Vu);
    if (!(shear > 0))
        shear = 1;
    l.shearPerPixel = kRoom * shear / l.shear.width();
    l.shearAxis = l.shear.left() + 2;
    return l;
}

void paintZoneChart(QPainter &p, const QSize &size, const MemberDesign &m, double slide)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    const ZoneChartLayout l = zoneChartLayout(size, m);
    p.setFont(viewstyle::drawingFont(12));
    const QFontMetrics metrics(p.font());
    p.setPen(viewstyle::black);
    p.drawText(QPointF(l.pile.left() - 8, 15), tr("桩身"));
    p.drawText(QPointF(l.moment.left(), 15), tr("弯矩包络与各段 Mu (kN·m)"));
    p.drawText(QPointF(l.shear.left(), 15), tr("剪力包络与各段箍筋 Vu (kN)"));
    p.setPen(viewstyle::grey);
    p.drawRect(l.moment);
    p.drawRect(l.shear);
    if (!m.done || m.demandPositive.empty()) {
        p.restore();
        return;
    }
    p.setFont(viewstyle::drawingFont(11));

    // The pile with a stroke at every stirrup set, and the elevations of
    // its head, toe, zone boundaries and slide surface.
    p.setPen(QPen(viewstyle::black, 1));
    p.drawRect(QRectF(l.pile.left(), l.yOf(l.top), l.pile.width(), l.yOf(l.toe) - l.yOf(l.top)));
    p.setPen(QPen(viewstyle::darkGrey, 1));
    for (const StirrupZone &z : m.stirrupZones) {
        for (int k = 0; k < z.sets; ++k) {
            const double y = l.yOf(std::max(z.to, z.from - k * z.spacing / 1000));
            p.drawLine(QPointF(l.pile.left() + 3, y), QPointF(l.pile.right() - 3, y));
        }
    }
    std::vector<double> levels{l.top, l.toe};
    for (const BarZone &z : m.zones) {
        if (z.to > l.toe)
            drawBoundary(p, l.moment, l.yOf(z.to));
        levels.push_back(z.to);
    }
    for (const StirrupZone &z : m.stirrupZones) {
        if (z.to > l.toe)
            drawBoundary(p, l.shear, l.yOf(z.to));
        levels.push_back(z.to);
    }
    if (slide < l.top && slide > l.toe) {
        QPen dashDot(viewstyle::darkRed, 1, Qt::DashDotLine);
        p.setPen(dashDot);
        const double y = l.yOf(slide);
        p.drawLine(QPointF(l.pile.left() - 6, y), QPointF(l.shear.right(), y));
        p.drawText(QPointF(l.shear.right() - metrics.horizontalAdvance(tr("滑面")) - 4, y - 3),
                   tr("滑面"));
        levels.push_back(slide);
    }
    std::sort(levels.begin(), levels.end(), std::greater<double>());
    p.setPen(viewstyle::black);
    double lastY = -1e9;
    for (double level : levels) {
        const double y = l.yOf(level);
        // A label too close to the one above is left out.
        if (y - lastY < metrics.height() - 2)
            continue;
        lastY = y;
        const QString text = QString::number(level, 'f', 2);
        p.drawLine(QPointF(l.pile.left() - 4, y), QPointF(l.pile.left(), y));
        p.drawText(QPointF(l.pile.left() - 6 - metrics.horizontalAdvance(text),
                           y + metrics.ascent() / 2.0 - 1),
                   text);
    }

    // Axes of zero moment and shear.
    p.setPen(QPen(viewstyle::grey, 1));
    p.drawLine(QPointF(l.momentAxis, l.moment.top()), QPointF(l.momentAxis, l.moment.bottom()));
    p.drawLine(QPointF(l.shearAxis, l.shear.top()), QPointF(l.shearAxis, l.shear.bottom()));

    // The moment envelope of each face and its zones' Mu.
    for (const bool other : m.circle ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
        const double sign = other ? -1 : 1;
        std::vector<QPointF> points;
        for (const MomentPoint &q : alongPile(other ? m.demandNegative : m.demandPositive))
            points.push_back(QPointF(l.momentX(sign * q.M), l.yOf(q.y)));
        drawEnvelope(p, points, l.momentAxis);
        std::vector<Step> steps;
        for (const BarZone &z : m.zones) {
            if (z.otherFace == other)
                steps.push_back({z.from, z.to, l.momentX(sign * z.Mu),
                                 tr("%1Φ%2 Mu=%3")
                                     .arg(z.bars)
                                     .arg(QString::number(m.barDiameter, 'g', 6), number(z.Mu))});
        }
        drawSteps(p, l, steps, !other);
    }

    // The shear envelope and each stirrup zone's Vu.
    std::vector<QPointF> points;
    for (const ShearPoint &q : alongPile(m.demandShear))
        points.push_back(QPointF(l.shearX(q.V), l.yOf(q.y)));
    drawEnvelope(p, points, l.shearAxis);
    std::vector<Step> steps;
    for (const StirrupZone &z : m.stirrupZones) {
        const QString legs = m.circle || z.legs == 2 ? QString() : tr("%1肢").arg(z.legs);
        steps.push_back(
            {z.from, z.to, l.shearX(z.Vu),
             tr("%1Φ%2@%3 Vu=%4")
                 .arg(legs, QString::number(z.diameter, 'g', 6), number(z.spacing), number(z.Vu))});
    }
    drawSteps(p, l, steps, true);

    // The legend.
    const double base = size.height() - 7;
    double x = l.moment.left();
    p.fillRect(QRectF(x, base - 9, 18, 9), envelopeFill);
    p.setPen(QPen(envelopeLine, 1.4));
    p.drawRect(QRectF(x, base - 9, 18, 9));
    p.setPen(viewstyle::black);
    const QString envelope = tr("设计包络 γ0·γF×计算值");
    p.drawText(QPointF(x + 24, base), envelope);
    x += 24 + metrics.horizontalAdvance(envelope) + 18;
    p.setPen(QPen(capacityLine, 2));
    p.drawLine(QPointF(x, base - 4), QPointF(x + 18, base - 4));
    p.setPen(viewstyle::black);
    const QString capacity = tr("各段抗力");
    p.drawText(QPointF(x + 24, base), capacity);
    x += 24 + metrics.horizontalAdvance(capacity) + 18;
    p.setPen(QPen(boundaryLine, 1, Qt::DashLine));
    p.drawLine(QPointF(x, base - 4), QPointF(x + 18, base - 4));
    p.setPen(viewstyle::black);
    p.drawText(QPointF(x + 24, base), tr("分段界线"));
    p.restore();
}
