#include <QtTest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "design/Design.h"
#include "engine/Engine.h"
#include "engine/Trials.h"
#include "file/ProjectFile.h"
#include "report/NodeTable.h"
#include "tests/support/ShownProject.h"

// orvane-calc --report and --svg: the report of the analysed project holds
// what --json reports, and nothing is written when the analysis fails.
class CliReportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reportAgreesWithJson_data();
    void reportAgreesWithJson();
    void failedAnalysisWritesNothing();
    void csvColumnsAsTheResultsTable();
    void svgOfEachView_data();
    void svgOfEachView();
    void paintsWithoutDisplay_data();
    void paintsWithoutDisplay();
    void plainAnalysisLoadsNoGui();

private:
    QString writeProject(int form, bool failing = false);
    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

int calc(const QStringList &arguments, QByteArray *out = nullptr,
         const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
         QByteArray *errors = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVANE_CALC), arguments);
    process.waitForFinished(60000);
    if (out)
        *out = process.readAllStandardOutput();
    if (errors)
        *errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Needs the pdftotext tool on the search path; the "-" argument sends the text to standard output.
// Runs of white space become single spaces, so line breaks and padding in the page layout do not
// break up a searched phrase.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// The text of a Word document's body, a paragraph a line, blanks folded.
QString docxText(const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("word/document.xml")))
        return QString();
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader reader(file.readAll());
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("t"))
            text += reader.readElementText();
        else if (reader.isEndElement()
                 && (reader.name() == QLatin1String("p") || reader.name() == QLatin1String("tc")))
            text += QLatin1Char('\n');
    }
    return text.simplified();
}

// Two decimals, with the sign of a rounded zero removed: -0.004 formats as "-0.00" and is returned
// as "0.00", while -0.006 stays "-0.01".
QString f2(double v)
{
    const QString text = QString::number(v, 'f', 2);
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

} // namespace

void CliReportTest::init()
{
    // QtTest calls init before each test function and each data row, and replacing the pointer
    // deletes the former folder, so no output of an earlier row can satisfy a later check.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

QString CliReportTest::writeProject(int form, bool failing)
{
    ShownProject dc = defaultShown();
    dc.project.baseData.PileForm = form;
    if (failing)
        dc.project.pileData.Size_length = 4; // the bottom above the slide surface
    dc.project = derive(dc.project);
    const QString file = dir->filePath(QStringLiteral("p%1.orv").arg(form));
    return ProjectFile().writeFile(dc, dc, file).ok() ? file : QString();
}

void CliReportTest::reportAgreesWithJson_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("name");
    QTest::newRow("single row") << int(SingleRow) << "r.pdf";
    QTest::newRow("double row") << int(DoubleRow) << "r.pdf";
    QTest::newRow("double row, Word document") << int(DoubleRow) << "r.docx";
}

void CliReportTest::reportAgreesWithJson()
{
    QFETCH(int, form);
    QFETCH(QString, name);
    const QString project = writeProject(form);
    QVERIFY(!project.isEmpty());
    const QString report = dir->filePath(name);
    QByteArray out;
    QCOMPARE(calc({project, QStringLiteral("--json")}, &out), 0);
    const QJsonObject json = QJsonDocument::fromJson(out).object();
    QCOMPARE(calc({project, QStringLiteral("--report"), report}), 0);
    const QString text =
        name.endsWith(QStringLiteral(".docx")) ? docxText(report) : pdfText(report);
    QVERIFY(!text.isEmpty());

    int summary = 0;
    bool inSummary = false;
    for (const QJsonValue &value : json.value(QStringLiteral("lines")).toArray()) {
        QString line = value.toString().mid(2);
        if (line == QStringLiteral("计算结果如下:"))
            inSummary = true;
        if (!inSummary)
            continue;
        // The summary ends at its rule; the design lines follow it.
        if (line.startsWith(QLatin1Char('-')))
            break;
        QVERIFY2(text.contains(line), qPrintable(line));
        ++summary;
    }
    QCOMPARE(summary, form == DoubleRow ? 9 : 5);
    const QJsonObject table = json.value(QStringLiteral("maxAndMin")).toObject();
    QStringList ranges = {QStringLiteral("Max1"), QStringLiteral("Min1")};
    if (form == DoubleRow)
        ranges << QStringLiteral("Max2") << QStringLiteral("Min2");
    for (const QString &range : ranges) {
        const QJsonObject r = table.value(range).toObject();
        for (const char *key : {"M", "Q", "R"})
            QVERIFY2(text.contains(f2(r.value(QLatin1String(key)).toDouble())),
                     qPrintable(range + key));
        QVERIFY(text.contains(f2(r.value(QStringLiteral("D")).toDouble() * 1000)));
    }
    for (const QJsonValue &anchor : json.value(QStringLiteral("anchors")).toArray())
        QVERIFY(text.contains(f2(anchor.toObject().value(QStringLiteral("forceH")).toDouble())));
}

