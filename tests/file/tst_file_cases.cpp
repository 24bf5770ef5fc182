#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "tests/support/ShownProject.h"
#include "tests/support/LoadCases.h"
#include "tests/fuzz/FuzzArchive.h"
#include "tests/support/ArchiveFixture.h"

// The load cases in the project file: their own entry cases.xml beside the
// entries an earlier reader knows, which stay byte for byte what the project
// without cases writes; a file without it reads as the one case of its own
// inputs; the entry's reader rules.

namespace {

std::vector<LoadCase> threeCases()
{
    LoadCase natural;
    natural.name = QStringLiteral("天然");
    natural.thrust = 480;
    natural.gammaF = 1.35;
    LoadCase storm;
    storm.name = QStringLiteral("暴雨 <饱水> & \"K\"");
    storm.kind = TransientCase;
    storm.source = SlopeSectionThrust;
    storm.factor = 1.2;
    storm.blocks =
        std::vector<SlopeBlock>{{696, 30, 11, 4.5, 12, 35.25}, {950, 10, 13.6, 4, 10, 0}};
    storm.resistance = 12.5;
    storm.shape = Trapezoid;
    storm.ratio = 0.25;
    LoadCase quake = fromSlope(QStringLiteral("地震"), 1.15, 0.05);
    quake.kind = AccidentalCase;
    quake.gammaF = 1.0;
    return {natural, storm, quake};
}

QByteArray casesXml(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvaneCases>" + body + "</OrvaneCases>\n";
}

} // namespace

class FileCasesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void casesEntryBesideUnchangedEntries();
    void fileWithoutCasesEntryHasNoCases();
    void casesEntryRules_data();
    void casesEntryRules();

private:
    QString path(const QString &name) const { return dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir;
};

void FileCasesTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
}

void FileCasesTest::casesEntryBesideUnchangedEntries()
{
    ShownProject plain = defaultShown();
    plain.project.slopeSection = SlopeSection();
    plain.project.slopeSection->blocks = {{696, 30, 11, 6.7, 14, 0}};
    plain.project.designData.Factor_gamma0 = 1.1;
    plain.status = calculate(plain) ? StatusAnalysed : StatusInput;
    QVERIFY(plain.status & StatusAnalysed);
    ShownProject withCases = plain;
    withCases.project.loadCases = threeCases();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(plain, plain, path("plain.orv")).message(), QString());
    QCOMPARE(fs.writeFile(withCases, withCases, path("cases.orv")).message(), QString());

    // What an earlier reader reads is the same, byte for byte: it opens the
    // project with its own thrust and loses nothing it knew.
    const QMap<QString, QByteArray> before = archiveEntries(path("plain.orv"));
    QMap<QString, QByteArray> after = archiveEntries(path("cases.orv"));
    QCOMPARE(before.keys(), (QStringList{"data.xml", "design.xml", "result.xml", "slope.xml"}));
    QCOMPARE(after.keys(),
             (QStringList{"cases.xml", "data.xml", "design.xml", "result.xml", "slope.xml"}));
    const QByteArray cases = after.take("cases.xml");
    QCOMPARE(after, before);
    QVERIFY(cases.contains("<FileVer version=\"1.0\"/>"));

    ShownProject read = defaultShown();
    QCOMPARE(fs.readFile(read.project, read.model, read, path("cases.orv")).message(), QString());
    QVERIFY(read.project.loadCases == threeCases());
    QVERIFY(!read.project.loadCases[0].blocks && read.project.loadCases[1].blocks
            && !read.project.loadCases[2].blocks);
    QVERIFY(read.project.slopeSection == plain.project.slopeSection);
    QCOMPARE(read.project.baseData.ActiveForce.PntLoad_F,
             plain.project.baseData.ActiveForce.PntLoad_F);
}

void FileCasesTest::fileWithoutCasesEntryHasNoCases()
{
    ShownProject plain = defaultShown();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(plain, plain, path("plain.orv")).message(), QString());
    QCOMPARE(archiveEntries(path("plain.orv")).keys(), QStringList{"data.xml"});
    // Read into a project that holds cases: the file's project has none.
    ShownProject read = defaultShown();
    read.project.loadCases = threeCases();
    QCOMPARE(fs.readFile(read.project, read.model, read, path("plain.orv")).message(), QString());
    QVERIFY(read.project.loadCases.empty());
}

void FileCasesTest::casesEntryRules_data()
{
    QTest::addColumn<QByteArray>("cases");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("count");

    const QByteArray version = "<FileVer version=\"1.0\"/>";
    // Not read as none, which the next save would write over it.
    QTest::newRow("other root") << QByteArray("<Other/>") << false << 0;
    QTest::newRow("no cases listed") << casesXml(version + "<Cases/>") << true << 0;
    QTest::newRow("a case of defaults and one with an empty block table")
        << casesXml(version + "<Cases><Case><Name>甲</Name></Case><Case><Blocks/></Case></Cases>")
        << true << 2;
    QTest::newRow("unknown children skipped")
        << casesXml("<Other><Case/></Other><Cases><Case><Extra/></Case><Row/></Cases>") << true
        << 1;
    QTest::newRow("malformed") << casesXml("<Cases><Case></Cases>") << false << 0;
    QTest::newRow("newer version") << casesXml("<FileVer version=\"1.1\"/>") << false << 0;
    QByteArray many = "<Cases>";
    for (int i = 0; i <= kMaxLoadCases; ++i)
        many += "<Case/>";
    QTest::newRow("more cases than a project holds") << casesXml(many + "</Cases>") << false << 0;
    QByteArray blocks = "<Cases><Case><Blocks>";
    for (int i = 0; i <= kMaxSlopeBlocks; ++i)
        blocks += "<Block/>";
    QTest::newRow("more blocks than a table holds")
        << casesXml(blocks + "</Blocks></Case></Cases>") << false << 0;
}

void FileCasesTest::casesEntryRules()
{
    QFETCH(QByteArray, cases);
    QFETCH(bool, reads);
    QFETCH(int, count);

    ShownProject plain = defaultShown();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(plain, plain, path("plain.orv")).message(), QString());
    const QByteArray data = archiveEntries(path("plain.orv"))["data.xml"];
    QVERIFY(writeArchive(path("made.orv"), {{"data.xml", data}, {"cases.xml", cases}}));

    ShownProject read = defaultShown();
    const QString message = fs.readFile(read.project, read.model, read, path("made.orv")).message();
    if (!reads) {
        const QString prefix = QStringLiteral("无法读取文件\"%1\"资料：cases.xml第")
                                   .arg(QDir::toNativeSeparators(path("made.orv")));
        QVERIFY2(message.startsWith(prefix), qPrintable(message));
        return;
    }
    QCOMPARE(message, QString());
    QCOMPARE(int(read.project.loadCases.size()), count);
    // What was read saves and reads back the same.
    QCOMPARE(fs.writeFile(read, read, path("again.orv")).message(), QString());
    ShownProject again = defaultShown();
    QCOMPARE(fs.readFile(again.project, again.model, again, path("again.orv")).message(),
             QString());
    QVERIFY(again.project.loadCases == read.project.loadCases);
}

QTEST_GUILESS_MAIN(FileCasesTest)
#include "tst_file_cases.moc"
