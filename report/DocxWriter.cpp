#include "report/DocxWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QIODevice>
#include <QXmlStreamWriter>
#include <cmath>
#include <cstring>
#include <functional>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include "report/ProgramInfo.h"
#include "report/ReportLayout.h"
#include "report/SafeWrite.h"

// The document is written part by part with the stream writer: the body
// (word/document.xml) walks the report's sections and blocks as the page
// layout does, the styles carry the fonts and sizes of the PDF's text
// styles, one header per section names it, and the one footer numbers the
// pages with fields the word processor fills in.

namespace {

const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kR =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kWp =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kA = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kPic = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString kRel = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kRelType =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
const QString kMainType = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
const QString kPartType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.%1+xml");

// A4 and the PDF's margins in twentieths of a point; pictures in EMU.
constexpr int kPageWidth = 11906;
constexpr int kPageHeight = 16838;
constexpr int kMarginTop = 1417;
constexpr int kMarginLeft = 1417;
constexpr int kMarginRight = 1134;
constexpr int kMarginBottom = 1247;
constexpr int kBodyWidth = kPageWidth - kMarginLeft - kMarginRight;
constexpr double kBodyPoints = kBodyWidth / 20.0;
constexpr double kEmuPerPoint = 12700;
// The figures' height on the page (points) and their pixels per point
// (about 200 dpi), for print.
constexpr double kFigurePoints = 270;
constexpr double kFigurePixelsPerPoint = 200.0 / 72;

QString tr(const char *text)
{
    return QCoreApplication::translate("Report", text);
}

QString twips(double points)
{
    return QString::number(std::lround(points * 20));
}

struct Part {
    QString name;
    QByteArray data;
};

// One XML part composed in memory.
QByteArray xmlPart(const std::function<void(QXmlStreamWriter &)> &write)
{
    QByteArray bytes;
    QXmlStreamWriter x(&bytes);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    write(x);
    x.writeEndDocument();
    return bytes;
}

void attribute(QXmlStreamWriter &x, const QString &name, const QString &value)
{
    x.writeAttribute(kW, name, value);
}

// <w:name w:val="value"/>
void valueElement(QXmlStreamWriter &x, const QString &name, const QString &value)
{
    x.writeEmptyElement(kW, name);
    attribute(x, QStringLiteral("val"), value);
}

// Runs of a text, a line break for every new line.
void textRuns(QXmlStreamWriter &x, const QString &text, bool bold = false)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    x.writeStartElement(kW, QStringLiteral("r"));
    if (bold) {
        x.writeStartElement(kW, QStringLiteral("rPr"));
        x.writeEmptyElement(kW, QStringLiteral("b"));
        x.writeEndElement();
    }
    for (int k = 0; k < lines.size(); ++k) {
        if (k > 0)
            x.writeEmptyElement(kW, QStringLiteral("br"));
        x.writeStartElement(kW, QStringLiteral("t"));
        x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        x.writeCharacters(lines[k]);
        x.writeEndElement();
    }
    x.writeEndElement();
}

void paragraph(QXmlStreamWriter &x, const QString &style, const QString &text,
               bool keepNext = false)
{
    x.writeStartElement(kW, QStringLiteral("p"));
    x.writeStartElement(kW, QStringLiteral("pPr"));
    valueElement(x, QStringLiteral("pStyle"), style);
    if (keepNext)
        x.writeEmptyElement(kW, QStringLiteral("keepNext"));
    x.writeEndElement();
    if (!text.isEmpty())
        textRuns(x, text);
    x.writeEndElement();
}

void border(QXmlStreamWriter &x, const QString &side, bool shown)
{
    x.writeEmptyElement(kW, side);
    attribute(x, QStringLiteral("val"), shown ? QStringLiteral("single") : QStringLiteral("nil"));
    if (shown) {
        attribute(x, QStringLiteral("sz"), QStringLiteral("4"));
        attribute(x, QStringLiteral("space"), QStringLiteral("0"));
        attribute(x, QStringLiteral("color"), QStringLiteral("000000"));
    }
}

