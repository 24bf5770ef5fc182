#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "tests/support/ShownProject.h"
#include "tests/fuzz/FuzzArchive.h"
#include "tests/support/ArchiveFixture.h"

// The slope section in the project file: its own entry slope.xml beside
// data.xml and result.xml, which stay as they were; a file without it reads
// with no slope section; the entry's reader rules.

namespace {

// Must stay in step with kSlopeXml, which spells out the same values. The second block brings a
// negative angle, a zero c and a three-decimal weight, 950.125, which has to survive as text
// without rounding.
SlopeSection section()
{
    SlopeSection s;
    s.blocks = {{696, 30, 11, 6.7, 14, 0}, {950.125, -10.5, 13.6, 0, 11, 12.5}};
    s.pileBlock = 0;
    s.factor = 1.15;
    s.negative = CarryNegative;
    return s;
}

// Compared byte for byte with the written entry, so indentation, attribute order, number format
// and the final line break all count. CarryNegative is expected as negative="1".
const QByteArray kSlopeXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<OrvaneSlope>\n"
    "    <FileVer version=\"1.0\"/>\n"
    "    <Setting factor=\"1.15\" pile=\"0\" negative=\"1\"/>\n"
    "    <Blocks>\n"
    "        <Block W=\"696\" beta=\"30\" l=\"11\" c=\"6.7\" fi=\"14\" U=\"0\"/>\n"
    "        <Block W=\"950.125\" beta=\"-10.5\" l=\"13.6\" c=\"0\" fi=\"11\" U=\"12.5\"/>\n"
    "    </Blocks>\n"
    "</OrvaneSlope>\n";

// Adds no FileVer of its own; rows that test the version put it in the body.
QByteArray slopeXml(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvaneSlope>" + body + "</OrvaneSlope>\n";
}

} // namespace

class FileSlopeTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so path() has a folder by
    // then.
    void init();
    void slopeEntryBesideUnchangedEntries();
    void fileWithoutSlopeEntryHasNoSlopeSection();
    void slopeEntryRules_data();
    void slopeEntryRules();

private:
    QString path(const QString &name) const { return dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir;
};

void FileSlopeTest::init()
{
    // Replacing the pointer deletes the former folder with its files, so no row can read an
    // archive left by another.
    dir = std::make_unique<QTemporaryDir>();
}

void FileSlopeTest::slopeEntryBesideUnchangedEntries()
{
    ShownProject plain = analysedDefault();
    QVERIFY(plain.status & StatusAnalysed);
    ShownProject withSlope = plain;
    withSlope.project.slopeSection = section();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(plain, plain, path("plain.orv")).message(), QString());
    QCOMPARE(fs.writeFile(withSlope, withSlope, path("slope.orv")).message(), QString());

    const QMap<QString, QByteArray> before = archiveEntries(path("plain.orv"));
    const QMap<QString, QByteArray> after = archiveEntries(path("slope.orv"));
    QCOMPARE(before.keys(), (QStringList{"data.xml", "result.xml"}));
    QCOMPARE(after.keys(), (QStringList{"data.xml", "result.xml", "slope.xml"}));
    QCOMPARE(after["data.xml"], before["data.xml"]);
    QCOMPARE(after["result.xml"], before["result.xml"]);
    QCOMPARE(after["slope.xml"], kSlopeXml);

    ShownProject read = defaultShown();
    QCOMPARE(fs.readFile(read.project, read.model, read, path("slope.orv")).message(), QString());
    QVERIFY(read.project.slopeSection.has_value());
    QVERIFY(*read.project.slopeSection == section());
    QVERIFY(read.status & StatusAnalysed);
}

void FileSlopeTest::fileWithoutSlopeEntryHasNoSlopeSection()
{
    ShownProject plain = defaultShown();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(plain, plain, path("plain.orv")).message(), QString());
    // Read into a project that holds a section: the file's project has none.
    ShownProject read = defaultShown();
    read.project.slopeSection = section();
    QCOMPARE(fs.readFile(read.project, read.model, read, path("plain.orv")).message(), QString());
    QVERIFY(!read.project.slopeSection.has_value());
}

void FileSlopeTest::slopeEntryRules_data()
{
    QTest::addColumn<QByteArray>("slope");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<bool>("hasSection");
    QTest::addColumn<int>("blocks");

    QTest::newRow("written layout") << kSlopeXml << true << true << 2;
    QTest::newRow("other root") << QByteArray("<Other/>") << false << false << 0;
    QTest::newRow("empty section") << slopeXml("<FileVer version=\"1.0\"/>") << true << true << 0;
    QTest::newRow("malformed") << slopeXml("<Blocks><Block W=\"1\"></Blocks>") << false << false
                               << 0;
    QTest::newRow("newer version") << slopeXml("<FileVer version=\"1.1\"/>") << false << false << 0;
    QByteArray many = "<Blocks>";
    for (int i = 0; i <= kMaxSlopeBlocks; ++i)
        many += "<Block/>";
    QTest::newRow("more blocks than a table holds")
        << slopeXml(many + "</Blocks>") << false << false << 0;
    QTest::newRow("unknown children skipped")
        << slopeXml("<Other><Block W=\"5\"/></Other><Blocks><Block W=\"5\"/><Row/></Blocks>")
        << true << true << 2;
}

void FileSlopeTest::slopeEntryRules()
{
    QFETCH(QByteArray, slope);
    QFETCH(bool, reads);
    QFETCH(bool, hasSection);
    QFETCH(int, blocks);

    ShownProject plain = defaultShown();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(plain, plain, path("plain.orv")).message(), QString());
    const QByteArray data = archiveEntries(path("plain.orv"))["data.xml"];
    QVERIFY(writeArchive(path("made.orv"), {{"data.xml", data}, {"slope.xml", slope}}));

    ShownProject read = defaultShown();
    const QString message = fs.readFile(read.project, read.model, read, path("made.orv")).message();
    if (!reads) {
        // The reason names the entry and where its parse failed.
        const QString prefix = QStringLiteral("无法读取文件\"%1\"资料：slope.xml第")
                                   .arg(QDir::toNativeSeparators(path("made.orv")));
        QVERIFY2(message.startsWith(prefix), qPrintable(message));
        return;
    }
    QCOMPARE(message, QString());
    QCOMPARE(read.project.slopeSection.has_value(), hasSection);
    if (hasSection)
        QCOMPARE(int(read.project.slopeSection->blocks.size()), blocks);
    // What was read saves and reads back the same.
    QCOMPARE(fs.writeFile(read, read, path("again.orv")).message(), QString());
    ShownProject again = defaultShown();
    QCOMPARE(fs.readFile(again.project, again.model, again, path("again.orv")).message(),
             QString());
    QVERIFY(again.project.slopeSection == read.project.slopeSection);
}

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(FileSlopeTest)
#include "tst_file_slope.moc"
