#include "engine/ModelGeneration.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/InputCheck.h"
#include "engine/Loads.h"
#include "engine/Analysis.h"

namespace {

// Entries closer than this fraction of the grid step give way to each other.
constexpr double kThinningFactor = 0.4;

// A grid never needs more entries than the model may have nodes; a longer one
// (a link beam far longer than the piles, from a hand-made file) is cut here,
// still exceeding the node limit, so the model is refused instead of filling
// memory.
constexpr int kMaxGridEntries = kMaxNodes + 1;

// Both ends are excluded by a margin of the tolerance, since the callers enter lo and hi as fixed
// values themselves.
bool strictlyInside(double v, double lo, double hi)
{
    return lo + kTolerance < v && v < hi - kTolerance;
}

// Grid entries from lo while below hi, the first fixed, the others droppable
// with a running tag; returns the next tag.
int addGrid(std::vector<LevelEntry> &entries, double lo, double hi, double step)
{
    // Tag -1 marks a fixed entry. From -10 to -8.8 with a step of 0.5 the loop gives -10 with tag
    // -1, -9.5 with tag 0 and -9 with tag 1, and 2 is returned; hi is left to the caller. The cap
    // on n also ends the loop when the step is 0.
    int tag = -1;
    double v = lo;
    for (int n = 0; v < hi - kTolerance && n < kMaxGridEntries; ++n) {
        entries.push_back({tag, v});
        ++tag;
        v += step;
    }
    return tag;
}

// Enters a value that thinning cannot drop in favour of a grid point. Point loads and anchors find
// their node by coordinates and are passed over when none is there, so their positions have to
// survive.
void addFixedInside(std::vector<LevelEntry> &entries, double v, double lo, double hi)
{
    if (strictlyInside(v, lo, hi))
        entries.push_back({-1, v});
}

Node pileNode(const PileData &pile, int id, double y)
{
    Node node;
    node.id = static_cast<short>(id);
    node.Xg = pile.Top_xg;
    node.Yg = y;
    node.b0 = pile.Shape_b0;
    return node;
}

// Unlike strictlyInside this includes both ends, so a pile gets nodes at its very top and bottom.
bool onPile(const PileData &pile, double y)
{
    return pile.Bottom_yg - kTolerance < y && y < pile.Top_yg + kTolerance;
}

void appendTo(std::vector<BeamInfo> &to, const std::vector<BeamInfo> &from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// With the m method the coefficient grows with depth from zero at the reference surface; another
// type takes the constant K value.
double layerCoefficient(const SoilData &layer, double depth)
{
    return layer.Resistance_type == MMethod ? layer.Resistance_m * depth : layer.Resistance_k;
}

// Spring of the soil on one side of a pile node whose soil surface on that
// side is at `reference`. Above that surface there is no soil on that side (in
// front of the pile where the excavation reaches below the slide surface, or
// between the rows above the ground there), whatever the layer's method; an
// m-method layer would give nothing there anyway, a K-method layer would
// otherwise give its full k.
double sideSpring(LayerCursor &layers, const Node &node, double reference, double up, double down)
{
    if (node.Yg > reference + kTolerance)
        return 0;
    const SoilCoefficients c = layers.coefficients(node.Yg, std::max(0.0, reference - node.Yg));
    return (c.below * down + c.above * up) * node.b0;
}

bool createSingleRow(Analysis &analysis, const std::vector<double> &levels)
{
    const PileData &pile = analysis.project.pileData;
    std::vector<Node> nodes;
    for (double y : levels) {
        if (onPile(pile, y))
            nodes.push_back(pileNode(pile, static_cast<int>(nodes.size()), y));
    }
    if (nodes.size() < 2)
        return false;
    setHalfLengths(nodes);
    setSoilSprings(analysis.project, nodes, analysis.project.baseData.CutDepth_yg, 0);
    analysis.model.beamDatas =
        createElements(nodes, pile.Proprety_E, pile.Size_area, pile.Proprety_I, FrontPile);
    sptindex(analysis, nodes, {});
    analysis.model.nodeDatas = nodes;
    return true;
}

bool createDoubleRow(Analysis &analysis, const std::vector<double> &levels,
                     const std::vector<double> &positions)
{
    const PileData &front = analysis.project.pileData;
    const PileData &back = analysis.project.pileBackData;
    const LinkBeamData &beam = analysis.project.linkBeamData;
    const bool esInteraction = analysis.project.baseData.Setting_interact == EsInteraction;

    DoubleRowNodes nodes = createDoubleRowNodes(analysis.project, levels, positions);
    if (nodes.front.size() < 2 || nodes.back.size() < 2 || nodes.link.size() < 2)
        return false;
    setHalfLengths(nodes.front);
    setHalfLengths(nodes.back);

    // The ground between the rows is at the front pile's top when that lies
    // below the ground surface.
    const double between = front.Top_yg < -kTolerance ? front.Top_yg : 0.0;
    setSoilSprings(analysis.project, nodes.front, analysis.project.baseData.CutDepth_yg, between);
    setSoilSprings(analysis.project, nodes.back, between, 0);
    if (esInteraction) {
        for (Node &node : nodes.back)
            node.Kl = 0;
    }

    const std::vector<BeamInfo> frontBeams =
        createElements(nodes.front, front.Proprety_E, front.Size_area, front.Proprety_I, FrontPile);
    const std::vector<BeamInfo> backBeams =
        createElements(nodes.back, back.Proprety_E, back.Size_area, back.Proprety_I, BackPile);
    const std::vector<BeamInfo> linkBeams =
        createElements(nodes.link, beam.Proprety_E, beam.Size_area, beam.Proprety_I, LinkBeam);
    appendTo(analysis.model.beamDatas, frontBeams);
    appendTo(analysis.model.beamDatas, backBeams);
    appendTo(analysis.model.beamDatas, linkBeams);
    if (frontBeams.empty() || backBeams.empty() || linkBeams.empty())
        return false;

    if (esInteraction) {
        const double stop = beam.Left_yg > 0 ? 0.0 : beam.Left_yg;
        appendTo(analysis.model.beamDatas,
                 createSoilElements(analysis.project, nodes.front, nodes.back, stop));
    }

    sptindex(analysis, nodes.front, nodes.back);

    std::vector<Node> all = nodes.front;
    all.insert(all.end(), nodes.link.begin() + 1, nodes.link.end() - 1);
    all.insert(all.end(), nodes.back.begin(), nodes.back.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const Node &a, const Node &b) { return a.id < b.id; });
    analysis.model.nodeDatas = all;
    return true;
}

} // namespace

