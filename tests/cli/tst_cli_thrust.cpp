#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "CalcRun.h"
#include "file/ProjectFile.h"
#include "tests/support/ShownProject.h"

// orvane-calc --thrust and the slope section in a project's JSON, run as a
// script would run them.
class CliThrustTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void publishedLimitState();
    void ruleForNegativeThrust_data();
    void ruleForNegativeThrust();
    void refused_data();
    void refused();
    void projectJsonCarriesSlope();
    void help();

private:
    QString write(const QString &name, const QByteArray &text) const;
    std::unique_ptr<QTemporaryDir> dir;
};

namespace {

// The published two-block slope at c = 6.7 kPa, just short of its limit
// state at K = 1.0.
const QByteArray kTwoBlocks = "W,β,l,c,φ\n696,30,11,6.7,14\n950,10,13.6,6.7,11\n";

// Three blocks on one plane, the top one strong: its negative thrust is cut
// or carried.
const QByteArray kOnePlane = "100,30,10,50,10\n1000,30,10,3,12\n1200,30,10,8,16\n";

} // namespace

void CliThrustTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
}

// Returns the full path, or an empty string if the file cannot be opened or is not written whole.
// The file closes on return, so its content is on disk before the program is started with that
// path.
QString CliThrustTest::write(const QString &name, const QByteArray &text) const
{
    const QString file = dir->filePath(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        return QString();
    return file;
}

void CliThrustTest::publishedLimitState()
{
    const Run run = calc({"--thrust", write("two.csv", kTwoBlocks), "--factor", "1"});
    QCOMPARE(run.code, 0);
    QVERIFY(run.err.isEmpty());
    const QJsonObject json = run.json();
    // QJsonObject gives its keys in sorted order, capitals first, so the list must be kept that
    // way. A key added to the output or removed from it fails here.
    QCOMPARE(json.keys(), (QStringList{"Fs", "cut", "designThrust", "pileBlock", "psi", "rule",
                                       "stable", "thrust"}));
    const QJsonArray psi = json["psi"].toArray();
    QCOMPARE(psi.size(), 2);
    // The first block has no block above it to pass thrust on, hence null. For the second, cos 20°
    // - sin 20° · tan 11° = 0.9397 - 0.0665 = 0.873, with 20° the change of slope from 30° to 10°.
    QVERIFY(psi[0].isNull());
    QVERIFY(qAbs(psi[1].toDouble() - 0.874) < 1e-3);
    // Near the limit state little thrust is left at the last block, and the
    // slope's stability factor is about 1.
    const double first = json["thrust"].toArray()[0].toDouble();
    const double design = json["designThrust"].toDouble();
    // By hand the first block leaves about 124 and the last about 0.28, well below the 1.24
    // allowed here. It is still positive, which is why stable is expected to be false below.
    QVERIFY2(design > 0 && design < 0.01 * first, qPrintable(QString::number(design)));
    QCOMPARE(json["designThrust"].toDouble(), json["thrust"].toArray()[1].toDouble());
    QVERIFY(qAbs(json["Fs"].toDouble() - 1) < 2e-3);
    // Blocks are numbered from 0, so 1 is the last of the two, the one whose thrust is the design
    // thrust.
    QCOMPARE(json["pileBlock"].toInt(), 1);
    QCOMPARE(json["stable"].toBool(), false);
}

void CliThrustTest::ruleForNegativeThrust_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("cuts");
    // Fs on one plane: the lower two blocks alone, or all three.
    QTest::addColumn<double>("Fs");
    // Resistance over driving force along the 30° plane: the lower two blocks give about 592 /
    // 1100 = 0.538. With the top block, which resists with 515 against a driving 50, it is 1107 /
    // 1150 = 0.963.
    QTest::newRow("cut (default)") << QStringList() << "cut" << 1 << 0.5382490257540259;
    QTest::newRow("carried") << QStringList{"--carry-negative"} << "carried" << 0
                             << 0.9629080806922109;
}

