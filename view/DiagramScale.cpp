#include "view/DiagramScale.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "model/AnalysedProject.h"
#include "view/ProjectPainter.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DiagramScale", text);
}

// The largest value a member's diagram draws on each side of its axis: for a
// pile to the left (-x) and to the right (+x), for the link beam below and
// above it alike.
struct Reach {
    short member = 0;
    double axis = 0; // x of a pile's axis
    double negative = 0;
    double positive = 0;
};

Reach &reachOf(std::vector<Reach> &reaches, short member, double axis)
{
    for (Reach &r : reaches)
        if (r.member == member)
            return r;
    reaches.push_back({member, axis, 0, 0});
    return reaches.back();
}

void add(Reach &reach, double value)
{
    if (!std::isfinite(value))
        return;
    reach.negative = std::max(reach.negative, -value);
    reach.positive = std::max(reach.positive, value);
}

// The values of one element in the direction the diagram offsets them (see
// drawDiagram and drawSoilReaction); soil between the piles is added to the
// pile each end belongs to.
void addElement(std::vector<Reach> &reaches, const AnalysedProject &analysed, const ResultInfo &r,
                int diagramBit, bool soilBetween)
{
    const int nodes = int(analysed.model.nodeDatas.size());
    if (r.i < 0 || r.i >= nodes || r.j < 0 || r.j >= nodes)
        return;
    const double xi = analysed.model.nodeDatas[std::size_t(r.i)].Xg;
    const double xj = analysed.model.nodeDatas[std::size_t(r.j)].Xg;
    if (r.ob == SoilBetween) {
        if (diagramBit == StatusReact && soilBetween) {
            add(reachOf(reaches, FrontPile, xi), -r.BPi);
            add(reachOf(reaches, BackPile, xj), -r.BPj);
        }
        return;
    }
    // The link beam has no soil reaction; its ends move with the pile heads,
    // so its displacement takes the piles' scale.
    if ((diagramBit == StatusReact || diagramBit == StatusDisplace) && r.ob == LinkBeam)
        return;
    Reach &reach = reachOf(reaches, r.ob, xi);
    if (diagramBit == StatusReact) {
        add(reach, -r.SPi);
        add(reach, -r.SPj);
        return;
    }
    double gi = 0;
    double gj = 0;
    plottedEndValues(r, diagramBit, &gi, &gj);
    add(reach, gi);
    add(reach, gj);
}

double axisOf(const std::vector<Reach> &reaches, short member, double otherwise)
{
    for (const Reach &r : reaches)
        if (r.member == member)
            return r.axis;
    return otherwise;
}

} // namespace

QString scaleNumber(double value)
{
    return std::abs(value) >= 1000 ? QString::number(value, 'f', 0)
                                   : QString::number(value, 'g', 4);
}

std::vector<MemberScale> diagramScales(const AnalysedProject &analysed, int diagramBit,
                                       const DiagramOverlay *overlay)
{
    const bool known = diagramBit == StatusDisplace || diagramBit == StatusMoment
                       || diagramBit == StatusShear || diagramBit == StatusAxial
                       || diagramBit == StatusReact;
    if (!known || analysed.model.resultDatas.empty())
        return {};
    const bool doubleRow = isDoubleRow(analysed.project);
    const bool soilBetween =
        doubleRow && analysed.project.baseData.Setting_interact == EsInteraction;
    std::vector<Reach> reaches;
    const auto addCurve = [&](const std::vector<ResultInfo> &curve) {
        for (const ResultInfo &r : curve)
            addElement(reaches, analysed, r, diagramBit, soilBetween);
    };
    addCurve(analysed.model.resultDatas);
    if (overlay) {
        addCurve(overlay->lower);
        for (const std::vector<ResultInfo> &c : overlay->cases)
            addCurve(c);
    }
    const double length = diagramBit == StatusDisplace || diagramBit == StatusReact ? 2 : 3;
    const double row = analysed.project.baseData.Position_row;
    const double gap = doubleRow && row > kTolerance ? std::min(length, kRowShare * row) : length;
    const double front = axisOf(reaches, FrontPile, 0);
    const double back = axisOf(reaches, BackPile, front + row);

    std::vector<MemberScale> scales;
    for (const Reach &r : reaches) {
        double perMetre = 0;
        if (r.member == LinkBeam) {
            perMetre = std::max(r.negative, r.positive) / gap;
        } else {
            // The side facing the other pile has the gap's share only.
            const double other = r.member == BackPile ? front : back;
            const bool otherRight = other >= r.axis;
            const double rightSpace = doubleRow && otherRight ? gap : length;
            const double leftSpace = doubleRow && !otherRight ? gap : length;
            perMetre = std::max(r.positive / rightSpace, r.negative / leftSpace);
        }
        if (!(perMetre > kTolerance))
            perMetre = 1 / length;
        scales.push_back({r.member, perMetre});
    }
    std::sort(scales.begin(), scales.end(),
              [](const MemberScale &a, const MemberScale &b) { return a.member < b.member; });
    if (diagramBit == StatusDisplace) {
        double common = 0;
        for (const MemberScale &s : scales)
            common = std::max(common, s.valuePerMetre);
        for (MemberScale &s : scales)
            s.valuePerMetre = common;
        const bool beam =
            std::any_of(analysed.model.resultDatas.begin(), analysed.model.resultDatas.end(),
                        [](const ResultInfo &r) { return r.ob == LinkBeam; });
        if (beam && !scales.empty())
            scales.push_back({LinkBeam, common});
    }
    return scales;
}

double memberValuePerMetre(const std::vector<MemberScale> &scales, short member)
{
    for (const MemberScale &s : scales)
        if (s.member == member)
            return s.valuePerMetre;
    return 0;
}

QString memberName(const AnalysedProject &analysed, short member)
{
    if (member == LinkBeam)
        return tr("连梁");
    if (!isDoubleRow(analysed.project))
        return tr("抗滑桩");
    return member == BackPile ? tr("后桩") : tr("前桩");
}

QString diagramScaleText(const AnalysedProject &analysed, const std::vector<MemberScale> &scales,
                         const QString &length, double metres, const QString &unit)
{
    if (scales.empty())
        return QString();
    const auto value = [&](const MemberScale &s) {
        return scaleNumber(s.valuePerMetre * metres) + QLatin1Char(' ') + unit;
    };
    bool alike = true;
    QStringList names;
    QStringList each;
    for (const MemberScale &s : scales) {
        alike = alike && value(s) == value(scales.front());
        names << memberName(analysed, s.member);
        each << memberName(analysed, s.member) + QLatin1Char(' ') + value(s);
    }
    if (scales.size() == 1)
        return tr("%1 = %2").arg(length, value(scales.front()));
    if (alike)
        return tr("%1 = %2（%3）").arg(length, value(scales.front()), names.join(tr("、")));
    return tr("%1：%2").arg(length, each.join(tr("，")));
}