std::vector<double> thinOut(std::vector<LevelEntry> entries, double minDistance)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LevelEntry &a, const LevelEntry &b) { return a.value < b.value; });

    size_t k = 1;
    while (k < entries.size()) {
        const LevelEntry &prev = entries[k - 1];
        const LevelEntry &cur = entries[k];
        // If both entries are droppable the upper one goes. k stays put after an erase so that the
        // survivor meets its next neighbour; when the lower one went, the survivor is even farther
        // from the entry before it. With a minimum of 0.2, a grid value of -6 gives way to a fixed
        // -6.1. Two fixed entries both stay, however close.
        if (std::abs(cur.value - prev.value) < minDistance && (prev.droppable() || cur.droppable()))
            entries.erase(entries.begin() + (cur.droppable() ? k : k - 1));
        else
            ++k;
    }

    std::vector<double> values;
    for (const LevelEntry &entry : entries) {
        // Fixed values can coincide, such as a layer bottom at the slide surface; merging them
        // prevents elements of zero length.
        if (values.empty() || std::abs(entry.value - values.back()) >= kTolerance)
            values.push_back(entry.value);
    }
    return values;
}

std::vector<double> pileLevels(const AnalysedProject &analysed)
{
    const PileData &front = analysed.project.pileData;
    const PileData &back = analysed.project.pileBackData;
    const BaseData &base = analysed.project.baseData;
    const double dl = analysed.model.dl;
    const bool doubleRow = isDoubleRow(analysed.project);

    double bottom = front.Bottom_yg;
    double top = front.Top_yg;
    if (doubleRow) {
        bottom = std::min(bottom, back.Bottom_yg);
        top = std::max(top, back.Top_yg);
    }

    std::vector<LevelEntry> entries;
    const int tag = addGrid(entries, bottom, top, dl);
    // Half an element above the slide surface, so the element across the
    // surface does not straddle it; a grid point gives way to it or it to one.
    entries.push_back({tag, base.SlideDepth_yg - dl / 2});
    entries.push_back({-1, top});

    if (doubleRow) {
        for (double v : {front.Bottom_yg, front.Top_yg, back.Bottom_yg, back.Top_yg,
                         analysed.project.linkBeamData.Left_yg})
            addFixedInside(entries, v, bottom, top);
    }
    for (const SoilData &layer : analysed.project.soilDatas)
        addFixedInside(entries, layer.Position_bottomY, bottom, top);
    addFixedInside(entries, base.SlideDepth_yg, bottom, top);
    addFixedInside(entries, base.CutDepth_yg, bottom, top);

    for (const AddForce &force : analysed.project.addForces) {
        if (force.Proprety_object == LinkBeam)
            continue;
        addFixedInside(entries, force.Position_y1g, bottom, top);
        if (force.Proprety_type == Distributed)
            addFixedInside(entries, force.Position_y2g, bottom, top);
    }
    for (const Anchor &anchor : analysed.project.anchors) {
        if (anchor.Proprety_object != LinkBeam && anchorActs(analysed.project, anchor))
            addFixedInside(entries, anchor.Position_y1g, bottom, top);
    }

    return thinOut(entries, kThinningFactor * dl);
}

