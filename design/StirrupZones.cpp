#include "design/StirrupZones.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <utility>

#include "design/BarCutoff.h"
#include "design/Sections.h"
#include "model/Constants.h"
#include "model/Project.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Design", text);
}

// The stirrup sizes (mm) a design may take when the given stirrups would
// stand too close.
constexpr double kStirrupDiameters[] = {8, 10, 12, 14, 16};
// Zone boundaries lie on this grid from the pile head (m).
constexpr double kZoneGrid = 0.5;
// Places on the grid tried at most: a pile four times the longest the input
// takes keeps one zone.
constexpr double kMostGridPlaces = 800;
constexpr double kSame = 1e-9;

bool buildable(const ShearSteps &s, double leastSpacing)
{
    return s.spacing && *s.spacing >= leastSpacing;
}

ShearSteps stirrupsOf(double V, const ShearSteps &section, int legs, double diameter)
{
    return designShear(V, section.b, section.h0, section.h, section.fc, section.ft, section.fyv,
                       section.alphaCv, legs, diameter);
}

// The largest design shear of each interval of the grid from the head (the
// last to the toe, however short): at the points within, a point on a grid
// line in both intervals beside it, and, on the straight line of an element,
// at every grid line inside the element.
std::vector<double> intervalShears(const std::vector<ShearPoint> &e, double top, int intervals)
{
    std::vector<double> largest(std::size_t(intervals), 0.0);
    const auto take = [&](int k, double v) {
        if (k >= 0 && k < intervals)
            largest[std::size_t(k)] = std::max(largest[std::size_t(k)], v);
    };
    const auto place = [&](double y) { return (top - y) / kZoneGrid; };
    for (std::size_t n = 0; n + 1 < e.size(); n += 2) {
        ShearPoint a = e[n];
        ShearPoint b = e[n + 1];
        if (a.y < b.y)
            std::swap(a, b);
        for (const ShearPoint &p : {a, b}) {
            const double t = place(p.y);
            const double line = std::round(t);
            if (std::abs(t - line) < kSame) {
                take(int(line) - 1, p.V);
                take(int(line), p.V);
            } else {
                take(std::min(int(std::floor(t)), intervals - 1), p.V);
            }
        }
        const double ta = place(a.y);
        const double tb = place(b.y);
        for (int line = int(std::ceil(ta + kSame)); line <= int(std::floor(tb - kSame)); ++line) {
            const double v = a.V + (line - ta) / (tb - ta) * (b.V - a.V);
            take(line - 1, v);
            take(line, v);
        }
    }
    return largest;
}

// The stirrups of one zone with their steel per metre of pile (mm²·mm/mm,
// proportional to the mass).
struct ZoneSet {
    ShearSteps steps;
    double perMetre = 0;
};

} // namespace

StirrupChoice chooseStirrups(double V, const ShearSteps &section, int legs, int mostLegs,
                             double diameter, double leastSpacing)
{
    StirrupChoice c;
    c.steps = stirrupsOf(V, section, legs, diameter);
    if (!c.steps.sectionOk || buildable(c.steps, leastSpacing))
        return c;
    // Stirrups closer than can be built: the set of larger legs·area that
    // first reaches the least spacing, else the largest set.
    std::vector<std::pair<int, double>> sets;
    for (double d : kStirrupDiameters) {
        if (d < diameter)
            continue;
        for (int n = legs; n <= mostLegs; ++n) {
            if (n != legs || d != diameter)
                sets.push_back({n, d});
        }
    }
    std::stable_sort(sets.begin(), sets.end(), [](const auto &a, const auto &b) {
        return a.first * a.second * a.second < b.first * b.second * b.second;
    });
    c.given = c.steps;
    for (const auto &[n, d] : sets) {
        c.steps = stirrupsOf(V, section, n, d);
        if (buildable(c.steps, leastSpacing))
            break;
    }
    return c;
}

double stirrupResistance(const ShearSteps &s, double spacing)
{
    if (!(spacing > 0))
        return s.concreteShare;
    return s.concreteShare + s.fyv * s.legs * s.legArea / spacing * s.h0 / 1e3;
}

double stirrupSetLength(bool circle, double r, const ShearSteps &s, double cover)
{
    if (circle)
        return 2 * kPi * (r - cover);
    return (s.b - 2 * cover + s.h - 2 * cover) * s.legs;
}

