#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QPainter>
#include <QtTest>

#include "CalcRun.h"
#include "cases/CaseAnalysis.h"
#include "file/ProjectFile.h"
#include "tests/support/ShownProject.h"

// Load cases on the command line: --case gives the run's cases; the JSON has
// every case, the envelope and each check's governing case, with the numbers
// of the same cases analysed in the program; -o stores them; a bad DEFINITION is
// refused naming the part and the rule.

class CliCasesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void casesOfTheRun();
    void projectWithoutCasesPrintsAsBefore();
    void refusedDefinitions_data();
    void refusedDefinitions();
    void pictureOfACase_data();
    void pictureOfACase();
    void refusedDrawnCase_data();
    void refusedDrawnCase();

private:
    QString writeProject(double thrust = 0);
    // The PNG --png draws with the arguments added, null when none was written.
    QImage picture(const QStringList &arguments, const QString &view);
    QString path(const QString &name) const { return dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

const QStringList kDefinitions = {
    "name=天然;thrust=480",
    "name=暴雨;kind=transient;thrust=620;gammaF=1.35;shape=trapezoid;ratio=0.5",
    "name=地震;kind=accidental;slope;K=1.15;alphaW=0.05;gammaF=1.0",
};

QStringList withCases(QStringList arguments)
{
    for (const QString &definition : kDefinitions)
        arguments << "--case" << definition;
    return arguments;
}

} // namespace

void CliCasesTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
}

QString CliCasesTest::writeProject(double thrust)
{
    ShownProject dc = defaultShown();
    if (thrust > 0)
        dc.project.baseData.ActiveForce.PntLoad_F = -thrust;
    dc.project.slopeSection = SlopeSection();
    dc.project.slopeSection->blocks = {{1500, 30, 11, 5, 14, 0}, {1950, 10, 13.6, 5, 11, 20}};
    dc.project = derive(dc.project);
    const QString file = path(thrust > 0 ? "own.orv" : "slope.orv");
    return ProjectFile().writeFile(dc, dc, file).ok() ? file : QString();
}

void CliCasesTest::casesOfTheRun()
{
    const QString file = writeProject();
    QVERIFY(!file.isEmpty());
    const Run run = calc(withCases({file, "--json", "-o", path("out.orv")}));
    QCOMPARE(run.code, 0);
    const QJsonObject json = run.json();

    // The same cases analysed in the program.
    ShownProject stored = defaultShown();
    QCOMPARE(
        ProjectFile().readFile(stored.project, stored.model, stored, path("out.orv")).message(),
        QString());
    QCOMPARE(int(stored.project.loadCases.size()), 3);
    QCOMPARE(stored.project.loadCases[1].shape, short(Trapezoid));
    QCOMPARE(stored.project.loadCases[2].alphaW, 0.05);
    const CasesAnalysis analysis = analyseCases(stored.project);
    QVERIFY(analysis.ok());
    const DesignResult design = designCases(analysis);

    const QJsonArray cases = json["cases"].toArray();
    QCOMPARE(cases.size(), 3);
    const char *kinds[] = {"persistent", "transient", "accidental"};
    for (int k = 0; k < 3; ++k) {
        const QJsonObject c = cases[k].toObject();
        const CaseResult &r = analysis.cases[std::size_t(k)];
        QCOMPARE(c["name"].toString(), r.loadCase.name);
        QCOMPARE(c["kind"].toString(), QLatin1String(kinds[k]));
        QCOMPARE(c["thrust"].toDouble(), r.thrust->thrust);
        QCOMPARE(c["gammaF"].toDouble(), r.loadCase.gammaF);
        QCOMPARE(c["K"].isNull(), k < 2);
        QCOMPARE(c["maxAndMin"]["Max1"]["M"].toDouble(), r.model.maxAndMin.Max1.M);
        QCOMPARE(c["maxAndMin"]["Min1"]["Q"].toDouble(), r.model.maxAndMin.Min1.Q);
    }
    QCOMPARE(cases[2].toObject()["K"].toDouble(), 1.15);
    QVERIFY(cases[2].toObject()["thrust"].toDouble() > 0);
    QCOMPARE(json["envelope"]["maxAndMin"]["Max1"]["M"].toDouble(),
             analysis.envelope.maxAndMin.Max1.M);
    QCOMPARE(json["envelope"]["maxAndMin"]["Min1"]["D"].toDouble(),
             analysis.envelope.maxAndMin.Min1.D);

    const QJsonArray checks = json["design"]["checks"].toArray();
    const std::vector<DesignCheck> expected = design.checks();
    QCOMPARE(checks.size(), int(expected.size()));
    for (int k = 0; k < checks.size(); ++k) {
        const QJsonObject c = checks[k].toObject();
        QCOMPARE(c["case"].toString(), expected[std::size_t(k)].loadCase);
        // A check not carried out (a circle's crack width) names no case.
        QCOMPARE(c["case"].toString().isEmpty(), expected[std::size_t(k)].notChecked);
        QCOMPARE(c.contains("case"), !expected[std::size_t(k)].notChecked);
        QCOMPARE(c["demand"].toDouble(), expected[std::size_t(k)].demand);
    }
    QCOMPARE(json["design"]["piles"][0]["M"].toDouble(), design.piles[0].M);

    // The lines name the cases, and a check its governing case.
    const QStringList lines = json["lines"].toVariant().toStringList();
    QVERIFY(lines.contains(QStringLiteral(">>工况计算(3个工况, 配筋设计取各工况包络):")));
    QVERIFY(!lines.filter(QStringLiteral(">>工况3 地震(偶然): 桩后下滑力")).isEmpty());
    QVERIFY(!lines.filter(QStringLiteral("[%1]").arg(expected[0].loadCase)).isEmpty());
}