std::vector<double> linkBeamPositions(const AnalysedProject &analysed)
{
    if (!isDoubleRow(analysed.project))
        return {};
    const LinkBeamData &beam = analysed.project.linkBeamData;
    const double lo = beam.Left_xg;
    const double hi = beam.Right_xg;
    const double step = 2 * analysed.model.dl;

    std::vector<LevelEntry> entries;
    addGrid(entries, lo, hi, step);
    entries.push_back({-1, hi});
    for (const AddForce &force : analysed.project.addForces) {
        if (force.Proprety_object != LinkBeam)
            continue;
        addFixedInside(entries, force.Position_x1g, lo, hi);
        if (force.Proprety_type == Distributed)
            addFixedInside(entries, force.Position_x2g, lo, hi);
    }
    for (const Anchor &anchor : analysed.project.anchors) {
        if (anchor.Proprety_object == LinkBeam)
            addFixedInside(entries, anchor.Position_x1g, lo, hi);
    }
    return thinOut(entries, kThinningFactor * step);
}

DoubleRowNodes createDoubleRowNodes(const Project &project, const std::vector<double> &levels,
                                    const std::vector<double> &positions)
{
    const PileData &front = project.pileData;
    const PileData &back = project.pileBackData;
    const double linkY = project.linkBeamData.Left_yg;

    DoubleRowNodes nodes;
    int count = 0;
    for (double y : levels) {
        if (std::abs(y - linkY) < kTolerance) {
            for (double x : positions) {
                Node node;
                node.id = static_cast<short>(count++);
                node.Xg = x;
                node.Yg = y;
                nodes.link.push_back(node);
            }
            if (!nodes.link.empty()) {
                nodes.front.push_back(nodes.link.front());
                nodes.back.push_back(nodes.link.back());
            }
            continue;
        }
        if (onPile(front, y))
            nodes.front.push_back(pileNode(front, count++, y));
        if (onPile(back, y))
            nodes.back.push_back(pileNode(back, count++, y));
    }
    return nodes;
}

void setHalfLengths(std::vector<Node> &nodes)
{
    const size_t n = nodes.size();
    for (size_t k = 0; k < n; ++k) {
        nodes[k].upH = k + 1 < n ? std::abs(nodes[k + 1].Yg - nodes[k].Yg) / 2 : 0.0;
        nodes[k].downH = k > 0 ? std::abs(nodes[k].Yg - nodes[k - 1].Yg) / 2 : 0.0;
    }
}

LayerCursor::LayerCursor(const std::vector<SoilData> &soils) : layers(soils)
{
    for (std::size_t n = 1; n < layers.size() && ordered; ++n)
        ordered = layers[n].Position_bottomY < layers[n - 1].Position_bottomY - 2 * kTolerance;
}

template <typename Found>
std::size_t LayerCursor::first(Found found)
{
    // With falling bottoms a test that holds for a layer holds for every
    // layer below it: up while the layer above passes too, then down to the
    // first that passes.
    std::size_t k = ordered ? std::min(last, layers.size()) : 0;
    while (ordered && k > 0 && found(layers[k - 1]))
        --k;
    while (k < layers.size() && !found(layers[k]))
        ++k;
    last = k;
    return k;
}

std::size_t LayerCursor::layerOf(double y)
{
    return first([y](const SoilData &layer) {
        const double bottom = layer.Position_bottomY;
        return y > bottom + kTolerance || std::abs(y - bottom) < kTolerance;
    });
}

std::size_t LayerCursor::layerAbove(double y)
{
    return first([y](const SoilData &layer) { return y > layer.Position_bottomY + kTolerance; });
}

SoilCoefficients LayerCursor::coefficients(double y, double depth)
{
    const std::size_t n = layerOf(y);
    if (n == layers.size())
        return {};
    const double c = layerCoefficient(layers[n], depth);
    if (y > layers[n].Position_bottomY + kTolerance)
        return {c, c};
    const double below = n + 1 < layers.size() ? layerCoefficient(layers[n + 1], depth) : 0.0;
    return {c, below};
}

SoilCoefficients soilCoefficients(const Project &project, double y, double depth)
{
    return LayerCursor(project.soilDatas).coefficients(y, depth);
}

