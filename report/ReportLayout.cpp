#include "report/ReportLayout.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "model/AnalysedProject.h"
#include "view/DiagramLabels.h"
#include "view/ViewTransform.h"
#include "view/FitDrawing.h"
#include "view/FontSubstitutes.h"
#include "view/ProjectPainter.h"
#include "view/SearchChart.h"
#include "view/DiagramScale.h"
#include "view/ViewStyle.h"
#include "view/ZoneChart.h"

namespace {

// A4 in points, the body inside the margins (25 mm on the binding side,
// 20 mm elsewhere, room above for the header and below for the footer).
const QSizeF kPaper(595.28, 841.89);
// Built from the top left and bottom right corners, which leaves a body 467.72 points wide and
// 708.66 high.
const QRectF kBody(QPointF(70.87, 70.87), QPointF(595.28 - 56.69, 841.89 - 62.36));
constexpr double kPointsPerCm = 72 / 2.54;

constexpr double kCellPadding = 3;
constexpr double kGap = 6;
// Room a figure takes: two to a page with their captions and notes. Where
// less is left on a page, a figure is drawn smaller down to the least
// height rather than leaving the rest of the page empty.
constexpr double kFigureHeight = 270;
constexpr double kLeastFigureHeight = 190;
// Figures are painted as a window of this many pixels per point, so the
// drawing's pixel sizes (pens, texts) come out at a print size.
constexpr double kFigurePixelsPerPoint = 1.6;

// Fonts are set 100 times too large and painted under a 1/100 scale, so
// metrics and glyph placement keep their precision at fractional point
// sizes; every measure and text goes through textSize and drawText.
constexpr double kFontScale = 100;

// The values index the size table in styleFont, so the order here and there must match. PageItem
// carries them as its style.
enum Style {
    TitleStyle,
    HeadingStyle,
    BodyStyle,
    CaptionStyle,
    NoteStyle,
    TableStyle,
    MarginStyle
};

// The report's family: one whose text a PDF reader can extract again
// (Qt's PDF writer maps the glyphs of the Noto CJK faces back to the Kangxi
// radicals and loses shaped digits), else the program's family with its
// Chinese substitutes, unshaped so that digits keep their characters.
} // namespace

QString reportFontFamily()
{
    static const QString family = QFontDatabase().hasFamily(QStringLiteral("WenQuanYi Micro Hei"))
                                      ? QStringLiteral("WenQuanYi Micro Hei")
                                      : QStringLiteral("Microsoft YaHei UI");
    return family;
}

