#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QFontMetrics>
#include <cmath>
#include <map>

#include "model/AnalysedProject.h"
#include "view/ViewTransform.h"
#include "view/DiagramLabels.h"
#include "view/DiagramScale.h"
#include "view/ProjectPainter.h"
#include "view/ViewStyle.h"

namespace {

constexpr int kDiagramBits[] = {StatusDisplace, StatusMoment, StatusShear, StatusAxial,
                                StatusReact};
// The text colours of the diagram labels: every label is solid, the extremes
// darker and bold.
inline const QColor kLabelColour(20, 110, 200);
inline const QColor kExtremeColour(0, 60, 150);

// The offset point of a plotted value g at a member end (x, y): pile elements
// are offset horizontally, link beam elements vertically (down for a positive
// moment, up for positive shear and axial force).
QPointF offsetPoint(double x, double y, double g, double k, int diagramBit, short kind)
{
    if (kind != LinkBeam)
        return QPointF(x + k * g, y);
    return diagramBit == StatusMoment ? QPointF(x, y - k * g) : QPointF(x, y + k * g);
}

// The drawing length (m) per unit of a member's plotted value.
double metresPerValue(const std::vector<MemberScale> &scales, short member)
{
    const double perMetre = memberValuePerMetre(scales, member);
    return perMetre > 0 ? 1 / perMetre : 0;
}

const char *diagramUnit(int diagramBit)
{
    switch (diagramBit) {
    case StatusDisplace: return "mm";
    case StatusMoment: return "kN·m";
    case StatusReact: return "kPa";
    default: return "kN";
    }
}

} // namespace

void plottedEndValues(const ResultInfo &r, int diagramBit, double *gi, double *gj)
{
    switch (diagramBit) {
    case StatusDisplace:
        *gi = 1000 * r.Xi;
        *gj = 1000 * r.Xj;
        break;
    case StatusMoment:
        *gi = -r.Mi;
        *gj = r.Mj;
        break;
    case StatusShear:
        *gi = r.Qi;
        *gj = -r.Qj;
        break;
    default:
        *gi = -r.Ni;
        *gj = r.Nj;
        break;
    }
}

namespace {

// In a double row, where each member's diagram has a scale of its own, the
// line stating every member's scale (of every curve drawn); empty otherwise.
QString scaleLine(const AnalysedProject &analysed, int status, const DiagramOverlay *overlay)
{
    if (!isDoubleRow(analysed.project) || (status & StatusRebar))
        return QString();
    for (int bit : kDiagramBits) {
        if (!(status & bit))
            continue;
        const std::vector<MemberScale> scales = diagramScales(analysed, bit, overlay);
        if (scales.empty())
            return QString();
        // Short enough for a small window: the unit once, at the end.
        QStringList each;
        bool alike = true;
        for (const MemberScale &s : scales) {
            alike = alike && scaleNumber(s.valuePerMetre) == scaleNumber(scales[0].valuePerMetre);
            each << memberName(analysed, s.member) + QLatin1Char(' ')
                        + scaleNumber(s.valuePerMetre);
        }
        const QString unit = QString::fromUtf8(diagramUnit(bit));
        return alike ? QCoreApplication::translate("DiagramLabels",
                                                   "图形比例 (每 1 m 结构尺寸): %1 %2, 各构件相同")
                           .arg(scaleNumber(scales[0].valuePerMetre), unit)
                     : QCoreApplication::translate("DiagramLabels",
                                                   "图形比例 (每 1 m 结构尺寸): %1 %2")
                           .arg(each.join(QStringLiteral(", ")), unit);
    }
    return QString();
}

} // namespace

QStringList shownLegend(const AnalysedProject &analysed, int status, const DiagramOverlay *overlay)
{
    QStringList lines = diagramLegend(status);
    // The model view of a case, or of the envelope, says whose model it is.
    if (lines.isEmpty() && (status & StatusAnalysed) && overlay) {
        if (!overlay->caseName.isEmpty())
            lines << QCoreApplication::translate("DiagramLabels", "计算模型    工况: %1")
                         .arg(overlay->caseName);
        else if (!overlay->modelCase.isEmpty())
            lines << QCoreApplication::translate("DiagramLabels",
                                                 "计算模型    包络: 弹簧与荷载为工况\"%1\"")
                         .arg(overlay->modelCase);
        return lines;
    }
    if (lines.isEmpty())
        return lines;
    const QString scale = scaleLine(analysed, status, overlay);
    if (!scale.isEmpty())
        lines << scale;
    // One case is named on the first line, so that its drawing keeps the
    // place of the project's own; the envelope says how its curves are drawn.
    if (overlay && !overlay->caseName.isEmpty())
        lines[0] = QCoreApplication::translate("DiagramLabels", "%1    工况: %2")
                       .arg(lines[0], overlay->caseName);
    else if (overlay)
        lines << QCoreApplication::translate("DiagramLabels",
                                             "包络: 实线为各工况的上、下包络, 虚线为各工况");
    return lines;
}

