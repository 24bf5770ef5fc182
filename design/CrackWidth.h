#pragma once

#include "design/DesignResult.h"

// The largest crack width of a rectangular section in bending under the
// quasi-permanent combination (GB 50010-2010 §7.1.2, members in bending,
// αcr = 1.9), with every clamp of the clause:
//   σsq = Mq/(0.87·h0·As), ρte = As/(0.5·b·h) at least 0.01,
//   ψ = 1.1 − 0.65·ftk/(ρte·σsq) held to 0.2 … 1.0, cs held to 20 … 65 mm,
//   wmax = αcr·ψ·σsq/Es·(1.9·cs + 0.08·deq/ρte).
// Mq in kN·m, lengths in mm, As in mm², ftk and Es in MPa; the width in mm.
// deq is Σni·di²/Σni·νi·di of the tension bars, given by the caller.
struct CrackInput {
    double Mq = 0;
    double As = 0;
    double b = 0;
    double h = 0;
    double h0 = 0;
    double cs = 0; // tension face to the outer edge of the outermost tension bar
    double deq = 0;
    double ftk = 0;
    double Es = 0;
    double wlim = 0;
};

CrackSteps crackWidth(const CrackInput &input);

struct DesignData;

// The crack width of one face of a rectangular pile already designed, under
// ψq times the analysed moment Mk (kN·m, no load factors) on that face, with
// the bars the design provides there and the design parameters' as, bar
// diameter and grade and wlim.
CrackSteps pileCrack(const MemberDesign &m, const DesignData &d, double Mk, bool otherFace);

// The equivalent diameter of one group of bars of diameter d: d/ν, ν = 1.0
// for ribbed bars and 0.7 for plain (HPB300) ones.
double equivalentDiameter(double d, bool ribbed);

// Clamps of the clause.
constexpr double kAlphaCr = 1.9;
constexpr double kRhoTeLeast = 0.01;
constexpr double kPsiLeast = 0.2;
constexpr double kPsiMost = 1.0;
constexpr double kCsLeast = 20;
constexpr double kCsMost = 65;
