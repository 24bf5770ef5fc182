#pragma once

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
