#include <QtTest>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "engine/Engine.h"
#include "CalcRun.h"
#include "design/Design.h"
#include "design/DesignText.h"
#include "file/ProjectFile.h"
#include "tests/support/ShownProject.h"

// orvane-calc run as a script would run it: exit status, standard output and
// the files it writes.
class CliCalcTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void analysesDefaultProjects_data();
    void analysesDefaultProjects();
    void exitStatus_data();
    void exitStatus();
    void savesOnlyAfterSuccess_data();
    void savesOnlyAfterSuccess();
    void sizeLimitedSaveFailsWithItsReason();
    void sizeLimitedExportKeepsTheOldFile_data();
    void sizeLimitedExportKeepsTheOldFile();
    void json();
    void designJson_data();
    void designJson();
    void designJsonOfBadInput();
    void csv();
    void png_data();
    void png();
    void help();

private:
    QString path(const QString &name) const { return dir->filePath(name); }
    // Writes a default project with the given pile form and front pile length, and returns its
    // full path, or an empty string if it could not be written.
    QString writeProject(const QString &name, int form, double frontLength = 16);

    // Replaced in init(), which also deletes the previous folder with all its files.
    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

// An unreadable file and an empty one both give an empty array, so tests that care check for
// existence as well.
QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything a single row project prints before its design, compared as whole strings. Each range
// gives the minimum and the maximum, rounded to one decimal, so even a small change in the results
// shows up here.
const QStringList kSingleRow = {">>数据合理性检查正确",
                                ">>第1次试算",
                                ">>第2次试算",
                                ">>计算结束",
                                ">>---------------",
                                ">>计算结果如下:",
                                ">>抗滑桩位移（-60.6~ 0.3mm）",
                                ">>抗滑桩弯矩（-645.0~ 3483.9kN*m）",
                                ">>抗滑桩剪力（-1159.5~ 761.5kN）",
                                ">>土反力（-74.0~ 404.7kPa）",
                                ">>---------------"};

// The double row needs five trials, the number that json() expects as well. A bound of -0.0 is a
// value that rounds to zero but keeps its minus sign.
const QStringList kDoubleRow = {">>数据合理性检查正确",
                                ">>第1次试算",
                                ">>第2次试算",
                                ">>第3次试算",
                                ">>第4次试算",
                                ">>第5次试算",
                                ">>计算结束",
                                ">>---------------",
                                ">>计算结果如下:",
                                ">>前桩位移（-39.6~ 0.1mm）",
                                ">>前桩弯矩（-2510.0~ 2360.1kN*m）",
                                ">>前桩剪力（-832.1~ 512.9kN）",
                                ">>前桩土反力（-58.7~ 329.8kPa）",
                                ">>后桩位移（-39.8~ 0.0mm）",
                                ">>后桩弯矩（-1821.6~ 287.9kN*m）",
                                ">>后桩剪力（-507.4~ 671.9kN）",
                                ">>后桩土反力（-0.0~ 58.7kPa）",
                                ">>---------------"};

// The output lines of a JSON answer.
QStringList jsonLines(const QJsonObject &o)
{
    // An answer without lines gives an empty list, which does not match any expected summary.
    QStringList lines;
    for (const QJsonValue &v : o.value("lines").toArray())
        lines << v.toString();
    return lines;
}

// The design lines that follow the summary of a project file that analyses,
// as the design of the same analysis in this process gives them.
QStringList designLinesOf(const QString &file)
{
    ShownProject dc = defaultShown();
    if (!ProjectFile().readFile(dc.project, dc.model, dc, file).ok())
        return {};
    dc.status = StatusInput;
    if (!calculate(dc))
        return {};
    return outputLines(designEntries(designProject(dc.project, dc.model)));
}

} // namespace