// The frame model as the analysis built it, its supports and either its
// springs and loads, one result diagram or the steel the piles need.
void ProjectPainter::drawAnalysisView()
{
    drawLevels(0, isDoubleRow(analysed.project) ? analysed.project.baseData.Position_row : 0);
    drawModel();
    drawSupports();
    if (hasStatus(StatusRebar)) {
        drawRebarDiagram();
        return;
    }
    for (int bit : kDiagramBits) {
        if (!hasStatus(bit))
            continue;
        if (bit == StatusReact)
            drawSoilReaction();
        else
            drawDiagram(bit);
        return;
    }
    drawNodeSprings();
    drawBetweenPileSprings();
    drawLoads(0, 0);
}

void ProjectPainter::drawModel()
{
    if (analysed.model.beamDatas.empty())
        return;
    p.setPen(QPen(viewstyle::blue, 2));
    p.setBrush(Qt::SolidPattern);
    for (const Node &n : analysed.model.nodeDatas)
        p.drawEllipse(view.toScreen(n.Xg, n.Yg), 2, 2);
    for (const BeamInfo &beam : analysed.model.beamDatas) {
        if (beam.I > kTolerance && node(beam.i) && node(beam.j))
            p.drawLine(viewstyle::whole(view.toScreen(nodePoint(beam.i))),
                       viewstyle::whole(view.toScreen(nodePoint(beam.j))));
    }
}

// Supports in the pen of the model.
void ProjectPainter::drawSupports()
{
    p.setPen(QPen(viewstyle::blue, 2));
    for (const PileBottom &support : pileBottoms(analysed.project, analysed.model)) {
        if (!node(support.node))
            continue;
        const QPointF at = nodePoint(support.node);
        if (support.pile->Proprety_support == Hinged)
            drawHingeSymbol(at);
        else if (support.pile->Proprety_support == Fixed)
            drawFixedSymbol(at);
    }
}

// A ground line with seven hatch strokes below it.
void ProjectPainter::drawFixedSymbol(const QPointF &world)
{
    const QPointF at = view.toScreen(world);
    const double c = 0.2 * view.symbolScale();
    p.drawLine(QPointF(at.x() - 3 * c, at.y()), QPointF(at.x() + 3 * c, at.y()));
    for (int n = 0; n <= 6; ++n)
        p.drawLine(QPointF(at.x() - 3 * c + n * c, at.y()),
                   QPointF(at.x() - 4 * c + n * c, at.y() + 2 * c));
}

// Two struts from the node to small circles, standing on the fixed symbol.
void ProjectPainter::drawHingeSymbol(const QPointF &world)
{
    const QPointF at = view.toScreen(world);
    const double c = 0.2 * view.symbolScale();
    for (double side : {1.5, -1.5}) {
        const QPointF foot(at.x() + side * c, at.y() + 2 * c);
        p.drawLine(at, foot);
        p.drawEllipse(foot, 2, 2);
    }
    drawFixedSymbol(QPointF(world.x(), world.y() - 0.4));
}

// The soil springs of the nodes on the side they act, and the node numbers
// when labels are shown.
void ProjectPainter::drawNodeSprings()
{
    p.setPen(viewstyle::thinPen());
    setTextPixelSize(view.labelPixelSize());
    for (const Node &n : analysed.model.nodeDatas) {
        const QPointF at(n.Xg, n.Yg);
        if (n.RorL == LeftSpring && std::abs(n.Kl) > kTolerance)
            drawSpring(at, -2, -n.Kl);
        if (n.RorL == RightSpring && std::abs(n.Kr) > kTolerance)
            drawSpring(at, 2, n.Kr);
        if (hasStatus(StatusLabels))
            p.drawText(viewstyle::whole(view.toScreen(at)), QString::number(n.id));
    }
}

