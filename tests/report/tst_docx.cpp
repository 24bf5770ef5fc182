#include <QtTest>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "engine/Engine.h"
#include "report/DocxWriter.h"
#include "report/ReportLayout.h"
#include "report/ReportModel.h"
#include "tests/support/ShownProject.h"

// The calculation report as a word-processor document, read back as a word
// processor reads it: the archive's parts and relations, the body's
// paragraphs, tables and pictures against the report's content, the header
// and footer, and, where LibreOffice is installed, the document converted to
// PDF and read page by page.
class DocxTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void documentHoldsTheReport_data();
    void documentHoldsTheReport();
    void wordProcessorReadsIt();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// Every entry of the archive by name.
std::map<QString, QByteArray> entries(const QString &path)
{
    std::map<QString, QByteArray> result;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return result;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (file.open(QIODevice::ReadOnly))
            result[zip.getCurrentFileName()] = file.readAll();
    }
    return result;
}

// The body as a reader meets it: each paragraph outside tables as its text,
// each table as its rows of cell texts, the relation of each picture, in
// the order they come.
struct Body {
    QStringList paragraphs;
    // Whether each paragraph is kept on the page of the next.
    QVector<bool> keepNext;
    QVector<QVector<QStringList>> tables;
    QStringList pictures;
    // Paragraph index after which each table and picture comes.
    QVector<int> tableAfter;
    QString error;
};

Body readBody(const QByteArray &xml)
{
    Body body;
    QXmlStreamReader r(xml);
    int depth = 0; // tables open
    QString text;
    QStringList row;
    QString cellText;
    bool keep = false;
    while (!r.atEnd()) {
        r.readNext();
        const bool w = r.namespaceUri() == kW;
        if (r.isStartElement()) {
            if (w && r.name() == QLatin1String("tbl")) {
                if (depth++ == 0) {
                    body.tables.push_back({});
                    body.tableAfter << body.paragraphs.size();
                }
            } else if (w && r.name() == QLatin1String("tr")) {
                row.clear();
            } else if (w && r.name() == QLatin1String("tc")) {
                cellText.clear();
            } else if (w && r.name() == QLatin1String("p") && depth == 0) {
                text.clear();
                keep = false;
            } else if (w && r.name() == QLatin1String("keepNext") && depth == 0) {
                keep = true;
            } else if (w && r.name() == QLatin1String("t")) {
                const QString t = r.readElementText();
                (depth > 0 ? cellText : text) += t;
            } else if (w && r.name() == QLatin1String("br")
                       && r.attributes().value(kW, QStringLiteral("type")).isEmpty()) {
                (depth > 0 ? cellText : text) += QLatin1Char('\n');
            } else if (r.name() == QLatin1String("blip")) {
                body.pictures << r.attributes()
                                     .value(QStringLiteral(
                                                "http://schemas.openxmlformats.org/officeDocument/"
                                                "2006/relationships"),
                                            QStringLiteral("embed"))
                                     .toString();
            }
        } else if (r.isEndElement() && w) {
            if (r.name() == QLatin1String("tbl"))
                --depth;
            else if (r.name() == QLatin1String("tc"))
                row << cellText;
            else if (r.name() == QLatin1String("tr") && depth == 1)
                body.tables.back() << row;
            else if (r.name() == QLatin1String("p") && depth == 0) {
                body.paragraphs << text;
                body.keepNext << keep;
            }
        }
    }
    if (r.hasError())
        body.error = r.errorString();
    return body;
}

// The relations of a part: id to target.
std::map<QString, QString> relations(const QByteArray &xml)
{
    std::map<QString, QString> result;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement
            && r.name() == QLatin1String("Relationship"))
            result[r.attributes().value(QStringLiteral("Id")).toString()] =
                r.attributes().value(QStringLiteral("Target")).toString();
    }
    return result;
}