void CliThrustTest::ruleForNegativeThrust()
{
    QFETCH(QStringList, options);
    QFETCH(QString, rule);
    QFETCH(int, cuts);
    QFETCH(double, Fs);
    const Run run = calc(QStringList{"--thrust", write("plane.csv", kOnePlane)} + options);
    QCOMPARE(run.code, 0);
    const QJsonObject json = run.json();
    QCOMPARE(json["rule"].toString(), rule);
    QCOMPARE(json["cut"].toArray().size(), cuts);
    // The entries of cut are block indexes from 0; the top block is the one cut.
    if (cuts)
        QCOMPARE(json["cut"].toArray()[0].toInt(), 0);
    QVERIFY2(qAbs(json["Fs"].toDouble() - Fs) < 1e-8,
             qPrintable(QString::number(json["Fs"].toDouble(), 'g', 12)));
}

void CliThrustTest::refused_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("error");
    // Rows and columns in the message count from 1: "ten" stands in the second row, second column.
    QTest::newRow("text in a number column")
        << QByteArray("696,30,11,6.7,14\n950,ten,13.6,6.7,11\n") << QStringList()
        << "第2行第2列(β)：“ten”不是数\n";
    QTest::newRow("wrong column count")
        << QByteArray("696,30,11\n") << QStringList() << "第1行：应有5或6列，实有3列\n";
    // The blocks are valid here, so only the factor can be the cause of the refusal.
    QTest::newRow("factor zero") << kTwoBlocks << QStringList{"--factor", "0"}
                                 << "factor \"0\" is not a positive number\n";
    QTest::newRow("factor without thrust") << QByteArray() << QStringList{"--factor", "1.2"}
                                           << "--factor and --carry-negative need --thrust\n";
}

void CliThrustTest::refused()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, options);
    QFETCH(QString, error);
    QStringList arguments = options;
    // An empty csv means the row runs without --thrust, as the last data row needs.
    if (!csv.isEmpty())
        arguments << "--thrust" << write("blocks.csv", csv);
    const Run run = calc(arguments);
    QCOMPARE(run.code, 2);
    QCOMPARE(run.err, error);
    // A refusal prints nothing on standard output, so a script cannot mistake part of a result for
    // a whole one.
    QVERIFY(run.out.isEmpty());
}

void CliThrustTest::projectJsonCarriesSlope()
{
    ShownProject dc = defaultShown();
    const QString plain = dir->filePath("plain.orv");
    QCOMPARE(ProjectFile().writeFile(dc, dc, plain).message(), QString());
    SlopeSection section;
    section.blocks = {{100, 30, 10, 50, 10, 0}, {1000, 30, 10, 3, 12, 0}, {1200, 30, 10, 8, 16, 0}};
    dc.project.slopeSection = section;
    const QString withSlope = dir->filePath("slope.orv");
    QCOMPARE(ProjectFile().writeFile(dc, dc, withSlope).message(), QString());

    QVERIFY(!calc({"--json", plain}).json().contains("slope"));
    const Run run = calc({"--json", withSlope});
    QCOMPARE(run.code, 0);
    const QJsonObject json = run.json();
    QVERIFY(json.contains("maxAndMin"));
    // The same object --thrust prints for the same blocks.
    QCOMPARE(json["slope"].toObject(), calc({"--thrust", write("plane.csv", kOnePlane)}).json());
}

void CliThrustTest::help()
{
    const Run run = calc({"--help"});
    QCOMPARE(run.code, 0);
    for (const char *option : {"--thrust", "--factor", "--carry-negative"})
        QVERIFY2(run.out.contains(QLatin1String(option)), option);
}

// The tests only start processes and handle files, so no GUI application is needed.
QTEST_GUILESS_MAIN(CliThrustTest)
#include "tst_cli_thrust.moc"
