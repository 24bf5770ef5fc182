#include <QtTest>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "design/Design.h"
#include "design/DesignText.h"
#include "engine/Results.h"
#include "engine/Engine.h"
#include "engine/Trials.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "tests/support/ShownProject.h"
#include "report/Equilibrium.h"
#include "report/NodeTable.h"
#include "report/ReportLayout.h"
#include "report/ReportModel.h"
#include "report/ReportWriter.h"
#include "report/SafeWrite.h"
#include "report/ViewExport.h"
#include "view/DiagramScale.h"
#include "view/ProjectPainter.h"
#include "view/RenderImage.h"
#include "view/DiagramLabels.h"
#include "view/ViewStyle.h"

// The calculation report as a reader of the PDF sees it (through poppler's
// pdftotext, pdfinfo and pdffonts), the equilibrium it prints, the safe
// writing of every export and the pictures of the views.
class ReportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reportHoldsInputAndResults_data();
    void reportHoldsInputAndResults();
    void pagesNumberedAndFontsEmbedded_data();
    void pagesNumberedAndFontsEmbedded();
    void longTableRepeatsHeader();
    void horizontalLoadsBalanceReactions_data();
    void horizontalLoadsBalanceReactions();
    void failedWriteLeavesNoFile_data();
    void failedWriteLeavesNoFile();
    void failingWriterKeepsOldFile();
    void picturesShowTheDrawing_data();
    void picturesShowTheDrawing();
    void figureMarksClearOfPileAxes_data();
    void figureMarksClearOfPileAxes();
    void scaleNoteStatesEveryMember_data();
    void scaleNoteStatesEveryMember();
    void csvRoundTrips();
    void nodeTableHoldsBothSidesOfJumps_data();
    void nodeTableHoldsBothSidesOfJumps();
    void designSectionHoldsChecks_data();
    void designSectionHoldsChecks();
    void slopeSectionShowsTheThrust();

private:
    // Replaced by init() before each test function and each data row, so files of one row cannot
    // satisfy the checks of the next. Replacing it also removes the old folder.
    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

// Returns the program's standard output, or an empty string if it could not start, took longer
// than 60 s or ended with an error code. Empty output therefore means failure to the callers.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a page range as pdftotext gives it, blanks folded, so that
// table cells and wrapped lines compare as words.
QString pdfText(const QString &pdf, int first = 0, int last = 0)
{
    // With first left at 0 the whole document is read. The final "-" sends the text to standard
    // output instead of a file beside the PDF.
    QStringList arguments;
    if (first > 0)
        arguments << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
                  << QString::number(last);
    arguments << pdf << QStringLiteral("-");
    return run(QStringLiteral("pdftotext"), arguments).simplified();
}

// What a PDF reader complains of while reading every page (poppler's
// "Syntax Error" lines), empty for a sound file.
QString pdfComplaints(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return QStringLiteral("pdftotext did not finish");
    return QString::fromUtf8(process.readAllStandardError())
        .split(QLatin1Char('\n'))
        .filter(QStringLiteral("Error"))
        .join(QLatin1Char('\n'));
}

// Gives -1 when pdfinfo fails or prints no page count, so a failure can never equal a real number
// of pages.
int pdfPages(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Six significant digits without trailing zeros, so 2.50 becomes "2.5" and 23450/1000 becomes
// "23.45".
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

// A result with two decimals; one that rounds to zero has no sign.
QString f2(double v)
{
    // For example, -0.004 rounds to "-0.00" and has to be looked up as "0.00".
    const QString text = QString::number(v, 'f', 2);
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

// Every input value a dialog shows, as the report prints it.
QStringList inputValues(const AnalysedProject &dc)
{
    const BaseData &b = dc.project.baseData;
    QStringList values = {b.ProjectName,
                          g6(b.SlideDepth_h),
                          g6(b.CutDepth_h),
                          g6(-b.ActiveForce.PntLoad_F),
                          g6(b.PassiveForce.PntLoad_F),
                          g6(b.Position_space),
                          g6(b.Setting_reduceE * 100),
                          g6(dc.model.dl)};
    if (isDoubleRow(b.PileForm))
        values << g6(b.Position_row) << g6(dc.project.linkBeamData.Size_height)
               << g6(dc.project.linkBeamData.Size_width)
               << QStringLiteral("C%1").arg(dc.project.linkBeamData.Proprety_grade);
    for (const SoilData &s : dc.project.soilDatas)
        values << s.Name << g6(s.Position_thickness) << g6(s.Coefficient_r) << g6(s.Coefficient_c)
               << g6(s.Coefficient_fi)
               << g6((s.Resistance_type == KMethod ? s.Resistance_k : s.Resistance_m) / 1000)
               << g6(s.Coefficient_Es / 1000);
    QVector<const PileData *> piles = {&dc.project.pileData};
    if (isDoubleRow(b.PileForm))
        piles << &dc.project.pileBackData;
    for (const PileData *p : piles)
        values << g6(p->Size_length) << g6(p->Top_elevation)
               << QStringLiteral("C%1").arg(p->Proprety_grade)
               << (p->Shape_shp == Circle ? g6(p->Size_diameter) : g6(p->Size_height))
               << g6(p->Size_width) << g6(p->Shape_b0);
    for (const Anchor &a : dc.project.anchors)
        values << (a.Type_anchor == Cable
                       ? QStringLiteral("%1s%2").arg(a.Cable_num).arg(g6(a.Cable_diam))
                       : QStringLiteral("%1D%2").arg(a.Rod_num).arg(g6(a.Rod_diam)))
               << g6(a.Size_lf) << g6(a.Size_la) << g6(a.Cement_Dc * 1000)
               << g6(a.Proprety_preforce) << g6(a.Size_angle) << g6(a.Proprety_k);
    for (const AddForce &f : dc.project.addForces) {
        values << g6(f.Position_distance);
        if (f.Proprety_type == Point)
            values << g6(f.PntLoad_F);
        else if (f.Proprety_type == Moment)
            values << g6(f.MomLoad_M);
        else
            values << g6(f.DistLoad_q1) << g6(f.DistLoad_q2) << g6(f.DistSize_length);
    }
    return values;
}

// Counts pixels darker than gray 200, so white ground and very light shades do not count.
int nonWhitePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                ++count;
    return count;
}

} // namespace