void zoneStirrups(MemberDesign &m, const Project &project, const PileData &pile)
{
    m.stirrupZones.clear();
    m.stirrupMass = 0;
    m.stirrupMassUniform = 0;
    if (!m.spacing || !(*m.spacing > 0))
        return;
    const DesignData &d = project.designData;
    const double cover = d.Cover_as;
    const double top = std::max(pile.Top_yg, pile.Bottom_yg);
    const double toe = std::min(pile.Top_yg, pile.Bottom_yg);
    const double kg = 1e-9 * kSteelKilogramsPerCubicMetre; // per mm² · mm
    const auto setLength = [&](const ShearSteps &s) {
        return stirrupSetLength(m.circle, m.ring.r, s, cover);
    };
    const auto perMetre = [&](const ShearSteps &s) {
        return setLength(s) * s.legArea / *s.spacing;
    };
    const ZoneSet heavy{m.shear, perMetre(m.shear)};
    const int legs = m.circle ? 2 : d.Stirrup_legs;
    const int mostLegs = m.circle ? 2 : kMaxStirrupLegs;
    const auto lighter = [&](double V) {
        const StirrupChoice c =
            chooseStirrups(V, m.shear, legs, mostLegs, d.Stirrup_diameter, d.Stirrup_minSpacing);
        // Never more than the zone of the largest shear takes.
        if (!c.steps.spacing || perMetre(c.steps) >= heavy.perMetre)
            return heavy;
        return ZoneSet{c.steps, perMetre(c.steps)};
    };

    // The zone of the largest shear holds its point; the zones towards the
    // head and the toe end on the grid above and below it where the steel
    // of the lighter zone and of the heavy zone's rest is least.
    double peak = top;
    double peakV = -1;
    for (const ShearPoint &p : m.demandShear) {
        if (p.V > peakV) {
            peakV = p.V;
            peak = p.y;
        }
    }
    double upper = top;
    double lower = toe;
    ZoneSet head = heavy;
    ZoneSet tail = heavy;
    const double places = (top - toe) / kZoneGrid;
    if (!m.demandShear.empty() && places <= kMostGridPlaces) {
        const int intervals = std::max(1, int(std::ceil(places - kSame)));
        const std::vector<double> shears = intervalShears(m.demandShear, top, intervals);
        // The largest shear from the head down to each grid line, and from
        // each grid line down to the toe.
        std::vector<double> above(std::size_t(intervals) + 1, 0.0);
        std::vector<double> below(std::size_t(intervals) + 1, 0.0);
        for (int k = 0; k < intervals; ++k)
            above[std::size_t(k) + 1] = std::max(above[std::size_t(k)], shears[std::size_t(k)]);
        for (int k = intervals - 1; k >= 0; --k)
            below[std::size_t(k)] = std::max(below[std::size_t(k) + 1], shears[std::size_t(k)]);
        // Neighbouring grid lines often see the same largest shear.
        double lastV = -1;
        ZoneSet last = heavy;
        const auto stirrupsFor = [&](double V) {
            if (V != lastV) {
                lastV = V;
                last = lighter(V);
            }
            return last;
        };
        double bestHead = 0; // against the heavy zone down from the head
        for (int k = 1; k < intervals; ++k) {
            const double y = top - k * kZoneGrid;
            if (y < peak - kSame)
                break;
            const ZoneSet z = stirrupsFor(above[std::size_t(k)]);
            const double saving = (top - y) * (heavy.perMetre - z.perMetre);
            if (saving > bestHead + kSame) {
                bestHead = saving;
                upper = y;
                head = z;
            }
        }
        double bestTail = 0;
        lastV = -1;
        for (int k = intervals - 1; k >= 1; --k) {
            const double y = top - k * kZoneGrid;
            if (y > peak + kSame)
                break;
            const ZoneSet z = stirrupsFor(below[std::size_t(k)]);
            const double saving = (y - toe) * (heavy.perMetre - z.perMetre);
            // The longest tail of the same saving: the highest.
            if (saving > bestTail - kSame && saving > kSame) {
                bestTail = std::max(bestTail, saving);
                lower = y;
                tail = z;
            }
        }
    }

    // The zones, a lighter one that takes the heavy stirrups joined to it.
    const auto same = [](const ShearSteps &a, const ShearSteps &b) {
        return a.legs == b.legs && a.stirrupDiameter == b.stirrupDiameter && a.spacing == b.spacing;
    };
    const auto add = [&](double from, double to, const ZoneSet &z) {
        if (from - to <= kSame)
            return;
        if (!m.stirrupZones.empty() && same(m.stirrupZones.back().steps, z.steps)) {
            m.stirrupZones.back().to = to;
            m.stirrupZones.back().V = std::max(m.stirrupZones.back().V, z.steps.V);
            return;
        }
        StirrupZone s;
        s.from = from;
        s.to = to;
        s.steps = z.steps;
        s.V = z.steps.V;
        s.diameter = z.steps.stirrupDiameter;
        s.legs = z.steps.legs;
        s.spacing = *z.steps.spacing;
        s.Vu = stirrupResistance(z.steps, s.spacing);
        m.stirrupZones.push_back(s);
    };
    add(top, upper, head);
    add(upper, lower, heavy);
    add(lower, toe, tail);

    // A set every spacing from the top of each zone, the next zone's first
    // set closing the last gap; the lowest zone has one at the toe's side.
    int mark = int(m.schedule.size()) + 1;
    for (std::size_t n = 0; n < m.stirrupZones.size(); ++n) {
        StirrupZone &z = m.stirrupZones[n];
        const double length = (z.from - z.to) * 1000;
        z.sets = n + 1 < m.stirrupZones.size() ? int(std::ceil(length / z.spacing - kSame))
                                               : int(std::floor(length / z.spacing + kSame)) + 1;
        BarMark b;
        b.mark = QStringLiteral("N%1").arg(mark++);
        b.what =
            tr("箍筋%1~%2m").arg(QString::number(z.from, 'f', 2), QString::number(z.to, 'f', 2));
        b.diameter = z.diameter;
        b.legs = z.legs;
        b.spacing = z.spacing;
        b.number = z.sets;
        b.length = setLength(z.steps) / 1000;
        b.mass = b.number * setLength(z.steps) * z.steps.legArea * kg;
        if (!(b.length > 0))
            continue;
        m.schedule.push_back(b);
        m.stirrupMass += b.mass;
    }
    m.steelMass += m.stirrupMass;
    m.steelMassFull += m.stirrupMass;
    const int sets = int(std::floor((top - toe) * 1000 / *m.spacing + kSame)) + 1;
    m.stirrupMassUniform = sets * setLength(m.shear) * m.shear.legArea * kg;
}
