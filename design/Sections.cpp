#include "design/Sections.h"

#include <algorithm>
#include <cmath>

#include "design/Materials.h"
#include "model/Constants.h"

namespace {

// Bounds of the relative compressed-zone angle of a circle in bending: the
// force equation needs αt > α, that is α < 5/12.
constexpr double kAlphaUpper = 5.0 / 12.0;
constexpr double kAlphaLower = 1e-6;
constexpr double kAlphaTolerance = 1e-12;
// The second point of the secant steps from a guessed α, relative to it.
constexpr double kSecantStep = 1e-3;
constexpr int kMaxSecantSteps = 8;
constexpr int kMaxRootSteps = 200;
// Stirrup spacings are rounded down to whole centimetres.
constexpr double kSpacingStep = 10;

// αt of Appendix E for a compressed-zone fraction α, at most 1.
double tensionFraction(double alpha, bool *capped)
{
    const double alphaT = std::max(0.0, 1.25 - 2 * alpha);
    *capped = alphaT > 1;
    return std::min(1.0, alphaT);
}

// The two equations of Appendix E with N = 0 at α: the steel As that the
// force equation asks for (mm²) and the two terms of the moment equation
// (N·mm). sin2πα and sinπαt follow from sinπα and cosπα
// (sinπαt = sin(1.25π − 2πα) = (sin2πα − cos2πα)/√2 while αt < 1, 0 at αt = 1),
// so one angle is evaluated per α.
struct Ring {
    double As = 0;
    double concrete = 0;
    double steel = 0;
};

Ring ring(double alpha, double A, double r, double rs, double fc, double fy)
{
    bool capped = false;
    const double alphaT = tensionFraction(alpha, &capped);
    const double s = std::sin(kPi * alpha);
    const double c = std::cos(kPi * alpha);
    const double sin2 = 2 * s * c;
    const double cos2 = c * c - s * s;
    const double sinT = capped ? 0 : (sin2 - cos2) / std::sqrt(2.0);
    Ring g;
    g.As = alpha * kAlpha1 * fc * A * (1 - sin2 / (2 * kPi * alpha)) / ((alphaT - alpha) * fy);
    g.concrete = 2.0 / 3.0 * kAlpha1 * fc * A * r * s * s * s / kPi;
    g.steel = fy * g.As * rs * (s + sinT) / kPi;
    return g;
}

// How far the moment equation at α is from M, on a logarithmic scale: the
// moment grows from nothing at α = 0 without bound towards 5/12, and its
// logarithm is smooth enough at both ends for the root finders'
// interpolation to take hold from the first steps.
double ringExcess(double alpha, double M, double A, double r, double rs, double fc, double fy)
{
    const Ring g = ring(alpha, A, r, rs, fc, fy);
    return std::log((g.concrete + g.steel) / M);
}

// The root of f by secant steps from x0, when they converge inside the
// bracket of α within a few steps.
template <typename F>
bool secantRoot(F f, double x0, double *root)
{
    if (!(x0 > kAlphaLower && x0 < kAlphaUpper))
        return false;
    double x1 = x0 * (1 + kSecantStep);
    double f0 = f(x0);
    double f1 = f(x1);
    for (int step = 0; step < kMaxSecantSteps; ++step) {
        if (f1 == f0)
            return false;
        const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
        if (!(x2 > kAlphaLower && x2 < kAlphaUpper))
            return false;
        if (std::abs(x2 - x1) <= kAlphaTolerance) {
            *root = x2;
            return true;
        }
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = f(x1);
    }
    return false;
}

// Brent's root of f on [a, b] with f(a) < 0 < f(b).
template <typename F>
double brentRoot(F f, double a, double b)
{
    double fa = f(a);
    double fb = f(b);
    double c = a;
    double fc = fa;
    double d = b - a;
    double e = d;
    for (int step = 0; step < kMaxRootSteps; ++step) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::abs(fc) < std::abs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tolerance = kAlphaTolerance;
        const double half = 0.5 * (c - b);
        if (std::abs(half) <= tolerance || fb == 0)
            return b;
        if (std::abs(e) >= tolerance && std::abs(fa) > std::abs(fb)) {
            const double s = fb / fa;
            double p;
            double q;
            if (a == c) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            p = std::abs(p);
            if (2 * p < std::min(3 * half * q - std::abs(tolerance * q), std::abs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::abs(d) > tolerance ? d : (half > 0 ? tolerance : -tolerance);
        fb = f(b);
    }
    return b;
}

} // namespace

RectangleBendingSteps designRectangle(double M, double b, double h, double as, double asc,
                                      double fc, double fy, double fyc, double xiB)
{
    RectangleBendingSteps s;
    s.M = M;
    s.b = b;
    s.h = h;
    s.as = as;
    s.asc = asc;
    s.h0 = h - as;
    s.fc = fc;
    s.fy = fy;
    s.fyc = fyc;
    s.xiB = xiB;
    const double section = kAlpha1 * fc * b * s.h0 * s.h0; // N·mm per unit αs
    s.MuMax = section * xiB * (1 - 0.5 * xiB) / 1e6;
    if (!(M > 0))
        return s;
    s.alphaS = M * 1e6 / section;
    s.xi = 2 * s.alphaS <= 1 ? 1 - std::sqrt(1 - 2 * s.alphaS) : 1;
    if (s.xi <= xiB) {
        s.As = kAlpha1 * fc * b * s.xi * s.h0 / fy;
        return s;
    }
    s.doubly = true;
    s.AsCompression = (M - s.MuMax) * 1e6 / (fyc * (s.h0 - asc));
    s.As = (kAlpha1 * fc * b * xiB * s.h0 + fyc * s.AsCompression) / fy;
    return s;
}

CircleBendingSteps designCircle(double M, double A, double r, double rs, double fc, double fy,
                                double guess)
{
    CircleBendingSteps s;
    s.M = M;
    s.r = r;
    s.rs = rs;
    s.A = A;
    s.fc = fc;
    s.fy = fy;
    if (!(M > 0))
        return s;
    const double target = M * 1e6;
    const auto excess = [&](double alpha) { return ringExcess(alpha, target, A, r, rs, fc, fy); };
    // Near α = 0 both terms vanish; towards 5/12 the steel grows without bound.
    // From a guess (the α of a moment close by) secant steps reach the root
    // in a few evaluations; the bracketed search is the fallback.
    if (!secantRoot(excess, guess, &s.alpha)) {
        // A moment too small or too large for the bracket stays at its end.
        const double lo = kAlphaLower;
        const double hi = kAlphaUpper - 1e-9;
        s.alpha = excess(lo) >= 0 ? lo : excess(hi) <= 0 ? hi : brentRoot(excess, lo, hi);
    }
    s.alphaT = tensionFraction(s.alpha, &s.alphaTCapped);
    const Ring g = ring(s.alpha, A, r, rs, fc, fy);
    s.As = g.As;
    s.concreteTerm = g.concrete / 1e6;
    s.steelTerm = g.steel / 1e6;
    return s;
}

double maxStirrupSpacing(double h, bool stirrupsNeeded)
{
    if (h > 800)
        return stirrupsNeeded ? 300 : 400;
    if (h > 500)
        return stirrupsNeeded ? 250 : 350;
    if (h > 300)
        return stirrupsNeeded ? 200 : 300;
    return stirrupsNeeded ? 150 : 200;
}

ShearSteps designShear(double V, double b, double h0, double h, double fc, double ft, double fyv,
                       double alphaCv, int legs, double stirrupDiameter)
{
    ShearSteps s;
    s.V = V;
    s.b = b;
    s.h0 = h0;
    s.hw = h0;
    s.h = h;
    s.fc = fc;
    s.ft = ft;
    s.fyv = fyv;
    s.alphaCv = alphaCv;
    const double ratio = s.hw / b;
    const double factor = ratio <= 4 ? 0.25 : ratio >= 6 ? 0.20 : 0.25 - 0.025 * (ratio - 4);
    s.limitFactor = factor * kBetaC;
    s.sectionLimit = s.limitFactor * fc * b * h0 / 1e3;
    s.concreteShare = alphaCv * ft * b * h0 / 1e3;
    s.sectionOk = V <= s.sectionLimit;
    s.stirrupsNeeded = V > s.concreteShare;
    s.AsvPerS = std::max(0.0, (V - s.concreteShare) * 1e3 / (fyv * h0));
    s.AsvPerSMin = 0.24 * ft / fyv * b;
    s.governing = s.stirrupsNeeded ? std::max(s.AsvPerS, s.AsvPerSMin) : s.AsvPerS;
    s.legs = legs;
    s.stirrupDiameter = stirrupDiameter;
    s.legArea = kPi / 4 * stirrupDiameter * stirrupDiameter;
    s.maxSpacing = maxStirrupSpacing(h, s.stirrupsNeeded);
    if (!s.sectionOk)
        return s;
    double spacing = s.maxSpacing;
    if (s.governing > 0)
        spacing = std::min(spacing, std::floor(legs * s.legArea / s.governing / kSpacingStep)
                                        * kSpacingStep);
    if (spacing >= kSpacingStep)
        s.spacing = spacing;
    return s;
}
