#include "view/ProjectPainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>
#include <cmath>

#include "model/AnalysedProject.h"
#include "view/ViewTransform.h"
#include "view/ViewStyle.h"

namespace {

// No drawing repeats a symbol more often than this: a distributed load longer
// than a kilometre (one arrow a metre) or a spring of more zigzags, possible
// only from a hand-made file, is drawn without them instead of painting for
// ever.
constexpr double kMaxRepeats = 1000;

} // namespace

void paintProject(QPainter &painter, const AnalysedProject &analysed, const ViewTransform &view,
                  const QSize &size)
{
    ProjectPainter(painter, analysed, view).paint(size);
}

void paintProject(QPainter &painter, const AnalysedProject &analysed, const ViewTransform &view,
                  const QSize &size, const DiagramOverlay *overlay)
{
    ProjectPainter drawing(painter, analysed, view);
    drawing.setOverlay(overlay);
    drawing.paint(size);
}

ProjectPainter::ProjectPainter(QPainter &painter, const AnalysedProject &drawn,
                               const ViewTransform &transform)
    : p(painter), analysed(drawn), view(transform)
{ }

void ProjectPainter::paint(const QSize &size)
{
    p.save();
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    drawFrame(size);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    drawAxisIcon(size);
    drawStructure();
    drawLegend();
    p.restore();
}

void ProjectPainter::drawStructure()
{
    if (hasStatus(StatusAnalysed))
        drawAnalysisView();
    else if (hasStatus(StatusInput))
        drawInputView();
}

// A frame on the left, bottom and right edges; the top edge is left open.
void ProjectPainter::drawFrame(const QSize &size)
{
    const int w = size.width();
    const int h = size.height();
    p.setPen(QPen(viewstyle::black, 1));
    p.drawLine(QPoint(1, 1), QPoint(1, h - 2));
    p.drawLine(QPoint(1, h - 2), QPoint(w - 1, h - 2));
    p.drawLine(QPoint(w - 1, h - 2), QPoint(w - 1, 1));
}

// The X and Y axes in the lower left corner, in the painter's own font.
void ProjectPainter::drawAxisIcon(const QSize &size)
{
    const double h = size.height();
    const double cs = 10 * std::cos(qDegreesToRadians(30.0));
    const double sn = 10 * std::sin(qDegreesToRadians(30.0));
    p.setPen(QPen(viewstyle::black, 1));
    const QPointF origin(30, h - 30);
    const QPointF xEnd(100, h - 30);
    const QPointF yEnd(30, h - 100);
    p.drawText(xEnd, QStringLiteral("X"));
    p.drawLine(origin, xEnd);
    p.drawLine(xEnd, QPointF(xEnd.x() - cs, xEnd.y() - sn));
    p.drawLine(xEnd, QPointF(xEnd.x() - cs, xEnd.y() + sn));
    p.drawText(yEnd, QStringLiteral("Y"));
    p.drawLine(origin, yEnd);
    p.drawLine(yEnd, QPointF(yEnd.x() + sn, yEnd.y() + cs));
    p.drawLine(yEnd, QPointF(yEnd.x() - sn, yEnd.y() + cs));
}

void ProjectPainter::drawArrow(const QPointF &from, const QPointF &to)
{
    const QPoint a = viewstyle::whole(view.toScreen(from));
    const QPoint b = viewstyle::whole(view.toScreen(to));
    p.drawLine(a, b);
    viewstyle::drawArrowHead(p, a, b);
}

void ProjectPainter::drawLoadValue(double px, double py, double v)
{
    if (std::abs(v) < kTolerance)
        return;
    const QString text = viewstyle::valueText(v);
    const double x = v > 0 ? px - p.fontMetrics().boundingRect(text).width() : px;
    p.drawText(viewstyle::whole(QPointF(x, py)), text);
}

void ProjectPainter::drawDiagramValue(double px, double py, double v, bool below)
{
    if (std::abs(v) < kTolerance)
        return;
    const QString text = viewstyle::valueText(v);
    const QRect box = p.fontMetrics().boundingRect(text);
    const double x = v < 0 ? px - box.width() : px;
    const double y = below ? py + box.height() : py;
    p.drawText(viewstyle::whole(QPointF(x, y)), text);
}

void ProjectPainter::drawBelow(double px, double py, const QString &text)
{
    const QRect box = p.fontMetrics().boundingRect(text);
    p.drawText(viewstyle::whole(QPointF(px + 2, py + box.height())), text);
}