void ReportTest::init()
{
    // The new folder is checked at once, because every path the tests write to lies inside it and
    // a missing folder would look like a failing export.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void ReportTest::reportHoldsInputAndResults_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("varied");
    QTest::newRow("single row") << int(SingleRow) << false;
    QTest::newRow("single row: rectangle, K method, rod, forces") << int(SingleRow) << true;
    QTest::newRow("double row") << int(DoubleRow) << false;
    QTest::newRow("double row: rectangle, K method, rod, forces") << int(DoubleRow) << true;
}

void ReportTest::reportHoldsInputAndResults()
{
    QFETCH(int, form);
    QFETCH(bool, varied);
    ShownProject dc = analysedDefault(form);
    if (varied) {
        // Values no default has, in every kind of row the input tables show.
        dc.project.pileData.Shape_shp = RectangleSection;
        dc.project.pileData.Size_height = 1.75;
        dc.project.pileData.Size_width = 1.35;
        dc.project.pileBackData = dc.project.pileData;
        dc.project.soilDatas.back().Resistance_type = KMethod;
        dc.project.soilDatas.back().Resistance_k = 23450;
        dc.project.anchors.front().Type_anchor = Rod;
        dc.project.anchors.front().Rod_num = 3;
        dc.project.anchors.front().Rod_diam = 28;
        AddForce point;
        point.PntLoad_F = -123.5;
        point.Position_distance = 2.75;
        AddForce spread;
        spread.Proprety_type = Distributed;
        spread.DistLoad_q1 = -7.25;
        spread.DistLoad_q2 = -9.5;
        spread.DistSize_length = 1.25;
        spread.Position_distance = 1.5;
        AddForce moment;
        moment.Proprety_type = Moment;
        moment.MomLoad_M = 33.3;
        moment.Position_distance = 0.5;
        dc.project.addForces = {point, spread, moment};
        dc.project = derive(dc.project);
        dc.status = StatusInput;
        QVERIFY(calculate(dc));
        dc.status = StatusAnalysed;
    }
    QVERIFY(dc.status & StatusAnalysed);
    const QString pdf = dir->filePath(QStringLiteral("report.pdf"));
    QCOMPARE(writeReportPdf(buildReport(dc, {QStringLiteral("某项目.orv"), QDate(2026, 3, 4)}), pdf)
                 .message(),
             QString());
    const QString text = pdfText(pdf);
    QVERIFY(!text.isEmpty());

    for (const QString &value : inputValues(dc))
        QVERIFY2(text.contains(value), qPrintable(value));
    for (QString line : summaryLines(dc)) {
        line.remove(QStringLiteral(">>"));
        if (line.startsWith(QLatin1Char('-')))
            continue; // the rules around the lines
        QVERIFY2(text.contains(line), qPrintable(line));
    }
    const MaxAndMin &t = dc.model.maxAndMin;
    QVector<ResultRange> ranges = {t.Min1, t.Max1};
    if (form == DoubleRow)
        ranges << t.Min2 << t.Max2;
    for (const ResultRange &r : ranges)
        for (double v : {r.D * 1000, r.M, r.Q, r.R})
            QVERIFY2(text.contains(f2(v)), qPrintable(f2(v)));
    for (const Anchor &a : dc.project.anchors)
        QVERIFY(text.contains(f2(a.Result_forceH)));
    QVERIFY(text.contains(QStringLiteral("某项目.orv")));
    QVERIFY(text.contains(QStringLiteral("2026年3月4日")));
    // The figures' texts read back as written: the levels' elevations with
    // their digits, the layers' names without Kangxi radicals for 土.
    QVERIFY(text.contains(QStringLiteral("%1m").arg(g6(dc.project.baseData.SlideDepth_yg))));
    QVERIFY(text.contains(QStringLiteral("%1m").arg(g6(dc.project.baseData.CutDepth_yg))));
    QVERIFY(!text.contains(QChar(0x2F1F)));
    for (const char *role : {"计算：", "校核：", "审核："})
        QVERIFY(text.contains(QString::fromUtf8(role)));
}

