#pragma once

#include <optional>
#include <vector>

#include "design/DesignResult.h"

struct Project;
struct AnalysisModel;

// The design of every anchor of an analysed project (GB 50330-2013 chapter 8)
// from its characteristic axial force Nak = Htk / cos α, Htk the horizontal
// force the analysis gives without load factors: the tendon's area, the bond
// length between grout body and ground and between tendon and grout, the free
// length past the slide surface and the detailing checks. A pure function of
// the project (with the anchor forces of the analysis) and its design
// parameters, called once per analysis; an anchor that carries nothing says
// so, an input that makes the design impossible names its causes.
std::vector<AnchorDesign> designAnchors(const Project &project, const AnalysisModel &model);

// What an anchor's design asks of it: the whole tendons of the entered
// diameter its area needs, the bond length with that many tendons and the
// free length past the slide surface, each length rounded up to `lengthStep`
// (the least lengths below are in the design's requirements already), and
// no more tendons or length than an anchor can be entered with (16, 100 m),
// where its checks then fail. The free length stays as entered when the
// anchor never reaches the slide surface. None for an anchor that takes no tension or whose design an input
// made impossible: there is nothing to size.
struct AnchorSize {
    int index = -1;  // in the project's anchors
    int tendons = 0; // strands or bars
    double free = 0; // m
    double bond = 0; // m

    bool operator==(const AnchorSize &o) const
    {
        return index == o.index && tendons == o.tendons && free == o.free && bond == o.bond;
    }
};
std::optional<AnchorSize> anchorSizeNeeded(const AnchorDesign &design, double lengthStep = 0.5);

// The least and the preferred greatest bond length (m) and the least free
// length and its reach past the slide surface (m), §8.4.1–8.4.4.
constexpr double kBondLeastRock = 3.0;
constexpr double kBondLeastSoil = 4.0;
constexpr double kBondMostSoil = 10.0;
constexpr double kBondMostRockBar = 6.5;   // and 45D
constexpr double kBondMostRockCable = 8.0; // and 55D
constexpr double kFreeLeast = 5.0;
constexpr double kFreePastSlide = 1.5;
// Inclination (°) and the tendon's share of the hole (%).
constexpr double kAngleLeast = 10;
constexpr double kAngleMost = 35;
constexpr double kHoleShareMost = 20;
