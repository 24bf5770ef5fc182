#include <QPainter>
#include <cmath>

#include "cases/CaseAnalysis.h"
#include "design/Design.h"
#include "model/AnalysedProject.h"
#include "view/ViewTransform.h"
#include "view/DiagramLabels.h"
#include "view/ProjectPainter.h"
#include "view/ViewStyle.h"

namespace {

// The required tension steel plotted on the side of the moment that asks for
// it: positive moments to +x, negative ones to −x, as the moment diagram.
double signedSteel(double M, double As)
{
    return M < 0 ? -As : As;
}

// The largest steel the rebar view draws (needed or provided), 3 m from the
// pile's axis; 0 when no pile was designed.
double largestSteel(const DesignResult &design)
{
    double largest = 0;
    for (const MemberDesign &m : design.piles) {
        if (!m.done)
            continue;
        largest = std::max({largest, m.AsProvided, m.AsProvidedOther});
        for (const SteelSegment &s : m.along)
            largest = std::max({largest, s.Asi, s.Asj});
    }
    return largest;
}

} // namespace

double rebarValuePerMetre(const DesignResult &design)
{
    return largestSteel(design) / kRebarLength;
}

// The steel each pile needs along its length (mm²), in the moment diagram's
// style, its largest value 3 m from the axis, with the steel the chosen bars
// provide as a dashed line on either side, stepping where bars are cut off.
void ProjectPainter::drawRebarDiagram()
{
    const DesignResult design = projectDesign(analysed.project, analysed.model);
    const double largest = largestSteel(design);
    if (!(largest > kTolerance))
        return;
    const double k = kRebarLength / largest;
    setTextPixelSize(view.labelPixelSize());
    std::vector<DiagramLabel> labels;
    short member = FrontPile;
    for (const MemberDesign &m : design.piles) {
        // Each pile's extremes are labelled on their own.
        const short thisMember = member;
        member = BackPile;
        if (!m.done || m.along.empty())
            continue;
        const std::size_t firstLabel = labels.size();
        double prev = 0;
        double top = m.along.front().yi;
        double bottom = top;
        for (const SteelSegment &s : m.along) {
            const double gi = signedSteel(s.Mi, s.Asi);
            const double gj = signedSteel(s.Mj, s.Asj);
            const QPointF ni(s.xi, s.yi);
            const QPointF nj(s.xj, s.yj);
            const bool jump = std::abs(gi - prev) > kTolerance;
            drawDiagramSegment(ni, nj, QPointF(s.xi + k * gi, s.yi), QPointF(s.xj + k * gj, s.yj),
                               gi, gj, jump, thisMember, true, labels);
            prev = gj;
            top = std::max({top, s.yi, s.yj});
            bottom = std::min({bottom, s.yi, s.yj});
        }
        // Required areas are magnitudes, one set per face: each face's
        // largest need is labelled on the side it is drawn.
        for (std::size_t n = firstLabel; n < labels.size(); ++n) {
            DiagramLabel &l = labels[n];
            l.member = l.value < 0 ? short(-thisMember) : thisMember;
            l.value = std::abs(l.value);
            l.magnitude = true;
        }
        const double x = m.along.front().xi;
        QPen dashed = viewstyle::thinPen();
        dashed.setStyle(Qt::DashLine);
        p.setPen(dashed);
        const auto line = [&](double provided, double from, double to) {
            const QPointF a = view.toScreen(QPointF(x + k * provided, from));
            const QPointF b = view.toScreen(QPointF(x + k * provided, to));
            p.drawLine(viewstyle::whole(a), viewstyle::whole(b));
        };
        if (m.zones.empty()) {
            for (double provided : {m.AsProvided, -m.AsProvidedOther})
                line(provided, top, bottom);
        }
        // Bars cut off along the pile: each zone's steel over its length,
        // joined where the number of bars changes.
        for (std::size_t n = 0; n < m.zones.size(); ++n) {
            const BarZone &z = m.zones[n];
            for (const double sign : m.circle ? std::vector<double>{1, -1}
                                              : std::vector<double>{z.otherFace ? -1.0 : 1.0}) {
                line(sign * z.As, z.from, z.to);
                if (n + 1 < m.zones.size() && m.zones[n + 1].otherFace == z.otherFace) {
                    const QPointF a = view.toScreen(QPointF(x + k * sign * z.As, z.to));
                    const QPointF b =
                        view.toScreen(QPointF(x + k * sign * m.zones[n + 1].As, z.to));
                    p.drawLine(viewstyle::whole(a), viewstyle::whole(b));
                }
            }
        }
    }
    drawDiagramLabels(labels);
}
