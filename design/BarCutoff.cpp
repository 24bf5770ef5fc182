#include "design/BarCutoff.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "design/Materials.h"
#include "design/Sections.h"
#include "model/Constants.h"
#include "model/Project.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Design", text);
}

// Cut points lie on this grid from the pile head (m).
constexpr double kCutGrid = 0.5;
// Fewest bars round a circular section (GB 50010 §9.3.1).
constexpr int kLeastCircleBars = 6;

// The highest and lowest elevation at which the envelope exceeds M, with the
// crossing found on the straight line between neighbouring points.
bool exceeding(const std::vector<MomentPoint> &e, double M, double &high, double &low)
{
    bool found = false;
    const auto take = [&](double y) {
        high = found ? std::max(high, y) : y;
        low = found ? std::min(low, y) : y;
        found = true;
    };
    for (std::size_t k = 0; k < e.size(); ++k) {
        if (e[k].M > M)
            take(e[k].y);
        if (k + 1 < e.size() && (e[k].M > M) != (e[k + 1].M > M) && e[k + 1].M != e[k].M) {
            const double t = (M - e[k].M) / (e[k + 1].M - e[k].M);
            take(e[k].y + t * (e[k + 1].y - e[k].y));
        }
    }
    return found;
}

// The forbidden places of a cut: the slide surface and the boundaries
// between layers within the pile.
std::vector<double> forbidden(const Project &project, double top, double toe)
{
    std::vector<double> at{project.baseData.SlideDepth_yg};
    for (std::size_t n = 0; n + 1 < project.soilDatas.size(); ++n) {
        const double y = project.soilDatas[n].Position_bottomY;
        if (y < top && y > toe)
            at.push_back(y);
    }
    return at;
}

// A cut moved away from the full zone (direction +1 up, −1 down) until it is
// on the grid from the head and at least `clear` from every forbidden place.
double placeCut(double y, int direction, double top, double clear, const std::vector<double> &no)
{
    for (int round = 0; round < 16; ++round) {
        const double depth = top - y;
        const double grid = kCutGrid;
        y = top
            - (direction > 0 ? std::floor(depth / grid + 1e-9) : std::ceil(depth / grid - 1e-9))
                  * grid;
        bool moved = false;
        for (double f : no) {
            if (std::abs(y - f) < clear - 1e-9) {
                y = f + direction * clear;
                moved = true;
            }
        }
        if (!moved)
            return y;
    }
    return y;
}

struct FaceCut {
    bool otherFace = false;
    int full = 0;
    int reduced = 0;
    double upper = 0; // the full bars from here ...
    double lower = 0; // ... down to here
};

} // namespace

double anchorageLength(double fy, double ft, double d, bool ribbed)
{
    const double lab = (ribbed ? 0.14 : 0.16) * fy / ft * d;
    const double zeta = d > 25 ? 1.1 : 1.0;
    return std::max(200.0, zeta * lab);
}

double resistingMoment(const MemberDesign &m, const Project &project, int bars)
{
    const DesignData &d = project.designData;
    SteelStrength steel;
    ConcreteStrength concrete;
    if (!steelStrength(d.Bar_grade, steel) || !concreteStrength(m.concreteGrade, concrete))
        return 0;
    const double As = bars * m.barArea;
    if (!m.circle) {
        const double b = m.positive.b;
        const double h0 = m.positive.h0;
        const double x = std::min(steel.fy * As / (kAlpha1 * concrete.fc * b), m.positive.xiB * h0);
        return (kAlpha1 * concrete.fc * b * x * (h0 - x / 2)) / 1e6;
    }
    // Bars evenly round the circle, N = 0 (Appendix E.0.4): α from the force
    // equation, then the moment equation.
    const CircleBendingSteps &ring = m.ring;
    const double A = ring.A;
    const auto alphaT = [](double a) { return std::min(1.0, 1.25 - 2 * a); };
    double lo = 1e-9;
    double hi = 5.0 / 12;
    for (int n = 0; n < 48; ++n) {
        const double a = 0.5 * (lo + hi);
        const double x = 2 * kPi * a;
        const double force =
            a * kAlpha1 * concrete.fc * A * (1 - std::sin(x) / x) - (alphaT(a) - a) * steel.fy * As;
        (force < 0 ? lo : hi) = a;
    }
    const double a = 0.5 * (lo + hi);
    const double sa = std::sin(kPi * a);
    return (2.0 / 3 * kAlpha1 * concrete.fc * A * ring.r * sa * sa * sa / kPi
            + steel.fy * As * ring.rs * (sa + std::sin(kPi * alphaT(a))) / kPi)
           / 1e6;
}