void ReportTest::pagesNumberedAndFontsEmbedded_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("single row") << int(SingleRow);
    QTest::newRow("double row") << int(DoubleRow);
}

void ReportTest::pagesNumberedAndFontsEmbedded()
{
    QFETCH(int, form);
    const Analysis dc = analysedDefault(form);
    const Report report = buildReport(dc, {});
    const int pages = layoutReport(report).pages.size();
    QVERIFY(pages > 5);
    const QString pdf = dir->filePath(QStringLiteral("r.pdf"));
    QCOMPARE(writeReportPdf(report, pdf).message(), QString());
    QCOMPARE(pdfPages(pdf), pages);
    QCOMPARE(pdfComplaints(pdf), QString());
    for (int n = 1; n <= pages; ++n) {
        const QString footer = QStringLiteral("第 %1 页 共 %2 页").arg(n).arg(pages);
        QVERIFY2(pdfText(pdf, n, n).contains(footer), qPrintable(footer));
    }
    const QStringList fonts =
        run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString &line : fonts) {
        // name, type (one or two words), encoding, then emb, sub, uni.
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        QVERIFY2(columns.size() >= 6 && columns[columns.size() - 5] == QLatin1String("yes"),
                 qPrintable(line));
    }
}

void ReportTest::longTableRepeatsHeader()
{
    // The default pile has 66 nodes: its node table does not fit one page.
    const Analysis dc = analysedDefault(SingleRow);
    const Report report = buildReport(dc, {});
    const ReportLayout layout = layoutReport(report);
    QVector<int> pagesWithRows;
    int rows = 0;
    for (int n = 0; n < layout.pages.size(); ++n) {
        for (const PageItem &item : layout.pages[n].items) {
            const ReportBlock &block = report.sections[layout.pages[n].section].blocks[item.block];
            if (item.kind == PageItem::TableRows
                && block.table.rows.size() == int(dc.model.nodeDatas.size())) {
                pagesWithRows << n + 1;
                rows += item.rowCount;
                QVERIFY(item.rect.bottom() <= layout.body.bottom() + 0.01);
            }
        }
    }
    QVERIFY(pagesWithRows.size() >= 2);
    QCOMPARE(rows, int(dc.model.nodeDatas.size()));
    const QString pdf = dir->filePath(QStringLiteral("long.pdf"));
    QCOMPARE(writeReportPdf(report, pdf).message(), QString());
    // Headers wrap inside their cells: compared without blanks.
    const QString header = nodeTableHeaders().mid(1).join(QString()).remove(QLatin1Char(' '));
    for (int page : pagesWithRows)
        QVERIFY2(pdfText(pdf, page, page).remove(QLatin1Char(' ')).contains(header),
                 qPrintable(QString::number(page)));
}

void ReportTest::horizontalLoadsBalanceReactions_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("pointLoad");
    QTest::addColumn<bool>("noAnchor");
    QTest::newRow("single row") << int(SingleRow) << 0.0 << false;
    QTest::newRow("single row, point load, no anchor") << int(SingleRow) << -50.0 << true;
    QTest::newRow("double row") << int(DoubleRow) << 0.0 << false;
}

void ReportTest::horizontalLoadsBalanceReactions()
{
    QFETCH(int, form);
    QFETCH(double, pointLoad);
    QFETCH(bool, noAnchor);
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = form;
    if (noAnchor)
        dc.project.anchors.clear();
    if (pointLoad != 0) {
        AddForce force;
        force.PntLoad_F = pointLoad;
        force.Position_distance = 3;
        dc.project.addForces.push_back(force);
    }
    dc.project = derive(dc.project);
    QVERIFY(calculate(dc));
    const HorizontalBalance b = horizontalBalance(dc);
    // The thrust and the resistance are given as resultants per metre of
    // slope, the point load per metre too; all act on a pile's spacing.
    const double expected = (dc.project.baseData.ActiveForce.PntLoad_F
                             + dc.project.baseData.PassiveForce.PntLoad_F + pointLoad)
                            * dc.project.baseData.Position_space;
    QVERIFY2(std::abs(b.applied - expected) < 1e-6 * std::abs(expected),
             qPrintable(QStringLiteral("%1 %2").arg(b.applied).arg(expected)));
    QVERIFY(std::abs(b.difference()) < 1e-4 * std::abs(b.applied));
    QVERIFY(std::abs(b.springs) > 0.1 * std::abs(b.applied));
    if (noAnchor)
        QCOMPARE(b.anchors, 0.0);
    else
        QVERIFY(b.anchors > 0);
}

void ReportTest::failedWriteLeavesNoFile_data()
{
    QTest::addColumn<QString>("target");
    // The three targets fail for different reasons: the parent folder does not exist, the parent
    // is an ordinary file, and the target itself is already a folder.
    QTest::newRow("missing folder") << QStringLiteral("missing/report.pdf");
    QTest::newRow("folder under a file") << QStringLiteral("plain.txt/report.pdf");
    QTest::newRow("name of a folder") << QStringLiteral("folder");
}

