#pragma once

#include <QString>

#include "model/Expected.h"
#include "report/ReportModel.h"

class QPagedPaintDevice;
class QPrinter;

// Paints every page of the report on a paged device (a PDF writer or a
// printer, the preview's printer included), A4 portrait, full page. Returns
// the number of pages; 0 when the device could not be painted on.
int paintReport(const Report &report, QPagedPaintDevice &device);

// The same painting for a printer, set up for A4 full-page first.
int printReport(const Report &report, QPrinter &printer);

// Writes the report as PDF through a temporary file; success or the failure
// to show.
Expected<void> writeReportPdf(const Report &report, const QString &path);
