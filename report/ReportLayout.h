#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <vector>

#include "report/ReportModel.h"
#include "view/DiagramLabels.h"
#include "view/ViewTransform.h"

struct AnalysedProject;
class QImage;
class QPainter;

// The report laid out on A4 pages, in points (1/72 inch) from the top left
// corner of the paper: what each page shows where. Tables longer than the
// room left are split between rows and repeat their header row on the next
// page; figures, paragraphs and rows are never split.
struct PageItem {
    enum Kind { Text, TableRows, Figure, Signatures };
    Kind kind = Text;
    QRectF rect;
    int block = 0;
    // Text: the style and the text; table rows: the rows placed here (the
    // header row is drawn above them); the column widths of the table.
    int style = 0;
    QString text;
    int firstRow = 0;
    int rowCount = 0;
    QVector<double> columns;
    QVector<double> rowHeights;
    double headerHeight = 0;
};

struct ReportPage {
    int section = 0;
    QVector<PageItem> items;
};

struct ReportLayout {
    QSizeF paper;
    QRectF body;
    QVector<ReportPage> pages;
};

ReportLayout layoutReport(const Report &report);

// The font family of the report's text, which the PDF embeds and the
// word-processor document names.
QString reportFontFamily();

// Column widths (points) of a table spread over the given width: its
// relative widths, or by the widest text of each column.
QVector<double> reportColumnWidths(const ReportTable &table, double width);

// The scale line "比例：结构 1:N；图形 1 cm = x unit" of a figure drawn in a
// box of the given size (points), which leads its notes; a double row's
// result diagram states each member's scale ("图形 1 cm：前桩 x unit，后桩 …").
QString figureScaleNote(const AnalysedProject &project, const ReportFigure &figure,
                        const QSizeF &box);

// The view a figure's drawing is fitted to in a picture of the given pixels.
ViewTransform figureView(const AnalysedProject &project, const ReportFigure &figure,
                         const QSize &pixels);

// The texts of a figure's marks (the extremes it points out) as written in
// that view: beside each mark, clear of the piles' axes and of each other.
std::vector<PlacedLabel> placeFigureMarks(const AnalysedProject &project,
                                          const ReportFigure &figure, const ViewTransform &view);

// A figure as the page shows it, in a box of the given size (points), as a
// picture of that many pixels per point.
QImage renderReportFigure(const AnalysedProject &project, const ReportFigure &figure,
                          const QSizeF &box, double pixelsPerPoint);

// Paints one page (0-based) with its header and footer; the painter's
// coordinates are points from the paper's top left corner.
void paintReportPage(QPainter &painter, const Report &report, const ReportLayout &layout, int page);
