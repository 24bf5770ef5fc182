#pragma once

#include <vector>

#include "design/DesignResult.h"

struct Project;
struct PileData;

// Where a pile's longitudinal bars may stop (分段配筋, GB 50010-2010 §9.2.3
// and §8.3): along each face the full bars around the largest moment and,
// towards the head and the toe, only the least bars the minimum ratio asks
// for. A reduced group stops being enough where the design moment envelope
// reaches its resisting moment (the theoretical cut point); the full bars run
// on past it by max(1.3·h0, 20d) and past the section of the largest moment by
// 1.2·la + 1.7·h0 (the bars stay in the tension zone of a pile's moment, which
// keeps its sign over long stretches), rounded out to 0.5 m from the pile
// head, and never stop within max(1.3·h0, 20d) of the slide surface or a
// layer boundary. Fills the zones, the bar schedule of the longitudinal bars
// and their steel masses of a designed pile (zoneStirrups adds the
// stirrups); a pile whose
// bars cannot be cut (a doubly reinforced face, no fewer bars to give, the
// design parameters say no) keeps one zone of full bars.
// The envelope is the member's demandPositive and demandNegative;
// zoneMoments false leaves each zone's Mu 0 (what only a reader needs).
void cutBars(MemberDesign &m, const Project &project, const PileData &pile,
             bool zoneMoments = true);

// Anchorage length la = ζa·α·fy/ft·d (§8.3.1, §8.3.2): α 0.14 for ribbed and
// 0.16 for plain bars, ζa 1.1 for d > 25 mm, at least 200 mm (mm).
double anchorageLength(double fy, double ft, double d, bool ribbed);

// Resisting moment (kN·m) of n bars of the area a on a rectangular face
// (singly reinforced) or round a circle, with the section of the design.
double resistingMoment(const MemberDesign &m, const Project &project, int bars);

// Steel density (kg/m³).
constexpr double kSteelKilogramsPerCubicMetre = 7850;
