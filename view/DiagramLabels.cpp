#include "view/DiagramLabels.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <map>

#include "model/Codes.h"
#include "view/ViewStyle.h"

namespace {

// Pixels kept free between two labels; between labels of two members (the
// two piles' labels in the gap of a double row) a space more, so that two
// numbers side by side are not read as one.
constexpr int kLabelGap = 2;
constexpr int kMemberGap = 10;

QString tr(const char *text)
{
    return QCoreApplication::translate("DiagramLabels", text);
}

QString number(double v)
{
    return QString::number(v, 'g', 6);
}

PlacedLabel place(const DiagramLabel &label, const QString &text, const QFontMetrics &metrics)
{
    const QRect box = metrics.boundingRect(text);
    const double x = label.right ? label.at.x() + 2 : label.at.x() - 2 - box.width();
    const double y = label.below ? label.at.y() + metrics.ascent() : label.at.y() - 2;
    PlacedLabel placed;
    placed.text = text;
    placed.member = label.member;
    placed.baseline = viewstyle::whole(QPointF(x, y));
    placed.box = box.translated(placed.baseline);
    return placed;
}

bool overlaps(const PlacedLabel &label, const std::vector<PlacedLabel> &placed)
{
    const QRect &box = label.box;
    return std::any_of(placed.begin(), placed.end(), [&](const PlacedLabel &p) {
        const int side = p.member == label.member ? kLabelGap : kMemberGap;
        return p.box.intersects(box.adjusted(-side, -kLabelGap, side, kLabelGap));
    });
}

// The label moved up or down by whole lines, nearest first, to the first
// place where it overlaps none placed; where there is none within a few
// lines, where it was.
PlacedLabel clearOf(PlacedLabel label, const std::vector<PlacedLabel> &placed)
{
    const int line = label.box.height() + kLabelGap;
    for (int step : {0, 1, -1, 2, -2, 3, -3, 4, -4}) {
        PlacedLabel moved = label;
        moved.box.translate(0, step * line);
        moved.baseline += QPoint(0, step * line);
        if (!overlaps(moved, placed))
            return moved;
    }
    return label;
}

} // namespace

std::vector<PlacedLabel> placeDiagramLabels(const std::vector<DiagramLabel> &labels,
                                            const QFontMetrics &plain, const QFontMetrics &extreme)
{
    // The largest and smallest value of each member.
    std::map<short, std::pair<int, int>> extremes;
    for (int n = 0; n < int(labels.size()); ++n) {
        const DiagramLabel &l = labels[std::size_t(n)];
        if (!std::isfinite(l.value))
            continue;
        auto found = extremes.find(l.member);
        if (found == extremes.end()) {
            extremes[l.member] = {n, n};
            continue;
        }
        if (l.value > labels[std::size_t(found->second.first)].value)
            found->second.first = n;
        if (l.value < labels[std::size_t(found->second.second)].value)
            found->second.second = n;
    }
    std::vector<PlacedLabel> placed;
    std::vector<bool> taken(labels.size(), false);
    for (const auto &[member, ends] : extremes) {
        // A member of one value throughout (the shear of a link beam without
        // loads) has one label for both.
        const double largest = labels[std::size_t(ends.first)].value;
        const double smallest = labels[std::size_t(ends.second)].value;
        const bool constant =
            std::abs(largest - smallest) <= 1e-6 * std::max(1.0, std::abs(largest));
        for (int n : {ends.first, ends.second}) {
            const DiagramLabel &l = labels[std::size_t(n)];
            if (taken[std::size_t(n)] || std::abs(l.value) < kTolerance
                || (l.magnitude && n != ends.first))
                continue;
            taken[std::size_t(n)] = true;
            const QString where = member == LinkBeam ? tr("x=%1m").arg(number(l.x))
                                                     : tr("%1m").arg(number(l.elevation));
            const QString text = constant ? tr("全长 %1").arg(viewstyle::valueText(l.value))
                                 : n == ends.first
                                     ? tr("最大 %1 (%2)").arg(viewstyle::valueText(l.value), where)
                                     : tr("最小 %1 (%2)").arg(viewstyle::valueText(l.value), where);
            PlacedLabel p = place(l, text, extreme);
            p.extreme = true;
            placed.push_back(clearOf(p, placed));
            if (constant)
                break;
        }
        // Its other values say the same again.
        for (std::size_t k = 0; constant && k < labels.size(); ++k)
            taken[k] = taken[k] || labels[k].member == member;
    }
    // Where an extreme lies at a jump (a point force, an anchor), the value on
    // the other side of the node is written too, beside it on its own side.
    for (const auto &[member, ends] : extremes) {
        for (int n : {ends.first, ends.second}) {
            const DiagramLabel &e = labels[std::size_t(n)];
            for (int k = 0; k < int(labels.size()); ++k) {
                const DiagramLabel &l = labels[std::size_t(k)];
                if (taken[std::size_t(k)] || l.member != member || !std::isfinite(l.value)
                    || std::abs(l.x - e.x) > 1e-9 || std::abs(l.elevation - e.elevation) > 1e-9
                    || std::abs(l.value) < kTolerance)
                    continue;
                taken[std::size_t(k)] = true;
                PlacedLabel p = place(l, viewstyle::valueText(l.value), plain);
                for (int step = 0; step < 3 && overlaps(p, placed); ++step) {
                    const int dy = (p.box.height() + kLabelGap) * (l.below ? 1 : -1);
                    p.box.translate(0, dy);
                    p.baseline += QPoint(0, dy);
                }
                placed.push_back(p);
            }
        }
    }
    std::vector<int> order;
    for (int n = 0; n < int(labels.size()); ++n) {
        const double v = labels[std::size_t(n)].value;
        if (!taken[std::size_t(n)] && std::isfinite(v) && std::abs(v) >= kTolerance)
            order.push_back(n);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return std::abs(labels[std::size_t(a)].value) > std::abs(labels[std::size_t(b)].value);
    });
    for (int n : order) {
        const DiagramLabel &l = labels[std::size_t(n)];
        PlacedLabel p = place(l, viewstyle::valueText(l.value), plain);
        if (!overlaps(p, placed))
            placed.push_back(p);
    }
    return placed;
}

QStringList diagramLegend(int status)
{
    if (!(status & StatusAnalysed))
        return {};
    if (status & StatusRebar)
        return {tr("所需受拉钢筋面积 (mm²)"), tr("画在受拉一侧, 虚线为所配钢筋")};
    if (status & StatusDisplace)
        return {tr("位移 (mm)"), tr("水平位移朝坡体一侧(向右)为正")};
    if (status & StatusMoment)
        return {tr("弯矩 (kN·m, 每根桩)"), tr("画在受拉一侧: 桩右侧、连梁下侧受拉为正")};
    if (status & StatusShear)
        return {tr("剪力 (kN, 每根桩)"), tr("正值画在桩右侧、连梁上侧")};
    if (status & StatusAxial)
        return {tr("轴力 (kN, 每根桩)"), tr("受拉为正, 正值画在桩右侧、连梁上侧"),
                tr("锚索按水平力作用, 竖向分力不计; 桩按受弯构件设计 (N = 0)")};
    if (status & StatusReact)
        return {tr("土反力 (kPa), 锚固力 (kN)"), tr("土反力画在受压土体一侧")};
    return {};
}