// The soil between the piles of a double row, where the analysis left it
// acting.
void ProjectPainter::drawBetweenPileSprings()
{
    if (!isDoubleRow(analysed.project) || analysed.model.beamDatas.empty())
        return;
    p.setPen(QPen(viewstyle::accentBlue(150), 1));
    for (const BeamInfo &beam : analysed.model.beamDatas) {
        if (beam.ob != SoilBetween || beam.bEs == EsOff || !node(beam.i) || !node(beam.j))
            continue;
        drawSpring(nodePoint(beam.i), node(beam.j)->Xg - node(beam.i)->Xg, 0);
    }
}

// One diagram of displacement, moment, shear or axial force beside the
// members, its largest value 2 m (displacement) or 3 m (forces) from the axis.
void ProjectPainter::drawDiagram(int diagramBit)
{
    const std::vector<ResultInfo> &results = analysed.model.resultDatas;
    if (results.empty())
        return;
    // Each member scaled to its own free space by every curve drawn.
    const std::vector<MemberScale> scales = diagramScales(analysed, diagramBit, overlay);
    const auto endPoints = [&](const ResultInfo &r, QPointF &ii, QPointF &jj) {
        const QPointF ni = nodePoint(r.i);
        const QPointF nj = nodePoint(r.j);
        double gi = 0;
        double gj = 0;
        plottedEndValues(r, diagramBit, &gi, &gj);
        const double k = metresPerValue(scales, r.ob);
        if (diagramBit == StatusDisplace) {
            ii = QPointF(ni.x() + k * gi, ni.y() - k * 1000 * r.Yi);
            jj = QPointF(nj.x() + k * gj, nj.y() - k * 1000 * r.Yj);
        } else {
            ii = offsetPoint(ni.x(), ni.y(), gi, k, diagramBit, r.ob);
            jj = offsetPoint(nj.x(), nj.y(), gj, k, diagramBit, r.ob);
        }
    };
    // An outline only: the cases faintly, the envelope's lower bound as the
    // upper one.
    const auto outline = [&](const std::vector<ResultInfo> &curve, const QPen &pen) {
        p.setPen(pen);
        for (const ResultInfo &r : curve) {
            if (r.ob == SoilBetween || !node(r.i) || !node(r.j))
                continue;
            QPointF ii;
            QPointF jj;
            endPoints(r, ii, jj);
            p.drawLine(viewstyle::whole(view.toScreen(ii)), viewstyle::whole(view.toScreen(jj)));
        }
    };
    if (overlay) {
        for (const std::vector<ResultInfo> &c : overlay->cases)
            outline(c, QPen(viewstyle::grey, 1, Qt::DashLine));
    }
    setTextPixelSize(view.labelPixelSize());
    std::vector<DiagramLabel> labels;
    // The diagram, and of the envelope its lower bound the same way, so that
    // its values are labelled too.
    const auto diagram = [&](const std::vector<ResultInfo> &curve) {
        double prev = 0;
        for (const ResultInfo &r : curve) {
            if (r.ob == SoilBetween || !node(r.i) || !node(r.j))
                continue;
            const QPointF ni = nodePoint(r.i);
            const QPointF nj = nodePoint(r.j);
            double gi = 0;
            double gj = 0;
            plottedEndValues(r, diagramBit, &gi, &gj);
            QPointF ii;
            QPointF jj;
            endPoints(r, ii, jj);
            const bool jump = std::abs(gi - prev) > kTolerance;
            drawDiagramSegment(ni, nj, ii, jj, gi, gj, jump, r.ob, true, labels);
            prev = gj;
        }
    };
    diagram(results);
    if (overlay)
        diagram(overlay->lower);
    drawDiagramLabels(labels);
}

