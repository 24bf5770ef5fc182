#include "view/ThrustChart.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "slope/TransferCoefficient.h"
#include "view/ViewStyle.h"

namespace {

constexpr int kLeft = 8;
constexpr int kRight = 8;
constexpr int kTop = 22;
constexpr int kBottom = 22;
// Narrower slots leave out their value labels, then their block numbers.
constexpr double kLabelledSlot = 34;
constexpr double kNumberedSlot = 14;

QColor barColour(const SlopeThrust &t, std::size_t i)
{
    const BlockThrust &b = t.blocks[i];
    if (b.thrust >= 0)
        return thrustchart::passed;
    return b.cut ? thrustchart::cutNegative : thrustchart::carriedNegative;
}

} // namespace

void paintThrustChart(QPainter &p, const QSize &size, const SlopeThrust &thrust)
{
    p.save();
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p.setFont(viewstyle::drawingFont(11));
    p.setPen(viewstyle::black);
    p.drawText(QPoint(kLeft, 14), QObject::tr("各滑块剩余下滑推力Fi(kN/m)"));

    const QRectF plot(kLeft, kTop, size.width() - kLeft - kRight, size.height() - kTop - kBottom);
    p.setPen(viewstyle::grey);
    p.drawRect(plot);
    const std::size_t n = thrust.blocks.size();
    if (n == 0 || plot.width() < 1 || plot.height() < 1) {
        p.restore();
        return;
    }

    double top = 0;
    double bottom = 0;
    for (const BlockThrust &b : thrust.blocks) {
        top = std::max(top, b.thrust);
        bottom = std::min(bottom, b.thrust);
    }
    if (top - bottom <= 0)
        top = 1;
    // A little room above and below the longest bars for their labels.
    const double pad = 0.12 * (top - bottom);
    top += top > 0 ? pad : 0;
    bottom -= bottom < 0 ? pad : 0;
    const auto yOf = [&](double v) {
        return plot.top() + (top - v) / (top - bottom) * plot.height();
    };
    const double zero = yOf(0);
    const double slot = plot.width() / double(n);
    const QFontMetrics metrics(p.font());

    for (std::size_t i = 0; i < n; ++i) {
        const double v = thrust.blocks[i].thrust;
        const double x = plot.left() + slot * double(i) + 0.2 * slot;
        const QRectF bar(QPointF(x, std::min(zero, yOf(v))),
                         QPointF(x + 0.6 * slot, std::max(zero, yOf(v))));
        p.fillRect(bar, barColour(thrust, i));
        if (int(i) == thrust.pileIndex) {
            p.setPen(QPen(thrustchart::pileOutline, 2));
            p.drawRect(bar.adjusted(-1, -1, 1, 1));
        }
        p.setPen(viewstyle::black);
        if (slot >= kLabelledSlot) {
            const QString label = QString::number(v, 'f', v != 0 && std::abs(v) < 10 ? 1 : 0);
            const double ly = v >= 0 ? bar.top() - 3 : bar.bottom() + metrics.ascent() + 1;
            p.drawText(QPointF(x + 0.3 * slot - metrics.horizontalAdvance(label) / 2.0, ly), label);
        }
        if (slot >= kNumberedSlot) {
            const QString number = int(i) == thrust.pileIndex ? QObject::tr("%1桩").arg(i + 1)
                                                              : QString::number(i + 1);
            p.drawText(QPointF(x + 0.3 * slot - metrics.horizontalAdvance(number) / 2.0,
                               plot.bottom() + metrics.ascent() + 3),
                       number);
        }
    }
    p.setPen(QPen(viewstyle::black, 1));
    p.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));
    p.restore();
}
