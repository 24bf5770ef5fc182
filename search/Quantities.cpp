#include "search/Quantities.h"

#include "model/Constants.h"
#include "model/Project.h"
#include "model/SearchRecords.h"
#include "model/Tables.h"

namespace {

// Steel of one designed member over its length (t).
double memberSteel(const MemberDesign &m, double length, double as)
{
    if (!m.done)
        return 0;
    // A pile's bars and stirrups as its schedule holds them, the bars cut
    // off along it.
    if (!m.schedule.empty())
        return m.steelMass / 1000;
    const double bars = m.circle ? m.AsProvided : m.AsProvided + m.AsProvidedOther; // mm²
    double perMetre = bars * 1e-6;                                                  // m³/m
    if (m.spacing && *m.spacing > 0) {
        double round = 0; // mm of stirrup per set
        if (m.circle) {
            round = 2 * kPi * (m.ring.r - as);
        } else {
            const double b = m.shear.b - 2 * as;
            const double h = m.shear.h - 2 * as;
            round = (b + h) * m.shear.legs;
        }
        perMetre += round * m.shear.legArea / *m.spacing * 1e-6;
    }
    return perMetre * length * kSteelDensity;
}

} // namespace

Quantities quantities(const Project &project, const DesignResult &design)
{
    Quantities q;
    const bool doubleRow = isDoubleRow(project);
    q.concrete = project.pileData.Size_area * project.pileData.Size_length;
    if (doubleRow) {
        q.concrete += project.pileBackData.Size_area * project.pileBackData.Size_length;
        q.concrete += project.linkBeamData.Size_area * project.linkBeamData.Size_length;
    }
    const double as = project.designData.Cover_as;
    for (const MemberDesign &m : design.piles) {
        const PileData &pile =
            m.member == DesignMember::Back ? project.pileBackData : project.pileData;
        q.steel += memberSteel(m, pile.Size_length, as);
    }
    if (design.linkBeam)
        q.steel += memberSteel(*design.linkBeam, project.linkBeamData.Size_length, as);
    for (const Anchor &a : project.anchors) {
        if (!memberTakesPart(project, a.Proprety_object))
            continue;
        const double length = a.Size_lf + a.Size_la;
        const double area = a.Type_anchor == Cable ? a.Cable_num * strandArea(a.Cable_diam)
                                                   : a.Rod_num * kPi / 4 * a.Rod_diam * a.Rod_diam;
        q.anchorLength += length;
        q.anchorSteel += area * 1e-6 * length * kSteelDensity;
    }
    q.steel += q.anchorSteel;
    return q;
}

double costPerMetre(const Quantities &q, const SearchSettings &s, double spacing)
{
    return (q.concrete * s.concretePrice + q.steel * s.steelPrice + q.anchorLength * s.anchorPrice)
           / spacing;
}
