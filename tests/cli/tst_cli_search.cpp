#include <QtTest>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include "CalcRun.h"
#include "design/Design.h"
#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "search/Quantities.h"
#include "tests/support/HoldingAnchor.h"
#include "tests/support/ShownProject.h"

// orvane-calc --optimize as a script runs it: the JSON of the search, the
// project saved with the best candidate that passes and costs the same on
// its own, and ranges that are refused by name.
class CliSearchTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void savedBestPassesAlone_data();
    void savedBestPassesAlone();
    void sameAnswerOnOneThread();
    void anchorThatFailsIsNamed();
    void reportRunsTheSameSearch();
    void refused_data();
    void refused();

private:
    QString path(const QString &name) const { return dir->filePath(name); }
    QString writeProject(const QString &name, int form, bool holding = true);

    std::unique_ptr<QTemporaryDir> dir;
};

void CliSearchTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

QString CliSearchTest::writeProject(const QString &name, int form, bool holding)
{
    ShownProject dc = defaultShown();
    dc.project.baseData.PileForm = form;
    if (holding)
        holdingAnchors(dc.project);
    dc.project = derive(dc.project);
    const QString file = path(name);
    return ProjectFile().writeFile(dc, dc, file).ok() ? file : QString();
}

void CliSearchTest::savedBestPassesAlone_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("holding");
    QTest::addColumn<QStringList>("ranges");
    // An anchor that holds, kept as it is.
    QTest::newRow("single row, circles")
        << int(SingleRow) << true
        << QStringList{"--lengths", "12:20:1", "--diameters",   "1.6:2.6:0.2",
                       "--bars",    "28,32",   "--keep-anchors"};
    QTest::newRow("single row, rectangles, spacings")
        << int(SingleRow) << true
        << QStringList{"--lengths", "12:20:2",    "--widths", "1.5:2.5:0.5",   "--heights",
                       "2:3:0.5",   "--spacings", "3:4:0.5",  "--keep-anchors"};
    QTest::newRow("double row") << int(DoubleRow) << true
                                << QStringList{"--lengths", "12:18:2", "--diameters", "1.8:2.4:0.2",
                                               "--keep-anchors"};
    // The new project's anchor designed with each pile.
    QTest::newRow("single row, anchor sized")
        << int(SingleRow) << false << QStringList{"--lengths",   "14:20:1.5", "--diameters",
                                                  "2.2:2.8:0.3", "--prices",  "900,6000,400"};
    QTest::newRow("double row, anchor sized")
        << int(DoubleRow) << false
        << QStringList{"--lengths", "12:18:3", "--diameters", "1.8:2.4:0.3", "--size-anchors"};
}

