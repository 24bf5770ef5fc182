#pragma once

#include "model/Codes.h"

// The factors of the anchor design (GB 50330-2013 chapter 8) as they are
// commonly quoted: the safety factors Kb of the tendon and K of the bond by
// the slope's safety grade and the anchor's service, the ultimate bond
// strength frbk of the ground the program proposes for a new anchor, and the
// bond strength fb between tendon and grout by the grout grade. They were not
// verified from the code text: each is an input the engineer can change, and
// the report prints the value used.

// Safety grade of the slope (一级, 二级, 三级).
enum SlopeGrade : short { GradeOne = 1, GradeTwo = 2, GradeThree = 3 };

// Whether the anchor serves a permanent or a temporary slope support.
enum AnchorService : short { PermanentAnchor = 1, TemporaryAnchor = 2 };

struct AnchorSafety {
    double Kb = 0; // tendon
    double K = 0;  // bond
};

// Kb 2.2 / 2.0 / 2.0 and K 2.6 / 2.4 / 2.2 for permanent anchors of grades one
// to three, Kb 1.8 / 1.6 / 1.6 and K 2.0 / 1.8 / 1.6 for temporary ones; a
// grade outside the table takes grade three.
constexpr AnchorSafety anchorSafety(short grade, short service)
{
    const int g = grade == GradeOne ? 0 : grade == GradeTwo ? 1 : 2;
    constexpr AnchorSafety permanent[] = {{2.2, 2.6}, {2.0, 2.4}, {2.0, 2.2}};
    constexpr AnchorSafety temporary[] = {{1.8, 2.0}, {1.6, 1.8}, {1.6, 1.6}};
    return service == TemporaryAnchor ? temporary[g] : permanent[g];
}

// The frbk (kPa) a new anchor starts with: the lower bound of hard-plastic
// cohesive soil (硬塑黏性土 50–65 kPa) in soil, of soft rock (较软岩
// 380–550 kPa) in rock. Program defaults, to be replaced by the site
// investigation's value.
constexpr double kDefaultSoilFrbk = 50;
constexpr double kDefaultRockFrbk = 380;

constexpr double defaultBondStrength(short ground)
{
    return ground == Rock ? kDefaultRockFrbk : kDefaultSoilFrbk;
}

// Grout grades of the table of fb.
constexpr short kGroutGrades[] = {25, 30, 35};
constexpr short kDefaultGroutGrade = 30;

// fb (MPa) between tendon and grout of grade M25 / M30 / M35: bars 2.10 /
// 2.40 / 2.70, strands 2.75 / 2.95 / 3.40; 0 for a grade outside the table.
constexpr double groutBondStrength(short groutGrade, bool strand)
{
    switch (groutGrade) {
    case 25: return strand ? 2.75 : 2.10;
    case 30: return strand ? 2.95 : 2.40;
    case 35: return strand ? 3.40 : 2.70;
    default: return 0;
    }
}