namespace {

QFont styleFont(int style)
{
    QFont font(reportFontFamily());
    font.setStyleStrategy(QFont::PreferNoShaping);
    const double sizes[] = {24, 12, 10, 10, 8.5, 8.5, 8};
    font.setPixelSize(int(std::lround(sizes[style] * kFontScale)));
    font.setBold(style == TitleStyle || style == HeadingStyle || style == CaptionStyle);
    return font;
}

// Measures wrapped text in points. The height of 1e9 leaves the text free to grow downwards, and a
// huge width such as 1e6 gives the width of the unwrapped text.
QSizeF textSize(int style, const QString &text, double width, int flags)
{
    const QFontMetricsF metrics(styleFont(style));
    const QRectF r =
        metrics.boundingRect(QRectF(0, 0, width * kFontScale, 1e9), flags | Qt::TextWordWrap, text);
    return r.size() / kFontScale;
}

void drawText(QPainter &p, int style, const QRectF &rect, int flags, const QString &text)
{
    p.save();
    p.setFont(styleFont(style));
    // The painter shrinks by 100 while the rectangle grows by 100, so a left edge at 70.87 becomes
    // 7087 and still lands at 70.87 on the page.
    p.scale(1 / kFontScale, 1 / kFontScale);
    const QRectF scaled(rect.topLeft() * kFontScale, rect.size() * kFontScale);
    p.drawText(scaled, flags | Qt::TextWordWrap, text);
    p.restore();
}

int textFlags(int style)
{
    if (style == TitleStyle || style == CaptionStyle)
        return Qt::AlignHCenter | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

// The view that fits the project into a figure of the given pixel size.
// Everything the figure's drawing shows (diagrams and their labels
// included) fitted into it.
void fitFigure(ViewTransform &view, const AnalysedProject &analysed, const QSize &pixels,
               const DiagramOverlay *overlay)
{
    fitDrawing(view, analysed, pixels, true, overlay);
}

// Cuts down to whole pixels: a figure of 467.72 by 270 points becomes 748 by 432. The note and the
// painting both use it, so both fit the same window.
QSize figurePixels(const QRectF &rect)
{
    return QSize(int(rect.width() * kFigurePixelsPerPoint),
                 int(rect.height() * kFigurePixelsPerPoint));
}

} // namespace

// "比例：结构 1:N；弯矩 1 cm = x kN·m" of a figure drawn in the box.
QString figureScaleNote(const AnalysedProject &analysed, const ReportFigure &figure,
                        const QSizeF &box)
{
    if (figure.chart)
        return QString();
    // The zones of a pile: elevation, moment and shear each to its scale.
    if (figure.zones) {
        const ZoneChartLayout l =
            zoneChartLayout(figurePixels(QRectF(QPointF(), box)), *figure.zones);
        const double cm = kPointsPerCm * kFigurePixelsPerPoint; // pixels
        return QCoreApplication::translate(
                   "Report", "比例：标高 1 cm = %1 m；弯矩 1 cm = %2 kN·m；剪力 1 cm = "
                             "%3 kN")
            .arg(scaleNumber(l.metresPerPixel * cm), scaleNumber(l.momentPerPixel * cm),
                 scaleNumber(l.shearPerPixel * cm));
    }
    // Fitted as paintFigure fits it, with the figure's face.
    const viewstyle::DrawingFaceScope face(reportFontFamily());
    ViewTransform view;
    view.status = figure.status;
    fitFigure(view, analysed, figurePixels(QRectF(QPointF(), box)), figure.overlay.get());
    const double pointsPerMetre = view.pixelsPerMetre / kFigurePixelsPerPoint;
    if (!(pointsPerMetre > 0))
        return QString();
    const double metresPerCm = kPointsPerCm / pointsPerMetre;
    QString note = QCoreApplication::translate("Report", "比例：结构 1:%1")
                       .arg(QString::number(metresPerCm * 100, 'f', 0));
    if (!figure.memberScales.empty())
        note += QCoreApplication::translate("Report", "；图形 %1")
                    .arg(diagramScaleText(analysed, figure.memberScales, QStringLiteral("1 cm"),
                                          metresPerCm, figure.unit));
    else if (figure.valuePerMetre > 0)
        note += QCoreApplication::translate("Report", "；图形 1 cm = %1 %2")
                    .arg(scaleNumber(figure.valuePerMetre * metresPerCm), figure.unit);
    return note;
}

// Column widths of a table: the given relative widths, or the widest text of
// each column, spread over the body width.
QVector<double> reportColumnWidths(const ReportTable &t, double width)
{
    const int n = t.header.size();
    QVector<double> w(n, 1);
    if (t.widths.size() == n) {
        w = t.widths;
    } else {
        for (int c = 0; c < n; ++c) {
            double widest = textSize(TableStyle, t.header[c], 1e6, 0).width();
            for (const QStringList &row : t.rows)
                widest = std::max(widest, textSize(TableStyle, row.value(c), 1e6, 0).width());
            w[c] = widest + 2 * kCellPadding + 4;
        }
    }
    double sum = 0;
    for (double v : w)
        sum += v;
    for (double &v : w)
        v = v / sum * width;
    return w;
}

namespace {

// The tallest cell sets the height. value(c) yields an empty text for a row shorter than the
// header, so such rows are allowed.
double rowHeight(const QStringList &cells, const QVector<double> &columns)
{
    double h = 0;
    for (int c = 0; c < columns.size(); ++c)
        h = std::max(
            h, textSize(TableStyle, cells.value(c), columns[c] - 2 * kCellPadding, Qt::AlignHCenter)
                   .height());
    return h + 2 * kCellPadding;
}

// Fills pages from the top down.
class Flow {
public:
    // Writes straight into the layout it was given, which must outlive it. newPage has to be
    // called before place, which adds to the last page.
    explicit Flow(ReportLayout &target) : layout(target) { }

    void newPage(int section)
    {
        ReportPage page;
        page.section = section;
        layout.pages << page;
        y = kBody.top();
    }

    bool atTop() const { return y <= kBody.top() + 0.01; }
    double room() const { return kBody.bottom() - y; }
    // Starts a new page when the height does not fit. At the top of a page it stays put, since a
    // fresh page would offer no more room and an oversized block would leave an empty page before
    // it.
    void ensure(double height, int section)
    {
        if (height > room() && !atTop())
            newPage(section);
    }

    // Sets the item at the current height, over the full body width unless it brings its own. The
    // reference returned points into the page's list and holds until pages or items are added.
    PageItem &place(PageItem item, double height)
    {
        item.rect = QRectF(kBody.left(), y,
                           item.rect.width() > 0 ? item.rect.width() : kBody.width(), height);
        y += height;
        layout.pages.last().items << item;
        return layout.pages.last().items.last();
    }