void CliSearchTest::savedBestPassesAlone()
{
    QFETCH(int, form);
    QFETCH(bool, holding);
    QFETCH(QStringList, ranges);
    const QString project = writeProject("p.orv", form, holding);
    const QString out = path("best.orv");
    const Run run = calc(QStringList{project, "--optimize", "--top", "0", "-o", out} + ranges);
    QVERIFY2(run.code == 0, qPrintable(run.err));
    const QJsonObject o = run.json();
    const bool sized = !ranges.contains("--keep-anchors");
    QCOMPARE(o.value("settings").toObject().value("sizeAnchors").toBool(), sized);
    const QJsonObject best = o.value("best").toObject();
    QVERIFY(!best.isEmpty());
    QVERIFY(best.value("ok").toBool());
    QCOMPARE(o.value("candidates").toArray().size(), o.value("evaluated").toInt());
    QCOMPARE(o.value("candidates").toArray().first().toObject(), best);
    QVERIFY(o.value("passing").toInt() > 0);
    const QStringList keys = best.keys();
    for (const char *key : {"length", "shape", "spacing", "bar", "concrete", "steel", "cost", "ok",
                            "governing", "anchors", "anchorLength"})
        QVERIFY2(keys.contains(key), key);
    QCOMPARE(best.value("governing").toObject().keys(),
             (QStringList{"case", "check", "member", "ratio"}));
    const QJsonArray anchors = best.value("anchors").toArray();
    QCOMPARE(anchors.size(), 1);
    const QJsonObject anchor = anchors.first().toObject();
    for (const char *key : {"member", "strands", "free", "bond", "force", "ok", "warnings"})
        QVERIFY2(anchor.contains(key), key);
    QCOMPARE(anchor.value("sized").toBool(), sized);
    QVERIFY(anchor.value("ok").toBool());

    // The saved project, analysed on its own as the program does: every
    // check passes (the crack width of a circle, which the code has no rule
    // for, is listed as not carried out: ok null) and it costs what the
    // search said.
    const Run alone = calc({out, "--json"});
    QCOMPARE(alone.code, 0);
    const QJsonObject design = alone.json().value("design").toObject();
    for (const QJsonValue &c : design.value("checks").toArray()) {
        const QJsonObject check = c.toObject();
        const bool notCarriedOut =
            check.value("name") == "crackWidth" && check.value("ok").isNull();
        QVERIFY2(check.value("ok").toBool() || notCarriedOut,
                 qPrintable(check.value("name").toString()));
    }
    ShownProject dc = defaultShown();
    QCOMPARE(ProjectFile().readFile(dc.project, dc.model, dc, out).message(), QString());
    QVERIFY(dc.project.search.has_value());
    dc.project = derive(dc.project);
    QCOMPARE(dc.project.pileData.Size_length, best.value("length").toDouble());
    QCOMPARE(dc.project.baseData.Position_space, best.value("spacing").toDouble());
    // The anchor saved as the search judged it.
    const Anchor saved = dc.project.anchors.at(0); // a copy: the analysis replaces the records
    QCOMPARE(saved.Cable_num, anchor.value("strands").toInt());
    QCOMPARE(saved.Size_lf, anchor.value("free").toDouble());
    QCOMPARE(saved.Size_la, anchor.value("bond").toDouble());
    QCOMPARE(dc.project.search->sizeAnchors, sized);
    QVERIFY(calculate(dc));
    const DesignResult result = designProject(dc.project, dc.model);
    QVERIFY(result.ok);
    QVERIFY(std::abs(dc.project.anchors[0].Result_forceH - anchor.value("Htk").toDouble()) < 1e-6);
    const Quantities q = quantities(dc.project, result);
    const double drilled = saved.Size_lf + saved.Size_la;
    const double cost =
        (q.concrete * dc.project.search->concretePrice + q.steel * dc.project.search->steelPrice
         + drilled * dc.project.search->anchorPrice)
        / dc.project.baseData.Position_space;
    QVERIFY(std::abs(cost - best.value("cost").toDouble()) < 1e-9 * cost);
    QCOMPARE(dc.project.search->concretePrice, 900.0);
    QCOMPARE(dc.project.search->anchorPrice, ranges.contains("900,6000,400") ? 400.0 : 300.0);
    // The settings kept are those of the run.
    QCOMPARE(dc.project.search->lengths.from, ranges[1].section(':', 0, 0).toDouble());

    // The report of the saved project says how its pile was chosen: the
    // ranges, the program's prices said to be such, and the passing design.
    const QString pdf = path("best.pdf");
    QCOMPARE(calc({out, "--report", pdf}).code, 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY(report.contains("六、自动选桩"));
    const QString lengths = ranges[1];
    QVERIFY2(report.contains(QStringLiteral("%1 ~ %2，步长 %3")
                                 .arg(lengths.section(':', 0, 0), lengths.section(':', 1, 1),
                                      lengths.section(':', 2, 2))),
             qPrintable(lengths));
    QVERIFY(report.contains("900 元/m³（程序默认值，应按工程实际取值）"));
    QVERIFY(report.contains("6000 元/t（程序默认值，应按工程实际取值）"));
    QVERIFY(report.contains(QStringLiteral("每延米造价 %1 元/m")
                                .arg(QString::number(best.value("cost").toDouble(), 'f', 0))));
    QVERIFY(report.contains("设计验算全部满足"));
    QVERIFY(report.contains(dc.project.search->anchorPrice == 300
                                ? "300 元/m（程序默认值，应按工程实际取值）"
                                : "400 元/m"));
    QVERIFY(report.contains(sized ? "锚索随桩设计" : "锚索按项目输入"));
    // The chart of cost against length, painted into the page: its axis
    // and caption are text of the PDF.
    QVERIFY(report.contains("每延米造价(元/m)"));
    QVERIFY(report.contains("桩长(m)"));
    QVERIFY(report.contains(QRegularExpression("图\\d+ 自动选桩：每延米造价与桩长")));
}

void CliSearchTest::sameAnswerOnOneThread()
{
    const QString project = writeProject("p.orv", SingleRow);
    const QStringList args{project, "--optimize", "--top", "0", "--lengths", "10:20:0.5"};
    const Run many = calc(args);
    const Run one = calc(args + QStringList{"--threads", "1"});
    QCOMPARE(many.code, 0);
    QCOMPARE(one.code, 0);
    QCOMPARE(one.json().value("threads").toInt(), 1);
    QCOMPARE(one.json().value("candidates"), many.json().value("candidates"));
    QCOMPARE(one.json().value("best"), many.json().value("best"));
}

// The new project's anchor kept as it is fails whatever the pile: the cheapest pile whose
// own checks pass is still given and saved, never said to pass; the anchor's
// failing checks are named with their numbers, in the JSON, on stderr, in the
// exit status and in the saved project's report.
void CliSearchTest::anchorThatFailsIsNamed()
{
    const QString project = path("new.orv");
    QCOMPARE(calc({"--new", project}).code, 0);
    const QString out = path("best.orv");
    const Run run =
        calc({project, "--optimize", "--lengths", "12:20:1", "--keep-anchors", "-o", out});
    QCOMPARE(run.code, 1);
    const QJsonObject o = run.json();
    QCOMPARE(o.value("passing").toInt(), 0);
    const QJsonObject best = o.value("best").toObject();
    QVERIFY(!best.value("ok").toBool());
    QVERIFY(best.value("pileOk").toBool());
    QJsonObject free;
    for (const QJsonValue &v : o.value("anchorsFailing").toArray()) {
        if (v.toObject().value("check") == "anchorFree")
            free = v.toObject();
    }
    QCOMPARE(free.value("anchor").toString(), QStringLiteral("锚索1"));
    QCOMPARE(free.value("limit").toDouble(), 15.0);
    QVERIFY(free.value("demand").toDouble() > 15);
    QVERIFY(free.value("everyCandidate").toBool());
    QVERIFY2(run.err.contains("the anchor must be changed: 锚索1自由段长度"), qPrintable(run.err));

    // The saved pile, analysed alone: every check of the pile passes, the
    // anchor's free length fails.
    const Run alone = calc({out, "--json"});
    QCOMPARE(alone.code, 0);
    bool freeFails = false;
    for (const QJsonValue &c : alone.json().value("design").toObject().value("checks").toArray()) {
        const QJsonObject check = c.toObject();
        const QString name = check.value("name").toString();
        if (name.startsWith("anchor")) {
            freeFails = freeFails || (name == "anchorFree" && !check.value("ok").toBool());
            continue;
        }
        QVERIFY2(check.value("ok").toBool() || check.value("ok").isNull(), qPrintable(name));
    }
    QVERIFY(freeFails);

    const QString pdf = path("best.pdf");
    QCOMPARE(calc({out, "--report", pdf}).code, 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    // Lines wrap anywhere in Chinese text: compared without white space.
    const QString report =
        QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression("\\s"));
    QVERIFY(report.contains("锚索验算不满足，须修改锚索后重新设计"));
    QVERIFY(report.contains("锚索1自由段长度作用值"));
    QVERIFY(report.contains("锚索不满足，设计不成立"));
    QVERIFY(report.contains("设计验算有不满足项"));
    QVERIFY(!report.contains("设计验算全部满足"));
}

// The report of a saved best runs the same search again, its anchors sized
// from where the search started (the project's anchors before the best was
// applied, kept with the settings), not from the anchors as applied: a
// prestressed anchor, whose sizes settle differently from another start.
void CliSearchTest::reportRunsTheSameSearch()
{
    ShownProject dc = defaultShown();
    dc.project.anchors.at(0).Proprety_preforce = 300;
    const Anchor before = dc.project.anchors.at(0);
    dc.project = derive(dc.project);
    const QString project = path("prestressed.orv");
    QVERIFY(ProjectFile().writeFile(dc, dc, project).ok());
    const QString out = path("best.orv");
    const Run run = calc({project, "--optimize", "-o", out});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    const QJsonObject o = run.json();
    QVERIFY(o.value("passing").toInt() > 0);

    ShownProject saved = defaultShown();
    QCOMPARE(ProjectFile().readFile(saved.project, saved.model, saved, out).message(), QString());
    QVERIFY(saved.project.search);
    const std::vector<AnchorStart> starts{{before.Cable_num, before.Size_lf, before.Size_la}};
    QVERIFY(saved.project.search->anchorStarts == starts);
    QVERIFY(!(saved.project.anchors.at(0).Size_la == before.Size_la));

    const QString pdf = path("best.pdf");
    QCOMPARE(calc({out, "--report", pdf}).code, 0);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString report =
        QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression("\\s"));
    const QString same = QStringLiteral("同一范围试算%1个候选桩，满足全部验算%2个")
                             .arg(o.value("evaluated").toInt())
                             .arg(o.value("passing").toInt());
    QVERIFY2(report.contains(same), qPrintable(same));
}