void CliCalcTest::init()
{
    // The program may leave files behind, so each data row gets a folder of its own.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

QString CliCalcTest::writeProject(const QString &name, int form, double frontLength)
{
    ShownProject dc = defaultShown();
    dc.project.baseData.PileForm = form;
    dc.project.pileData.Size_length = frontLength;
    dc.project = derive(dc.project);
    const QString file = path(name);
    if (!ProjectFile().writeFile(dc, dc, file).ok())
        return QString();
    return file;
}

void CliCalcTest::analysesDefaultProjects_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("lines");
    // The same summaries the engine tests check against the statics.
    QTest::newRow("new project (single row)") << 0 << kSingleRow;
    QTest::newRow("double row") << int(DoubleRow) << kDoubleRow;
}

void CliCalcTest::analysesDefaultProjects()
{
    QFETCH(int, form);
    QFETCH(QStringList, lines);
    QString file = path("project.orv");
    if (form == 0)
        QCOMPARE(calc({"--new", file}).code, 0);
    else
        file = writeProject("project.orv", form);
    QVERIFY(QFile::exists(file));
    const Run run = calc({file});
    QCOMPARE(run.code, 0);
    // The analysis lines, then the design.
    const QStringList design = designLinesOf(file);
    QVERIFY(design.size() > 2 && design.first().startsWith(QStringLiteral(">>配筋设计")));
    QCOMPARE(run.lines, lines + design);
    QVERIFY(run.err.isEmpty());
    // Analysing does not touch the file.
    ShownProject read = defaultShown();
    QCOMPARE(ProjectFile().readFile(read.project, read.model, read, file).message(), QString());
    QCOMPARE(read.status, int(StatusInput));
}

void CliCalcTest::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("lastLine");
    // The front pile of this project is 1.5 m long, too short to pass the check. It is the one row
    // that gets as far as the analysis.
    QTest::newRow("analysis fails its check")
        << QStringList{"short.orv"} << 1 << ">>错误：桩底高于滑面";
    QTest::newRow("missing file") << QStringList{"missing.orv"} << 2 << "";
    QTest::newRow("not a project") << QStringList{"text.orv"} << 2 << "";
    QTest::newRow("no file") << QStringList{} << 2 << "";
    QTest::newRow("two files") << QStringList{"good.orv", "good.orv"} << 2 << "";
    // From here to the size row the project itself is good, so the refusal can only come from the
    // options.
    QTest::newRow("unknown option") << QStringList{"good.orv", "--bogus"} << 2 << "";
    QTest::newRow("-o without a file") << QStringList{"good.orv", "-o"} << 2 << "";
    QTest::newRow("view without png") << QStringList{"good.orv", "--view", "moment"} << 2 << "";
    QTest::newRow("unknown view") << QStringList{"good.orv", "--png", "x.png", "--view", "stress"}
                                  << 2 << "";
    QTest::newRow("bad size") << QStringList{"good.orv", "--png", "x.png", "--size", "640"} << 2
                              << "";
    // The folder named here is never created, so the new file has nowhere to go.
    QTest::newRow("new into a missing folder") << QStringList{"--new", "none/new.orv"} << 2 << "";
}

void CliCalcTest::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, lastLine);
    // The files are written anew for each row because init() has just made an empty folder. Rows
    // that name missing.orv rely on it not being among them.
    QVERIFY(!writeProject("short.orv", SingleRow, 1.5).isEmpty());
    QVERIFY(!writeProject("good.orv", SingleRow).isEmpty());
    QFile text(path("text.orv"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a zip archive\n");
    text.close();
    // Only arguments that name a file are moved into the folder. Options and values such as "640"
    // or "stress" stay as they are.
    for (QString &argument : arguments)
        if (argument.endsWith(QLatin1String(".orv")) || argument.endsWith(QLatin1String(".png")))
            argument = path(argument);

    const Run run = calc(arguments);
    QCOMPARE(run.code, code);
    if (code == 1) {
        // A failed check is a result, so its reason goes to standard output, and it must be the
        // only line there.
        QCOMPARE(run.lines, (QStringList{lastLine}));
    } else {
        // When the request itself cannot be used, standard output stays empty and the reason goes
        // to standard error. A script reading the output then gets no half answer.
        QVERIFY(run.out.isEmpty());
        QVERIFY(!run.err.trimmed().isEmpty());
    }
    // The rows with a bad view and a bad size name an image, which must not be created before the
    // options are found wrong.
    QVERIFY(!QFile::exists(path("x.png")));
}

void CliCalcTest::savesOnlyAfterSuccess_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("toOther");
    QTest::newRow("--save after success") << 16.0 << false;
    QTest::newRow("-o after success") << 16.0 << true;
    QTest::newRow("--save after a failed analysis") << 1.0 << false;
    QTest::newRow("-o after a failed analysis") << 1.0 << true;
}