    // May run past the bottom; room then turns negative and the next ensure opens a page.
    void skip(double height) { y += height; }

    ReportLayout &layout;
    double y = 0;
};

PageItem textItem(int block, int style, const QString &text)
{
    PageItem item;
    item.kind = PageItem::Text;
    item.block = block;
    item.style = style;
    item.text = text;
    return item;
}

// keepWith is extra room asked for but not used up. A heading 14 high asks for 54, so with 45 left
// it moves to the next page and is not stranded above its text.
void placeText(Flow &flow, int section, int block, int style, const QString &text,
               double keepWith = 0)
{
    const double h = textSize(style, text, kBody.width(), textFlags(style)).height();
    flow.ensure(h + keepWith, section);
    flow.place(textItem(block, style, text), h);
    flow.skip(style == HeadingStyle ? 4 : 3);
}

void placeTable(Flow &flow, int section, int block, const ReportTable &t)
{
    const QVector<double> columns = reportColumnWidths(t, kBody.width());
    const double header = rowHeight(t.header, columns);
    QVector<double> heights;
    for (const QStringList &row : t.rows)
        heights << rowHeight(row, columns);
    int next = 0;
    do {
        flow.ensure(header + (heights.isEmpty() ? 0 : heights[next]), section);
        PageItem item;
        item.kind = PageItem::TableRows;
        item.block = block;
        item.firstRow = next;
        item.columns = columns;
        item.headerHeight = header;
        double h = header;
        while (next < heights.size()
               && (h + heights[next] <= flow.room() || item.rowHeights.isEmpty())) {
            h += heights[next];
            item.rowHeights << heights[next];
            ++next;
        }
        item.rowCount = item.rowHeights.size();
        flow.place(item, h);
        if (next < heights.size())
            flow.newPage(section);
    } while (next < heights.size());
    flow.skip(kGap);
}

void placeFigure(Flow &flow, const Report &report, int section, int block, const ReportFigure &f)
{
    const auto noteText = [&](double height) {
        QStringList notes = f.notes;
        const QString scale = figureScaleNote(*report.project, f, QSizeF(kBody.width(), height));
        if (!scale.isEmpty())
            notes.prepend(scale);
        return notes.join(QLatin1Char('\n'));
    };
    const double caption =
        textSize(CaptionStyle, f.caption, kBody.width(), textFlags(CaptionStyle)).height();
    const double below = caption
                         + textSize(NoteStyle, noteText(kFigureHeight), kBody.width(), 0).height()
                         + 3 * kGap;
    double height = std::min(kFigureHeight, flow.room() - below);
    if (height < kLeastFigureHeight) {
        flow.ensure(kFigureHeight + below, section);
        height = kFigureHeight;
    }
    const QString notes = noteText(height);
    PageItem figure;
    figure.kind = PageItem::Figure;
    figure.block = block;
    flow.place(figure, height);
    flow.skip(kGap / 2);
    flow.place(textItem(block, CaptionStyle, f.caption), caption);
    flow.place(textItem(block, NoteStyle, notes),
               textSize(NoteStyle, notes, kBody.width(), 0).height());
    flow.skip(2 * kGap);
}

} // namespace

ReportLayout layoutReport(const Report &report)
{
    // Comes before the first measurement, so that text is measured with the substitutes in place.
    installCjkFontSubstitutes();
    ReportLayout layout;
    layout.paper = kPaper;
    layout.body = kBody;
    Flow flow(layout);
    for (int s = 0; s < report.sections.size(); ++s) {
        // Opening a page per section ties it to one section title for its header, and gives Flow
        // the page it needs.
        flow.newPage(s);
        const QVector<ReportBlock> &blocks = report.sections[s].blocks;
        for (int b = 0; b < blocks.size(); ++b) {
            const ReportBlock &block = blocks[b];
            switch (block.kind) {
            case ReportBlock::Title:
                flow.skip(120);
                placeText(flow, s, b, TitleStyle, block.text);
                flow.skip(60);
                break;
            case ReportBlock::Heading: placeText(flow, s, b, HeadingStyle, block.text, 40); break;
            case ReportBlock::Paragraph: placeText(flow, s, b, BodyStyle, block.text); break;
            case ReportBlock::Table: placeTable(flow, s, b, block.table); break;
            case ReportBlock::Figure: placeFigure(flow, report, s, b, block.figure); break;
            case ReportBlock::Signatures: {
                // The gap comes before the room check, so it is dropped if the signatures move to
                // a new page. Their 40 points per role match the step in paintSignatures.
                flow.skip(40);
                PageItem item;
                item.kind = PageItem::Signatures;
                item.block = b;
                flow.ensure(40.0 * block.table.header.size(), s);
                flow.place(item, 40.0 * block.table.header.size());
                break;
            }
            case ReportBlock::PageBreak:
                // A break at the top of a page is ignored, so it does not leave a blank page.
                if (!flow.atTop())
                    flow.newPage(s);
                break;
            }
        }
    }
    return layout;
}

namespace {

// Draws one part of a table with the sizes stored at layout and measures nothing again.
void paintTable(QPainter &p, const ReportTable &t, const PageItem &item)
{
    p.save();
    p.setPen(QPen(Qt::black, 0.5));
    auto paintRow = [&](const QStringList &cells, double top, double height, bool header) {
        double x = item.rect.left();
        for (int c = 0; c < item.columns.size(); ++c) {
            const QRectF cell(x, top, item.columns[c], height);
            // Filled before the border is drawn, so the tint does not cover the line.
            if (header)
                p.fillRect(cell, QColor(36, 161, 254, 50));
            p.drawRect(cell);
            drawText(p, TableStyle,
                     cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding),
                     Qt::AlignHCenter | Qt::AlignVCenter, cells.value(c));
            x += item.columns[c];
        }
    };
    double y = item.rect.top();
    paintRow(t.header, y, item.headerHeight, true);
    y += item.headerHeight;
    for (int k = 0; k < item.rowCount; ++k) {
        // Heights count from the start of this part, table rows from the start of the table: with
        // firstRow 2, k = 0 paints row 2 at rowHeights[0].
        paintRow(t.rows.value(item.firstRow + k), y, item.rowHeights[k], false);
        y += item.rowHeights[k];
    }
    p.restore();
}

} // namespace