void ReportTest::failedWriteLeavesNoFile()
{
    QFETCH(QString, target);
    QFile plain(dir->filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder")));
    const QStringList before =
        QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QString path = dir->filePath(target);
    const QString message =
        writeReportPdf(buildReport(analysedDefault(SingleRow), {}), path).message();
    QVERIFY(message.contains(QDir::toNativeSeparators(path)));
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             before);
    QVERIFY(QFileInfo(dir->filePath(QStringLiteral("folder"))).isDir());
}

void ReportTest::failingWriterKeepsOldFile()
{
    const QString path = dir->filePath(QStringLiteral("old.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    const QString message = writeSafely(path, [](QIODevice &device) {
                                device.write("half");
                                return false;
                            }).message();
    QVERIFY(!message.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("old.csv")});
}

void ReportTest::picturesShowTheDrawing_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("form");
    for (const char *view : {"input", "model", "displace", "moment", "shear", "axial", "react"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 single").arg(view)))
            << QString::fromLatin1(view) << int(SingleRow);
        QTest::newRow(qPrintable(QStringLiteral("%1 double").arg(view)))
            << QString::fromLatin1(view) << int(DoubleRow);
    }
}

void ReportTest::picturesShowTheDrawing()
{
    QFETCH(QString, view);
    QFETCH(int, form);
    ShownProject dc = analysedDefault(form);
    ViewKind kind;
    QVERIFY(parseViewKind(view, &kind));
    dc.status = viewStatus(kind, true);
    const QSize size(500, 400);
    const QString png = dir->filePath(QStringLiteral("v.png"));
    const QString svg = dir->filePath(QStringLiteral("v.svg"));
    QCOMPARE(writeViewPng(dc, dc.status, size, png).message(), QString());
    QCOMPARE(writeViewSvg(dc, dc.status, size, svg).message(), QString());

    const QImage image(png);
    QCOMPARE(image.size(), size);
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    // Both show the same drawing: the frame alone is some 1800 pixels, the
    // structure and its diagram add more.
    const int inPng = nonWhitePixels(image);
    const int inSvg = nonWhitePixels(drawn);
    QVERIFY2(inPng > 3000, qPrintable(QString::number(inPng)));
    QVERIFY2(std::abs(inSvg - inPng) < inPng / 4,
             qPrintable(QStringLiteral("%1 %2").arg(inSvg).arg(inPng)));
    // Every text names a face this machine has (what it was drawn in) and, for
    // viewers that take a list, Chinese families and the generic sans-serif.
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    const QRegularExpression text(
        QStringLiteral("<text[^>]*style=\"font-family: ([^\"]*)\" font-family=\"([^\"]*)\""));
    int texts = 0;
    for (auto it = text.globalMatch(xml); it.hasNext(); ++texts) {
        const QRegularExpressionMatch m = it.next();
        QVERIFY2(m.captured(1).endsWith(QStringLiteral(", sans-serif"))
                     && m.captured(1).contains(QStringLiteral("'Noto Sans CJK SC'")),
                 qPrintable(m.captured(1)));
        QVERIFY2(QFontDatabase().hasFamily(m.captured(2)), qPrintable(m.captured(2)));
    }
    QVERIFY(texts > 0);
    QCOMPARE(texts, xml.count(QStringLiteral("<text")));
}

void ReportTest::figureMarksClearOfPileAxes_data()
{
    QTest::addColumn<double>("row");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("rows 3 m apart, page width") << 3.0 << QSize(816, 480);
    QTest::newRow("rows 3 m apart, narrow") << 3.0 << QSize(560, 420);
    QTest::newRow("rows 6 m apart, page width") << 6.0 << QSize(816, 480);
}

// The values a double row's figures point out are written beside their
// marks clear of both piles' axes and of each other, where written at the
// mark's side they would cross an axis.
void ReportTest::figureMarksClearOfPileAxes()
{
    QFETCH(double, row);
    QFETCH(QSize, pixels);
    ShownProject dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.baseData.Position_row = row;
    dc.project = derive(dc.project);
    QVERIFY(calculate(dc));
    const Report report = buildReport(dc, {});
    int marked = 0;
    int wouldCross = 0;
    for (const ReportSection &section : report.sections) {
        for (const ReportBlock &b : section.blocks) {
            const ReportFigure &f = b.figure;
            if (b.kind != ReportBlock::Figure || f.marks.isEmpty())
                continue;
            const AnalysedProject project = f.project ? *f.project : *report.project;
            const ViewTransform view = figureView(project, f, pixels);
            const std::vector<MemberAxis> axes = pileAxes(project.model, view);
            QCOMPARE(int(axes.size()), 2);
            const std::vector<PlacedLabel> texts = placeFigureMarks(project, f, view);
            QCOMPARE(int(texts.size()), f.marks.size());
            const QFontMetrics metrics(viewstyle::drawingFont(14));
            for (int k = 0; k < f.marks.size(); ++k) {
                ++marked;
                const QPointF at = view.toScreen(f.marks[k].x, f.marks[k].y);
                const QRect naive = metrics.boundingRect(f.marks[k].text)
                                        .translated((at + QPointF(6, -4)).toPoint());
                for (const MemberAxis &a : axes) {
                    wouldCross += a.box.intersects(naive) ? 1 : 0;
                    QVERIFY2(!a.box.intersects(texts[std::size_t(k)].box),
                             qPrintable(f.caption + QLatin1Char(' ') + f.marks[k].text));
                }
                for (int n = 0; n < k; ++n)
                    QVERIFY2(!texts[std::size_t(n)].box.intersects(texts[std::size_t(k)].box),
                             qPrintable(f.caption + QLatin1Char(' ') + f.marks[k].text));
            }
        }
    }
    QVERIFY(marked >= 10);
    if (row < 4)
        QVERIFY(wouldCross > 0);
}

