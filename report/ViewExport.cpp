#include "report/ViewExport.h"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "model/AnalysedProject.h"
#include "report/ProgramInfo.h"
#include "report/SafeWrite.h"
#include "view/ViewTransform.h"
#include "view/FitDrawing.h"
#include "view/FontSubstitutes.h"
#include "view/ProjectPainter.h"

namespace {

void paintFitted(QPainter &painter, const AnalysedProject &analysed, int status, const QSize &size,
                 const DiagramOverlay *overlay)
{
    ViewTransform view;
    view.status = status;
    fitDrawing(view, analysed, size, true, overlay);
    paintProject(painter, analysed, view, size, overlay);
}

} // namespace

Expected<void> writeViewPng(const AnalysedProject &analysed, int status, const QSize &size,
                            const QString &path, const DiagramOverlay *overlay)
{
    installCjkFontSubstitutes();
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        paintFitted(painter, analysed, status, size, overlay);
    }
    return writeSafely(path, [&](QIODevice &file) { return image.save(&file, "PNG"); });
}

Expected<void> writeViewSvg(const AnalysedProject &analysed, int status, const QSize &size,
                            const QString &path, const DiagramOverlay *overlay)
{
    installCjkFontSubstitutes();
    return writeSafely(path, [&](QIODevice &file) {
        QByteArray content;
        QBuffer buffer(&content);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // Sized in CSS pixels, as browsers and drawing programs read it.
        svg.setResolution(96);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(analysed.project.baseData.ProjectName);
        svg.setDescription(programName());
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        paintFitted(painter, analysed, status, size, overlay);
        if (!painter.end())
            return false;
        // Each text names the face it was drawn in (the installed family the
        // program's family was substituted by), and in its style the
        // program's family, the Chinese families and the generic sans-serif:
        // browsers take the list, simpler renderers the one family.
        const QString text = QString::fromUtf8(content);
        static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
        QString svgText;
        int done = 0;
        for (auto it = family.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString named = m.captured(1);
            svgText += text.mid(done, m.capturedStart() - done);
            svgText += QStringLiteral("style=\"font-family: %1\" font-family=\"%2\"")
                           .arg(cssFontFamilies(named).toHtmlEscaped(),
                                QFontInfo(QFont(named)).family().toHtmlEscaped());
            done = m.capturedEnd();
        }
        svgText += text.mid(done);
        const QByteArray bytes = svgText.toUtf8();
        return file.write(bytes) == bytes.size();
    });
}