std::vector<PlacedLabel> placeFigureMarks(const AnalysedProject &project,
                                          const ReportFigure &figure, const ViewTransform &view)
{
    const QFontMetrics metrics(viewstyle::drawingFont(14));
    const std::vector<MemberAxis> axes = pileAxes(project.model, view);
    // The marks' dots are kept clear as well.
    std::vector<PlacedLabel> placed;
    for (const FigureMark &mark : figure.marks) {
        PlacedLabel dot;
        dot.member = mark.member;
        dot.box = QRect(view.toScreen(mark.x, mark.y).toPoint() - QPoint(4, 4), QSize(9, 9));
        placed.push_back(dot);
    }
    const std::size_t dots = placed.size();
    for (const FigureMark &mark : figure.marks) {
        DiagramLabel label;
        // Beside the mark's dot, above its line, on the outside of the diagram.
        const QPointF at = view.toScreen(mark.x, mark.y);
        label.at = at + QPointF(mark.right ? 4 : -4, -2);
        label.member = mark.member;
        label.right = mark.right;
        label.below = false;
        placed.push_back(placeLabelClear(label, mark.text, metrics, axes, placed));
    }
    return std::vector<PlacedLabel>(placed.begin() + std::ptrdiff_t(dots), placed.end());
}

ViewTransform figureView(const AnalysedProject &project, const ReportFigure &figure,
                         const QSize &pixels)
{
    ViewTransform view;
    view.status = figure.status;
    fitFigure(view, project, pixels, figure.overlay.get());
    return view;
}

