#include "report/Equilibrium.h"

#include <cmath>
#include <set>

#include "engine/Loads.h"
#include "model/Constants.h"
#include "model/DataCenter.h"
#include "model/SupportReaction.h"

namespace {

constexpr double kDegree = kPi / 180.0;

bool validNode(const DataCenter &dc, int n)
{
    return n >= 0 && n < int(dc.nodeDatas.size());
}

// The force (+x) the spring on its acting side puts on the node: the soil's
// own part, or with the anchor's stiffness on the left side included.
double springForce(const DataCenter &dc, const Node &n, bool withAnchor)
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
double anchorPrestress(const DataCenter &dc)
{
    double sum = 0;
    for (const Anchor &anchor : dc.anchors) {
        if (!anchorActs(dc, anchor))
            continue;
        for (const Node &n : dc.nodeDatas) {
            if (matchesNode(n, anchor.Position_x1g, anchor.Position_y1g)) {
                sum += anchor.Proprety_preforce * std::cos(anchor.Size_angle * kDegree);
                break;
            }
        }
    }
    return sum;
}

} // namespace

HorizontalBalance horizontalBalance(const DataCenter &dc)
{
    HorizontalBalance b;
    for (const Node &n : dc.nodeDatas) {
        b.applied += n.FX;
        b.springs += springForce(dc, n, false);
    }
    b.applied -= anchorPrestress(dc);
    // The fixed-end forces of an element stand against its load; their x
    // parts summed over both ends are minus the load it carries.
    for (const BeamInfo &e : dc.beamDatas)
        b.applied -= e.c * e.Ni - e.s * e.Qi + e.c * e.Nj - e.s * e.Qj;
    for (const Anchor &anchor : dc.anchors)
        if (anchorActs(dc, anchor))
            b.anchors += anchor.Result_forceH;

    std::set<int> bottoms;
    bottoms.insert(dc.frontSupport);
    if (memberActs(dc, BackPile))
        bottoms.insert(dc.backSupport);
    for (int node : bottoms)
        if (validNode(dc, node))
            b.supports += supportReaction(dc, node).H;
    return b;
}
