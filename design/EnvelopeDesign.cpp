#include "design/EnvelopeDesign.h"

#include <array>
#include <cmath>
#include <limits>

#include "design/BarCutoff.h"
#include "design/CrackWidth.h"
#include "design/StirrupZones.h"
#include "model/Project.h"

namespace {

// The members of a design in the order piles, link beam.
std::vector<MemberDesign *> members(DesignResult &d)
{
    std::vector<MemberDesign *> all;
    for (MemberDesign &m : d.piles)
        all.push_back(&m);
    if (d.linkBeam)
        all.push_back(&*d.linkBeam);
    return all;
}

const MemberDesign *memberOf(const DesignResult &d, DesignMember member)
{
    for (const MemberDesign &m : d.piles) {
        if (m.member == member)
            return &m;
    }
    return d.linkBeam && d.linkBeam->member == member ? &*d.linkBeam : nullptr;
}

// How far a check is from holding: its ratio, a check without one worse
// than any.
double severity(const DesignCheck &c)
{
    return c.ratio ? *c.ratio : std::numeric_limits<double>::infinity();
}

// The check of the same name and order among a member's checks.
const DesignCheck *sameCheck(const MemberDesign &m, const QString &name, int order)
{
    int seen = 0;
    for (const DesignCheck &c : m.checks) {
        if (c.name == name && seen++ == order)
            return &c;
    }
    return nullptr;
}

// The figures of a member a check reports, taken with the check from the case
// that governs it.
void takeFigures(MemberDesign &to, const MemberDesign &from, const QString &check)
{
    if (check == QLatin1String("sigmaH")) {
        to.sigmaH = from.sigmaH;
        to.sigmaHRatio = from.sigmaHRatio;
        to.sigmaHDepth = from.sigmaHDepth;
    } else if (check == QLatin1String("dSlide")) {
        to.dSlide = from.dSlide;
    } else if (check == QLatin1String("dHead")) {
        to.dHead = from.dHead;
    }
}

// The largest design force of a member over the cases, with its case.
struct Largest {
    double value = -1;
    int at = -1;
    void take(double v, int c)
    {
        if (v > value) {
            value = v;
            at = c;
        }
    }
};

// The required steel along a member: at each element end the largest over
// the cases, with that case's moment.
void envelopeAlong(MemberDesign &m, const std::vector<const MemberDesign *> &each)
{
    for (const MemberDesign *c : each) {
        if (!c || c->along.size() != m.along.size())
            return;
    }
    for (std::size_t k = 0; k < m.along.size(); ++k) {
        SteelSegment &s = m.along[k];
        for (const MemberDesign *c : each) {
            const SteelSegment &o = c->along[k];
            if (o.Asi > s.Asi) {
                s.Asi = o.Asi;
                s.Mi = o.Mi;
            }
            if (o.Asj > s.Asj) {
                s.Asj = o.Asj;
                s.Mj = o.Mj;
            }
        }
    }
}

// The moment each face carries and the shear at every point: the largest of
// the cases.
void envelopeDemand(MemberDesign &m, const std::vector<const MemberDesign *> &each)
{
    for (const MemberDesign *c : each) {
        if (!c || c->demandPositive.size() != m.demandPositive.size()
            || c->demandNegative.size() != m.demandNegative.size()
            || c->demandShear.size() != m.demandShear.size())
            return;
    }
    for (const MemberDesign *c : each) {
        for (std::size_t k = 0; k < m.demandPositive.size(); ++k)
            m.demandPositive[k].M = std::max(m.demandPositive[k].M, c->demandPositive[k].M);
        for (std::size_t k = 0; k < m.demandNegative.size(); ++k)
            m.demandNegative[k].M = std::max(m.demandNegative[k].M, c->demandNegative[k].M);
        for (std::size_t k = 0; k < m.demandShear.size(); ++k)
            m.demandShear[k].V = std::max(m.demandShear[k].V, c->demandShear[k].V);
    }
}

// The crack width of the bars the envelope provides, under the largest
// analysed moment of each face over the cases (the width grows with it).
void envelopeCrack(MemberDesign &m, DesignCheck &check,
                   const std::vector<const MemberDesign *> &same,
                   const std::vector<DesignCase> &cases, const Project &project)
{
    for (const bool other : {false, true}) {
        double Mk = -1;
        std::size_t at = 0;
        for (std::size_t c = 0; c < same.size(); ++c) {
            const double v = same[c] ? (other ? same[c]->MkOther : same[c]->Mk) : -1;
            if (v > Mk) {
                Mk = v;
                at = c;
            }
        }
        const CrackSteps s = pileCrack(m, project.designData, Mk, other);
        if (!other || s.wmax > m.crack->wmax) {
            m.crack = s;
            (other ? m.MkOther : m.Mk) = Mk;
            check.loadCase = cases[at].name;
        } else {
            (other ? m.MkOther : m.Mk) = Mk;
        }
    }
    check.demand = m.crack->wmax;
    check.ratio = check.demand / check.limit;
    check.ok = *check.ratio <= 1;
}

} // namespace

