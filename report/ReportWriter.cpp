#include "report/ReportWriter.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "report/ProgramInfo.h"
#include "report/ReportLayout.h"
#include "report/SafeWrite.h"

int paintReport(const Report &report, QPagedPaintDevice &device)
{
    const ReportLayout layout = layoutReport(report);
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    // Points from the paper's corner, whatever the device's resolution.
    const double scaleX = device.logicalDpiX() / 72.0;
    const double scaleY = device.logicalDpiY() / 72.0;
    for (int page = 0; page < layout.pages.size(); ++page) {
        // The device already stands on its first page when painting begins.
        if (page > 0 && !device.newPage())
            return 0;
        // Save and restore keep the scale from adding up: at 600 dpi it is 8.33, and a second page
        // would otherwise get 69.4.
        painter.save();
        painter.scale(scaleX, scaleY);
        paintReportPage(painter, report, layout, page);
        painter.restore();
    }
    return painter.end() ? layout.pages.size() : 0;
}

int printReport(const Report &report, QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setDocName(report.projectName);
    return paintReport(report, printer);
}

Expected<void> writeReportPdf(const Report &report, const QString &path)
{
    return writeSafely(path, [&](QIODevice &file) {
        QPdfWriter pdf(&file);
        pdf.setResolution(600);
        pdf.setTitle(report.projectName);
        pdf.setCreator(programName());
        return paintReport(report, pdf) > 0;
    });
}