void ReportTest::scaleNoteStatesEveryMember_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("single row") << int(SingleRow);
    QTest::newRow("double row") << int(DoubleRow);
}

// The scale line of every result diagram names each member drawn with the
// value its own scale gives 1 cm of the page (the structure's 1:N), so that
// nothing printed is wrong where the double row's members are scaled apart;
// the single row keeps its one "1 cm = x".
void ReportTest::scaleNoteStatesEveryMember()
{
    QFETCH(int, form);
    const ShownProject dc = analysedDefault(form);
    const Report report = buildReport(dc, {});
    const struct {
        int bit;
        const char *unit;
    } diagrams[] = {{StatusDisplace, "mm"},
                    {StatusMoment, "kN·m"},
                    {StatusShear, "kN"},
                    {StatusAxial, "kN"},
                    {StatusReact, "kPa"}};
    const QRegularExpression structure(QStringLiteral("结构 1:(\\d+)"));
    int notes = 0;
    for (const ReportSection &section : report.sections) {
        for (const ReportBlock &b : section.blocks) {
            if (b.kind != ReportBlock::Figure || b.figure.project)
                continue;
            for (const auto &d : diagrams) {
                if (b.figure.status != (StatusAnalysed | d.bit))
                    continue;
                const QString note = figureScaleNote(dc, b.figure, QSizeF(450, 500));
                const QRegularExpressionMatch m = structure.match(note);
                QVERIFY2(m.hasMatch(), qPrintable(note));
                const double metresPerCm = m.captured(1).toDouble() / 100;
                ++notes;
                // A diagram zero everywhere (the single row's axial force) has
                // no scale of its values.
                double largest = 0;
                for (const ResultInfo &r : dc.model.resultDatas) {
                    double gi = r.SPi;
                    double gj = r.SPj;
                    if (d.bit != StatusReact)
                        plottedEndValues(r, d.bit, &gi, &gj);
                    largest = std::max({largest, std::abs(gi), std::abs(gj)});
                }
                if (largest < 0.005) {
                    QVERIFY2(!note.contains(QStringLiteral("图形")), qPrintable(note));
                    continue;
                }
                const std::vector<MemberScale> scales = diagramScales(dc, d.bit);
                QCOMPARE(int(scales.size()), form == SingleRow ? 1 : d.bit == StatusReact ? 2 : 3);
                for (const MemberScale &s : scales) {
                    // Four digits of the scale note, within the rounding of N.
                    const QString name = memberName(dc, s.member);
                    const QRegularExpression stated(
                        (form == SingleRow || d.bit == StatusDisplace
                             ? QStringLiteral("1 cm = ([0-9.]+) ")
                             : name + QStringLiteral(" ([0-9.]+) "))
                        + QRegularExpression::escape(QString::fromUtf8(d.unit)));
                    const QRegularExpressionMatch v = stated.match(note);
                    QVERIFY2(v.hasMatch(), qPrintable(name + QLatin1Char(' ') + note));
                    const double expected = s.valuePerMetre * metresPerCm;
                    QVERIFY2(std::abs(v.captured(1).toDouble() - expected) < 0.01 * expected,
                             qPrintable(note));
                    QVERIFY2(note.contains(name) == (form == DoubleRow), qPrintable(note));
                }
            }
        }
    }
    QCOMPARE(notes, 5);
}

void ReportTest::csvRoundTrips()
{
    const Analysis dc = analysedDefault(DoubleRow);
    const DesignResult design = designProject(dc.project, dc.model);
    const QStringList lines = nodeTableCsv(dc, design).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const std::vector<PileNodeRow> rows = pileNodeRows(dc, &design);
    double steel = 0;
    for (const PileNodeRow &row : rows)
        steel = std::max(steel, row.requiredSteel);
    // The design's steel is in its column: the largest need is the designed As of a pile.
    double designed = 0;
    for (const MemberDesign &m : design.piles)
        designed = std::max({designed, m.As, m.AsOther});
    QVERIFY(steel > 0);
    QVERIFY(steel <= designed * (1 + 1e-9));
    QCOMPARE(lines.size(), int(rows.size()) + 1);
    QCOMPARE(lines.first().split(QLatin1Char(',')), nodeTableHeaders());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const QStringList fields = lines[int(k) + 1].split(QLatin1Char(','));
        QCOMPARE(fields[0], pileName(dc, rows[k].pile));
        QCOMPARE(fields[1].toInt(), rows[k].node);
        const std::vector<double> values = rowValues(rows[k]);
        for (std::size_t c = 0; c < values.size(); ++c)
            QVERIFY(std::abs(fields[int(c) + 2].toDouble() - values[c])
                    <= 1e-9 * std::max(1.0, std::abs(values[c])));
    }
}

