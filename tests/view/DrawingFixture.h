#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>

#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/Derive.h"
#include "view/ViewTransform.h"
#include "view/FitDrawing.h"
#include "view/FontSubstitutes.h"
#include "view/ProjectPainter.h"

// Small projects and pixel probes for the drawing tests.
namespace fixture {

// The drawings name a Windows family; here it falls back to the installed
// CJK family so that the Chinese texts show.
inline void useDrawingFont()
{
    installCjkFontSubstitutes();
}

inline Analysis drawingProject(int form = SingleRow)
{
    Analysis dc;
    dc.project = ::defaultProject();
    dc.model = defaultAnalysisModel();
    if (form == DoubleRow) {
        dc.project.baseData.PileForm = DoubleRow;
        dc.project = derive(dc.project);
    }
    return dc;
}

// The distance from a pile's axis at which a diagram draws its largest
// value: the given reach, in a double row at most 0.4 of the distance of the
// rows, so that the diagrams of the two piles stay apart in the gap.
inline double diagramReach(const AnalysedProject &dc, double reach)
{
    if (dc.project.baseData.PileForm != DoubleRow)
        return reach;
    return std::min(reach, 0.4 * dc.project.baseData.Position_row);
}

// The default single row without anchors and thrust, with one additional
// force of the given type on the front pile, its values still zero.
inline Analysis withFrontPileForce(short type, double distance, double length = 0)
{
    Analysis dc = drawingProject();
    dc.project.anchors.clear();
    dc.project.baseData.ActiveForce.DistLoad_q1 = dc.project.baseData.ActiveForce.DistLoad_q2 = 0;
    AddForce force;
    force.Proprety_type = type;
    force.Proprety_object = FrontPile;
    force.Position_distance = distance;
    force.DistSize_length = length;
    dc.project.addForces.push_back(force);
    deriveAddForces(dc.project);
    return dc;
}

// A vertical line of nodes at x from the top y downward, one metre apart,
// joined by pile elements, with one result record per element.
inline void addPileModel(Analysis &dc, double x, double top, int elements, short kind = FrontPile)
{
    const int first = int(dc.model.nodeDatas.size());
    for (int n = 0; n <= elements; ++n) {
        Node node;
        node.id = short(first + n);
        node.Xg = x;
        node.Yg = top - n;
        dc.model.nodeDatas.push_back(node);
    }
    for (int n = 0; n < elements; ++n) {
        BeamInfo beam;
        beam.i = first + n;
        beam.j = first + n + 1;
        beam.ob = kind;
        dc.model.beamDatas.push_back(beam);
        ResultInfo result;
        result.i = beam.i;
        result.j = beam.j;
        result.ob = kind;
        dc.model.resultDatas.push_back(result);
    }
}

// A view fitted to the image as a newly shown document would be.
inline void fitNew(ViewTransform &view, const AnalysedProject &dc, const QSize &size)
{
    fitDrawing(view, dc, size, false);
}

inline QImage render(const AnalysedProject &dc, const ViewTransform &view, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintProject(painter, dc, view, size);
    return image;
}

inline QImage renderNew(const AnalysedProject &dc, int status, const QSize &size)
{
    ViewTransform view;
    view.status = status;
    fitNew(view, dc, size);
    return render(dc, view, size);
}

// Colour families as they appear antialiased on white.
inline bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 140 && qBlue(c) < 140;
}

inline bool isDarkRed(QRgb c)
{
    return qRed(c) > 90 && qRed(c) < 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

inline bool isDarkMagenta(QRgb c)
{
    return std::abs(qRed(c) - qBlue(c)) < 20 && qGreen(c) + 40 < qRed(c);
}

// The accent blue of the diagrams and springs (green above red), as against
// the pure blue of the model (green equal to red).
inline bool isAccent(QRgb c)
{
    return qGreen(c) - qRed(c) > 12 && qBlue(c) - qRed(c) > 25 && qBlue(c) >= qGreen(c);
}

inline bool isModelBlue(QRgb c)
{
    return qBlue(c) > 200 && qRed(c) < 150 && std::abs(qGreen(c) - qRed(c)) < 15;
}

// Pixels of a colour family inside a rectangle (clipped to the image).
inline int count(const QImage &image, QRect rect, const std::function<bool(QRgb)> &family)
{
    rect = rect.intersected(image.rect());
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += family(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The pixel rectangle spanning two world points, widened by a margin.
inline QRect worldRect(const ViewTransform &view, QPointF a, QPointF b, int margin = 0)
{
    return QRectF(view.toScreen(a), view.toScreen(b))
        .normalized()
        .toAlignedRect()
        .adjusted(-margin, -margin, margin, margin);
}

} // namespace fixture