namespace {

void paintFigure(QPainter &p, const AnalysedProject &reportProject, const ReportFigure &f,
                 const QRectF &rect)
{
    const AnalysedProject &project = f.project ? *f.project : reportProject;
    // The drawing's texts in the report's face, so that the PDF gives back
    // their digits and characters as text.
    const viewstyle::DrawingFaceScope face(reportFontFamily());
    const QSize pixels = figurePixels(rect);
    if (f.chart || f.zones) {
        p.save();
        p.setClipRect(rect);
        p.translate(rect.topLeft());
        p.scale(1 / kFigurePixelsPerPoint, 1 / kFigurePixelsPerPoint);
        if (f.chart)
            paintSearchChart(p, pixels, f.chart->series, f.chart->lengths, f.chart->unit,
                             f.chart->highlightSection, f.chart->highlightLength);
        else
            paintZoneChart(p, pixels, *f.zones, f.slide);
        p.setPen(QPen(viewstyle::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(1, 1), pixels - QSize(2, 2)));
        p.restore();
        return;
    }
    const ViewTransform view = figureView(project, f, pixels);
    p.save();
    p.setClipRect(rect);
    p.translate(rect.topLeft());
    p.scale(1 / kFigurePixelsPerPoint, 1 / kFigurePixelsPerPoint);
    // The axis icon is drawn in the painter's font: the window's, in pixels.
    p.setFont(viewstyle::drawingFont(12));
    paintProject(p, project, view, pixels, f.overlay.get());
    // The drawing's frame is open at the top, where a window's title bar is;
    // on paper the figure is closed all round.
    p.setPen(QPen(viewstyle::black, 1));
    p.drawLine(QPoint(1, 1), QPoint(pixels.width() - 1, 1));
    p.setPen(QPen(viewstyle::red, 1.5));
    p.setFont(viewstyle::drawingFont(14));
    const std::vector<PlacedLabel> texts = placeFigureMarks(project, f, view);
    for (int k = 0; k < f.marks.size(); ++k) {
        const QPointF at = view.toScreen(f.marks[k].x, f.marks[k].y);
        p.setBrush(viewstyle::red);
        p.drawEllipse(at, 3, 3);
        p.setBrush(Qt::NoBrush);
        p.drawText(texts[std::size_t(k)].baseline, texts[std::size_t(k)].text);
    }
    p.restore();
}

void paintSignatures(QPainter &p, const QStringList &roles, const QRectF &rect)
{
    p.save();
    p.setPen(QPen(Qt::black, 0.6));
    for (int k = 0; k < roles.size(); ++k) {
        // Rows are 40 points apart with the text base 28 below the row's top, so the first two lie
        // at 28 and 68.
        const double base = rect.top() + 40 * k + 28;
        const double left = rect.left() + 60;
        drawText(p, BodyStyle, QRectF(left, base - 14, 60, 16), Qt::AlignLeft,
                 QCoreApplication::translate("Report", "%1：").arg(roles[k]));
        p.drawLine(QPointF(left + 50, base + 3), QPointF(left + 210, base + 3));
        drawText(p, BodyStyle, QRectF(left + 230, base - 14, 60, 16), Qt::AlignLeft,
                 QCoreApplication::translate("Report", "日期："));
        p.drawLine(QPointF(left + 270, base + 3), QPointF(left + 370, base + 3));
    }
    p.restore();
}

} // namespace

// Expects a painter whose unit is the point, with its origin at the paper's corner. Pages count
// from 0, the footer from 1, and a number out of range paints nothing.
void paintReportPage(QPainter &p, const Report &report, const ReportLayout &layout, int page)
{
    if (page < 0 || page >= layout.pages.size())
        return;
    const ReportPage &pg = layout.pages[page];
    const ReportSection &section = report.sections[pg.section];
    p.save();
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.setPen(Qt::black);

    const QRectF body = layout.body;
    // The header sits in the top margin: text from 46.87 to 58.87, its rule at 60.87, and the body
    // from 70.87.
    const double headerBase = body.top() - 12;
    drawText(p, MarginStyle, QRectF(body.left(), headerBase - 12, body.width() / 2, 12),
             Qt::AlignLeft, report.projectName);
    drawText(p, MarginStyle, QRectF(body.center().x(), headerBase - 12, body.width() / 2, 12),
             Qt::AlignRight, section.title);
    p.setPen(QPen(Qt::black, 0.5));
    p.drawLine(QPointF(body.left(), headerBase + 2), QPointF(body.right(), headerBase + 2));
    p.setPen(Qt::black);
    drawText(p, MarginStyle, QRectF(body.left(), body.bottom() + 20, body.width(), 12),
             Qt::AlignHCenter,
             QCoreApplication::translate("Report", "第 %1 页 共 %2 页")
                 .arg(page + 1)
                 .arg(layout.pages.size()));

    for (const PageItem &item : pg.items) {
        // Text items carry their own text and style; tables, figures and signatures are read from
        // the block again.
        const ReportBlock &block = section.blocks[item.block];
        switch (item.kind) {
        case PageItem::Text:
            drawText(p, item.style, item.rect, textFlags(item.style), item.text);
            break;
        case PageItem::TableRows: paintTable(p, block.table, item); break;
        case PageItem::Figure: paintFigure(p, *report.project, block.figure, item.rect); break;
        case PageItem::Signatures: paintSignatures(p, block.table.header, item.rect); break;
        }
    }
    p.restore();
}

QImage renderReportFigure(const AnalysedProject &project, const ReportFigure &figure,
                          const QSizeF &box, double pixelsPerPoint)
{
    installCjkFontSubstitutes();
    QImage image(QSize(int(std::lround(box.width() * pixelsPerPoint)),
                       int(std::lround(box.height() * pixelsPerPoint))),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.scale(pixelsPerPoint, pixelsPerPoint);
    paintFigure(p, project, figure, QRectF(QPointF(), box));
    return image;
}