void ReportTest::nodeTableHoldsBothSidesOfJumps_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("pointLoad");
    QTest::newRow("single row, anchor at the head") << int(SingleRow) << 0.0;
    QTest::newRow("single row, point force at 2.75 m") << int(SingleRow) << -400.0;
    QTest::newRow("double row") << int(DoubleRow) << 0.0;
}

void ReportTest::nodeTableHoldsBothSidesOfJumps()
{
    QFETCH(int, form);
    QFETCH(double, pointLoad);
    ShownProject dc = analysedDefault(form);
    if (pointLoad != 0) {
        AddForce point;
        point.PntLoad_F = pointLoad;
        point.Position_distance = 2.75;
        dc.project.addForces = {point};
        dc.project = derive(dc.project);
        dc.status = StatusInput;
        QVERIFY(calculate(dc));
        dc.status = StatusAnalysed;
    }
    QVector<short> piles = {FrontPile};
    if (form == DoubleRow)
        piles << BackPile;
    const Report report = buildReport(dc, {});
    QStringList captions;
    for (const ReportSection &section : report.sections)
        for (const ReportBlock &b : section.blocks)
            if (b.kind == ReportBlock::Figure)
                captions << b.figure.caption + QLatin1Char(' ') + b.figure.notes.join(' ');
    int jumps = 0;
    for (short pile : piles) {
        const std::vector<PileNodeRow> rows = pileNodeRows(dc, pile);
        // Every element end is in the row of its node: the lower end as the
        // value above the node, the upper end as the value below it.
        for (const ResultInfo &r : dc.model.resultDatas) {
            if (r.ob != pile)
                continue;
            const auto row = std::find_if(rows.begin(), rows.end(),
                                          [&](const PileNodeRow &n) { return n.node == r.i; });
            const auto next = std::find_if(rows.begin(), rows.end(),
                                           [&](const PileNodeRow &n) { return n.node == r.j; });
            QVERIFY(row != rows.end() && next != rows.end());
            QCOMPARE(row->momentAbove, -r.Mi);
            QCOMPARE(row->shearAbove, r.Qi);
            QCOMPARE(next->moment, r.Mj);
            QCOMPARE(next->shear, -r.Qj);
            jumps += std::abs(row->shear - row->shearAbove) > 1;
        }
        // The extremes the summary, the max/min table and the design use are
        // in the table and in the caption of the diagram.
        const ResultRange &min =
            pile == BackPile ? dc.model.maxAndMin.Min2 : dc.model.maxAndMin.Min1;
        const ResultRange &max =
            pile == BackPile ? dc.model.maxAndMin.Max2 : dc.model.maxAndMin.Max1;
        const NodeExtremes shear =
            nodeExtremes(rows, &PileNodeRow::shear, &PileNodeRow::shearAbove);
        const NodeExtremes moment =
            nodeExtremes(rows, &PileNodeRow::moment, &PileNodeRow::momentAbove);
        QCOMPARE(f2(shear.min), f2(min.Q));
        QCOMPARE(f2(shear.max), f2(max.Q));
        QCOMPARE(f2(moment.min), f2(min.M));
        QCOMPARE(f2(moment.max), f2(max.M));
        const QString shearCaption = captions.filter(QStringLiteral("剪力图")).value(0);
        QVERIFY2(shearCaption.contains(f2(min.Q)) && shearCaption.contains(f2(max.Q)),
                 qPrintable(shearCaption));
    }
    QVERIFY(jumps > 0);
}

void ReportTest::designSectionHoldsChecks_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("rectangle");
    QTest::newRow("single row") << int(SingleRow) << false;
    QTest::newRow("double row") << int(DoubleRow) << false;
    QTest::newRow("double row, rectangular piles") << int(DoubleRow) << true;
}

