#include "design/CrackWidth.h"

#include <algorithm>

#include "design/Materials.h"
#include "model/DesignRecords.h"

CrackSteps crackWidth(const CrackInput &in)
{
    CrackSteps s;
    s.Mq = in.Mq;
    s.As = in.As;
    s.b = in.b;
    s.h = in.h;
    s.h0 = in.h0;
    s.csGiven = in.cs;
    s.cs = std::clamp(in.cs, kCsLeast, kCsMost);
    s.deq = in.deq;
    s.ftk = in.ftk;
    s.Es = in.Es;
    s.wlim = in.wlim;
    s.rhoTeGiven = in.As / (0.5 * in.b * in.h);
    s.rhoTe = std::max(s.rhoTeGiven, kRhoTeLeast);
    s.sigmaSq = in.Mq * 1e6 / (0.87 * in.h0 * in.As);
    // Without stress in the bars there is no crack; ψ is then its least.
    s.psiGiven = s.sigmaSq > 0 ? 1.1 - 0.65 * in.ftk / (s.rhoTe * s.sigmaSq) : kPsiLeast;
    s.psi = std::clamp(s.psiGiven, kPsiLeast, kPsiMost);
    s.wmax = kAlphaCr * s.psi * s.sigmaSq / in.Es * (1.9 * s.cs + 0.08 * in.deq / s.rhoTe);
    s.ok = s.wmax <= s.wlim;
    return s;
}

double equivalentDiameter(double d, bool ribbed)
{
    return ribbed ? d : d / 0.7;
}

CrackSteps pileCrack(const MemberDesign &m, const DesignData &d, double Mk, bool otherFace)
{
    SteelStrength bar;
    steelStrength(d.Bar_grade, bar);
    CrackInput in;
    in.b = m.positive.b;
    in.h = m.positive.h;
    in.h0 = in.h - d.Cover_as;
    in.cs = d.Cover_as - d.Bar_diameter / 2;
    in.deq = equivalentDiameter(d.Bar_diameter, d.Bar_grade != HPB300);
    in.ftk = concreteTensileCharacteristic(m.concreteGrade);
    in.Es = bar.Es;
    in.wlim = d.Crack_limit;
    in.Mq = d.Crack_psiQ * Mk;
    in.As = otherFace ? m.AsProvidedOther : m.AsProvided;
    CrackSteps s = crackWidth(in);
    s.otherFace = otherFace;
    s.psiQ = d.Crack_psiQ;
    return s;
}