void CliCalcTest::savesOnlyAfterSuccess()
{
    QFETCH(double, length);
    QFETCH(bool, toOther);
    const QString file = writeProject("project.orv", SingleRow, length);
    const QByteArray before = bytes(file);
    const QString out = path("out.orv");
    const Run run = calc(toOther ? QStringList{file, "-o", out} : QStringList{file, "--save"});
    const bool success = length >= 2;
    QCOMPARE(run.code, success ? 0 : 1);
    if (toOther)
        QCOMPARE(bytes(file), before);
    const QString written = toOther ? out : file;
    if (!success) {
        QCOMPARE(QFile::exists(out), false);
        QCOMPARE(bytes(file), before);
        return;
    }
    // Saved as an analysed document: status 2 with the model and results,
    // which read back to the printed ranges.
    ShownProject read = defaultShown();
    QCOMPARE(ProjectFile().readFile(read.project, read.model, read, written).message(), QString());
    QCOMPARE(read.status, int(StatusAnalysed));
    QCOMPARE(int(read.model.nodeDatas.size()), 66);
    QCOMPARE(read.model.resultDatas.size(), read.model.beamDatas.size());
    QCOMPARE(QString::number(read.model.maxAndMin.Min1.D * 1000, 'f', 1), QStringLiteral("-60.6"));
    QCOMPARE(QString::number(read.model.maxAndMin.Max1.M, 'f', 1), QStringLiteral("3483.9"));
    QCOMPARE(read.model.dl, 0.25);
    // A saved analysed project analyses again from input mode.
    QCOMPARE(calc({written}).lines, kSingleRow + designLinesOf(written));
}

void CliCalcTest::sizeLimitedSaveFailsWithItsReason()
{
    // Under a file size limit of 512 bytes the analysed project cannot be
    // written: the program says so and ends with status 2 instead of being
    // ended by the limit's signal.
    const QString good = writeProject("good.orv", SingleRow);
    QVERIFY(!good.isEmpty());
    const QString out = path("big.orv");
    QProcess process;
    // The shell takes the first argument after the script as $0, here the program, and the rest as
    // "$@". Because of exec the program replaces the shell, so the exit status and any ending by a
    // signal are its own.
    process.start(QStringLiteral("/bin/sh"), {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"",
                                              QStringLiteral(ORVANE_CALC), good, "-o", out});
    QVERIFY(process.waitForFinished(60000));
    // A process ended by a signal counts as crashed, so this fails if the limit's signal gets
    // through.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("无法写入文件%1：文件过大").arg(out)), qPrintable(err));
    // No partly written big.orv may remain next to the project.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"good.orv"});
}

void CliCalcTest::sizeLimitedExportKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("name");
    QTest::newRow("node table") << "--csv"
                                << "nodes.csv";
    QTest::newRow("picture") << "--png"
                             << "view.png";
}

void CliCalcTest::sizeLimitedExportKeepsTheOldFile()
{
    // A full disk, as a file size limit stands in for it: the export is
    // refused with its reason and the file of an earlier run stays as it was
    // (the table and the picture go through a temporary file, as the report).
    QFETCH(QString, option);
    QFETCH(QString, name);
    const QString good = writeProject("good.orv", SingleRow);
    const QString out = path(name);
    {
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier run");
    }
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"",
                                              QStringLiteral(ORVANE_CALC), good, option, out});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // In the words of a project file that cannot be written.
    QVERIFY2(err.contains(QStringLiteral("无法写入文件%1：文件过大").arg(out)), qPrintable(err));
    QCOMPARE(bytes(out), QByteArray("an earlier run"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), (QStringList{"good.orv", name}));
}

