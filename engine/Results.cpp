#include "engine/Results.h"

#include <QCoreApplication>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Loads.h"
#include "engine/Trials.h"
#include "model/Constants.h"
#include "engine/Analysis.h"
#include "model/LogEntry.h"
#include "model/NumberText.h"

namespace {

const Node *nodeAt(const AnalysedProject &analysed, int id)
{
    if (id < 0 || id >= int(analysed.model.nodeDatas.size()))
        return nullptr;
    return &analysed.model.nodeDatas[id];
}

// The stiffness of the soil on the side the node leans on; the anchor
// stiffness added to the left spring is not soil and is taken out.
double soilStiffness(const AnalysedProject &analysed, const Node &n)
{
    if (n.RorL == LeftSpring)
        return std::max(0.0, n.Kl - anchorStiffnessAt(analysed, n));
    if (n.RorL == RightSpring)
        return n.Kr;
    return 0;
}

void widen(ResultRange &max, ResultRange &min, double D1, double D2, double M1, double M2,
           double Q1, double Q2, double R1, double R2)
{
    max.D = std::max({max.D, D1, D2});
    min.D = std::min({min.D, D1, D2});
    max.M = std::max({max.M, M1, M2});
    min.M = std::min({min.M, M1, M2});
    max.Q = std::max({max.Q, Q1, Q2});
    min.Q = std::min({min.Q, Q1, Q2});
    max.R = std::max({max.R, R1, R2});
    min.R = std::min({min.R, R1, R2});
}

QString rangeLine(const char *format, double min, double max)
{
    return QCoreApplication::translate("Analysis", format).arg(f1(min), f1(max));
}

} // namespace

double springPressure(double K, double x, double length, double b0)
{
    // Written as a negation so that an area that is not a number also gives 0. With K = 1000, x =
    // 0.01, length 0.5 and b0 = 2 the area is 1 and the pressure -10, against the displacement.
    const double area = length * b0;
    if (!(area > 0))
        return 0;
    const double pressure = -K * x / area;
    return std::isfinite(pressure) ? pressure : 0;
}

void calcSoilPressure(Analysis &analysis)
{
    const double slide = analysis.project.baseData.SlideDepth_yg;
    for (ResultInfo &r : analysis.model.resultDatas) {
        if (r.ob == LinkBeam || r.ob == SoilBetween)
            continue;
        const Node *ni = nodeAt(analysis, r.i);
        const Node *nj = nodeAt(analysis, r.j);
        if (!ni || !nj)
            continue;
        // Only elements entirely below the slide surface carry soil pressure.
        if (nj->Yg > slide + kTolerance)
            continue;
        r.SPi = springPressure(soilStiffness(analysis, *ni), r.Xi, ni->upH + ni->downH, ni->b0);
        // On the slide surface the spring stands for the part below it only.
        const double lengthJ = nj->downH + (std::abs(nj->Yg - slide) < kTolerance ? 0 : nj->upH);
        r.SPj = springPressure(soilStiffness(analysis, *nj), r.Xj, lengthJ, nj->b0);
    }
}

void calcBetweenPressure(Analysis &analysis)
{
    if (!interactsThroughSoil(analysis.project))
        return;
    for (ResultInfo &r : analysis.model.resultDatas) {
        if (r.ob != SoilBetween)
            continue;
        const Node *front = nodeAt(analysis, r.i);
        if (!front)
            continue;
        const double area = (front->upH + front->downH) * front->b0;
        if (!(area > 0))
            continue;
        if (r.Ni > kTolerance)
            r.BPi = -r.Ni / area;
        if (r.Nj < kTolerance)
            r.BPj = -r.Nj / area;
    }
}

