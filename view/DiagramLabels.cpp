#include "view/DiagramLabels.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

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
    // The ink of a bold or antialiased text may reach past its bounding
    // rectangle: the box holds its advance as well, and a pixel more.
    const QRect box =
        metrics.boundingRect(text)
            .united(QRect(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()))
            .adjusted(-1, 0, 1, 0);
    const double x = label.right ? label.at.x() + 2 : label.at.x() - 2 - box.width();
    const double y = label.below ? label.at.y() + metrics.ascent() : label.at.y() - 2;
    PlacedLabel placed;
    placed.text = text;
    placed.member = label.member;
    placed.baseline = viewstyle::whole(QPointF(x, y));
    placed.box = box.translated(placed.baseline);
    return placed;
}

// How a label lies against the members' axes: clear of all, across its own
// member's axis only, or across another member's (with a gap either side).
enum AxisCrossing { ClearOfAxes, CrossesOwnAxis, CrossesOtherAxis };

AxisCrossing crossing(const PlacedLabel &label, const std::vector<MemberAxis> &axes)
{
    AxisCrossing worst = ClearOfAxes;
    for (const MemberAxis &axis : axes) {
        if (axis.member != label.member) {
            if (axis.box.intersects(label.box.adjusted(-kLabelGap, 0, kLabelGap, 0)))
                return CrossesOtherAxis;
        } else if (axis.box.intersects(label.box)) {
            worst = CrossesOwnAxis;
        }
    }
    return worst;
}

void shift(PlacedLabel &label, int dx, int dy)
{
    label.box.translate(dx, dy);
    label.baseline += QPoint(dx, dy);
}

// Whether a line of the diagram's outline runs through the box.
bool crossesLine(const QRectF &box, const QLineF &line)
{
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF &edge) {
        return line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    });
}

bool crossesOutline(const PlacedLabel &label, const std::vector<QLineF> &outline)
{
    const QRectF box(label.box);
    return std::any_of(outline.begin(), outline.end(),
                       [&](const QLineF &line) { return crossesLine(box, line); });
}

// The label moved outward along its line (right for a label right of its
// point) just past the outline where it runs through the label's height; a
// label the outline does not cross stays. Nothing when it would move farther
// than kOutlineShift.
constexpr int kOutlineShift = 40;

std::optional<PlacedLabel> pastOutline(PlacedLabel label, bool right,
                                       const std::vector<QLineF> &outline)
{
    int moved = 0;
    for (int pass = 0; pass < 3 && crossesOutline(label, outline); ++pass) {
        const QRectF box(label.box);
        double far = right ? box.left() : box.right();
        for (const QLineF &line : outline) {
            if (!crossesLine(box, line))
                continue;
            // The part of the line within the label's height.
            const double top = std::max(box.top(), std::min(line.y1(), line.y2()));
            const double bottom = std::min(box.bottom(), std::max(line.y1(), line.y2()));
            for (double y : {top, bottom}) {
                const double t = line.dy() == 0 ? 0 : (y - line.y1()) / line.dy();
                const double x = line.x1() + std::clamp(t, 0.0, 1.0) * line.dx();
                far = right ? std::max(far, x) : std::min(far, x);
            }
        }
        const int dx =
            right ? int(std::ceil(far - box.left())) + 2 : int(std::floor(far - box.right())) - 2;
        moved += std::abs(dx);
        if (moved > kOutlineShift)
            return std::nullopt;
        shift(label, dx, 0);
    }
    if (crossesOutline(label, outline))
        return std::nullopt;
    return label;
}

bool overlapsLabel(const PlacedLabel &label, const std::vector<PlacedLabel> &placed)
{
    const QRect &box = label.box;
    return std::any_of(placed.begin(), placed.end(), [&](const PlacedLabel &p) {
        const int side = p.member == label.member ? kLabelGap : kMemberGap;
        return p.box.intersects(box.adjusted(-side, -kLabelGap, side, kLabelGap));
    });
}

// The label moved along its line to lie wholly on one side of the axis box:
// before it (ending short of it) or after it (beginning past it).
PlacedLabel besideAxis(PlacedLabel label, const QRect &axis, bool before)
{
    shift(label,
          before ? axis.left() - kLabelGap - 1 - label.box.right()
                 : axis.right() + kLabelGap + 1 - label.box.left(),
          0);
    return label;
}