QString run(const QString &program, const QStringList &arguments, int timeout = 60000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeout) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void DocxTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void DocxTest::documentHoldsTheReport_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("single row") << int(SingleRow);
    QTest::newRow("double row") << int(DoubleRow);
}

void DocxTest::documentHoldsTheReport()
{
    QFETCH(int, form);
    const ShownProject dc = analysedDefault(form);
    QVERIFY(dc.status & StatusAnalysed);
    const Report report = buildReport(dc, {QStringLiteral("某项目.orv"), QDate(2026, 3, 4)});
    const QString path = dir->filePath(QStringLiteral("report.docx"));
    QCOMPARE(writeReportDocx(report, path).message(), QString());
    const std::map<QString, QByteArray> parts = entries(path);

    // The package: every part the content types name is there, and so is
    // every target of the document's relations.
    QVERIFY(parts.count(QStringLiteral("[Content_Types].xml")));
    QVERIFY(parts.count(QStringLiteral("_rels/.rels")));
    QVERIFY(relations(parts.at(QStringLiteral("_rels/.rels"))).size() >= 1);
    QXmlStreamReader types(parts.at(QStringLiteral("[Content_Types].xml")));
    while (!types.atEnd()) {
        if (types.readNext() == QXmlStreamReader::StartElement
            && types.name() == QLatin1String("Override")) {
            const QString part = types.attributes().value(QStringLiteral("PartName")).toString();
            QVERIFY2(parts.count(part.mid(1)), qPrintable(part));
        }
    }
    const std::map<QString, QString> rels =
        relations(parts.at(QStringLiteral("word/_rels/document.xml.rels")));
    for (const auto &[id, target] : rels)
        QVERIFY2(parts.count(QStringLiteral("word/") + target), qPrintable(target));

    // The body: every table of the report with its header and rows, every
    // paragraph, every figure as a picture followed by its caption.
    const Body body = readBody(parts.at(QStringLiteral("word/document.xml")));
    QCOMPARE(body.error, QString());
    QVector<const ReportTable *> tables;
    QVector<const ReportFigure *> figures;
    for (const ReportSection &section : report.sections) {
        for (const ReportBlock &block : section.blocks) {
            if (block.kind == ReportBlock::Table)
                tables << &block.table;
            else if (block.kind == ReportBlock::Figure)
                figures << &block.figure;
            else if (block.kind == ReportBlock::Paragraph || block.kind == ReportBlock::Heading
                     || block.kind == ReportBlock::Title)
                QVERIFY2(body.paragraphs.contains(block.text), qPrintable(block.text));
        }
    }
    // The signature lines are a table of their own, after the cover's.
    QCOMPARE(body.tables.size(), tables.size() + 1);
    int t = 0;
    for (const QVector<QStringList> &found : body.tables) {
        if (found.value(0).value(0).endsWith(QStringLiteral("：")))
            continue; // the signatures
        QVERIFY(t < tables.size());
        const ReportTable &expected = *tables[t++];
        QCOMPARE(found.size(), expected.rows.size() + 1);
        QCOMPARE(found[0], expected.header);
        for (int k = 0; k < expected.rows.size(); ++k)
            QCOMPARE(found[k + 1], expected.rows[k]);
    }
    QCOMPARE(body.pictures.size(), figures.size());
    for (int k = 0; k < figures.size(); ++k) {
        QVERIFY(body.paragraphs.contains(figures[k]->caption));
        for (const QString &note : figures[k]->notes)
            QVERIFY2(body.paragraphs.contains(note), qPrintable(note));
        // The caption, the scale and every note stay on the picture's page:
        // each is kept with the next up to the last note.
        const int caption = body.paragraphs.indexOf(figures[k]->caption);
        int last = caption;
        for (const QString &note : figures[k]->notes)
            last = body.paragraphs.indexOf(note, last + 1);
        QVERIFY(last >= caption);
        for (int n = caption; n < last; ++n)
            QVERIFY2(body.keepNext.value(n), qPrintable(body.paragraphs.value(n)));
        const QString target = rels.count(body.pictures[k]) ? rels.at(body.pictures[k]) : QString();
        QVERIFY2(target.endsWith(QStringLiteral(".png")), qPrintable(body.pictures[k]));
        const QImage image = QImage::fromData(parts.at(QStringLiteral("word/") + target), "PNG");
        QVERIFY(image.width() > 1000);
        // A drawing, not an empty frame: a good share of its pixels are ink.
        int ink = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                ink += qGray(image.pixel(x, y)) < 200;
        QVERIFY2(ink > 300, qPrintable(QString::number(ink)));
    }

    // Headers name the project and the section, the footer numbers the
    // pages with fields, the styles name the report's font.
    for (int s = 0; s < report.sections.size(); ++s) {
        const QString header =
            QString::fromUtf8(parts.at(QStringLiteral("word/header%1.xml").arg(s + 1)));
        QVERIFY(header.contains(report.projectName));
        QVERIFY(header.contains(report.sections[s].title));
    }
    const QString footer = QString::fromUtf8(parts.at(QStringLiteral("word/footer1.xml")));
    QVERIFY(footer.contains(QStringLiteral(" PAGE "))
            && footer.contains(QStringLiteral(" NUMPAGES ")));
    const QString styles = QString::fromUtf8(parts.at(QStringLiteral("word/styles.xml")));
    QVERIFY(styles.contains(QStringLiteral("w:eastAsia=\"%1\"").arg(reportFontFamily())));
}