void CliCalcTest::json()
{
    const QString file = writeProject("double.orv", DoubleRow);
    const Run plain = calc({file});
    const Run run = calc({file, "--json"});
    QCOMPARE(run.code, 0);
    // The parse error is kept because a broken answer would otherwise look like an empty object.
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The JSON answer carries the same lines as the plain run, so the two forms cannot drift
    // apart.
    QCOMPARE(jsonLines(o), plain.lines);
    QCOMPARE(o.value("dl").toDouble(), 0.5);
    QCOMPARE(o.value("trials").toInt(), 5);
    const QJsonObject ranges = o.value("maxAndMin").toObject();
    for (const char *group : {"Max1", "Min1", "Max2", "Min2"})
        for (const char *key : {"D", "M", "Q", "R"})
            QVERIFY2(ranges.value(group).toObject().value(key).isDouble(), group);
    // The same value as the lower bound in the back pile's displacement line, converted from
    // metres.
    QCOMPARE(QString::number(ranges.value("Min2").toObject().value("D").toDouble() * 1000, 'f', 1),
             QStringLiteral("-39.8"));
    const QJsonArray anchors = o.value("anchors").toArray();
    QCOMPARE(anchors.size(), 1);
    QVERIFY(anchors.first().toObject().value("forceH").toDouble() > 0);
    const QJsonArray nodes = o.value("nodes").toArray();
    QCOMPARE(nodes.size(), 71);
    for (int k = 0; k < nodes.size(); ++k) {
        const QJsonObject n = nodes[k].toObject();
        // Each node's id must equal its place in the array, so the array can be indexed by id.
        QCOMPARE(n.value("id").toInt(), k);
        for (const char *key : {"Xg", "Yg", "Kl", "Kr", "RorL", "Dx"})
            QVERIFY2(n.value(key).isDouble(), key);
    }
    const QJsonArray elements = o.value("elements").toArray();
    QVERIFY(elements.size() > 70);
    for (const QJsonValue &v : elements)
        for (const char *key : {"i", "j", "ob", "Ni", "Qi", "Mi", "Nj", "Qj", "Mj"})
            QVERIFY2(v.toObject().value(key).isDouble(), key);
    // What the solve cost: one factorisation per trial, the analysis time.
    const QJsonObject solver = o.value("solver").toObject();
    QVERIFY(solver.value("method").toString().contains(QLatin1String("LDLT")));
    QCOMPARE(solver.value("trials").toInt(), 5);
    // Equal to the number of trials above, so no trial solves its system twice.
    QCOMPARE(solver.value("factorizations").toInt(), 5);
    // The time must have been measured at all. The upper bound of ten seconds is wide, so that
    // slow machines pass.
    QVERIFY(solver.value("ms").toDouble() > 0 && solver.value("ms").toDouble() < 10000);
    // A failed analysis still answers in JSON, with its error line.
    const Run failed = calc({writeProject("short.orv", SingleRow, 1.5), "--json"});
    QCOMPARE(failed.code, 1);
    QCOMPARE(QJsonDocument::fromJson(failed.out.toUtf8())
                 .object()
                 .value("lines")
                 .toArray()
                 .last()
                 .toString(),
             QStringLiteral(">>错误：桩底高于滑面"));
}

void CliCalcTest::designJson_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("single row") << int(SingleRow);
    QTest::newRow("double row") << int(DoubleRow);
}