void CliSearchTest::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty range") << QStringList{"--optimize", "--lengths", "20:10:1"}
                                 << "桩长(m) 20:10:1: 终点小于起点";
    QTest::newRow("not a range") << QStringList{"--optimize", "--spacings", "3;4"}
                                 << "--spacings \"3;4\": expected A:B:STEP";
    QTest::newRow("absurd diameter")
        << QStringList{"--optimize", "--diameters", "1:40:1"} << "桩径(m) 1:40:1: 终点大于10";
    QTest::newRow("zero step") << QStringList{"--optimize", "--lengths", "10:20:0"}
                               << "桩长(m) 10:20:0: 步长须大于零";
    QTest::newRow("two shapes") << QStringList{"--optimize", "--diameters", "1:2:0.5", "--widths",
                                               "1:2:1",      "--heights",   "1:2:1"}
                                << "give one section shape";
    QTest::newRow("width alone") << QStringList{"--optimize", "--widths", "1:2:1"}
                                 << "--widths and --heights go together";
    QTest::newRow("bars") << QStringList{"--optimize", "--bars", "28,thick"}
                          << "--bars \"28,thick\"";
    QTest::newRow("one price") << QStringList{"--optimize", "--prices", "900"}
                               << "--prices \"900\": expected CONCRETE,STEEL";
    QTest::newRow("both anchor choices")
        << QStringList{"--optimize", "--size-anchors", "--keep-anchors"}
        << "--size-anchors and --keep-anchors: give one";
    QTest::newRow("negative anchor price")
        << QStringList{"--optimize", "--prices", "900,6000,-5"} << "锚索单价(元/m) -5: 不能为负";
    QTest::newRow("fixed pile of a single row")
        << QStringList{"--optimize", "--fix-front"} << "need a double row";
    QTest::newRow("a range without the search")
        << QStringList{"--lengths", "10:20:1"} << "the search options need --optimize";
}

void CliSearchTest::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const QString project = writeProject("p.orv", SingleRow);
    const Run run = calc(QStringList{project, "-o", path("never.orv")} + args);
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(path("never.orv")));
}

QTEST_GUILESS_MAIN(CliSearchTest)
#include "tst_cli_search.moc"