void setSoilSprings(const Project &project, std::vector<Node> &nodes, double leftReference,
                    double rightReference)
{
    const double slide = project.baseData.SlideDepth_yg;
    LayerCursor layers(project.soilDatas);
    for (Node &node : nodes) {
        // The sliding mass above the slide surface gives no support.
        if (node.Yg > slide + kTolerance) {
            node.Kr = node.Kl = 0;
            continue;
        }
        const double up = std::abs(node.Yg - slide) < kTolerance ? 0.0 : node.upH;
        const double down = node.downH;
        node.Kr = sideSpring(layers, node, rightReference, up, down);
        node.Kl = sideSpring(layers, node, leftReference, up, down);
    }
}

// Joins consecutive nodes, so a list of fewer than two gives no elements. The order matters: pile
// nodes running upwards give c = 0 and s = 1, and the load code recognises a vertical element by s
// being 1. A downward list would give -1 and the element would be treated as part of the link
// beam.
std::vector<BeamInfo> createElements(const std::vector<Node> &nodes, double E, double A, double I,
                                     short kind)
{
    std::vector<BeamInfo> beams;
    for (size_t k = 1; k < nodes.size(); ++k) {
        const Node &p = nodes[k - 1];
        const Node &q = nodes[k];
        BeamInfo beam;
        beam.i = p.id;
        beam.j = q.id;
        beam.ob = kind;
        beam.E = E;
        beam.A = A;
        beam.I = I;
        const double dx = q.Xg - p.Xg;
        const double dy = q.Yg - p.Yg;
        beam.L = std::sqrt(dx * dx + dy * dy);
        // Consecutive nodes of a list are at least the tolerance apart.
        if (beam.L > 0) {
            beam.c = dx / beam.L;
            beam.s = dy / beam.L;
        }
        beams.push_back(beam);
    }
    return beams;
}

std::vector<BeamInfo> createSoilElements(const Project &project, std::vector<Node> &front,
                                         std::vector<Node> &back, double stopElevation)
{
    std::vector<BeamInfo> beams;
    const double clear =
        project.linkBeamData.Size_length
        - (sectionDepth(project.pileData) + sectionDepth(project.pileBackData)) / 2;
    // Without a clear distance between the pile faces (a span inconsistent with
    // the sections, from a hand-made file) there is no soil to model between
    // them; the facing springs stay.
    if (clear < kTolerance)
        return beams;

    // Both lists rise in elevation (the levels are sorted and at least the
    // tolerance apart), so the partner of each front node is looked for
    // from where the last one was found: the lowest back node within the
    // tolerance of it.
    LayerCursor layers(project.soilDatas);
    auto partner = back.begin();
    for (Node &f : front) {
        if (!(f.Yg < stopElevation - kTolerance))
            break;
        while (partner != back.end() && !(partner->Yg > f.Yg - kTolerance))
            ++partner;
        if (partner == back.end())
            break;
        if (!(std::abs(partner->Yg - f.Yg) < kTolerance))
            continue;
        const std::size_t layer = layers.layerAbove(f.Yg);
        const double Es =
            layer < project.soilDatas.size() ? project.soilDatas[layer].Coefficient_Es : 0;
        BeamInfo beam;
        beam.i = f.id;
        beam.j = partner->id;
        beam.ob = SoilBetween;
        beam.E = Es;
        beam.A = (f.upH + f.downH) * std::min(f.b0, partner->b0);
        beam.I = 0;
        beam.L = clear;
        beam.c = 1;
        beam.s = 0;
        beam.Origin = Es;
        beam.bEs = EsInitial;
        beams.push_back(beam);
        f.Kr = 0;
        partner->Kl = 0;
    }
    return beams;
}

void sptindex(Analysis &analysis, const std::vector<Node> &front, const std::vector<Node> &back)
{
    analysis.model.frontSupport = front.empty() ? -1 : front.front().id;
    analysis.model.backSupport = back.empty() ? -1 : back.front().id;
}

bool createModel(Analysis &analysis)
{
    analysis.model.nodeDatas.clear();
    analysis.model.beamDatas.clear();
    const std::vector<double> levels = pileLevels(analysis);
    const std::vector<double> positions = linkBeamPositions(analysis);
    if (isDoubleRow(analysis.project))
        return createDoubleRow(analysis, levels, positions);
    return createSingleRow(analysis, levels);
}

void createSupports(Analysis &analysis)
{
    analysis.model.constraints.clear();
    for (const PileBottom &support : pileBottoms(analysis.project, analysis.model)) {
        const int n = support.node;
        if (n < 0 || n >= static_cast<int>(analysis.model.nodeDatas.size()))
            continue;
        int last = 0;
        if (support.pile->Proprety_support == Fixed)
            last = 3;
        else if (support.pile->Proprety_support == Hinged)
            last = 2;
        for (int d = 1; d <= last; ++d)
            analysis.model.constraints[n * 10 + d] = 1;
    }
}