// A soil spring acting horizontally at a node: a zigzag from the node to a
// dot at the given world length, with its stiffness when labels are shown.
// A stroke of no length is left out: a vector device writes it as an empty
// path, which PDF readers refuse.
void ProjectPainter::drawSpring(const QPointF &point, double length, double v)
{
    if (std::abs(length) < kTolerance)
        return;
    QPointF s = view.toScreen(point);
    QPointF e = view.toScreen(point.x() + length, point.y());
    p.drawEllipse(e, 2, 2);
    if (hasStatus(StatusLabels) && std::abs(v) > kTolerance) {
        const QString text = viewstyle::valueText(std::abs(v));
        const double x = v < 0 ? e.x() - p.fontMetrics().boundingRect(text).width() : e.x();
        p.drawText(viewstyle::whole(QPointF(x, e.y())), text);
    }
    const auto stroke = [this](const QPointF &a, const QPointF &b) {
        if (std::abs(a.x() - b.x()) > 1e-6 || std::abs(a.y() - b.y()) > 1e-6)
            p.drawLine(a, b);
    };
    const double g = 0.08 * view.symbolScale();
    if (length < 0)
        std::swap(s, e);
    const double zigzags = (e.x() - s.x()) / (4 * g);
    if (std::abs(e.x() - s.x()) <= 6 * g || !(zigzags <= kMaxRepeats)) {
        stroke(s, e);
        return;
    }
    QPointF at(s.x() + 2 * g, s.y());
    stroke(s, at);
    while (at.x() < e.x() - 4 * g) {
        const QPointF up(at.x() + g, at.y() + 2 * g);
        const QPointF down(at.x() + 3 * g, at.y() - 2 * g);
        const QPointF next(at.x() + 4 * g, at.y());
        stroke(at, up);
        stroke(up, down);
        stroke(down, next);
        at = next;
    }
    stroke(at, e);
}

// The ground, excavation, layer and slide levels beside the piles: "left"
// and "right" are the world distances of the lines from x = 0 to the front
// and to the back, "reach" the length of the lines behind the piles. The
// elevation ends each line; the names of the layer and of the slide surface
// stand under it, beyond the line, clear of the loads along the piles.
void ProjectPainter::drawLevels(double left, double right, double reach)
{
    const BaseData &base = analysed.project.baseData;
    const double e = base.CutDepth_yg;
    p.setPen(QPen(viewstyle::darkGrey, 2));
    setTextPixelSize(view.levelPixelSize());

    QPoint anchor = viewstyle::whole(view.toScreen(right + reach, 0));
    p.drawLine(viewstyle::whole(view.toScreen(right, 0)), anchor);
    p.drawText(anchor, QStringLiteral("±0"));

    const QPointF cutEnd = view.toScreen(-left - 6, e);
    p.drawLine(view.toScreen(-left, e), cutEnd);
    p.setPen(QPen(viewstyle::darkGrey, 1));
    p.drawText(cutEnd, viewstyle::levelText(e));

    QPointF at = anchor;
    for (const SoilData &soil : analysed.project.soilDatas) {
        const double b = soil.Position_bottomY;
        drawBelow(at.x(), at.y(), soil.Name);
        if (analysed.project.pileData.Bottom_yg - 0.01 > b)
            break;
        at = view.toScreen(right + reach, b);
        p.drawLine(view.toScreen(right, b), at);
        p.drawText(at, viewstyle::levelText(b));
        if (!(b > e - kTolerance))
            p.drawLine(view.toScreen(-left, b), view.toScreen(-left - 6, b));
    }

    const double s = base.SlideDepth_yg;
    QPen slidePen(viewstyle::red, 2, Qt::DashLine);
    p.setPen(slidePen);
    const QPointF slideEnd = view.toScreen(right + reach, s);
    if (e > s + kTolerance) {
        p.drawLine(view.toScreen(-left - 6, s), slideEnd);
        drawBelow(slideEnd.x(), slideEnd.y(), QStringLiteral("滑面"));
    } else {
        p.drawLine(view.toScreen(left, s), slideEnd);
    }
    p.drawText(slideEnd, viewstyle::levelText(s));
}

// The thrust behind and the resistance in front of the piles, then the
// additional forces; the offsets place them on the member faces.
void ProjectPainter::drawLoads(double frontOffset, double backOffset)
{
    p.setPen(QPen(viewstyle::red, 1));
    const AddForce &active = analysed.project.baseData.ActiveForce;
    const AddForce &passive = analysed.project.baseData.PassiveForce;
    drawDistributedLoad(active, forceOffset(active, frontOffset, backOffset));
    drawDistributedLoad(passive, forceOffset(passive, frontOffset, 0));

    for (const AddForce &force : analysed.project.addForces) {
        if (skippedOnSingleRow(force.Proprety_object))
            continue;
        const double offset = forceOffset(force, frontOffset, backOffset);
        switch (force.Proprety_type) {
        case Point:
            p.setPen(QPen(viewstyle::darkMagenta, 2));
            drawPointLoad(force, offset);
            break;
        case Distributed:
            p.setPen(QPen(viewstyle::darkMagenta, 1));
            drawDistributedLoad(force, offset);
            break;
        case Moment:
            p.setPen(QPen(viewstyle::darkMagenta, 1));
            drawMomentLoad(force);
            break;
        default: break;
        }
    }
}

double ProjectPainter::forceOffset(const AddForce &force, double frontOffset,
                                   double backOffset) const
{
    if (force.Proprety_dirction == Vertical)
        return 0;
    return force.Proprety_object == BackPile ? backOffset : frontOffset;
}