// A number (a sign, digits, a point): kept on one line, as a word processor
// would otherwise break it after its sign.
bool isNumber(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

void cell(QXmlStreamWriter &x, double width, const QString &text, bool header,
          const QString &style = QStringLiteral("TableText"), bool underline = false)
{
    x.writeStartElement(kW, QStringLiteral("tc"));
    x.writeStartElement(kW, QStringLiteral("tcPr"));
    x.writeEmptyElement(kW, QStringLiteral("tcW"));
    attribute(x, QStringLiteral("w"), twips(width));
    attribute(x, QStringLiteral("type"), QStringLiteral("dxa"));
    // The cell's properties in the order the format prescribes.
    if (underline) {
        x.writeStartElement(kW, QStringLiteral("tcBorders"));
        border(x, QStringLiteral("bottom"), true);
        x.writeEndElement();
    }
    if (header) {
        x.writeEmptyElement(kW, QStringLiteral("shd"));
        attribute(x, QStringLiteral("val"), QStringLiteral("clear"));
        attribute(x, QStringLiteral("color"), QStringLiteral("auto"));
        // The PDF's header colour (36, 161, 254) at a fifth over white.
        attribute(x, QStringLiteral("fill"), QStringLiteral("D3ECFF"));
    }
    if (isNumber(text))
        x.writeEmptyElement(kW, QStringLiteral("noWrap"));
    valueElement(x, QStringLiteral("vAlign"),
                 underline || style != QLatin1String("TableText") ? QStringLiteral("bottom")
                                                                  : QStringLiteral("center"));
    x.writeEndElement();
    paragraph(x, style, text);
    x.writeEndElement();
}

void tableProperties(QXmlStreamWriter &x, bool borders)
{
    x.writeStartElement(kW, QStringLiteral("tblPr"));
    x.writeEmptyElement(kW, QStringLiteral("tblW"));
    attribute(x, QStringLiteral("w"), QString::number(kBodyWidth));
    attribute(x, QStringLiteral("type"), QStringLiteral("dxa"));
    x.writeStartElement(kW, QStringLiteral("tblBorders"));
    for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        border(x, QLatin1String(side), borders);
    x.writeEndElement();
    valueElement(x, QStringLiteral("tblLayout"), QStringLiteral("fixed"));
    x.writeStartElement(kW, QStringLiteral("tblCellMar"));
    for (const char *side : {"left", "right"}) {
        x.writeEmptyElement(kW, QLatin1String(side));
        attribute(x, QStringLiteral("w"), QStringLiteral("40"));
        attribute(x, QStringLiteral("type"), QStringLiteral("dxa"));
    }
    x.writeEndElement();
    x.writeEndElement();
}

void tableGrid(QXmlStreamWriter &x, const QVector<double> &columns)
{
    x.writeStartElement(kW, QStringLiteral("tblGrid"));
    for (double w : columns) {
        x.writeEmptyElement(kW, QStringLiteral("gridCol"));
        attribute(x, QStringLiteral("w"), twips(w));
    }
    x.writeEndElement();
}

void table(QXmlStreamWriter &x, const ReportTable &t)
{
    const QVector<double> columns = reportColumnWidths(t, kBodyPoints);
    x.writeStartElement(kW, QStringLiteral("tbl"));
    tableProperties(x, true);
    tableGrid(x, columns);
    auto row = [&](const QStringList &cells, bool header) {
        x.writeStartElement(kW, QStringLiteral("tr"));
        x.writeStartElement(kW, QStringLiteral("trPr"));
        x.writeEmptyElement(kW, QStringLiteral("cantSplit"));
        if (header)
            x.writeEmptyElement(kW, QStringLiteral("tblHeader"));
        x.writeEndElement();
        for (int c = 0; c < columns.size(); ++c)
            cell(x, columns[c], cells.value(c), header);
        x.writeEndElement();
    };
    row(t.header, true);
    for (const QStringList &r : t.rows)
        row(r, false);
    x.writeEndElement();
    // A table directly before another one would merge with it.
    paragraph(x, QStringLiteral("Gap"), QString());
}

// The cover's lines for the signatures: role, line, date, line.
void signatures(QXmlStreamWriter &x, const QStringList &roles)
{
    paragraph(x, QStringLiteral("Gap"), QString());
    const QVector<double> columns = {60, 160, 50, 110};
    x.writeStartElement(kW, QStringLiteral("tbl"));
    tableProperties(x, false);
    tableGrid(x, columns);
    for (const QString &role : roles) {
        x.writeStartElement(kW, QStringLiteral("tr"));
        x.writeStartElement(kW, QStringLiteral("trPr"));
        x.writeEmptyElement(kW, QStringLiteral("trHeight"));
        attribute(x, QStringLiteral("val"), twips(40));
        attribute(x, QStringLiteral("hRule"), QStringLiteral("exact"));
        x.writeEndElement();
        cell(x, columns[0], tr("%1：").arg(role), false, QStringLiteral("Normal"));
        cell(x, columns[1], QString(), false, QStringLiteral("Normal"), true);
        cell(x, columns[2], tr("日期："), false, QStringLiteral("Normal"));
        cell(x, columns[3], QString(), false, QStringLiteral("Normal"), true);
        x.writeEndElement();
    }
    x.writeEndElement();
    paragraph(x, QStringLiteral("Gap"), QString());
}

// An inline picture of the given size in points, the relationship rId.
void picture(QXmlStreamWriter &x, const QString &rId, int id, const QSizeF &points)
{
    const QString cx = QString::number(std::llround(points.width() * kEmuPerPoint));
    const QString cy = QString::number(std::llround(points.height() * kEmuPerPoint));
    x.writeStartElement(kW, QStringLiteral("p"));
    x.writeStartElement(kW, QStringLiteral("pPr"));
    valueElement(x, QStringLiteral("pStyle"), QStringLiteral("Figure"));
    x.writeEmptyElement(kW, QStringLiteral("keepNext"));
    x.writeEndElement();
    x.writeStartElement(kW, QStringLiteral("r"));
    x.writeStartElement(kW, QStringLiteral("drawing"));
    x.writeStartElement(kWp, QStringLiteral("inline"));
    for (const char *d : {"distT", "distB", "distL", "distR"})
        x.writeAttribute(QLatin1String(d), QStringLiteral("0"));
    x.writeEmptyElement(kWp, QStringLiteral("extent"));
    x.writeAttribute(QStringLiteral("cx"), cx);
    x.writeAttribute(QStringLiteral("cy"), cy);
    x.writeEmptyElement(kWp, QStringLiteral("docPr"));
    x.writeAttribute(QStringLiteral("id"), QString::number(id));
    x.writeAttribute(QStringLiteral("name"), QStringLiteral("figure%1").arg(id));
    x.writeStartElement(kWp, QStringLiteral("cNvGraphicFramePr"));
    x.writeEmptyElement(kA, QStringLiteral("graphicFrameLocks"));
    x.writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
    x.writeEndElement();
    x.writeStartElement(kA, QStringLiteral("graphic"));
    x.writeStartElement(kA, QStringLiteral("graphicData"));
    x.writeAttribute(QStringLiteral("uri"), kPic);
    x.writeStartElement(kPic, QStringLiteral("pic"));
    x.writeStartElement(kPic, QStringLiteral("nvPicPr"));
    x.writeEmptyElement(kPic, QStringLiteral("cNvPr"));
    x.writeAttribute(QStringLiteral("id"), QString::number(id));
    x.writeAttribute(QStringLiteral("name"), QStringLiteral("figure%1.png").arg(id));
    x.writeEmptyElement(kPic, QStringLiteral("cNvPicPr"));
    x.writeEndElement();
    x.writeStartElement(kPic, QStringLiteral("blipFill"));
    x.writeEmptyElement(kA, QStringLiteral("blip"));
    x.writeAttribute(kR, QStringLiteral("embed"), rId);
    x.writeStartElement(kA, QStringLiteral("stretch"));
    x.writeEmptyElement(kA, QStringLiteral("fillRect"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeStartElement(kPic, QStringLiteral("spPr"));
    x.writeStartElement(kA, QStringLiteral("xfrm"));
    x.writeEmptyElement(kA, QStringLiteral("off"));
    x.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    x.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    x.writeEmptyElement(kA, QStringLiteral("ext"));
    x.writeAttribute(QStringLiteral("cx"), cx);
    x.writeAttribute(QStringLiteral("cy"), cy);
    x.writeEndElement();
    x.writeStartElement(kA, QStringLiteral("prstGeom"));
    x.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    x.writeEmptyElement(kA, QStringLiteral("avLst"));
    x.writeEndElement();
    x.writeEndElement(); // spPr
    x.writeEndElement(); // pic
    x.writeEndElement(); // graphicData
    x.writeEndElement(); // graphic
    x.writeEndElement(); // inline
    x.writeEndElement(); // drawing
    x.writeEndElement(); // r
    x.writeEndElement(); // p
}

// The page set-up of a section: A4, the margins, its header and the footer.
void sectionProperties(QXmlStreamWriter &x, int section)
{
    x.writeStartElement(kW, QStringLiteral("sectPr"));
    x.writeEmptyElement(kW, QStringLiteral("headerReference"));
    attribute(x, QStringLiteral("type"), QStringLiteral("default"));
    x.writeAttribute(kR, QStringLiteral("id"), QStringLiteral("rIdHeader%1").arg(section + 1));
    x.writeEmptyElement(kW, QStringLiteral("footerReference"));
    attribute(x, QStringLiteral("type"), QStringLiteral("default"));
    x.writeAttribute(kR, QStringLiteral("id"), QStringLiteral("rIdFooter"));
    x.writeEmptyElement(kW, QStringLiteral("pgSz"));
    attribute(x, QStringLiteral("w"), QString::number(kPageWidth));
    attribute(x, QStringLiteral("h"), QString::number(kPageHeight));
    x.writeEmptyElement(kW, QStringLiteral("pgMar"));
    attribute(x, QStringLiteral("top"), QString::number(kMarginTop));
    attribute(x, QStringLiteral("right"), QString::number(kMarginRight));
    attribute(x, QStringLiteral("bottom"), QString::number(kMarginBottom));
    attribute(x, QStringLiteral("left"), QString::number(kMarginLeft));
    attribute(x, QStringLiteral("header"), QStringLiteral("851"));
    attribute(x, QStringLiteral("footer"), QStringLiteral("567"));
    attribute(x, QStringLiteral("gutter"), QStringLiteral("0"));
    x.writeEndElement();
}

class DocxBuilder {
public:
    explicit DocxBuilder(const Report &r) : report(r) { }

    bool build(QIODevice &device);

private:
    QByteArray document();
    QByteArray header(int section) const;
    QByteArray footer() const;
    QByteArray styles() const;
    QByteArray fontTable() const;
    QByteArray settings() const;
    QByteArray contentTypes() const;
    QByteArray packageRelations() const;
    QByteArray documentRelations() const;
    QByteArray coreProperties() const;
    QByteArray appProperties() const;
    void figure(QXmlStreamWriter &x, const ReportFigure &f);

    const Report &report;
    // The figures' pictures, word/media/figureN.png.
    QVector<QByteArray> pictures;
};

void DocxBuilder::figure(QXmlStreamWriter &x, const ReportFigure &f)
{
    const QSizeF box(kBodyPoints, kFigurePoints);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    renderReportFigure(*report.project, f, box, kFigurePixelsPerPoint).save(&buffer, "PNG");
    pictures << png;
    const int id = pictures.size();
    picture(x, QStringLiteral("rIdFigure%1").arg(id), id, box);
    paragraph(x, QStringLiteral("Caption"), f.caption, true);
    QStringList notes = f.notes;
    if (const QString scale = figureScaleNote(*report.project, f, box); !scale.isEmpty())
        notes.prepend(scale);
    // Every note but the last is kept with the next, so that none of them is
    // parted from the picture by a page break.
    for (int k = 0; k < notes.size(); ++k)
        paragraph(x, QStringLiteral("Note"), notes[k], k + 1 < notes.size());
}

QByteArray DocxBuilder::document()
{
    return xmlPart([&](QXmlStreamWriter &x) {
        x.writeNamespace(kW, QStringLiteral("w"));
        x.writeNamespace(kR, QStringLiteral("r"));
        x.writeNamespace(kWp, QStringLiteral("wp"));
        x.writeNamespace(kA, QStringLiteral("a"));
        x.writeNamespace(kPic, QStringLiteral("pic"));
        x.writeStartElement(kW, QStringLiteral("document"));
        x.writeStartElement(kW, QStringLiteral("body"));
        for (int s = 0; s < report.sections.size(); ++s) {
            const ReportSection &section = report.sections[s];
            bool first = true;
            for (const ReportBlock &block : section.blocks) {
                switch (block.kind) {
                case ReportBlock::Title: paragraph(x, QStringLiteral("Title"), block.text); break;
                case ReportBlock::Heading:
                    // The section's own title opens it as the first level.
                    paragraph(x,
                              first && block.text == section.title ? QStringLiteral("Heading1")
                                                                   : QStringLiteral("Heading2"),
                              block.text, true);
                    break;
                case ReportBlock::Paragraph:
                    paragraph(x, QStringLiteral("Normal"), block.text);
                    break;
                case ReportBlock::Table: table(x, block.table); break;
                case ReportBlock::Figure: figure(x, block.figure); break;
                case ReportBlock::Signatures: signatures(x, block.table.header); break;
                case ReportBlock::PageBreak:
                    x.writeStartElement(kW, QStringLiteral("p"));
                    x.writeStartElement(kW, QStringLiteral("r"));
                    x.writeEmptyElement(kW, QStringLiteral("br"));
                    attribute(x, QStringLiteral("type"), QStringLiteral("page"));
                    x.writeEndElement();
                    x.writeEndElement();
                    break;
                }
                first = false;
            }
            // Every section but the last ends in a paragraph that carries its
            // page set-up; the last one's is the body's.
            if (s + 1 < report.sections.size()) {
                x.writeStartElement(kW, QStringLiteral("p"));
                x.writeStartElement(kW, QStringLiteral("pPr"));
                sectionProperties(x, s);
                x.writeEndElement();
                x.writeEndElement();
            }
        }
        sectionProperties(x, int(report.sections.size()) - 1);
        x.writeEndElement();
        x.writeEndElement();
    });
}

QByteArray DocxBuilder::header(int section) const
{
    return xmlPart([&](QXmlStreamWriter &x) {
        x.writeNamespace(kW, QStringLiteral("w"));
        x.writeStartElement(kW, QStringLiteral("hdr"));
        x.writeStartElement(kW, QStringLiteral("p"));
        x.writeStartElement(kW, QStringLiteral("pPr"));
        valueElement(x, QStringLiteral("pStyle"), QStringLiteral("Header"));
        x.writeEndElement();
        textRuns(x, report.projectName);
        x.writeStartElement(kW, QStringLiteral("r"));
        x.writeEmptyElement(kW, QStringLiteral("tab"));
        x.writeEndElement();
        textRuns(x, report.sections.value(section).title);
        x.writeEndElement();
        x.writeEndElement();
    });
}

QByteArray DocxBuilder::footer() const
{
    // "第 %1 页 共 %2 页" with the page and the number of pages as fields.
    const QString text = tr("第 %1 页 共 %2 页");
    const int page = text.indexOf(QLatin1String("%1"));
    const int pages = text.indexOf(QLatin1String("%2"));
    return xmlPart([&](QXmlStreamWriter &x) {
        auto field = [&](const QString &instruction) {
            auto fieldChar = [&](const char *type) {
                x.writeStartElement(kW, QStringLiteral("r"));
                x.writeEmptyElement(kW, QStringLiteral("fldChar"));
                attribute(x, QStringLiteral("fldCharType"), QLatin1String(type));
                x.writeEndElement();
            };
            fieldChar("begin");
            x.writeStartElement(kW, QStringLiteral("r"));
            x.writeStartElement(kW, QStringLiteral("instrText"));
            x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            x.writeCharacters(QStringLiteral(" %1 ").arg(instruction));
            x.writeEndElement();
            x.writeEndElement();
            fieldChar("separate");
            textRuns(x, QStringLiteral("1"));
            fieldChar("end");
        };
        x.writeNamespace(kW, QStringLiteral("w"));
        x.writeStartElement(kW, QStringLiteral("ftr"));
        x.writeStartElement(kW, QStringLiteral("p"));
        x.writeStartElement(kW, QStringLiteral("pPr"));
        valueElement(x, QStringLiteral("pStyle"), QStringLiteral("Footer"));
        x.writeEndElement();
        if (page >= 0 && pages > page) {
            textRuns(x, text.left(page));
            field(QStringLiteral("PAGE"));
            textRuns(x, text.mid(page + 2, pages - page - 2));
            field(QStringLiteral("NUMPAGES"));
            textRuns(x, text.mid(pages + 2));
        } else {
            field(QStringLiteral("PAGE"));
        }
        x.writeEndElement();
        x.writeEndElement();
    });
}

QByteArray DocxBuilder::styles() const
{
    const QString family = reportFontFamily();
    return xmlPart([&](QXmlStreamWriter &x) {
        auto fonts = [&] {
            x.writeEmptyElement(kW, QStringLiteral("rFonts"));
            for (const char *a : {"ascii", "hAnsi", "eastAsia", "cs"})
                attribute(x, QLatin1String(a), family);
        };
        // A paragraph style: its size (points), bold, alignment, spacing
        // before and after (points), the outline level of a heading.
        auto style = [&](const char *id, const char *name, double size, bool bold,
                         const char *align, double before, double after, int outline = -1) {
            x.writeStartElement(kW, QStringLiteral("style"));
            attribute(x, QStringLiteral("type"), QStringLiteral("paragraph"));
            attribute(x, QStringLiteral("styleId"), QLatin1String(id));
            if (std::strcmp(id, "Normal") == 0)
                attribute(x, QStringLiteral("default"), QStringLiteral("1"));
            valueElement(x, QStringLiteral("name"), QLatin1String(name));
            if (std::strcmp(id, "Normal") != 0)
                valueElement(x, QStringLiteral("basedOn"), QStringLiteral("Normal"));
            valueElement(x, QStringLiteral("qFormat"), QStringLiteral("1"));
            x.writeStartElement(kW, QStringLiteral("pPr"));
            if (std::strcmp(id, "Header") == 0) {
                x.writeStartElement(kW, QStringLiteral("pBdr"));
                x.writeEmptyElement(kW, QStringLiteral("bottom"));
                attribute(x, QStringLiteral("val"), QStringLiteral("single"));
                attribute(x, QStringLiteral("sz"), QStringLiteral("4"));
                attribute(x, QStringLiteral("space"), QStringLiteral("1"));
                attribute(x, QStringLiteral("color"), QStringLiteral("000000"));
                x.writeEndElement();
                x.writeStartElement(kW, QStringLiteral("tabs"));
                x.writeEmptyElement(kW, QStringLiteral("tab"));
                attribute(x, QStringLiteral("val"), QStringLiteral("right"));
                attribute(x, QStringLiteral("pos"), QString::number(kBodyWidth));
                x.writeEndElement();
            }
            x.writeEmptyElement(kW, QStringLiteral("spacing"));
            attribute(x, QStringLiteral("before"), twips(before));
            attribute(x, QStringLiteral("after"), twips(after));
            if (align)
                valueElement(x, QStringLiteral("jc"), QLatin1String(align));
            if (outline >= 0)
                valueElement(x, QStringLiteral("outlineLvl"), QString::number(outline));
            x.writeEndElement();
            x.writeStartElement(kW, QStringLiteral("rPr"));
            fonts();
            if (bold)
                x.writeEmptyElement(kW, QStringLiteral("b"));
            valueElement(x, QStringLiteral("sz"), QString::number(std::lround(size * 2)));
            valueElement(x, QStringLiteral("szCs"), QString::number(std::lround(size * 2)));
            x.writeEndElement();
            x.writeEndElement();
        };
        x.writeNamespace(kW, QStringLiteral("w"));
        x.writeStartElement(kW, QStringLiteral("styles"));
        x.writeStartElement(kW, QStringLiteral("docDefaults"));
        x.writeStartElement(kW, QStringLiteral("rPrDefault"));
        x.writeStartElement(kW, QStringLiteral("rPr"));
        fonts();
        valueElement(x, QStringLiteral("sz"), QStringLiteral("20"));
        x.writeEmptyElement(kW, QStringLiteral("lang"));
        attribute(x, QStringLiteral("val"), QStringLiteral("en-US"));
        attribute(x, QStringLiteral("eastAsia"), QStringLiteral("zh-CN"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndElement();
        // The PDF's text styles: body 10 pt, headings 12 pt bold, the title
        // 24 pt, captions 10 pt bold, notes and tables 8.5 pt, margins 8 pt.
        style("Normal", "Normal", 10, false, "both", 0, 3);
        style("Title", "Title", 24, true, "center", 120, 60);
        style("Heading1", "heading 1", 12, true, nullptr, 0, 4, 0);
        style("Heading2", "heading 2", 12, true, nullptr, 4, 4, 1);
        style("Caption", "caption", 10, true, "center", 3, 0);
        style("Note", "Figure Note", 8.5, false, "left", 0, 0);
        style("Figure", "Figure", 10, false, "center", 0, 0);
        style("TableText", "Table Text", 8.5, false, "center", 1, 1);
        style("Gap", "Gap", 6, false, nullptr, 0, 0);
        style("Header", "header", 8, false, nullptr, 0, 0);
        style("Footer", "footer", 8, false, "center", 0, 0);
        x.writeEndElement();
    });
}

QByteArray DocxBuilder::fontTable() const
{
    return xmlPart([&](QXmlStreamWriter &x) {
        x.writeNamespace(kW, QStringLiteral("w"));
        x.writeStartElement(kW, QStringLiteral("fonts"));
        x.writeStartElement(kW, QStringLiteral("font"));
        attribute(x, QStringLiteral("name"), reportFontFamily());
        // A Chinese sans-serif face: where the report's font is missing, the
        // word processor takes one of the kind.
        valueElement(x, QStringLiteral("charset"), QStringLiteral("86"));
        valueElement(x, QStringLiteral("family"), QStringLiteral("swiss"));
        valueElement(x, QStringLiteral("pitch"), QStringLiteral("variable"));
        x.writeEndElement();
        x.writeEndElement();
    });
}

QByteArray DocxBuilder::settings() const
{
    return xmlPart([&](QXmlStreamWriter &x) {
        x.writeNamespace(kW, QStringLiteral("w"));
        x.writeStartElement(kW, QStringLiteral("settings"));
        valueElement(x, QStringLiteral("defaultTabStop"), QStringLiteral("420"));
        valueElement(x, QStringLiteral("characterSpacingControl"),
                     QStringLiteral("compressPunctuation"));
        x.writeEndElement();
    });
}

QByteArray DocxBuilder::contentTypes() const
{
    return xmlPart([&](QXmlStreamWriter &x) {
        const QString ns =
            QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
        x.writeDefaultNamespace(ns);
        x.writeStartElement(ns, QStringLiteral("Types"));
        auto add = [&](const char *kind, const QString &key, const QString &type) {
            x.writeEmptyElement(ns, QLatin1String(kind));
            x.writeAttribute(
                QLatin1String(std::strcmp(kind, "Default") == 0 ? "Extension" : "PartName"), key);
            x.writeAttribute(QStringLiteral("ContentType"), type);
        };
        add("Default", QStringLiteral("rels"),
            QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
        add("Default", QStringLiteral("xml"), QStringLiteral("application/xml"));
        add("Default", QStringLiteral("png"), QStringLiteral("image/png"));
        add("Override", QStringLiteral("/word/document.xml"), kMainType);
        add("Override", QStringLiteral("/word/styles.xml"), kPartType.arg("styles"));
        add("Override", QStringLiteral("/word/settings.xml"), kPartType.arg("settings"));
        add("Override", QStringLiteral("/word/fontTable.xml"), kPartType.arg("fontTable"));
        add("Override", QStringLiteral("/word/footer1.xml"), kPartType.arg("footer"));
        for (int s = 0; s < report.sections.size(); ++s)
            add("Override", QStringLiteral("/word/header%1.xml").arg(s + 1),
                kPartType.arg("header"));
        add("Override", QStringLiteral("/docProps/core.xml"),
            QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml"));
        add("Override", QStringLiteral("/docProps/app.xml"),
            QStringLiteral(
                "application/vnd.openxmlformats-officedocument.extended-properties+xml"));
        x.writeEndElement();
    });
}

void relation(QXmlStreamWriter &x, const QString &id, const QString &type, const QString &target)
{
    x.writeEmptyElement(kRel, QStringLiteral("Relationship"));
    x.writeAttribute(QStringLiteral("Id"), id);
    x.writeAttribute(QStringLiteral("Type"), type);
    x.writeAttribute(QStringLiteral("Target"), target);
}

QByteArray DocxBuilder::packageRelations() const
{
    return xmlPart([&](QXmlStreamWriter &x) {
        x.writeDefaultNamespace(kRel);
        x.writeStartElement(kRel, QStringLiteral("Relationships"));
        relation(x, QStringLiteral("rIdDocument"), kRelType + QStringLiteral("officeDocument"),
                 QStringLiteral("word/document.xml"));
        relation(x, QStringLiteral("rIdCore"),
                 QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/"
                                "metadata/core-properties"),
                 QStringLiteral("docProps/core.xml"));
        relation(x, QStringLiteral("rIdApp"), kRelType + QStringLiteral("extended-properties"),
                 QStringLiteral("docProps/app.xml"));
        x.writeEndElement();
    });
}

QByteArray DocxBuilder::documentRelations() const
{
    return xmlPart([&](QXmlStreamWriter &x) {
        x.writeDefaultNamespace(kRel);
        x.writeStartElement(kRel, QStringLiteral("Relationships"));
        relation(x, QStringLiteral("rIdStyles"), kRelType + QStringLiteral("styles"),
                 QStringLiteral("styles.xml"));
        relation(x, QStringLiteral("rIdSettings"), kRelType + QStringLiteral("settings"),
                 QStringLiteral("settings.xml"));
        relation(x, QStringLiteral("rIdFonts"), kRelType + QStringLiteral("fontTable"),
                 QStringLiteral("fontTable.xml"));
        relation(x, QStringLiteral("rIdFooter"), kRelType + QStringLiteral("footer"),
                 QStringLiteral("footer1.xml"));
        for (int s = 0; s < report.sections.size(); ++s)
            relation(x, QStringLiteral("rIdHeader%1").arg(s + 1),
                     kRelType + QStringLiteral("header"),
                     QStringLiteral("header%1.xml").arg(s + 1));
        for (int k = 0; k < pictures.size(); ++k)
            relation(x, QStringLiteral("rIdFigure%1").arg(k + 1),
                     kRelType + QStringLiteral("image"),
                     QStringLiteral("media/figure%1.png").arg(k + 1));
        x.writeEndElement();
    });
}

QByteArray DocxBuilder::coreProperties() const
{
    return xmlPart([&](QXmlStreamWriter &x) {
        const QString cp = QStringLiteral(
            "http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
        const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
        const QString terms = QStringLiteral("http://purl.org/dc/terms/");
        const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
        x.writeNamespace(cp, QStringLiteral("cp"));
        x.writeNamespace(dc, QStringLiteral("dc"));
        x.writeNamespace(terms, QStringLiteral("dcterms"));
        x.writeNamespace(xsi, QStringLiteral("xsi"));
        x.writeStartElement(cp, QStringLiteral("coreProperties"));
        x.writeTextElement(dc, QStringLiteral("title"), report.projectName);
        x.writeTextElement(dc, QStringLiteral("creator"), programName());
        x.writeStartElement(terms, QStringLiteral("created"));
        x.writeAttribute(xsi, QStringLiteral("type"), QStringLiteral("dcterms:W3CDTF"));
        x.writeCharacters(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        x.writeEndElement();
        x.writeEndElement();
    });
}

QByteArray DocxBuilder::appProperties() const
{
    return xmlPart([&](QXmlStreamWriter &x) {
        const QString ns = QStringLiteral(
            "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties");
        x.writeDefaultNamespace(ns);
        x.writeStartElement(ns, QStringLiteral("Properties"));
        x.writeTextElement(ns, QStringLiteral("Application"),
                           QStringLiteral("%1 %2").arg(programName(), programVersion()));
        x.writeEndElement();
    });
}

bool DocxBuilder::build(QIODevice &device)
{
    if (report.sections.isEmpty() || !report.project)
        return false;
    // The body first: it renders the pictures the relations name.
    const QByteArray body = document();
    QVector<Part> parts = {{QStringLiteral("[Content_Types].xml"), contentTypes()},
                           {QStringLiteral("_rels/.rels"), packageRelations()},
                           {QStringLiteral("docProps/core.xml"), coreProperties()},
                           {QStringLiteral("docProps/app.xml"), appProperties()},
                           {QStringLiteral("word/document.xml"), body},
                           {QStringLiteral("word/_rels/document.xml.rels"), documentRelations()},
                           {QStringLiteral("word/styles.xml"), styles()},
                           {QStringLiteral("word/settings.xml"), settings()},
                           {QStringLiteral("word/fontTable.xml"), fontTable()},
                           {QStringLiteral("word/footer1.xml"), footer()}};
    for (int s = 0; s < report.sections.size(); ++s)
        parts.push_back({QStringLiteral("word/header%1.xml").arg(s + 1), header(s)});
    for (int k = 0; k < pictures.size(); ++k)
        parts.push_back({QStringLiteral("word/media/figure%1.png").arg(k + 1), pictures[k]});

    QuaZip zip(&device);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    bool written = true;
    for (const Part &part : parts) {
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(part.name), nullptr, 0, Z_DEFLATED,
                        Z_DEFAULT_COMPRESSION)) {
            written = false;
            break;
        }
        written = entry.write(part.data) == part.data.size();
        entry.close();
        if (!written || entry.getZipError() != ZIP_OK) {
            written = false;
            break;
        }
    }
    zip.close();
    return written && zip.getZipError() == ZIP_OK;
}

} // namespace

Expected<void> writeReportDocx(const Report &report, const QString &path)
{
    return writeSafely(path, [&](QIODevice &file) { return DocxBuilder(report).build(file); });
}

bool isDocxName(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("docx"), Qt::CaseInsensitive) == 0;
}