void DocxTest::wordProcessorReadsIt()
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    const ShownProject dc = analysedDefault(DoubleRow);
    const Report report = buildReport(dc, {});
    const QString docx = dir->filePath(QStringLiteral("report.docx"));
    QCOMPARE(writeReportDocx(report, docx).message(), QString());
    QProcess convert;
    convert.start(office,
                  {QStringLiteral("--headless"),
                   QStringLiteral("-env:UserInstallation=file://%1/profile").arg(dir->path()),
                   QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                   QStringLiteral("--outdir"), dir->path(), docx});
    QVERIFY(convert.waitForFinished(180000));
    const QString pdf = dir->filePath(QStringLiteral("report.pdf"));
    QVERIFY2(QFileInfo::exists(pdf), convert.readAllStandardError().constData());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run("pdfinfo", {pdf}));
    QVERIFY(m.hasMatch());
    const int pages = m.captured(1).toInt();
    // About the PDF's page count: the word processor sets the table rows a
    // little tighter and breaks the lines itself.
    const int painted = layoutReport(report).pages.size();
    QVERIFY2(pages * 4 >= painted * 3 && pages * 4 <= painted * 5,
             qPrintable(QStringLiteral("%1 %2").arg(pages).arg(painted)));
    // Every page carries its number and the count, the first the cover.
    for (int n = 1; n <= pages; ++n) {
        const QString text =
            run("pdftotext", {"-f", QString::number(n), "-l", QString::number(n), pdf, "-"})
                .simplified();
        QVERIFY2(text.contains(QStringLiteral("第 %1 页 共 %2 页").arg(n).arg(pages)),
                 qPrintable(QString::number(n)));
        if (n == 1)
            QVERIFY(text.contains(QStringLiteral("抗滑桩计算书")));
    }
    // Laid out as on the page, so that a table's row reads as one line.
    const QString text = run("pdftotext", {"-layout", pdf, "-"}).simplified();
    QVERIFY(text.contains(QStringLiteral("验算汇总")));
    // A node table's row, as the report has it.
    for (const ReportSection &section : report.sections)
        for (const ReportBlock &block : section.blocks)
            if (block.kind == ReportBlock::Table && block.table.rows.size() > 30)
                QVERIFY2(text.contains(block.table.rows[10].join(QLatin1Char(' '))),
                         qPrintable(block.table.rows[10].join(QLatin1Char(' '))));
}

QTEST_MAIN(DocxTest)
#include "tst_docx.moc"
