#pragma once

#include <cstddef>
#include <vector>

#include "model/AnalysisRecords.h"
#include "model/ProjectRecords.h"

struct AnalysedProject;
struct Project;
struct Analysis;

// One entry of a level (or position) list: a fixed entry (tag below 0) marks
// a place the model must have a node at; a droppable one (tag 0 or more) is a
// plain grid point that gives way to a nearby entry.
struct LevelEntry {
    int tag = -1;
    double value = 0;

    bool droppable() const { return tag >= 0; }
};

// Sorts the entries by value, thins out the droppable ones closer than
// minDistance to a neighbour, drops near duplicates and returns the values in
// ascending order. Two fixed entries are always both kept.
std::vector<double> thinOut(std::vector<LevelEntry> entries, double minDistance);

// Node elevations along the piles, ascending.
std::vector<double> pileLevels(const AnalysedProject &analysed);

// Node positions along the link beam, ascending; empty for a single row.
std::vector<double> linkBeamPositions(const AnalysedProject &analysed);

// The node lists of a double row. The first link node is also the front pile's
// top joint and the last the back pile's; both appear in the pile lists too.
struct DoubleRowNodes {
    std::vector<Node> front;
    std::vector<Node> back;
    std::vector<Node> link;
};

DoubleRowNodes createDoubleRowNodes(const Project &project, const std::vector<double> &levels,
                                    const std::vector<double> &positions);

// Half lengths of the elements above and below each node of a pile (nodes in
// ascending elevation).
void setHalfLengths(std::vector<Node> &nodes);

// Coefficient of the soil above and below a node, from the layer the node lies
// in (m-method: m times the depth below the soil surface; K-method: k).
struct SoilCoefficients {
    double above = 0;
    double below = 0;
};

SoilCoefficients soilCoefficients(const Project &project, double y, double depth);

// The layers walked by elevation: each look-up starts from the layer found
// last, so the nodes of a pile, which come in order of elevation, cost a step
// or two each however many layers there are. Layers whose bottoms do not
// fall from each to the next by more than twice the tolerance (only a
// hand-made file has them) are searched from the top every time. Either way
// a look-up finds the first layer from the top that meets its test.
class LayerCursor {
public:
    explicit LayerCursor(const std::vector<SoilData> &layers);

    // The layer of a node at y: the first whose bottom lies more than the
    // tolerance below y or within the tolerance of it; the number of layers
    // when none does.
    std::size_t layerOf(double y);
    // The first layer whose bottom lies more than the tolerance below y.
    std::size_t layerAbove(double y);
    // The coefficients of the soil above and below a node at y, `depth`
    // below the soil surface, as `soilCoefficients` gives them.
    SoilCoefficients coefficients(double y, double depth);

private:
    template <typename Found>
    std::size_t first(Found found);

    const std::vector<SoilData> &layers;
    bool ordered = true;
    std::size_t last = 0;
};

// Right and left soil springs of the nodes of one pile, with the soil
// surfaces on each side at leftReference and rightReference.
void setSoilSprings(const Project &project, std::vector<Node> &nodes, double leftReference,
                    double rightReference);

// Elements between consecutive nodes of a list.
std::vector<BeamInfo> createElements(const std::vector<Node> &nodes, double E, double A, double I,
                                     short kind);

// Soil elements between the two rows, at the levels below stopElevation that
// both piles share; they replace the springs that face each other there.
std::vector<BeamInfo> createSoilElements(const Project &project, std::vector<Node> &front,
                                         std::vector<Node> &back, double stopElevation);

// Records the node that carries each pile's bottom support: the lowest node of
// the pile, or -1 for the back pile of a single row (empty back list).
void sptindex(Analysis &analysis, const std::vector<Node> &front, const std::vector<Node> &back);
