#pragma once

#include <algorithm>
#include <cmath>

// The moment capacity (kN·m) of a circular section with bars evenly round
// it and no axial force (GB 50010 E.0.4), worked out here apart from the
// design: α from the force equation by bisection, then the moment equation.
// As in mm², the radii r (section) and rs (bar circle) in mm, fc and fy in
// MPa.
inline double ringCapacity(double As, double r, double rs, double fc, double fy)
{
    constexpr double pi = 3.14159265358979323846;
    const double A = pi * r * r;
    const auto alphaT = [](double a) { return std::min(1.0, 1.25 - 2 * a); };
    const auto force = [&](double a) {
        const double x = 2 * pi * a;
        return a * fc * A * (1 - std::sin(x) / x) - (alphaT(a) - a) * fy * As;
    };
    double lo = 1e-12;
    double hi = 5.0 / 12;
    for (int n = 0; n < 200; ++n) {
        const double mid = 0.5 * (lo + hi);
        (force(mid) < 0 ? lo : hi) = mid;
    }
    const double a = 0.5 * (lo + hi);
    const double s = std::sin(pi * a);
    return (2.0 / 3 * fc * A * r * s * s * s / pi
            + fy * As * rs * (s + std::sin(pi * alphaT(a))) / pi)
           / 1e6;
}
