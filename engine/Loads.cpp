#include "engine/Loads.h"

#include <cmath>

#include "engine/Engine.h"
#include "model/Constants.h"
#include "engine/Analysis.h"

namespace {

constexpr double kDegree = kPi / 180.0;

bool isVertical(const BeamInfo &beam)
{
    return std::abs(beam.s - 1) < kTolerance;
}

Node *firstNodeAt(Analysis &analysis, double x, double y)
{
    for (Node &node : analysis.model.nodeDatas) {
        if (matchesNode(node, x, y))
            return &node;
    }
    return nullptr;
}

bool validElement(const AnalysedProject &analysed, const BeamInfo &beam)
{
    const int n = static_cast<int>(analysed.model.nodeDatas.size());
    return beam.i >= 0 && beam.i < n && beam.j >= 0 && beam.j < n;
}

// Puts a distributed load on the elements of the member it lies on: a pile
// load on the vertical elements at its x, a link-beam load on the horizontal
// elements at its elevation.
void distributeOverElements(Analysis &analysis, const AddForce &load)
{
    for (BeamInfo &beam : analysis.model.beamDatas) {
        if (!validElement(analysis, beam))
            continue;
        const Node &ni = analysis.model.nodeDatas[beam.i];
        const Node &nj = analysis.model.nodeDatas[beam.j];
        if (isVertical(beam)) {
            if (std::abs(ni.Xg - load.Position_x1g) < kTolerance)
                fixedEndForces(beam, load, ni.Yg, nj.Yg);
        } else if (std::abs(ni.Yg - load.Position_y1g) < kTolerance) {
            fixedEndForces(beam, load, ni.Xg, nj.Xg);
        }
    }
}

// Puts a base load (thrust or resistance) on the vertical elements at its x.
void loadPile(Analysis &analysis, BeamInfo &beam, const AddForce &load)
{
    const Node &ni = analysis.model.nodeDatas[beam.i];
    const Node &nj = analysis.model.nodeDatas[beam.j];
    if (std::abs(ni.Xg - load.Position_x1g) < kTolerance)
        fixedEndForces(beam, load, ni.Yg, nj.Yg);
}

} // namespace

bool memberActs(const Project &project, short object)
{
    return memberTakesPart(project, object);
}

bool forceActs(const Project &project, const AddForce &force)
{
    return memberActs(project, force.Proprety_object);
}

bool anchorActs(const Project &project, const Anchor &anchor)
{
    return memberActs(project, anchor.Proprety_object);
}

bool matchesNode(const Node &node, double x, double y)
{
    return std::abs(node.Xg - x) < kTolerance && std::abs(node.Yg - y) < kTolerance;
}

double anchorStiffnessAt(const AnalysedProject &analysed, const Node &node)
{
    // Anchors whose heads share a node act side by side: their stiffnesses add.
    double k = 0;
    for (const Anchor &anchor : analysed.project.anchors) {
        // A stiffness the anchor formulas could not give (no grout body, no
        // free length) adds nothing rather than poisoning the model.
        if (anchorActs(analysed.project, anchor)
            && matchesNode(node, anchor.Position_x1g, anchor.Position_y1g)
            && std::isfinite(anchor.Proprety_k))
            k += anchor.Proprety_k;
    }
    return k;
}

double anchorStiffnessAt(const AnalysedProject &analysed, int node)
{
    if (node < 0 || node >= static_cast<int>(analysed.model.nodeDatas.size()))
        return 0;
    return anchorStiffnessAt(analysed, analysed.model.nodeDatas[node]);
}

void addNodeForces(Analysis &analysis)
{
    for (const AddForce &force : analysis.project.addForces) {
        if (force.Proprety_type == Distributed || !forceActs(analysis.project, force))
            continue;
        Node *node = firstNodeAt(analysis, force.Position_x1g, force.Position_y1g);
        if (!node)
            continue;
        if (force.Proprety_type == Point) {
            if (force.Proprety_dirction == Horizontal)
                node->FX += force.PntLoad_Fg;
            else if (force.Proprety_dirction == Vertical)
                node->FY += force.PntLoad_Fg;
        } else if (force.Proprety_type == Moment) {
            node->FM += force.MomLoad_Mg;
        }
    }
    // The prestress pulls the pile towards the anchor's ground; only its
    // horizontal part is applied.
    for (const Anchor &anchor : analysis.project.anchors) {
        if (std::abs(anchor.Proprety_preforce) < kTolerance
            || !anchorActs(analysis.project, anchor))
            continue;
        if (Node *node = firstNodeAt(analysis, anchor.Position_x1g, anchor.Position_y1g))
            node->FX += anchor.Proprety_preforce * std::cos(anchor.Size_angle * kDegree);
    }
}

void addAnchorSprings(Analysis &analysis)
{
    for (Node &node : analysis.model.nodeDatas)
        node.Kl += anchorStiffnessAt(analysis, node);
}

void addDistributedForces(Analysis &analysis)
{
    const AddForce &thrust = analysis.project.baseData.ActiveForce;
    const AddForce &resistance = analysis.project.baseData.PassiveForce;
    for (BeamInfo &beam : analysis.model.beamDatas) {
        if (!validElement(analysis, beam) || !isVertical(beam))
            continue;
        loadPile(analysis, beam, thrust);
        loadPile(analysis, beam, resistance);
    }
    for (const AddForce &force : analysis.project.addForces) {
        if (force.Proprety_type == Distributed && forceActs(analysis.project, force))
            distributeOverElements(analysis, force);
    }
}

void fixedEndForces(BeamInfo &beam, const AddForce &load, double a, double b)
{
    const bool onPile = isVertical(beam);
    const double p1 = onPile ? load.Position_y1g : load.Position_x1g;
    const double p2 = onPile ? load.Position_y2g : load.Position_x2g;
    // Elements are loaded whole or not at all, by where their midpoint lies;
    // a pile load runs downwards from its first point, a link-beam load to the
    // right.
    const double m = (a + b) / 2;
    const bool covered = onPile ? (p2 < m && m < p1) : (p1 < m && m < p2);
    if (!covered)
        return;

    const double q1 = load.DistLoad_q1g;
    const double q2 = load.DistLoad_q2g;
    const double qa = q1 + (a - p1) * (q2 - q1) / (p2 - p1);
    const double qb = q1 + (b - p1) * (q2 - q1) / (p2 - p1);
    double qxa = 0, qxb = 0, qya = 0, qyb = 0;
    if (load.Proprety_dirction == Horizontal) {
        qxa = qa;
        qxb = qb;
    } else if (load.Proprety_dirction == Vertical) {
        qya = qa;
        qyb = qb;
    }

    const double c = beam.c;
    const double s = beam.s;
    const double L = beam.L;
    const double ta = c * qya - s * qxa;
    const double tb = c * qyb - s * qxb;
    const double pa = c * qxa + s * qya;
    const double pb = c * qxb + s * qyb;

    beam.Ni -= (pa + pb) * L / 4;
    beam.Nj -= (pa + pb) * L / 4;
    beam.Qi -= (7 * ta + 3 * tb) * L / 20;
    beam.Qj -= (3 * ta + 7 * tb) * L / 20;
    beam.Mi -= (ta / 20 + tb / 30) * L * L;
    beam.Mj += (tb / 20 + ta / 30) * L * L;
}