void cutBars(MemberDesign &m, const Project &project, const PileData &pile, bool zoneMoments)
{
    const DesignData &d = project.designData;
    const double top = std::max(pile.Top_yg, pile.Bottom_yg);
    const double toe = std::min(pile.Top_yg, pile.Bottom_yg);
    const double length = top - toe;
    SteelStrength steel;
    ConcreteStrength concrete;
    const bool known =
        steelStrength(d.Bar_grade, steel) && concreteStrength(m.concreteGrade, concrete);
    const double h0 = m.circle ? 1.6 * m.ring.r : m.positive.h0;
    const double dia = m.barDiameter;
    m.cutAnchorage = known ? anchorageLength(steel.fy, concrete.ft, dia, d.Bar_grade != HPB300) : 0;
    m.cutPast = std::max(1.3 * h0, 20 * dia);
    m.cutFromPeak = 1.2 * m.cutAnchorage + 1.7 * h0;
    const double past = m.cutPast / 1000;
    const double fromPeak = m.cutFromPeak / 1000;
    const std::vector<double> no = forbidden(project, top, toe);

    std::vector<FaceCut> faces;
    for (const bool other : m.circle ? std::vector<bool>{false} : std::vector<bool>{false, true}) {
        FaceCut f;
        f.otherFace = other;
        f.full = m.circle ? m.bars : other ? m.barsOther : m.bars;
        const int least = m.circle ? kLeastCircleBars : 2;
        f.reduced = std::max(least, int(std::ceil(m.AsMin / m.barArea - 1e-9)));
        f.upper = top;
        f.lower = toe;
        const bool cut = known && d.Cut_enabled && d.Cut_zones > 1 && !m.demandPositive.empty()
                         && f.reduced < f.full && !m.doubly && length > 0;
        if (cut) {
            const std::vector<MomentPoint> &e = other ? m.demandNegative : m.demandPositive;
            double high = 0;
            double low = 0;
            const double Mu = resistingMoment(m, project, f.reduced);
            double peak = 0;
            for (const MomentPoint &p : e)
                peak = std::max(peak, p.M);
            double peakHigh = 0;
            double peakLow = 0;
            if (exceeding(e, Mu, high, low)) {
                exceeding(e, peak * (1 - 1e-9), peakHigh, peakLow);
                f.upper = std::min(
                    top, placeCut(std::max(high + past, peakHigh + fromPeak), 1, top, past, no));
                f.lower = std::max(
                    toe, placeCut(std::min(low - past, peakLow - fromPeak), -1, top, past, no));
                // Two zones: reduced towards the toe only.
                if (d.Cut_zones == 2)
                    f.upper = top;
            } else {
                // The reduced bars would carry the whole envelope: the full
                // bars are there for another reason, and stay.
                f.reduced = f.full;
            }
            // A cut that would leave a reduced zone shorter than the grid
            // keeps the full bars to the end.
            if (top - f.upper < kCutGrid)
                f.upper = top;
            if (f.lower - toe < kCutGrid)
                f.lower = toe;
            // Full bars that run on to both ends are cut nowhere: every bar
            // runs the whole pile.
            if (f.upper >= top - 1e-9 && f.lower <= toe + 1e-9)
                f.reduced = f.full;
        } else {
            f.reduced = f.full;
        }
        faces.push_back(f);
    }

    m.zones.clear();
    m.schedule.clear();
    m.steelMass = 0;
    m.steelMassFull = 0;
    const double kgPerMetre = m.barArea * 1e-6 * kSteelKilogramsPerCubicMetre;
    int mark = 1;
    for (const FaceCut &f : faces) {
        const auto zone = [&](double from, double to, int bars) {
            if (from - to <= 1e-9)
                return;
            BarZone z;
            z.otherFace = f.otherFace;
            z.from = from;
            z.to = to;
            z.bars = bars;
            z.As = bars * m.barArea;
            z.Mu = zoneMoments ? resistingMoment(m, project, bars) : 0;
            m.zones.push_back(z);
        };
        zone(top, f.upper, f.reduced);
        zone(f.upper, f.lower, f.full);
        zone(f.lower, toe, f.reduced);
        const QString side = m.circle      ? QString()
                             : f.otherFace ? tr("(负弯矩侧)")
                                           : tr("(正弯矩侧)");
        const auto line = [&](const QString &what, int number, double each) {
            if (number <= 0 || each <= 0)
                return;
            BarMark b;
            b.mark = QStringLiteral("N%1").arg(mark++);
            b.what = what + side;
            b.diameter = dia;
            b.number = number;
            b.length = each;
            b.mass = number * each * kgPerMetre;
            m.schedule.push_back(b);
            m.steelMass += b.mass;
        };
        line(tr("通长筋"), f.reduced, length);
        line(tr("截断筋"), f.full - f.reduced, f.upper - f.lower);
        m.steelMassFull += f.full * length * kgPerMetre;
    }
}