void CliReportTest::failedAnalysisWritesNothing()
{
    const QString project = writeProject(SingleRow, true);
    const QString pdf = dir->filePath(QStringLiteral("r.pdf"));
    QCOMPARE(calc({project, QStringLiteral("--report"), pdf}), 1);
    QVERIFY(!QFileInfo::exists(pdf));
    const QString docx = dir->filePath(QStringLiteral("r.docx"));
    QCOMPARE(calc({project, QStringLiteral("--report"), docx}), 1);
    QVERIFY(!QFileInfo::exists(docx));
    QCOMPARE(
        calc({project, QStringLiteral("--report"), dir->filePath(QStringLiteral("none/r.pdf"))}),
        1);
    // A good project written to a missing folder: a file error.
    QCOMPARE(calc({writeProject(DoubleRow), QStringLiteral("--report"),
                   dir->filePath(QStringLiteral("none/r.pdf"))}),
             2);
}

void CliReportTest::csvColumnsAsTheResultsTable()
{
    // --csv and the results table's CSV carry the same columns and numbers;
    // only the headers and the pile names are in other words.
    const QString project = writeProject(DoubleRow);
    const QString csv = dir->filePath(QStringLiteral("nodes.csv"));
    QCOMPARE(calc({project, QStringLiteral("--csv"), csv}), 0);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList cli =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    ShownProject dc = defaultShown();
    QCOMPARE(ProjectFile().openFile(dc.project, dc.model, dc, project).message(), QString());
    dc.status = StatusInput;
    QVERIFY(calculate(dc));
    dc.status = StatusAnalysed;
    const QStringList table = nodeTableCsv(dc, designProject(dc.project, dc.model))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(cli.size(), table.size());
    QCOMPARE(cli.first().split(QLatin1Char(',')).size(),
             table.first().split(QLatin1Char(',')).size());
    for (int k = 1; k < cli.size(); ++k)
        QCOMPARE(cli[k].split(QLatin1Char(',')).mid(1), table[k].split(QLatin1Char(',')).mid(1));
}

void CliReportTest::svgOfEachView_data()
{
    QTest::addColumn<QString>("view");
    for (const char *view : {"input", "model", "displace", "moment", "shear", "axial", "react"})
        QTest::newRow(view) << QString::fromLatin1(view);
}

void CliReportTest::svgOfEachView()
{
    QFETCH(QString, view);
    const QString svg = dir->filePath(QStringLiteral("v.svg"));
    QCOMPARE(
        calc({writeProject(SingleRow), QStringLiteral("--svg"), svg, QStringLiteral("--view"), view,
              QStringLiteral("--labels"), QStringLiteral("--size"), QStringLiteral("400x300")}),
        0);
    // The file is judged as a reader would see it: it must parse, and its view box must be the
    // size given on the command line.
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.viewBox(), QRect(0, 0, 400, 300));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // Each comparison adds 0 or 1, so dark counts the pixels clearly darker than the white
    // background. More than 1500 of the 120000 pixels, 1.25 percent, must be drawn on, which an
    // empty or nearly empty view does not reach.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 200;
    QVERIFY2(dark > 1500, qPrintable(QString::number(dark)));
}

// Painting the SVG, with its labels, needs a GUI application object, which this macro creates.
QTEST_MAIN(CliReportTest)
#include "tst_cli_report.moc"

void CliReportTest::paintsWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("written");
    QTest::newRow("report") << QStringList{"--report", "r.pdf"} << "r.pdf";
    QTest::newRow("word report") << QStringList{"--report", "r.docx"} << "r.docx";
    QTest::newRow("picture") << QStringList{"--png", "m.png", "--view", "moment"} << "m.png";
    QTest::newRow("vector picture") << QStringList{"--svg", "i.svg"} << "i.svg";
}

// The command line never needs a display, whatever platform the
// environment names: an xcb platform without a display would abort.
void CliReportTest::paintsWithoutDisplay()
{
    QFETCH(QStringList, options);
    QFETCH(QString, written);
    const QString project = writeProject(SingleRow);
    QVERIFY(!project.isEmpty());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QStringList arguments{project};
    for (const QString &option : options)
        arguments << (option.contains('.') ? dir->filePath(option) : option);
    QByteArray errors;
    QCOMPARE(calc(arguments, nullptr, environment, &errors), 0);
    QVERIFY2(!errors.contains("display"), errors.constData());
    QVERIFY(QFileInfo(dir->filePath(written)).size() > 0);
}

// A plain analysis (and JSON, CSV, saving) runs on Qt Core alone: the
// dynamic loader brings in no Qt Gui, widgets, print support or SVG.
void CliReportTest::plainAnalysisLoadsNoGui()
{
    const QString project = writeProject(DoubleRow);
    QVERIFY(!project.isEmpty());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    QByteArray out;
    QByteArray loaded;
    QCOMPARE(calc({project, "--json", "--csv", dir->filePath("n.csv")}, &out, environment, &loaded),
             0);
    QVERIFY(QJsonDocument::fromJson(out).object().contains("design"));
    QVERIFY2(loaded.contains("libQt5Core"), "the loader's record is missing");
    for (const char *library : {"libQt5Gui", "libQt5Widgets", "libQt5PrintSupport", "libQt5Svg"})
        QVERIFY2(!loaded.contains(library), library);
}
