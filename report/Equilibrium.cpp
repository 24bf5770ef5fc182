#include "report/Equilibrium.h"

#include <cmath>
#include <set>

#include "engine/Loads.h"
#include "model/Constants.h"
#include "model/AnalysedProject.h"
#include "model/SupportReaction.h"

namespace {

constexpr double kDegree = kPi / 180.0;

bool validNode(const AnalysedProject &analysed, int n)
{
    return n >= 0 && n < int(analysed.model.nodeDatas.size());
}

// The force (+x) the spring on its acting side puts on the node: the soil's
// own part, or with the anchor's stiffness on the left side included.
double springForce(const AnalysedProject &analysed, const Node &n, bool withAnchor)
{
    if (n.RorL == RightSpring)
        return -n.Kr * n.Dx;
    if (n.RorL == LeftSpring) {
        const double anchor = withAnchor ? 0 : anchorStiffnessAt(analysed, n);
        return -(n.Kl - anchor) * n.Dx;
    }
    return 0;
}

// The horizontal prestress an acting anchor applies at its head node.
double anchorPrestress(const AnalysedProject &analysed)
{
    double sum = 0;
    for (const Anchor &anchor : analysed.project.anchors) {
        if (!anchorActs(analysed.project, anchor))
            continue;
        for (const Node &n : analysed.model.nodeDatas) {
            if (matchesNode(n, anchor.Position_x1g, anchor.Position_y1g)) {
                sum += anchor.Proprety_preforce * std::cos(anchor.Size_angle * kDegree);
                break;
            }
        }
    }
    return sum;
}

} // namespace

HorizontalBalance horizontalBalance(const AnalysedProject &analysed)
{
    HorizontalBalance b;
    for (const Node &n : analysed.model.nodeDatas) {
        b.applied += n.FX;
        b.springs += springForce(analysed, n, false);
    }
    b.applied -= anchorPrestress(analysed);
    // The fixed-end forces of an element stand against its load; their x
    // parts summed over both ends are minus the load it carries.
    for (const BeamInfo &e : analysed.model.beamDatas)
        b.applied -= e.c * e.Ni - e.s * e.Qi + e.c * e.Nj - e.s * e.Qj;
    for (const Anchor &anchor : analysed.project.anchors)
        if (anchorActs(analysed.project, anchor))
            b.anchors += anchor.Result_forceH;

    std::set<int> bottoms;
    bottoms.insert(analysed.model.frontSupport);
    if (memberActs(analysed.project, BackPile))
        bottoms.insert(analysed.model.backSupport);
    for (int node : bottoms)
        if (validNode(analysed, node))
            b.supports += supportReaction(analysed.model, node).H;
    return b;
}