void CliCalcTest::designJson()
{
    // The keys of the design and their units: forces of the analysis times
    // γ0·γF, displacements in mm, the depth of [σH] an elevation in m.
    QFETCH(int, form);
    const QString file = writeProject("design.orv", form);
    const Run run = calc({file, "--json"});
    QCOMPARE(run.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    const QJsonObject design = o.value("design").toObject();
    QStringList top = design.keys();
    QStringList expectedTop{"anchors", "checks", "gamma0", "gammaF", "piles"};
    if (form == DoubleRow)
        expectedTop << "linkBeam";
    std::sort(expectedTop.begin(), expectedTop.end());
    QCOMPARE(top, expectedTop);
    QCOMPARE(design.value("gamma0").toDouble(), 1.0);
    QCOMPARE(design.value("gammaF").toDouble(), 1.35);
    QStringList pileKeys{"pile",
                         "shape",
                         "M",
                         "MOther",
                         "V",
                         "As",
                         "AsOther",
                         "AsCompression",
                         "AsCompressionOther",
                         "AsMin",
                         "bars",
                         "barsOther",
                         "AsvPerS",
                         "AsvPerSMin",
                         "spacing",
                         "sigmaHRatio",
                         "sigmaHDepth",
                         "dSlide",
                         "dHead",
                         "embedded",
                         "embedMinimum",
                         "toe",
                         "crack",
                         "crackReason",
                         "zones",
                         "stirrupZones",
                         "schedule",
                         "steelMass",
                         "steelMassFull",
                         "stirrupMass",
                         "stirrupMassUniform",
                         "ok"};
    std::sort(pileKeys.begin(), pileKeys.end());
    const QJsonArray piles = design.value("piles").toArray();
    QCOMPARE(piles.size(), form == DoubleRow ? 2 : 1);
    const QJsonObject ranges = o.value("maxAndMin").toObject();
    for (int n = 0; n < piles.size(); ++n) {
        const QJsonObject pile = piles[n].toObject();
        QCOMPARE(pile.keys(), pileKeys);
        QCOMPARE(pile.value("pile").toString(), QString(n == 0 ? "front" : "back"));
        QCOMPARE(pile.value("shape").toString(), QStringLiteral("circle"));
        const QJsonObject max = ranges.value(n == 0 ? "Max1" : "Max2").toObject();
        const QJsonObject min = ranges.value(n == 0 ? "Min1" : "Min2").toObject();
        const double M = std::max(max.value("M").toDouble(), -min.value("M").toDouble());
        const double V = std::max(max.value("Q").toDouble(), -min.value("Q").toDouble());
        QVERIFY(std::abs(pile.value("M").toDouble() - 1.35 * M) < 1e-6);
        QVERIFY(std::abs(pile.value("V").toDouble() - 1.35 * V) < 1e-6);
        // A circle has one ring of bars and no compression steel.
        QCOMPARE(pile.value("MOther"), pile.value("M"));
        QCOMPARE(pile.value("AsOther"), pile.value("As"));
        QCOMPARE(pile.value("barsOther"), pile.value("bars"));
        QCOMPARE(pile.value("AsCompression").toDouble(), 0.0);
        QCOMPARE(pile.value("AsCompressionOther").toDouble(), 0.0);
        // 1.2 m at 0.2 % of the section: 2261.9 mm².
        QCOMPARE(QString::number(pile.value("AsMin").toDouble(), 'f', 1), QStringLiteral("2261.9"));
        QVERIFY(pile.value("bars").toInt() * 615.75 >= pile.value("As").toDouble());
        QCOMPARE(std::fmod(pile.value("spacing").toDouble(), 10.0), 0.0);
        QCOMPARE(pile.value("sigmaHDepth").toDouble(), -8.0);
        // The front pile's head moves most; the back pile's within its range.
        const double range = 1000 * std::abs(min.value("D").toDouble());
        if (n == 0)
            QVERIFY(std::abs(pile.value("dHead").toDouble() - range) < 1e-9);
        QVERIFY(pile.value("dHead").toDouble() <= range + 1e-9);
        QVERIFY(pile.value("dSlide").toDouble() > 0
                && pile.value("dSlide").toDouble() < pile.value("dHead").toDouble());
    }
    if (form == DoubleRow) {
        QStringList beamKeys{"shape",
                             "M",
                             "MOther",
                             "V",
                             "As",
                             "AsOther",
                             "AsCompression",
                             "AsCompressionOther",
                             "AsMin",
                             "bars",
                             "barsOther",
                             "AsvPerS",
                             "AsvPerSMin",
                             "spacing",
                             "ok"};
        std::sort(beamKeys.begin(), beamKeys.end());
        const QJsonObject beam = design.value("linkBeam").toObject();
        QCOMPARE(beam.keys(), beamKeys);
        QCOMPARE(beam.value("shape").toString(), QStringLiteral("rectangle"));
        // 1.4 m × 0.8 m at 0.2 %.
        QCOMPARE(beam.value("AsMin").toDouble(), 0.002 * 1400 * 800);
    }
    QStringList checkKeys{"member", "name", "demand", "limit", "ratio", "ok"};
    std::sort(checkKeys.begin(), checkKeys.end());
    QStringList names;
    for (const QJsonValue &v : design.value("checks").toArray()) {
        const QJsonObject c = v.toObject();
        QCOMPARE(c.keys(), checkKeys);
        names << c.value("member").toString() + ":" + c.value("name").toString();
        // The crack width of the circular piles is not carried out: neither
        // pass nor fail, no ratio.
        if (c.value("name") == "crackWidth") {
            QVERIFY(c.value("ok").isNull() && c.value("ratio").isNull());
            continue;
        }
        QCOMPARE(c.value("ratio").toDouble(),
                 c.value("demand").toDouble() / c.value("limit").toDouble());
        QCOMPARE(c.value("ok").toBool(), c.value("ratio").toDouble() <= 1);
    }
    QStringList expected;
    for (const char *pile : {"front", "back"}) {
        for (const char *check :
             {"shearSection", "sigmaH", "embedment", "dSlide", "crackWidth", "barSpacing"})
            expected << QString("%1:%2").arg(pile, check);
        if (form != DoubleRow)
            break;
    }
    if (form == DoubleRow)
        expected << "linkBeam:shearSection";
    for (const char *check :
         {"anchorTendon", "anchorBond", "anchorFree", "anchorAngle", "anchorHole"})
        expected << QString("锚索1:%1").arg(check);
    QCOMPARE(names, expected);
}

void CliCalcTest::designJsonOfBadInput()
{
    // A design parameter the design dialog could not give, from a hand-made
    // design.xml: the input check refuses it by its name and value, and
    // nothing is designed.
    const QString good = writeProject("good.orv", SingleRow);
    ShownProject dc = defaultShown();
    QCOMPARE(ProjectFile().readFile(dc.project, dc.model, dc, good).message(), QString());
    dc.project.designData.Bar_grade = 450;
    QCOMPARE(ProjectFile().writeFile(dc, dc, path("bad.orv")).message(), QString());
    const Run run = calc({path("bad.orv"), "--json"});
    QCOMPARE(run.code, 1);
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(jsonLines(o),
             QStringList{">>错误：设计参数纵筋牌号为450，应为300、335、400、500之一"});
    QVERIFY(!o.contains("design"));
}

void CliCalcTest::csv()
{
    const QString file = writeProject("double.orv", DoubleRow);
    const QString table = path("nodes.csv");
    const Run run = calc({file, "--csv", table});
    QCOMPARE(run.code, 0);
    QCOMPARE(run.lines, kDoubleRow + designLinesOf(file));
    QStringList rows = QString::fromUtf8(bytes(table)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.takeFirst(),
             QStringLiteral("pile,node,elevation_m,displacement_mm,moment_below_kNm,moment_above_"
                            "kNm,shear_below_kN,shear_above_kN,axial_kN,soil_pressure_kPa,"
                            "required_As_mm2"));
    // Front pile 0 to −16 m and back pile alike at dl 0.5, with the levels
    // at the slide surface: one row per node of each pile, bottom up.
    int front = 0;
    int back = 0;
    double previous = -1e9;
    QString pile;
    for (const QString &row : rows) {
        const QStringList f = row.split(',');
        QCOMPARE(f.size(), 11);
        if (f[0] != pile)
            previous = -1e9;
        pile = f[0];
        (pile == "front" ? front : back) += 1;
        QVERIFY(f[2].toDouble() > previous);
        previous = f[2].toDouble();
    }
    const QJsonObject o = QJsonDocument::fromJson(calc({file, "--json"}).out.toUtf8()).object();
    int frontNodes = 0;
    int backNodes = 0;
    for (const QJsonValue &v : o.value("nodes").toArray()) {
        const double x = v.toObject().value("Xg").toDouble();
        frontNodes += x == 0;
        backNodes += x == 4;
    }
    QCOMPARE(front, frontNodes);
    QCOMPARE(back, backNodes);
    // The front pile's head row: ground level, the pile's largest movement.
    const QStringList head = rows[front - 1].split(',');
    QCOMPARE(head[2].toDouble(), 0.0);
    QCOMPARE(QString::number(head[3].toDouble(), 'f', 1), QStringLiteral("-39.6"));
    // The required steel of each pile is largest where the moment is, and
    // there it is the As of the design.
    const QJsonArray piles = o.value("design").toObject().value("piles").toArray();
    for (int n = 0; n < 2; ++n) {
        const QString name = n == 0 ? "front" : "back";
        double largestMoment = -1;
        double steelThere = 0;
        double largestSteel = 0;
        for (const QString &row : rows) {
            const QStringList f = row.split(',');
            if (f[0] != name)
                continue;
            QVERIFY(f[10].toDouble() >= 0);
            largestSteel = std::max(largestSteel, f[10].toDouble());
            if (std::abs(f[4].toDouble()) > largestMoment) {
                largestMoment = std::abs(f[4].toDouble());
                steelThere = f[10].toDouble();
            }
        }
        const double As = piles[n].toObject().value("As").toDouble();
        QVERIFY(std::abs(steelThere - As) < 1e-3 * As);
        QCOMPARE(largestSteel, steelThere);
    }
}

void CliCalcTest::png_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("analyses");
    // The input view needs no results, so this run is expected to print nothing.
    QTest::newRow("input view draws the file as it stands") << "input" << false;
    QTest::newRow("moment view analyses first") << "moment" << true;
    QTest::newRow("rebar view analyses first") << "rebar" << true;
}