void calcAnchorForces(Analysis &analysis)
{
    for (Anchor &anchor : analysis.project.anchors) {
        if (!anchorActs(analysis.project, anchor))
            continue;
        for (const Node &n : analysis.model.nodeDatas) {
            if (!matchesNode(n, anchor.Position_x1g, anchor.Position_y1g))
                continue;
            // Moving away from its ground the anchor gains its stiffness on
            // top of the prestress; moving towards it keeps the prestress. A
            // stiffness that is no number took no part in the springs either.
            const double k = std::isfinite(anchor.Proprety_k) ? anchor.Proprety_k : 0;
            anchor.Result_forceH =
                anchor.Proprety_preforce * std::cos(anchor.Size_angle * kPi / 180);
            if (n.Dx < kTolerance)
                anchor.Result_forceH -= n.Dx * k;
        }
    }
}

void findExtremes(Analysis &analysis)
{
    analysis.model.maxAndMin = MaxAndMin();
    MaxAndMin &t = analysis.model.maxAndMin;
    const bool between = analysis.project.baseData.Setting_interact == EsInteraction;
    for (const ResultInfo &r : analysis.model.resultDatas) {
        switch (r.ob) {
        case FrontPile:
            widen(t.Max1, t.Min1, r.Xi, r.Xj, -r.Mi, r.Mj, r.Qi, -r.Qj, r.SPi, r.SPj);
            break;
        case BackPile:
            widen(t.Max2, t.Min2, r.Xi, r.Xj, -r.Mi, r.Mj, r.Qi, -r.Qj, r.SPi, r.SPj);
            break;
        case SoilBetween:
            if (between) {
                t.Min1.R = std::min(t.Min1.R, r.BPi);
                t.Max2.R = std::max(t.Max2.R, r.BPj);
            }
            break;
        default: break;
        }
    }
}

void showResult(Analysis &analysis)
{
    findExtremes(analysis);
    for (const QString &message : summaryMessages(analysis, analysis.model.maxAndMin))
        analysis.log.push_back({Severity::Information, message});
}

QStringList summaryLines(const AnalysedProject &analysed, const MaxAndMin &extremes)
{
    return outputLines(summaryMessages(analysed, extremes));
}

QStringList summaryLines(const AnalysedProject &analysed)
{
    return summaryLines(analysed, analysed.model.maxAndMin);
}

QStringList summaryMessages(const AnalysedProject &analysed, const MaxAndMin &t)
{
    QStringList lines;
    lines << QCoreApplication::translate("Analysis", "---------------");
    lines << QCoreApplication::translate("Analysis", "计算结果如下:");
    if (isDoubleRow(analysed.project)) {
        lines << rangeLine("前桩位移（%1~ %2mm）", t.Min1.D * 1000, t.Max1.D * 1000);
        lines << rangeLine("前桩弯矩（%1~ %2kN*m）", t.Min1.M, t.Max1.M);
        lines << rangeLine("前桩剪力（%1~ %2kN）", t.Min1.Q, t.Max1.Q);
        lines << rangeLine("前桩土反力（%1~ %2kPa）", t.Min1.R, t.Max1.R);
        lines << rangeLine("后桩位移（%1~ %2mm）", t.Min2.D * 1000, t.Max2.D * 1000);
        lines << rangeLine("后桩弯矩（%1~ %2kN*m）", t.Min2.M, t.Max2.M);
        lines << rangeLine("后桩剪力（%1~ %2kN）", t.Min2.Q, t.Max2.Q);
        lines << rangeLine("后桩土反力（%1~ %2kPa）", t.Min2.R, t.Max2.R);
    } else {
        lines << rangeLine("抗滑桩位移（%1~ %2mm）", t.Min1.D * 1000, t.Max1.D * 1000);
        lines << rangeLine("抗滑桩弯矩（%1~ %2kN*m）", t.Min1.M, t.Max1.M);
        lines << rangeLine("抗滑桩剪力（%1~ %2kN）", t.Min1.Q, t.Max1.Q);
        lines << rangeLine("土反力（%1~ %2kPa）", t.Min1.R, t.Max1.R);
    }
    lines << QCoreApplication::translate("Analysis", "---------------");
    return lines;
}
