/*
 * Draws a project's view into a PNG or SVG file. Both formats share paintFitted, so the same size
 * gives the same fit, and both hand their output to writeSafely.
 */
#include "report/ViewExport.h"

#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "model/DataCenter.h"
#include "report/ProgramInfo.h"
#include "report/SafeWrite.h"
#include "view/Convert.h"
#include "view/FitDrawing.h"
#include "view/FontSubstitutes.h"
#include "view/ProjectPainter.h"

namespace {

void paintFitted(QPainter &painter, const DataCenter &dc, int status, const QSize &size)
{
    Convert view;
    view.status = status;
    // The view carries its status before it is fitted, and the same view and size are then used
    // for painting.
    fitDrawing(view, dc, size, true);
    paintProject(painter, dc, view, size);
}

} // namespace

QString writeViewPng(const DataCenter &dc, int status, const QSize &size, const QString &path)
{
    installCjkFontSubstitutes();
    QImage image(size, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        paintFitted(painter, dc, status, size);
    }
    return writeSafely(path, [&](QIODevice &file) { return image.save(&file, "PNG"); });
}

QString writeViewSvg(const DataCenter &dc, int status, const QSize &size, const QString &path)
{
    installCjkFontSubstitutes();
    return writeSafely(path, [&](QIODevice &file) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        // Sized in CSS pixels, as browsers and drawing programs read it.
        svg.setResolution(96);
        svg.setSize(size);
        // A view box equal to the size makes one drawing unit one pixel, as in the PNG.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(dc.baseData.ProjectName);
        svg.setDescription(programName());
        // Declared after the generator, so it is destroyed first on an early return.
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        paintFitted(painter, dc, status, size);
        return painter.end();
    });
}
