#include "report/Equilibrium.h"

#include <cmath>
#include <set>

#include "engine/Loads.h"
#include "model/Constants.h"
#include "model/AnalysedProject.h"
#include "model/SupportReaction.h"

namespace {

constexpr double kDegree = kPi / 180.0;

bool validNode(const AnalysedProject &dc, int n)
{
    return n >= 0 && n < int(dc.model.nodeDatas.size());
}

// The force (+x) the spring on its acting side puts on the node: the soil's
// own part, or with the anchor's stiffness on the left side included.
double springForce(const AnalysedProject &dc, const Node &n, bool withAnchor)
{
    if (n.RorL == RightSpring)
        return -n.Kr * n.Dx;
    if (n.RorL == LeftSpring) {
        const double anchor = withAnchor ? 0 : anchorStiffnessAt(dc, n);
        return -(n.Kl - anchor) * n.Dx;
    }
    return 0;
}

// The horizontal prestress an acting anchor applies at its head node.
double anchorPrestress(const AnalysedProject &dc)
{
    double sum = 0;
    for (const Anchor &anchor : dc.project.anchors) {
        if (!anchorActs(dc.project, anchor))
            continue;
        for (const Node &n : dc.model.nodeDatas) {
            if (matchesNode(n, anchor.Position_x1g, anchor.Position_y1g)) {
                sum += anchor.Proprety_preforce * std::cos(anchor.Size_angle * kDegree);
                break;
            }
        }
    }
    return sum;
}

} // namespace

HorizontalBalance horizontalBalance(const AnalysedProject &dc)
{
    HorizontalBalance b;
    for (const Node &n : dc.model.nodeDatas) {
        b.applied += n.FX;
        b.springs += springForce(dc, n, false);
    }
    b.applied -= anchorPrestress(dc);
    // The fixed-end forces of an element stand against its load; their x
    // parts summed over both ends are minus the load it carries.
    for (const BeamInfo &e : dc.model.beamDatas)
        b.applied -= e.c * e.Ni - e.s * e.Qi + e.c * e.Nj - e.s * e.Qj;
    for (const Anchor &anchor : dc.project.anchors)
        if (anchorActs(dc.project, anchor))
            b.anchors += anchor.Result_forceH;

    std::set<int> bottoms;
    bottoms.insert(dc.model.frontSupport);
    if (memberActs(dc.project, BackPile))
        bottoms.insert(dc.model.backSupport);
    for (int node : bottoms)
        if (validNode(dc, node))
            b.supports += supportReaction(dc.model, node).H;
    return b;
}
