#pragma once

// What the fuzz targets hold every run to: the numbers an analysis, a design
// and a slope calculation show are finite, and a fault ends the run with its
// reason.

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "design/DesignResult.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "slope/TransferCoefficient.h"

namespace fuzzchecks {

inline const QTemporaryDir &scratch()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/orvane-fuzz-XXXXXX"));
    return dir;
}

[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

inline bool finite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

inline bool finite(const ResultRange &r)
{
    return finite({r.D, r.M, r.Q, r.R});
}

// Every number the result views and the result file show.
inline bool shownResultsFinite(const AnalysedProject &dc)
{
    for (const Node &n : dc.model.nodeDatas) {
        if (!finite(
                {n.Xg, n.Yg, n.b0, n.upH, n.downH, n.Kr, n.Kl, n.FX, n.FY, n.FM, n.Origin, n.Dx}))
            return false;
    }
    for (const BeamInfo &b : dc.model.beamDatas) {
        if (!finite(
                {b.E, b.A, b.I, b.L, b.c, b.s, b.Ni, b.Qi, b.Mi, b.Nj, b.Qj, b.Mj, b.Origin, b.Dl}))
            return false;
    }
    for (const ResultInfo &r : dc.model.resultDatas) {
        if (!finite({r.Xi, r.Yi, r.Ai, r.Xj, r.Yj, r.Aj, r.Ni, r.Qi, r.Mi, r.Nj, r.Qj, r.Mj, r.SPi,
                     r.SPj, r.BPi, r.BPj}))
            return false;
    }
    const MaxAndMin &m = dc.model.maxAndMin;
    return finite(m.Max1) && finite(m.Min1) && finite(m.Max2) && finite(m.Min2);
}

inline bool finite(const std::optional<double> &v)
{
    return !v || std::isfinite(*v);
}

// Every number of a design that the lines, the tree, the view and the
// command line show.
inline bool designFinite(const DesignResult &design)
{
    bool ok = finite({design.gamma0, design.gammaF});
    std::vector<const MemberDesign *> members;
    for (const MemberDesign &m : design.piles)
        members.push_back(&m);
    if (design.linkBeam)
        members.push_back(&*design.linkBeam);
    for (const MemberDesign *m : members) {
        ok = ok
             && finite({m->M, m->MOther, m->V, m->As, m->AsOther, m->AsCompression,
                        m->AsCompressionOther, m->AsMin, m->AsProvided, m->AsProvidedOther,
                        m->AsvPerS, m->AsvPerSMin, m->dHead, m->clearSpacing, m->sigmaH.sigmaV,
                        m->sigmaH.sigmaH, m->sigmaH.p})
             && finite(m->spacing) && finite(m->sigmaHRatio) && finite(m->sigmaHDepth)
             && finite(m->dSlide);
        for (const DesignCheck &c : m->checks)
            ok = ok && finite({c.demand, c.limit}) && finite(c.ratio);
        for (const SteelSegment &s : m->along)
            ok = ok && finite({s.Mi, s.Mj, s.Asi, s.Asj});
        for (const StirrupZone &z : m->stirrupZones)
            ok = ok && finite({z.from, z.to, z.V, z.Vu, z.spacing}) && z.sets >= 0;
        for (const BarMark &b : m->schedule)
            ok = ok && finite({b.length, b.mass}) && b.number >= 0;
        ok = ok && finite({m->steelMass, m->steelMassFull, m->stirrupMass, m->stirrupMassUniform});
    }
    for (const AnchorDesign &a : design.anchors) {
        if (!a.done)
            continue;
        ok = ok
             && finite({a.Nak, a.AsRequired, a.AsProvided, a.lBondGround, a.lBondTendon,
                        a.lBondRequired, a.holeShare})
             && finite(a.lFreeRequired) && finite(a.lToSlide);
        for (const DesignCheck &c : a.checks)
            ok = ok && finite({c.demand, c.limit}) && finite(c.ratio);
    }
    return ok;
}

// A slope calculation that is not refused has finite numbers only; a refused
// one says why.
inline void checkThrust(const Expected<SlopeThrust> &calculated)
{
    if (calculated) {
        const SlopeThrust &thrust = *calculated;
        if (!finite({thrust.pileThrust, thrust.designThrust, thrust.Fs.value_or(1)})
            || thrust.designThrust < 0)
            fail("the slope calculation gave a thrust that is not finite");
        for (const BlockThrust &b : thrust.blocks) {
            if (!finite({b.psi, b.sliding, b.resisting, b.thrust}))
                fail("the slope calculation gave a block thrust that is not finite");
        }
    } else if (calculated.message().isEmpty()) {
        fail("the slope calculation was refused without a line");
    }
}

// Nodes the analysis of the project would have, roughly: its members' length
// over the element length. The analysis targets leave larger models out, as
// the input check refuses models beyond its limit, so that a run stays short.
constexpr double kMostFuzzNodes = 300;

inline bool smallModel(const AnalysedProject &dc)
{
    double length = dc.project.pileData.Size_length;
    if (isDoubleRow(dc.project))
        length += dc.project.pileBackData.Size_length + dc.project.baseData.Position_row;
    // A length or element length that is no number is refused by the check
    // at once; a negative one makes no nodes at all.
    return !(length / dc.model.dl > kMostFuzzNodes);
}

} // namespace fuzzchecks
