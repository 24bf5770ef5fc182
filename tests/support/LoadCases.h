#pragma once

#include <QString>

#include "model/LoadCase.h"

// Load cases (工况) as the tests make them: one with a given thrust behind
// the piles (kN/m) and its γF, and one whose thrust the slope section gives
// with its own K and αw; the other values are a new case's.
inline LoadCase given(const QString &name, double thrust, double gammaF = 1.35)
{
    LoadCase c;
    c.name = name;
    c.thrust = thrust;
    c.gammaF = gammaF;
    return c;
}

inline LoadCase fromSlope(const QString &name, double K, double alphaW)
{
    LoadCase c;
    c.name = name;
    c.source = SlopeSectionThrust;
    c.factor = K;
    c.alphaW = alphaW;
    return c;
}