void CliCasesTest::projectWithoutCasesPrintsAsBefore()
{
    const QString file = writeProject();
    const Run run = calc({file, "--json"});
    QCOMPARE(run.code, 0);
    const QJsonObject json = run.json();
    QVERIFY(!json.contains("cases") && !json.contains("envelope"));
    for (const QJsonValue &c : json["design"]["checks"].toArray())
        QVERIFY(!c.toObject().contains("case"));
    QVERIFY(json["lines"].toVariant().toStringList().filter(QStringLiteral("工况")).isEmpty());
}

void CliCasesTest::refusedDefinitions_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("error");
    QTest::newRow("no name") << "thrust=500"
                             << "name=… is missing";
    QTest::newRow("thrust and slope") << "name=a;thrust=5;slope"
                                      << "give either thrust=… or slope";
    QTest::newRow("neither thrust nor slope") << "name=a;gammaF=1.2"
                                              << "give either thrust=… or slope";
    QTest::newRow("thrust not a number") << "name=a;thrust=lots"
                                         << "part \"thrust=lots\": thrust must be a number (kN/m)";
    QTest::newRow("unknown kind")
        << "name=a;kind=rare;thrust=5"
        << "part \"kind=rare\": kind must be persistent, transient or accidental";
    QTest::newRow("unknown key") << "name=a;thrust=5;colour=red"
                                 << "part \"colour=red\": unknown key \"colour\"";
    QTest::newRow("K without slope") << "name=a;thrust=5;K=1.2"
                                     << "K and alphaW belong to a thrust from the slope section";
    QTest::newRow("key given twice") << "name=a;thrust=5;thrust=6"
                                     << "part \"thrust=6\": thrust is given twice";
    QTest::newRow("load factor of zero") << "name=a;thrust=5;gammaF=0"
                                         << "工况\"a\"的荷载分项系数γF=0：须大于0";
    QTest::newRow("seismic coefficient out of range")
        << "name=a;slope;alphaW=1.5"
        << "工况\"a\"的综合水平地震系数αw=1.5：须在0~1之间(不含1)";
}