void ReportTest::designSectionHoldsChecks()
{
    QFETCH(int, form);
    QFETCH(bool, rectangle);
    ShownProject dc = analysedDefault(form);
    if (rectangle) {
        dc.project.pileData.Shape_shp = RectangleSection;
        dc.project.pileBackData.Shape_shp = RectangleSection;
        dc.project = derive(dc.project);
        dc.status = StatusInput;
        QVERIFY(calculate(dc));
        dc.status = StatusAnalysed;
    }
    const DesignResult design = designProject(dc.project, dc.model);
    QVERIFY(design.done);
    const QString pdf = dir->filePath(QStringLiteral("design.pdf"));
    QCOMPARE(writeReportPdf(buildReport(dc, {}), pdf).message(), QString());
    const QString text = pdfText(pdf);
    // The checks table with the conclusion follows the cover, on the second
    // page, before the design basis; the derivation stays in its section.
    const QString second = pdfText(pdf, 2, 2);
    QVERIFY(second.contains(QStringLiteral("验算汇总")));
    QVERIFY(second.contains(design.ok ? QStringLiteral("全部验算满足")
                                      : QStringLiteral("有验算不满足")));
    const DesignCheck *governing = nullptr;
    for (const DesignCheck &c : design.checks())
        if (c.ratio && (!governing || *c.ratio > *governing->ratio))
            governing = &c;
    QVERIFY(governing);
    QVERIFY2(second.contains(QStringLiteral("控制验算：")) && second.contains(governing->title),
             qPrintable(second));
    QVERIFY(text.indexOf(QStringLiteral("设计依据")) > text.indexOf(QStringLiteral("验算汇总")));
    QVERIFY(text.indexOf(QStringLiteral("截面设计")) > text.indexOf(QStringLiteral("设计依据")));
    // Beside the checks, what each hinged toe holds.
    for (const MemberDesign &m : design.piles) {
        QVERIFY(m.toe.H);
        QVERIFY2(second.contains(QStringLiteral("H=%1kN").arg(forceText(*m.toe.H))),
                 qPrintable(second));
    }
    QVERIFY(second.contains(QStringLiteral("桩底支座反力")));
    // The axial force is zero by the model: said in the basis and under its
    // diagram.
    QVERIFY(text.count(QStringLiteral("桩按受弯构件设计（N = 0）")) >= 2);
    for (const DesignCheck &c : design.checks()) {
        QVERIFY2(text.contains(c.title), qPrintable(c.title));
        QVERIFY2(text.contains(c.clause), qPrintable(c.clause));
        if (c.ratio)
            QVERIFY2(text.contains(ratioText(*c.ratio)), qPrintable(c.title));
    }
    std::vector<MemberDesign> members = design.piles;
    if (design.linkBeam)
        members.push_back(*design.linkBeam);
    for (const MemberDesign &m : members) {
        QVERIFY2(text.contains(barsText(m)), qPrintable(barsText(m)));
        QVERIFY2(text.contains(stirrupText(m)), qPrintable(stirrupText(m)));
        // The required steel as the formula gives it, with its numbers.
        QVERIFY(text.contains(QStringLiteral("= %1 mm²").arg(QString::number(m.As, 'f', 0))));
        if (m.circle)
            QVERIFY(text.contains(QString::number(m.ring.alpha, 'f', 4)));
        else
            QVERIFY(text.contains(QString::number(m.positive.alphaS, 'f', 4)));
        QVERIFY(text.contains(
            QStringLiteral("= %1 kN").arg(QString::number(m.shear.sectionLimit, 'f', 1))));
        if (m.member == DesignMember::LinkBeam)
            continue;
        // The crack width with its result, or why a circle has none; the
        // bars' zones with the steel they take.
        if (m.crack)
            QVERIFY(text.contains(
                QStringLiteral("= %1 mm").arg(QString::number(m.crack->wmax, 'f', 4))));
        else
            QVERIFY(text.contains(m.crackReason));
        QVERIFY(text.contains(
            QStringLiteral("钢筋合计 %1 kg").arg(QString::number(m.steelMass, 'f', 1))));
    }
    // Each anchor's design with its axial force and adopted bond length.
    for (const AnchorDesign &a : design.anchors) {
        QVERIFY(text.contains(a.name + QStringLiteral("设计")));
        QVERIFY(text.contains(QStringLiteral("= %1 kN").arg(QString::number(a.Nak, 'f', 1))));
        QVERIFY(
            text.contains(QStringLiteral("需 %1 m").arg(QString::number(a.lBondRequired, 'f', 2))));
    }
    // The rebar figure has its scale and, per pile, each face's largest need
    // as a magnitude: the design's As of that face.
    const Report report = buildReport(dc, {});
    const ReportFigure *rebar = nullptr;
    for (const ReportSection &section : report.sections)
        for (const ReportBlock &b : section.blocks)
            if (b.kind == ReportBlock::Figure && (b.figure.status & StatusRebar))
                rebar = &b.figure;
    QVERIFY(rebar);
    QVERIFY(rebar->valuePerMetre > 0);
    QCOMPARE(rebar->unit, QStringLiteral("mm²"));
    QVERIFY(!rebar->marks.isEmpty());
    for (const FigureMark &mark : rebar->marks)
        QVERIFY2(mark.text.toDouble() > 0, qPrintable(mark.text));
    const QString notes = rebar->notes.join(QLatin1Char(' '));
    for (const MemberDesign &m : design.piles) {
        // The steel the bending formula gives for each face, before the
        // minimum steel.
        const QVector<double> faces =
            m.circle ? QVector<double>{m.ring.As} : QVector<double>{m.positive.As, m.negative.As};
        for (double As : faces)
            if (As > 0.5)
                QVERIFY2(
                    notes.contains(QStringLiteral("最大 %1 mm²").arg(QString::number(As, 'f', 0))),
                    qPrintable(QStringLiteral("%1: %2").arg(As).arg(notes)));
    }
    // Every pile's stirrup zones with their resistance, and its picture of
    // the zones beside the envelopes, with the scales of elevation, moment
    // and shear; the figures numbered 1, 2, … through the whole report.
    int figures = 0;
    for (const ReportSection &section : report.sections)
        for (const ReportBlock &b : section.blocks) {
            if (b.kind != ReportBlock::Figure)
                continue;
            ++figures;
            QVERIFY2(b.figure.caption.startsWith(QStringLiteral("图%1 ").arg(figures)),
                     qPrintable(b.figure.caption));
        }
    for (const MemberDesign &m : design.piles) {
        QVERIFY(!m.stirrupZones.empty());
        for (const StirrupZone &z : m.stirrupZones) {
            QVERIFY2(text.contains(QString::number(z.Vu, 'f', 1)), qPrintable(stirrupText(m)));
            QVERIFY(text.contains(
                QStringLiteral("箍筋%1~%2m")
                    .arg(QString::number(z.from, 'f', 2), QString::number(z.to, 'f', 2))));
        }
        // The zone table: where the concrete alone carries the shear the
        // zone says so, with the spacing rule it follows, not a bare Asv/s
        // of nought; elsewhere the Asv/s the shear needs.
        const ReportTable *zoneTable = nullptr;
        QString after;
        for (const ReportSection &section : report.sections)
            for (int k = 0; k < section.blocks.size(); ++k) {
                const ReportBlock &b = section.blocks[k];
                if (b.kind == ReportBlock::Table && b.table.header.size() > 3
                    && b.table.header[3] == QStringLiteral("需Asv/s(mm²/mm)") && !zoneTable
                    && b.table.rows.size() == int(m.stirrupZones.size())
                    && b.table.rows[0][0] == QString::number(m.stirrupZones[0].from, 'f', 2)
                    && b.table.rows[0][1] == QString::number(m.stirrupZones[0].to, 'f', 2)) {
                    zoneTable = &b.table;
                    if (k + 1 < section.blocks.size())
                        after = section.blocks[k + 1].text;
                }
            }
        QVERIFY(zoneTable);
        bool detailing = false;
        for (std::size_t k = 0; k < m.stirrupZones.size(); ++k) {
            const ShearSteps &s = m.stirrupZones[k].steps;
            const QString need = zoneTable->rows[int(k)][3];
            QCOMPARE(need, s.stirrupsNeeded ? QString::number(s.governing, 'f', 3)
                                            : QStringLiteral("构造配箍"));
            if (!s.stirrupsNeeded) {
                detailing = true;
                QVERIFY2(after.contains(QStringLiteral("V ≤ αcv·ft·b·h0 = %1 kN")
                                            .arg(QString::number(s.concreteShare, 'f', 1)))
                             && after.contains(QStringLiteral("间距不大于 %1 mm")
                                                   .arg(QString::number(s.maxSpacing, 'f', 0))),
                         qPrintable(after));
            }
        }
        QVERIFY(!detailing || text.contains(QStringLiteral("构造配箍")));
        const ReportFigure *zones = nullptr;
        for (const ReportSection &section : report.sections)
            for (const ReportBlock &b : section.blocks)
                if (b.kind == ReportBlock::Figure && b.figure.zones
                    && b.figure.zones->member == m.member)
                    zones = &b.figure;
        QVERIFY(zones);
        QCOMPARE(zones->zones->stirrupZones.size(), m.stirrupZones.size());
        QVERIFY2(text.contains(zones->caption), qPrintable(zones->caption));
        const QString scale = figureScaleNote(dc, *zones, QSizeF(480, 270));
        QVERIFY2(scale.contains(QStringLiteral("弯矩 1 cm = "))
                     && scale.contains(QStringLiteral("剪力 1 cm = ")),
                 qPrintable(scale));
        QVERIFY(text.contains(QStringLiteral("比例：标高 1 cm = ")));
    }
    QVERIFY(text.contains(QStringLiteral("γ0")));
    QVERIFY(text.contains(QStringLiteral("GB 50330-2013")));
    QVERIFY(text.contains(QStringLiteral("GB 50010-2010")));
}

