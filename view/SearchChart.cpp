#include "view/SearchChart.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "view/ViewStyle.h"

namespace {

constexpr int kLeft = 64;
constexpr int kRight = 110;
constexpr int kTop = 24;
constexpr int kBottom = 30;

QColor seriesColour(std::size_t n)
{
    static const QColor colours[] = {
        QColor(47, 95, 158),  QColor(214, 96, 39),  QColor(46, 139, 87), QColor(148, 62, 160),
        QColor(190, 150, 20), QColor(30, 160, 170), QColor(200, 40, 90), QColor(100, 100, 100),
    };
    return colours[n % (sizeof colours / sizeof colours[0])];
}

QString axisNumber(double v)
{
    return QString::number(v, 'f', std::abs(v) < 10 ? 1 : 0);
}

// A pile length on the axis: whole metres bare, else to 0.1 m (10.5 m must
// not read as 11).
QString lengthNumber(double v)
{
    return QString::number(v, 'f', std::abs(v - std::round(v)) < 1e-6 ? 0 : 1);
}

} // namespace

void paintSearchChart(QPainter &p, const QSize &size, const std::vector<SectionSeries> &series,
                      const LengthSpan &searched, const QString &unit,
                      const QString &highlightSection, double highlightLength)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p.setFont(viewstyle::drawingFont(11));
    p.setPen(viewstyle::black);
    p.drawText(QPoint(8, 16), unit);
    const QRectF plot(kLeft, kTop, size.width() - kLeft - kRight, size.height() - kTop - kBottom);
    p.setPen(viewstyle::grey);
    p.drawRect(plot);

    auto [x0, x1] = chartLengthAxis(series, searched);
    double y0 = 1e300, y1 = -1e300, passFrom = 1e300;
    for (const SectionSeries &s : series) {
        for (const SeriesPoint &pt : s.points) {
            y0 = std::min(y0, pt.objective);
            y1 = std::max(y1, pt.objective);
            if (pt.ok)
                passFrom = std::min(passFrom, pt.length);
        }
    }
    if (y0 > y1 || x0 > x1 || plot.width() < 10 || plot.height() < 10) {
        p.restore();
        return;
    }
    if (y1 - y0 <= 0)
        y1 = y0 + 1;
    const double pad = 0.05 * (y1 - y0);
    y0 = std::max(0.0, y0 - pad);
    y1 += pad;
    const auto X = [&](double v) { return plot.left() + (v - x0) / (x1 - x0) * plot.width(); };
    const auto Y = [&](double v) { return plot.bottom() - (v - y0) / (y1 - y0) * plot.height(); };

    // The passing region.
    if (passFrom <= x1) {
        const QRectF region(QPointF(X(passFrom), plot.top()), plot.bottomRight());
        p.fillRect(region, QColor(220, 242, 220));
        p.setPen(QColor(46, 120, 60));
        p.drawText(region.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QObject::tr("满足区"));
    }

    // Axes: five ticks each way.
    const QFontMetrics metrics(p.font());
    p.setPen(viewstyle::black);
    for (int k = 0; k <= 4; ++k) {
        const double xv = x0 + (x1 - x0) * k / 4;
        const QString xt = lengthNumber(xv);
        p.drawText(QPointF(X(xv) - metrics.horizontalAdvance(xt) / 2.0,
                           plot.bottom() + metrics.ascent() + 3),
                   xt);
        const double yv = y0 + (y1 - y0) * k / 4;
        const QString yt = axisNumber(yv);
        p.drawText(QPointF(plot.left() - metrics.horizontalAdvance(yt) - 4,
                           Y(yv) + metrics.ascent() / 2.0),
                   yt);
    }
    p.drawText(QPointF(plot.right() + 8, plot.bottom() + metrics.ascent() + 3),
               QObject::tr("桩长(m)"));

    // The legend at the right, the sections by size.
    for (std::size_t k = 0; k < series.size(); ++k) {
        const double ly = plot.top() + 4 + double(k) * (metrics.height() + 2);
        if (ly + 2 * metrics.height() > plot.bottom())
            break;
        p.setPen(QPen(seriesColour(k), 2));
        p.drawLine(QPointF(plot.right() + 8, ly + metrics.height() / 2.0),
                   QPointF(plot.right() + 24, ly + metrics.height() / 2.0));
        p.setPen(viewstyle::black);
        p.drawText(QPointF(plot.right() + 28, ly + metrics.ascent()), series[k].section);
    }

    for (std::size_t n = 0; n < series.size(); ++n) {
        const SectionSeries &s = series[n];
        const QColor colour = seriesColour(n);
        for (std::size_t k = 1; k < s.points.size(); ++k) {
            const SeriesPoint &a = s.points[k - 1];
            const SeriesPoint &b = s.points[k];
            const bool solid = a.ok && b.ok;
            p.setPen(QPen(solid ? colour : colour.lighter(160), solid ? 2 : 1,
                          solid ? Qt::SolidLine : Qt::DashLine));
            p.drawLine(QPointF(X(a.length), Y(a.objective)), QPointF(X(b.length), Y(b.objective)));
        }
        for (const SeriesPoint &pt : s.points) {
            p.setPen(QPen(colour, 1));
            p.setBrush(pt.ok ? QBrush(colour) : QBrush(Qt::white));
            p.drawEllipse(QPointF(X(pt.length), Y(pt.objective)), 2.5, 2.5);
        }
        if (s.section == highlightSection) {
            for (const SeriesPoint &pt : s.points) {
                if (std::abs(pt.length - highlightLength) > 1e-9)
                    continue;
                p.setPen(QPen(QColor(220, 0, 0), 2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QPointF(X(pt.length), Y(pt.objective)), 6, 6);
            }
        }
    }
    p.restore();
}