// The soil reaction on the piles below the slide surface, the reaction of the
// soil between the piles, and the anchor forces; of the envelope of load cases
// its lower bound the same way and each case faintly.
void ProjectPainter::drawSoilReaction()
{
    const std::vector<ResultInfo> &results = analysed.model.resultDatas;
    if (analysed.model.nodeDatas.size() < 2 || results.empty())
        return;
    const std::vector<MemberScale> scales = diagramScales(analysed, StatusReact, overlay);
    const double slide = analysed.project.baseData.SlideDepth_yg;
    const bool between = isDoubleRow(analysed.project)
                         && analysed.project.baseData.Setting_interact == EsInteraction;
    setTextPixelSize(view.labelPixelSize());

    // The points of an element's reaction on a pile below the slide surface.
    const auto pileElement = [&](const ResultInfo &r, QPointF &ii, QPointF &jj) {
        if (r.ob == LinkBeam || r.ob == SoilBetween || !node(r.i) || !node(r.j))
            return false;
        const QPointF ni = nodePoint(r.i);
        const QPointF nj = nodePoint(r.j);
        if (nj.y() > slide + kTolerance)
            return false;
        const double k = metresPerValue(scales, r.ob);
        ii = QPointF(ni.x() - k * r.SPi, ni.y());
        jj = QPointF(nj.x() - k * r.SPj, nj.y());
        return true;
    };
    // The points of the soil between the piles at the front and the back pile.
    const auto betweenElement = [&](const ResultInfo &r, QPointF &ii, QPointF &jj) {
        if (!between || r.ob != SoilBetween || !node(r.i) || !node(r.j))
            return false;
        const QPointF ni = nodePoint(r.i);
        const QPointF nj = nodePoint(r.j);
        ii = QPointF(ni.x() - metresPerValue(scales, FrontPile) * r.BPi, ni.y());
        jj = QPointF(nj.x() - metresPerValue(scales, BackPile) * r.BPj, nj.y());
        return true;
    };
    if (overlay) {
        p.setPen(QPen(viewstyle::grey, 1, Qt::DashLine));
        for (const std::vector<ResultInfo> &c : overlay->cases) {
            for (const ResultInfo &r : c) {
                QPointF ii;
                QPointF jj;
                if (pileElement(r, ii, jj))
                    p.drawLine(viewstyle::whole(view.toScreen(ii)),
                               viewstyle::whole(view.toScreen(jj)));
            }
        }
    }

    std::vector<DiagramLabel> labels;
    const auto pileReaction = [&](const std::vector<ResultInfo> &curve) {
        double prev = 0;
        for (const ResultInfo &r : curve) {
            QPointF ii;
            QPointF jj;
            if (!pileElement(r, ii, jj))
                continue;
            const bool jump = std::abs(r.SPi - prev) > kTolerance;
            drawDiagramSegment(nodePoint(r.i), nodePoint(r.j), ii, jj, r.SPi, r.SPj, jump, r.ob,
                               false, labels);
            prev = r.SPj;
        }
    };
    const auto betweenReaction = [&](const std::vector<ResultInfo> &curve) {
        QPainterPath front;
        QPainterPath back;
        for (const ResultInfo &r : curve) {
            QPointF ii;
            QPointF jj;
            if (!betweenElement(r, ii, jj))
                continue;
            const QPointF ni = nodePoint(r.i);
            const QPointF nj = nodePoint(r.j);
            p.setPen(viewstyle::thinPen());
            for (auto [point, value] : {std::pair{ii, r.BPi}, std::pair{jj, r.BPj}}) {
                DiagramLabel label;
                label.at = view.toScreen(point);
                label.value = value;
                label.elevation = point.y();
                label.x = point.x();
                label.member = SoilBetween;
                label.right = value <= 0;
                label.below = false;
                labels.push_back(label);
            }
            drawHatch(viewstyle::whole(view.toScreen(ni)), viewstyle::whole(view.toScreen(ii)));
            drawHatch(viewstyle::whole(view.toScreen(nj)), viewstyle::whole(view.toScreen(jj)));
            for (auto [path, point] : {std::pair{&front, ii}, std::pair{&back, jj}}) {
                if (path->elementCount() == 0)
                    path->moveTo(view.toScreen(point));
                else
                    path->lineTo(view.toScreen(point));
            }
        }
        p.setPen(viewstyle::thickPen());
        p.setBrush(Qt::NoBrush);
        p.drawPath(front);
        p.drawPath(back);
    };
    pileReaction(results);
    if (overlay)
        pileReaction(overlay->lower);
    if (between) {
        betweenReaction(results);
        if (overlay)
            betweenReaction(overlay->lower);
    }
    drawDiagramLabels(labels);

    for (const Anchor &anchor : analysed.project.anchors) {
        if (skippedOnSingleRow(anchor.Proprety_object))
            continue;
        const QPointF head(anchor.Position_x1g, anchor.Position_y1g);
        const QPointF tail(head.x() - 2, head.y());
        p.setPen(QPen(viewstyle::accentBlue(), 1));
        drawArrow(tail, head);
        if (hasStatus(StatusLabels)) {
            p.setPen(viewstyle::thinPen());
            const QPointF at = view.toScreen(tail);
            drawLoadValue(at.x(), at.y(), anchor.Result_forceH);
        }
    }
}