DesignResult designEnvelope(const std::vector<DesignCase> &cases, DesignDetail detail)
{
    if (cases.empty())
        return DesignResult();
    std::vector<DesignResult> each;
    each.reserve(cases.size());
    for (const DesignCase &c : cases)
        each.push_back(designProject(*c.project, *c.model, detail));
    for (const DesignResult &d : each) {
        // A design parameter that makes every design impossible: as one case.
        if (!d.done)
            return d;
    }

    // The design forces of every member over the cases.
    DesignResult &first = each.front();
    DesignForces forces;
    std::map<DesignMember, std::array<Largest, 3>> largest;
    for (MemberDesign *m : members(first)) {
        std::array<Largest, 3> &l = largest[m->member];
        for (std::size_t c = 0; c < each.size(); ++c) {
            const MemberDesign *o = memberOf(each[c], m->member);
            if (!o || !o->done)
                continue;
            l[0].take(o->M, int(c));
            l[1].take(o->MOther, int(c));
            l[2].take(o->V, int(c));
        }
        if (l[0].at >= 0)
            forces[m->member] = {l[0].value, l[1].value, l[2].value};
    }

    // The other figures come from the case of the largest moment of the
    // first pile, whose design the envelope then is when it governs all.
    const auto front = largest.find(first.piles.front().member);
    const std::size_t base =
        front != largest.end() && front->second[0].at >= 0 ? std::size_t(front->second[0].at) : 0;
    DesignResult result = designProject(*cases[base].project, *cases[base].model, detail, &forces);

    for (MemberDesign *m : members(result)) {
        const auto l = largest.find(m->member);
        if (l != largest.end() && l->second[0].at >= 0) {
            m->caseM = cases[std::size_t(l->second[0].at)].name;
            m->caseMOther = cases[std::size_t(l->second[1].at)].name;
            m->caseV = cases[std::size_t(l->second[2].at)].name;
        }
        std::vector<const MemberDesign *> same;
        for (const DesignResult &d : each)
            same.push_back(memberOf(d, m->member));
        std::map<QString, int> order;
        bool holds = true;
        for (DesignCheck &check : m->checks) {
            const int n = order[check.name]++;
            // A check not carried out has no case that governs it.
            if (check.notChecked) {
                check.loadCase.clear();
                continue;
            }
            if (check.name == QLatin1String("crackWidth") && m->crack) {
                envelopeCrack(*m, check, same, cases, *cases[base].project);
                holds = holds && check.ok;
                continue;
            }
            // The worst of the cases; on a tie (a check the thrust does not
            // change) the case the other figures come from, else the first.
            int worst = -1;
            double worstSeverity = -std::numeric_limits<double>::infinity();
            for (std::size_t c = 0; c < same.size(); ++c) {
                const DesignCheck *o = same[c] ? sameCheck(*same[c], check.name, n) : nullptr;
                if (!o)
                    continue;
                const double s = severity(*o);
                if (s > worstSeverity || (s == worstSeverity && c == base)) {
                    worst = int(c);
                    worstSeverity = s;
                }
            }
            if (worst < 0)
                continue;
            // A check of the analysed effects is the governing case's; one of
            // the section designed for the envelope forces is at least as far
            // as any case's and stays.
            if (worstSeverity > severity(check)) {
                check = *sameCheck(*same[std::size_t(worst)], check.name, n);
                takeFigures(*m, *same[std::size_t(worst)], check.name);
            }
            check.loadCase = cases[std::size_t(worst)].name;
            holds = holds && check.ok;
        }
        m->ok = m->ok && holds;
        if (detail == DesignDetail::Full)
            envelopeAlong(*m, same);
        // The bars stop where the envelope of the cases lets them.
        if (m->member != DesignMember::LinkBeam && m->done) {
            envelopeDemand(*m, same);
            const Project &p = *cases[base].project;
            const PileData &pile = m->member == DesignMember::Back ? p.pileBackData : p.pileData;
            cutBars(*m, p, pile, detail == DesignDetail::Full);
            zoneStirrups(*m, p, pile);
        }
    }
    bool ok = result.done;
    for (MemberDesign *m : members(result))
        ok = ok && m->ok;
    // Every check of an anchor grows with its force or does not change with
    // the case: the case that pulls the anchor hardest designs it.
    for (std::size_t k = 0; k < result.anchors.size(); ++k) {
        std::size_t worst = base;
        for (std::size_t c = 0; c < each.size(); ++c) {
            const std::vector<AnchorDesign> &a = each[c].anchors;
            if (k < a.size() && a[k].acts && std::isfinite(a[k].Htk)
                && (!each[worst].anchors[k].acts || a[k].Htk > each[worst].anchors[k].Htk))
                worst = c;
        }
        result.anchors[k] = each[worst].anchors[k];
        for (DesignCheck &check : result.anchors[k].checks)
            check.loadCase = check.notChecked ? QString() : cases[worst].name;
        ok = ok && result.anchors[k].ok;
    }
    result.ok = ok;
    result.byEnvelope = true;
    return result;
}