void CliCalcTest::png()
{
    QFETCH(QString, view);
    QFETCH(bool, analyses);
    const QString file = writeProject("project.orv", SingleRow);
    const QString image = path("view.png");
    // The size is not square, so a mix-up of width and height would show in the check below.
    const Run run = calc({file, "--png", image, "--view", view, "--labels", "--size", "320x240"});
    QCOMPARE(run.code, 0);
    // Views of results print the same lines as a plain run, in addition to writing the image.
    QCOMPARE(run.lines, analyses ? kSingleRow + designLinesOf(file) : QStringList());
    const QImage read(image);
    QCOMPARE(read.size(), QSize(320, 240));
}

void CliCalcTest::help()
{
    const Run run = calc({"--help"});
    QCOMPARE(run.code, 0);
    // Besides the options the list has key names and units of the JSON and CSV output, so the help
    // must explain those as well. A failure names the missing word.
    for (const char *option :
         {"--new", "--save", "-o", "--json", "--csv", "--png", "--view", "--labels", "--size",
          "rebar", "design", "gamma0", "linkBeam", "checks", "required steel", "mm2/mm"})
        QVERIFY2(run.out.contains(QLatin1String(option)), option);
}

// No window system is needed, because the images are drawn in the program's own process and only
// read here.
QTEST_GUILESS_MAIN(CliCalcTest)
#include "tst_cli_calc.moc"
