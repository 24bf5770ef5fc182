#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/AnalysedProject.h"
#include "view/ViewTransform.h"
#include "view/FitDrawing.h"
#include "view/ProjectPainter.h"
#include "view/ViewStyle.h"

using viewstyle::wholePixel;

namespace {

// Pixels between the farthest load text and the elevation at a level's end.
constexpr double kLevelGap = 24;
// A level line behind the piles reaches no farther than this (m), however
// far a load of a damaged file reaches.
constexpr double kMaxLevelReach = 60;

// Half the extent of a pile section across the drawing plane.
double halfSectionWidth(const PileData &pile)
{
    return (pile.Shape_shp == RectangleSection ? pile.Size_width : pile.Size_diameter) / 2;
}

} // namespace

// The structure as entered: piles, link beam, loads, anchors and levels.
void ProjectPainter::drawInputView()
{
    const double c = sectionDepth(analysed.project.pileData) / 2;
    double d = 0;
    double bottom = analysed.project.pileData.Bottom_yg;
    if (isDoubleRow(analysed.project)) {
        d = sectionDepth(analysed.project.pileBackData) / 2;
        bottom =
            std::min(analysed.project.pileData.Bottom_yg, analysed.project.pileBackData.Bottom_yg);
    }
    drawPile(analysed.project.pileData, bottom);
    if (isDoubleRow(analysed.project)) {
        drawPile(analysed.project.pileBackData, bottom);
        drawLinkBeam(bottom, analysed.project.pileData.Shape_space);
    }
    drawLoads(c, d);
    drawAnchors(c);
    const double right = d > kTolerance ? d + analysed.project.baseData.Position_row : c;
    drawLevels(c, right, levelReach(c, d, right));
}

// The level lines behind the piles reach past the loads drawn there and
// their values, so that the elevations at their ends stand clear of both.
double ProjectPainter::levelReach(double frontOffset, double backOffset, double right) const
{
    const QRect loads = paintedRect([&](QPainter &painter) {
        ProjectPainter(painter, analysed, view).drawLoads(frontOffset, backOffset);
    });
    if (loads.isEmpty() || !view.hasScale())
        return kLevelReach;
    const double past =
        (loads.right() + kLevelGap - view.toScreen(right, 0).x()) / view.pixelsPerMetre;
    return std::isfinite(past) ? std::clamp(past, kLevelReach, kMaxLevelReach) : kLevelReach;
}

// A pile in elevation (axis and outline) and, below the structure, the plan
// view of two neighbouring piles of its row.
void ProjectPainter::drawPile(const PileData &pile, double bottom)
{
    const double k = view.symbolScale();
    const double a = sectionDepth(pile);
    const QPoint top = viewstyle::whole(view.toScreen(pile.Top_xg, pile.Top_yg));

    QPen axisPen(viewstyle::grey, 2, Qt::DashDotLine);
    p.setPen(axisPen);
    p.drawLine(top, viewstyle::whole(QPointF(top.x(), top.y() + k * pile.Size_length)));

    p.setPen(QPen(viewstyle::black, 2));
    p.setBrush(Qt::NoBrush);
    const QPoint corner = viewstyle::whole(view.toScreen(pile.Top_xg - a / 2, pile.Top_yg));
    p.drawRect(QRect(corner, QSize(wholePixel(k * a), wholePixel(k * pile.Size_length))));

    p.setPen(QPen(viewstyle::black, 1));
    const double y = bottom - pile.Shape_space / 2 + halfSectionWidth(pile);
    const QPoint first = viewstyle::whole(view.toScreen(pile.Top_xg - a / 2, y));
    const QPoint second =
        viewstyle::whole(view.toScreen(pile.Top_xg - a / 2, y - pile.Shape_space));
    if (pile.Shape_shp == RectangleSection) {
        const QSize plan(wholePixel(k * pile.Size_height), wholePixel(k * pile.Size_width));
        p.drawRect(QRect(first, plan));
        p.drawRect(QRect(second, plan));
    } else {
        const int diameter = wholePixel(k * pile.Size_diameter);
        p.drawEllipse(QRect(first, QSize(diameter, diameter)));
        p.drawEllipse(QRect(second, QSize(diameter, diameter)));
    }
}

// The link beam in elevation and over the two pile sections of the plan view.
void ProjectPainter::drawLinkBeam(double bottom, double space)
{
    const LinkBeamData &beam = analysed.project.linkBeamData;
    const double k = view.symbolScale();
    const QPoint left = viewstyle::whole(view.toScreen(beam.Left_xg, beam.Left_yg));

    p.setPen(QPen(viewstyle::grey, 2, Qt::DashDotLine));
    p.drawLine(left, viewstyle::whole(QPointF(left.x() + k * beam.Size_length, left.y())));

    p.setPen(QPen(viewstyle::black, 2));
    p.setBrush(Qt::NoBrush);
    const QPoint corner =
        viewstyle::whole(view.toScreen(beam.Left_xg, beam.Left_yg + beam.Size_height / 2));
    p.drawRect(
        QRect(corner, QSize(wholePixel(k * beam.Size_length), wholePixel(k * beam.Size_height))));

    p.setPen(QPen(viewstyle::black, 1));
    const double y = bottom - space / 2 + beam.Size_width / 2;
    const QSize plan(wholePixel(k * beam.Size_length), wholePixel(k * beam.Size_width));
    p.drawRect(QRect(viewstyle::whole(view.toScreen(beam.Left_xg, y)), plan));
    p.drawRect(QRect(viewstyle::whole(view.toScreen(beam.Left_xg, y - space)), plan));
}

// Anchors: the free length thin, the bonded length thick, shifted so that a
// front-pile anchor starts at the front face of the pile.
void ProjectPainter::drawAnchors(double offset)
{
    for (const Anchor &anchor : analysed.project.anchors) {
        if (skippedOnSingleRow(anchor.Proprety_object))
            continue;
        const QPointF head = view.toScreen(anchor.Position_x1g - offset, anchor.Position_y1g);
        const QPointF joint = view.toScreen(anchor.Position_x2g - offset, anchor.Position_y2g);
        const QPointF end = view.toScreen(anchor.Position_x3g - offset, anchor.Position_y3g);
        p.setPen(QPen(viewstyle::darkRed, 1));
        p.drawLine(viewstyle::whole(head), viewstyle::whole(joint));
        p.setPen(QPen(viewstyle::darkRed, 4));
        p.drawLine(end, joint);
    }
}