// The places a label may be written, in the order they are tried: where it
// belongs (beside its point, on the outside of the diagram); moved along its
// line to end short of each other member's axis it crosses (or to begin past
// it, for a point beyond that axis); on the other side of its point; and for
// an extreme, which carries its elevation, on the far side of its own
// member's axis (of the nearest axis, for a member that has none).
std::vector<PlacedLabel> placesOf(const DiagramLabel &label, const QString &text,
                                  const QFontMetrics &metrics, const std::vector<MemberAxis> &axes,
                                  bool extreme)
{
    const PlacedLabel first = place(label, text, metrics);
    std::vector<PlacedLabel> places = {first};
    if (crossing(first, axes) == ClearOfAxes)
        return places;
    PlacedLabel moved = first;
    for (std::size_t pass = 0; pass < axes.size(); ++pass) {
        const auto crossed = std::find_if(axes.begin(), axes.end(), [&](const MemberAxis &a) {
            return a.member != moved.member
                   && a.box.intersects(moved.box.adjusted(-kLabelGap, 0, kLabelGap, 0));
        });
        if (crossed == axes.end())
            break;
        moved = besideAxis(moved, crossed->box, label.at.x() < crossed->box.center().x());
    }
    places.push_back(moved);
    DiagramLabel flipped = label;
    flipped.right = !label.right;
    places.push_back(place(flipped, text, metrics));
    if (!extreme || axes.empty())
        return places;
    const auto distance = [&](const MemberAxis &a) {
        return a.member == label.member ? -1.0 : std::abs(a.box.center().x() - label.at.x());
    };
    const auto own = std::min_element(axes.begin(), axes.end(), [&](const auto &a, const auto &b) {
        return distance(a) < distance(b);
    });
    places.push_back(besideAxis(first, own->box, label.at.x() > own->box.center().x()));
    return places;
}

// The first of the places, moved up or down by whole lines (at most `lines`,
// nearest first; only in the direction `towards` unless it is 0), that
// overlaps no label placed and crosses no axis; else the first that crosses
// only its own member's axis, and so on up to the `worst` crossing allowed;
// nothing where none is found.
std::optional<PlacedLabel> firstClear(const std::vector<PlacedLabel> &places,
                                      const std::vector<PlacedLabel> &placed,
                                      const std::vector<MemberAxis> &axes, int lines, int towards,
                                      AxisCrossing worst)
{
    std::vector<int> steps = {0};
    for (int k = 1; k <= lines; ++k) {
        if (towards >= 0)
            steps.push_back(k);
        if (towards <= 0)
            steps.push_back(-k);
    }
    for (AxisCrossing allowed : {ClearOfAxes, CrossesOwnAxis, CrossesOtherAxis}) {
        if (allowed > worst)
            break;
        for (int step : steps) {
            for (const PlacedLabel &p : places) {
                PlacedLabel moved = p;
                shift(moved, 0, step * (p.box.height() + kLabelGap));
                if (!overlapsLabel(moved, placed) && crossing(moved, axes) <= allowed)
                    return moved;
            }
        }
    }
    return std::nullopt;
}

} // namespace

PlacedLabel placeLabelClear(const DiagramLabel &label, const QString &text,
                            const QFontMetrics &metrics, const std::vector<MemberAxis> &axes,
                            const std::vector<PlacedLabel> &placed)
{
    const std::vector<PlacedLabel> places = placesOf(label, text, metrics, axes, true);
    // Near its point, a line up or down at most, before beyond its pile.
    const std::vector<PlacedLabel> near(places.begin(),
                                        places.begin() + std::min<std::size_t>(places.size(), 3));
    if (const auto p = firstClear(near, placed, axes, 1, 0, ClearOfAxes))
        return *p;
    return firstClear(places, placed, axes, 4, 0, CrossesOtherAxis).value_or(places.front());
}

std::vector<PlacedLabel> placeDiagramLabels(const std::vector<DiagramLabel> &labels,
                                            const QFontMetrics &plain, const QFontMetrics &extreme,
                                            const std::vector<MemberAxis> &axes,
                                            const std::vector<QLineF> &outline)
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
            PlacedLabel p = placeLabelClear(l, text, extreme, axes, placed);
            p.extreme = true;
            placed.push_back(p);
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
                const std::optional<PlacedLabel> p =
                    firstClear(placesOf(l, viewstyle::valueText(l.value), plain, axes, false),
                               placed, axes, 3, l.below ? 1 : -1, CrossesOwnAxis);
                if (p)
                    placed.push_back(*p);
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
        // A value below its point (the end of an element) keeps clear of the
        // outline, moved outward just past it, or is left out: above its
        // point it would read as a jump. One above its point marks a jump,
        // beside the line it jumps from.
        for (const PlacedLabel &p :
             placesOf(l, viewstyle::valueText(l.value), plain, axes, false)) {
            const std::optional<PlacedLabel> q =
                l.below ? pastOutline(p, p.box.center().x() > l.at.x(), outline) : p;
            if (q && crossing(*q, axes) == ClearOfAxes && !overlapsLabel(*q, placed)) {
                placed.push_back(*q);
                break;
            }
        }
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