void CliCasesTest::refusedDefinitions()
{
    QFETCH(QString, definition);
    QFETCH(QString, error);
    const QString file = writeProject();
    const Run run = calc({file, "--case", "name=好;thrust=300", "--case", definition, "--save"});
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.startsWith(QStringLiteral("--case \"%1\": ").arg(definition)),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    // Nothing was saved.
    ShownProject read = defaultShown();
    QCOMPARE(ProjectFile().readFile(read.project, read.model, read, file).message(), QString());
    QVERIFY(read.project.loadCases.empty());
}

QImage CliCasesTest::picture(const QStringList &arguments, const QString &view)
{
    const QString image = path("view.png");
    QFile::remove(image);
    const Run run = calc(
        QStringList{"--png", image, "--view", view, "--labels", "--size", "480x420"} + arguments);
    return run.code == 0 ? QImage(image) : QImage();
}

void CliCasesTest::pictureOfACase_data()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("moment") << "moment";
    QTest::newRow("soil reaction") << "react";
}

// --case NAME draws that case as the project holding its thrust as its own
// is drawn, the case named in the legend; without it, as with 包络, the
// envelope, which is neither case.
void CliCasesTest::pictureOfACase()
{
    QFETCH(QString, view);
    const QString file = writeProject();
    const QString cases = path("cases.orv");
    QCOMPARE(calc({file, "--case", "name=天然;thrust=300", "--case", "name=暴雨;thrust=900", "-o",
                   cases})
                 .code,
             0);
    const QImage storm = picture({cases, "--case", "暴雨"}, view);
    QVERIFY(!storm.isNull());
    // The same but for the legend's first line, which names the case.
    const QImage own = picture({writeProject(900)}, view);
    QVERIFY(storm != own);
    const auto belowFirstLine = [](QImage image) {
        QPainter(&image).fillRect(QRect(0, 0, image.width(), 24), Qt::white);
        return image;
    };
    QCOMPARE(belowFirstLine(storm), belowFirstLine(own));
    const QImage envelope = picture({cases}, view);
    QVERIFY(!envelope.isNull());
    QCOMPARE(picture({cases, "--case", "包络"}, view), envelope);
    QVERIFY(envelope != storm);
    const QImage natural = picture({cases, "--case", "天然"}, view);
    QVERIFY(!natural.isNull() && natural != storm && natural != envelope);
}

void CliCasesTest::refusedDrawnCase_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("no case of that name")
        << QStringList{"--png", "x.png", "--view", "moment", "--case", "地震"}
        << "--case \"地震\": no load case of that name (天然, 暴雨, 包络)";
    QTest::newRow("two cases to draw")
        << QStringList{"--png", "x.png", "--view", "moment", "--case", "天然", "--case", "暴雨"}
        << "--case \"暴雨\": one case is drawn, and \"天然\" is chosen already";
    QTest::newRow("no picture") << QStringList{"--case", "暴雨"}
                                << "--case \"暴雨\": a case name chooses the results";
    QTest::newRow("input view") << QStringList{"--png", "x.png", "--case", "暴雨"}
                                << "--case \"暴雨\": a case name chooses the results";
}

void CliCasesTest::refusedDrawnCase()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const QString cases = path("cases.orv");
    QCOMPARE(calc({writeProject(), "--case", "name=天然;thrust=300", "--case",
                   "name=暴雨;thrust=900", "-o", cases})
                 .code,
             0);
    for (QString &a : arguments) {
        if (a == QLatin1String("x.png"))
            a = path(a);
    }
    const Run run = calc(QStringList{cases} + arguments);
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QVERIFY(!QFile::exists(path("x.png")));
    // A project without cases has none to choose.
    const Run plain =
        calc({writeProject(), "--png", path("x.png"), "--view", "moment", "--case", "暴雨"});
    QCOMPARE(plain.code, 2);
    QVERIFY2(plain.err.contains("the project has no load cases"), qPrintable(plain.err));
}

QTEST_GUILESS_MAIN(CliCasesTest)
#include "tst_cli_cases.moc"