// A hatch line from a member to its diagram; one of no length (a value of
// zero) is left out, since a vector device would write an empty stroke.
void ProjectPainter::drawHatch(const QPoint &from, const QPoint &to)
{
    if (from != to)
        p.drawLine(from, to);
}

// One element of a diagram: hatch lines from the nodes to the offset points
// (at the first end only where the value jumps) and the outline; its end
// values (the first only at a jump) become label candidates.
void ProjectPainter::drawDiagramSegment(const QPointF &ni, const QPointF &nj, const QPointF &ii,
                                        const QPointF &jj, double gi, double gj, bool jump,
                                        short member, bool outwardRightWhenPositive,
                                        std::vector<DiagramLabel> &labels)
{
    const QPointF si = view.toScreen(ii);
    const QPointF sj = view.toScreen(jj);
    const auto candidate = [&](const QPointF &at, const QPointF &node, double g, bool below) {
        DiagramLabel label;
        label.at = at;
        label.value = g;
        label.elevation = node.y();
        label.x = node.x();
        label.member = member;
        label.right = outwardRightWhenPositive ? g >= 0 : g <= 0;
        label.below = outwardRightWhenPositive && below;
        labels.push_back(label);
    };
    candidate(sj, nj, gj, true);
    if (jump)
        candidate(si, ni, gi, false);
    p.setPen(viewstyle::thinPen());
    drawHatch(viewstyle::whole(view.toScreen(nj)), viewstyle::whole(sj));
    if (jump)
        drawHatch(viewstyle::whole(view.toScreen(ni)), viewstyle::whole(si));
    p.setPen(viewstyle::thickPen());
    p.drawLine(viewstyle::whole(si), viewstyle::whole(sj));
    drawnOutline.emplace_back(si, sj);
}

void ProjectPainter::drawDiagramLabels(const std::vector<DiagramLabel> &labels)
{
    if (!hasStatus(StatusLabels) || labels.empty())
        return;
    QFont plain = viewstyle::drawingFont(view.labelPixelSize());
    QFont bold = plain;
    bold.setBold(true);
    for (const PlacedLabel &label :
         placeDiagramLabels(labels, QFontMetrics(plain), QFontMetrics(bold),
                            pileAxes(analysed.model, view), drawnOutline)) {
        p.setFont(label.extreme ? bold : plain);
        p.setPen(label.extreme ? kExtremeColour : kLabelColour);
        p.drawText(label.baseline, label.text);
    }
    p.setFont(plain);
}

std::vector<MemberAxis> pileAxes(const AnalysisModel &model, const ViewTransform &view)
{
    std::map<short, QRectF> boxes;
    const auto nodes = int(model.nodeDatas.size());
    for (const BeamInfo &beam : model.beamDatas) {
        if ((beam.ob != FrontPile && beam.ob != BackPile) || beam.i < 0 || beam.j < 0
            || beam.i >= nodes || beam.j >= nodes)
            continue;
        const Node &ni = model.nodeDatas[std::size_t(beam.i)];
        const Node &nj = model.nodeDatas[std::size_t(beam.j)];
        const QPointF a = view.toScreen(ni.Xg, ni.Yg);
        const QPointF b = view.toScreen(nj.Xg, nj.Yg);
        const QRectF segment(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                             QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        const auto found = boxes.find(beam.ob);
        if (found == boxes.end()) {
            boxes.emplace(beam.ob, segment);
            continue;
        }
        QRectF &box = found->second;
        box.setCoords(std::min(box.left(), segment.left()), std::min(box.top(), segment.top()),
                      std::max(box.right(), segment.right()),
                      std::max(box.bottom(), segment.bottom()));
    }
    std::vector<MemberAxis> axes;
    for (const auto &[member, box] : boxes)
        axes.push_back({member, box.toAlignedRect().adjusted(-1, 0, 1, 0)});
    return axes;
}

// The quantity, unit and sign convention of the shown diagram, top left.
void ProjectPainter::drawLegend()
{
    const QStringList lines = shownLegend(analysed, view.status, overlay);
    if (lines.isEmpty() || analysed.model.resultDatas.empty())
        return;
    p.setFont(viewstyle::drawingFont(kLegendPixels));
    p.setPen(viewstyle::black);
    for (int n = 0; n < lines.size(); ++n)
        p.drawText(QPoint(10, (n + 1) * kLegendLineHeight), lines[n]);
}