bool ProjectPainter::skippedOnSingleRow(short object) const
{
    return !isDoubleRow(analysed.project) && (object == BackPile || object == LinkBeam);
}

// A point force: an arrow whose length grows with the logarithm of the force,
// pointing at the member face.
void ProjectPainter::drawPointLoad(const AddForce &force, double offset)
{
    const double f = force.PntLoad_F;
    const bool horizontal = force.Proprety_dirction == Horizontal;
    const double o = f > 0 ? -offset : offset;
    const double length = viewstyle::arrowLength(f);
    const QPointF head(force.Position_x1g + o, force.Position_y1g);
    const QPointF tail = viewstyle::moved(head, horizontal, f > 0 ? -length : length);
    drawArrow(tail, head);
    setTextPixelSize(view.labelPixelSize());
    const QPointF at = view.toScreen(tail);
    drawLoadValue(at.x(), at.y(), f);
}

// A distributed load: end arrows of logarithmic length, one arrow per metre
// between them and a line joining the tails.
void ProjectPainter::drawDistributedLoad(const AddForce &force, double offset)
{
    const double q1 = force.DistLoad_q1;
    const double q2 = force.DistLoad_q2;
    if (std::abs(q1) < kTolerance && std::abs(q2) < kTolerance)
        return;
    double e1 = viewstyle::arrowLength(q1);
    // Away from zero the second arrow is in proportion to the first.
    double e2 = viewstyle::arrowLength(q2);
    if (std::abs(q1) >= 0.1 && std::abs(q2) >= 0.1)
        e2 = std::abs(e1) * std::abs(q2) / std::abs(q1);
    double o = offset;
    if (q1 + q2 > 0) {
        e1 = -e1;
        e2 = -e2;
        o = -o;
    }
    const bool horizontal = force.Proprety_dirction == Horizontal;
    const QPointF b1(force.Position_x1g + o, force.Position_y1g);
    const QPointF b2(force.Position_x2g + o, force.Position_y2g);
    const QPointF t1 = viewstyle::moved(b1, horizontal, e1);
    const QPointF t2 = viewstyle::moved(b2, horizontal, e2);
    drawArrow(t1, b1);
    drawArrow(t2, b2);
    const double c = std::hypot(b2.x() - b1.x(), b2.y() - b1.y());
    if (c > 1 && c <= kMaxRepeats) {
        for (int n = 1; n < c; ++n)
            drawArrow(t1 + (t2 - t1) * (n / c), b1 + (b2 - b1) * (n / c));
    }
    const QPointF s1 = view.toScreen(t1);
    const QPointF s2 = view.toScreen(t2);
    p.drawLine(viewstyle::whole(s1), viewstyle::whole(s2));
    setTextPixelSize(view.labelPixelSize());
    if (!horizontal) {
        drawLoadValue(s1.x(), s1.y(), q1);
        drawLoadValue(s2.x(), s2.y(), q2);
        return;
    }
    // The end values of a load along a pile stand inside its extent, the
    // upper below its end and the lower above it, clear of the ground, layer
    // and slide lines that run through the ends.
    const QFontMetrics metrics = p.fontMetrics();
    const bool firstAbove = s1.y() <= s2.y();
    const double down = metrics.ascent() + 2;
    const double up = -metrics.descent() - 2;
    drawLoadValue(s1.x(), s1.y() + (firstAbove ? down : up), q1);
    drawLoadValue(s2.x(), s2.y() + (firstAbove ? up : down), q2);
}

// A moment: a quarter circle over the point with an arrowhead showing the
// turning sense.
void ProjectPainter::drawMomentLoad(const AddForce &force)
{
    const double m = force.MomLoad_M;
    const QPointF at(force.Position_x1g, force.Position_y1g);
    const QPointF p0 = view.toScreen(at);
    const QPointF right = view.toScreen(at + QPointF(1, 1));
    const QPointF left = view.toScreen(at + QPointF(-1, 1));
    const QPointF p1 = m > 0 ? right : left;
    const QPointF p2 = m > 0 ? left : right;
    const double r = std::sqrt(2.0) * std::abs(p1.x() - p0.x());
    p.drawLine(viewstyle::whole(p0), viewstyle::whole(p1));
    p.drawArc(QRectF(p0.x() - r, p0.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
    viewstyle::drawArrowHead(p, QPointF(p0.x(), p0.y() - 1.41 * r), p2);
    setTextPixelSize(view.labelPixelSize());
    drawDiagramValue(p0.x(), p0.y(), m, true);
}

void ProjectPainter::setTextPixelSize(int pixels)
{
    p.setFont(viewstyle::drawingFont(pixels));
}

const Node *ProjectPainter::node(int index) const
{
    if (index < 0 || index >= int(analysed.model.nodeDatas.size()))
        return nullptr;
    return &analysed.model.nodeDatas[size_t(index)];
}

QPointF ProjectPainter::nodePoint(int index) const
{
    const Node *n = node(index);
    return n ? QPointF(n->Xg, n->Yg) : QPointF();
}

bool ProjectPainter::hasStatus(int bit) const
{
    return (view.status & bit) != 0;
}