void ReportTest::slopeSectionShowsTheThrust()
{
    // The two blocks of a published example, c at its limit state.
    ShownProject dc = analysedDefault(SingleRow);
    SlopeSection section;
    section.factor = 1.0;
    section.blocks = {{696, 30, 11, 6.7, 14, 0}, {950, 10, 13.6, 6.7, 11, 0}};
    dc.project.slopeSection = section;
    const QString pdf = dir->filePath(QStringLiteral("slope.pdf"));
    QCOMPARE(writeReportPdf(buildReport(dc, {}), pdf).message(), QString());
    const QString text = pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("传递系数法")));
    for (const SlopeBlock &b : section.blocks)
        for (double v : {b.W, b.beta, b.length, b.c, b.phi})
            QVERIFY2(text.contains(g6(v)), qPrintable(g6(v)));
    const double psi2 =
        std::cos(20 * M_PI / 180) - std::sin(20 * M_PI / 180) * std::tan(11 * M_PI / 180);
    QVERIFY2(text.contains(QString::number(psi2, 'f', 4)),
             qPrintable(QString::number(psi2, 'f', 4)));
    // F1 = 696·sin30° − 696·cos30°·tan14° − 6.7·11, by hand.
    const double f1 =
        696 * 0.5 - 696 * std::cos(30 * M_PI / 180) * std::tan(14 * M_PI / 180) - 6.7 * 11;
    QVERIFY2(text.contains(QString::number(f1, 'f', 1)), qPrintable(QString::number(f1, 'f', 1)));
}

// Starts a GUI application, unlike the core application that would do for plain data, because
// laying out text, embedding fonts and drawing the views all need Qt's font system.
QTEST_MAIN(ReportTest)
#include "tst_report.moc"
