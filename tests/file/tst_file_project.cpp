#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <functional>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "file/ProjectFile.h"
#include "tests/support/ArchiveFixture.h"
#include "file/SafeSave.h"
#include "tests/support/ShownProject.h"

// Writing and reading ".orv" project files: the entries and their element
// trees, the reader's rules and its five messages, and saves that fail.

using Check = std::function<bool(const ShownProject &)>;
// Lets a lambda be a column of the reader's table; test tables hold their cells as meta-type
// values.
Q_DECLARE_METATYPE(Check)

namespace {

// ResultFailed and ResultDropped belong together: rows use ResultDropped for a read that succeeds
// without its results, and the test then builds the expected output line with the text of
// ResultFailed. Rows store the values as int, matching the type of the column.
enum Outcome { Read, OpenFailed, DataFailed, ResultFailed, ResultDropped };

// Gives the start of the message, to which the reader adds a colon and a reason. Read and
// ResultDropped fall to the default and give an empty text, as readFile itself does for them.
QString message(int outcome, const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (outcome) {
    case OpenFailed: return QStringLiteral("打开文件\"%1\"失败").arg(file);
    case DataFailed: return QStringLiteral("无法读取文件\"%1\"资料").arg(file);
    case ResultFailed: return QStringLiteral("无法读取文件\"%1\"结果").arg(file);
    default: return QString();
    }
}

ShownProject defaults()
{
    ShownProject dc = defaultShown();
    return dc;
}

// True only if the file opened and took every byte. The QFile closes and flushes on return, so the
// caller can use the path at once.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// ORVANE_TEST_DATA has to be a string literal from the build, since it is joined to the slash at
// compile time. A file that does not open gives an empty array, which the caller must tell from
// real content.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(ORVANE_TEST_DATA "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The body is pasted in as it stands, with no escaping, which lets rows pass broken XML on
// purpose.
QByteArray dataXml(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvaneData>" + body + "</OrvaneData>\n";
}

QByteArray resultXml(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ResultData>" + body + "</ResultData>\n";
}

// An analysed project: a double row with forces and anchors on every member
// and a small analysis model whose numbers need all the digits of a double.
ShownProject analysedProject()
{
    ShownProject dc = defaults();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.baseData.ProjectName = QStringLiteral("A&B<C 工程");
    dc.project.baseData.Setting_reduceE = 0.85f;
    AddForce force;
    force.Proprety_type = Distributed;
    force.Proprety_object = BackPile;
    force.DistLoad_q1 = 10.0 / 3;
    force.DistLoad_q2 = 20.0 / 7;
    dc.project.addForces.push_back(force);
    force.Proprety_type = Point;
    force.Proprety_object = LinkBeam;
    force.PntLoad_F = 123.456789;
    force.Position_distance = 1.1;
    dc.project.addForces.push_back(force);
    force.Proprety_type = Moment;
    force.Proprety_object = FrontPile;
    force.MomLoad_M = -0.000123456789;
    dc.project.addForces.push_back(force);
    Anchor anchor;
    anchor.Proprety_object = LinkBeam;
    anchor.Type_anchor = Rod;
    anchor.Position_distance = 2.2;
    dc.project.anchors.push_back(anchor);
    dc.project = derive(dc.project);

    for (int n = 0; n < 5; ++n) {
        Node node;
        node.id = short(n);
        node.Xg = n / 3.0;
        node.Yg = -n * 1.1;
        node.Kr = 1e5 / (n + 1);
        node.Dx = 1e-3 / (n + 7);
        node.RorL = RightSpring;
        dc.model.nodeDatas.push_back(node);
    }
    for (int e = 0; e < 4; ++e) {
        BeamInfo beam;
        beam.i = e;
        beam.j = e + 1;
        beam.ob = e == 3 ? SoilBetween : FrontPile;
        beam.L = 1.0 / 3;
        beam.Mi = e * 12.3456789;
        beam.bEs = EsOn;
        dc.model.beamDatas.push_back(beam);
        ResultInfo result;
        result.i = e;
        result.j = e + 1;
        result.ob = beam.ob;
        result.Mj = -e * 98.7654321;
        result.SPi = 1.0 / (e + 3);
        dc.model.resultDatas.push_back(result);
    }
    dc.model.maxAndMin.Max1 = {0.0123456789, 456.789012, 12.5, 3.14159265};
    dc.model.maxAndMin.Min2 = {-0.5, -1e-7, -2e7, 0};
    dc.model.frontSupport = 0;
    dc.model.backSupport = 3;
    dc.status = StatusAnalysed | StatusLabels | StatusMoment;
    return dc;
}

} // namespace

class TestFileProject : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void writesDefaultProject();
    void entriesFollowAnalysedBit_data();
    void entriesFollowAnalysedBit();
    void everyFieldReadBack();
    void roundTrip_data();
    void roundTrip();
    void numberFormat_data();
    void numberFormat();
    void textsXmlCannotHold_data();
    void textsXmlCannotHold();
    void readerRules_data();
    void readerRules();
    void saveThatCannotCreate_data();
    void saveThatCannotCreate();
    void saveThatFailsKeepsOldFile();
    void saveOverReadOnlyFile();
    void otherEntriesKeptAsStored();
    void killedSaveIsClearedByTheNextSave();
    void saveKeepsPermissionsAndLinks();
    void saveOfANameNearTheLimit();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString write(ShownProject &dc, const QString &name);

    // Shared by the tests that work with named files of their own. Tests that list a folder's
    // files make a separate QTemporaryDir, as the files lying here would spoil the list.
    QTemporaryDir m_dir;
};

QString TestFileProject::write(ShownProject &dc, const QString &name)
{
    ProjectFile fs;
    return fs.writeFile(dc, dc, path(name)).message();
}

// With no folder every later path would be wrong; a failure here keeps Qt Test from running the
// other slots.
void TestFileProject::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestFileProject::writesDefaultProject()
{
    // The element tree, attribute order and number format of data.xml, as a
    // file written by hand shows them.
    ShownProject dc = defaults();
    QCOMPARE(write(dc, QStringLiteral("default.orv")), QString());
    const Archive archive = readArchive(path(QStringLiteral("default.orv")));
    // The default project is not analysed, so there is no result.xml. A mismatch leaves the slot
    // at once, which is why contents[0] below is sure to exist.
    QCOMPARE(archive.names, QStringList{QStringLiteral("data.xml")});
    QCOMPARE(archive.methods, QList<int>{Z_DEFLATED});
    // Any change to the writer's element order, attribute order or number format ends up here, and
    // then default-data.xml has to change with it.
    QCOMPARE(QString::fromUtf8(archive.contents[0]),
             QString::fromUtf8(fixture(QStringLiteral("default-data.xml"))));
}

void TestFileProject::entriesFollowAnalysedBit_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("entries");

    const QStringList dataOnly{QStringLiteral("data.xml")};
    const QStringList both{QStringLiteral("data.xml"), QStringLiteral("result.xml")};
    QTest::newRow("input") << 1 << dataOnly;
    // 5 is 1 + 4: a display bit beside the input bit does not bring in result.xml.
    QTest::newRow("input with labels") << 5 << dataOnly;
    QTest::newRow("analysed") << 2 << both;
    // 38 in all, of which the bit of value 2 alone decides that result.xml is written.
    QTest::newRow("analysed with a diagram") << 2 + 4 + 32 << both;
}

void TestFileProject::entriesFollowAnalysedBit()
{
    QFETCH(int, status);
    QFETCH(QStringList, entries);
    // The model holds nodes, beams and results in every row, so the input rows show that the
    // writer goes by the status and not by whether the lists are filled.
    ShownProject dc = analysedProject();
    dc.status = status;
    QCOMPARE(write(dc, QStringLiteral("bits.orv")), QString());
    const Archive archive = readArchive(path(QStringLiteral("bits.orv")));
    // Also fixes the order, with data.xml first.
    QCOMPARE(archive.names, entries);
    for (int method : archive.methods)
        QCOMPARE(method, Z_DEFLATED);
}

void TestFileProject::everyFieldReadBack()
{
    // Every attribute of these files holds a value of its own: reading them
    // and writing the model again gives the same bytes only if every field is
    // read into the field it is written from.
    const QByteArray data = fixture(QStringLiteral("distinct-data.xml"));
    const QByteArray result = fixture(QStringLiteral("distinct-result.xml"));
    QVERIFY(!data.isEmpty() && !result.isEmpty());
    QFile file(path(QStringLiteral("distinct.orv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        zipBytes({{QStringLiteral("data.xml"), data}, {QStringLiteral("result.xml"), result}}));
    file.close();

    ShownProject dc = defaults();
    ProjectFile reader;
    QCOMPARE(reader.readFile(dc.project, dc.model, dc, file.fileName()).message(), QString());
    QCOMPARE(dc.project.baseData.ProjectName, QStringLiteral("A&B<C > \"工程\""));
    QCOMPARE(dc.project.soilDatas.size(), size_t(2));
    QCOMPARE(dc.project.soilDatas[1].Name, QStringLiteral("<rock>"));
    QCOMPARE(dc.project.baseData.Setting_reduceE, 0.75f);
    QCOMPARE(dc.model.nodeDatas.size(), size_t(3));
    QCOMPARE(dc.model.beamDatas.size(), size_t(2));

    QCOMPARE(write(dc, QStringLiteral("distinct-again.orv")), QString());
    const Archive archive = readArchive(path(QStringLiteral("distinct-again.orv")));
    QCOMPARE(archive.names,
             (QStringList{QStringLiteral("data.xml"), QStringLiteral("result.xml")}));
    QCOMPARE(QString::fromUtf8(archive.contents[0]), QString::fromUtf8(data));
    QCOMPARE(QString::fromUtf8(archive.contents[1]), QString::fromUtf8(result));
}

void TestFileProject::roundTrip_data()
{
    QTest::addColumn<bool>("analysed");
    QTest::newRow("default project") << false;
    QTest::newRow("analysed double row") << true;
}

void TestFileProject::roundTrip()
{
    QFETCH(bool, analysed);
    ShownProject original = analysed ? analysedProject() : defaults();
    QCOMPARE(write(original, QStringLiteral("original.orv")), QString());

    // Two reads into fresh default projects give the same model, which is the
    // original to the last bit.
    ShownProject first = defaults();
    ShownProject second = defaults();
    ProjectFile fs;
    QCOMPARE(fs.readFile(first.project, first.model, first, path(QStringLiteral("original.orv")))
                 .message(),
             QString());
    QCOMPARE(fs.readFile(second.project, second.model, second, path(QStringLiteral("original.orv")))
                 .message(),
             QString());

    QCOMPARE(first.project.baseData.ProjectName, original.project.baseData.ProjectName);
    QCOMPARE(first.status, original.status);
    QCOMPARE(first.project.baseData.PileForm, original.project.baseData.PileForm);
    QCOMPARE(first.project.addForces.size(), original.project.addForces.size());
    QCOMPARE(first.project.anchors.size(), original.project.anchors.size());
    QCOMPARE(first.project.soilDatas.size(), original.project.soilDatas.size());
    QCOMPARE(first.model.nodeDatas.size(), original.model.nodeDatas.size());
    QCOMPARE(first.model.beamDatas.size(), original.model.beamDatas.size());
    QCOMPARE(first.model.resultDatas.size(), original.model.resultDatas.size());
    QCOMPARE(first.project.pileData.Proprety_I, original.project.pileData.Proprety_I);
    QCOMPARE(first.project.anchors[0].Proprety_k, original.project.anchors[0].Proprety_k);
    QCOMPARE(first.model.frontSupport, original.model.frontSupport);
    if (analysed) {
        QCOMPARE(first.project.addForces[0].DistLoad_q1g,
                 original.project.addForces[0].DistLoad_q1g);
        QCOMPARE(first.project.addForces[2].MomLoad_Mg, original.project.addForces[2].MomLoad_Mg);
        QCOMPARE(double(first.project.baseData.Setting_reduceE),
                 double(original.project.baseData.Setting_reduceE));
        QCOMPARE(first.model.nodeDatas[4].Dx, original.model.nodeDatas[4].Dx);
        QCOMPARE(first.model.nodeDatas[4].RorL, int(RightSpring));
        QCOMPARE(first.model.beamDatas[3].ob, short(SoilBetween));
        QCOMPARE(first.model.resultDatas[3].Mj, original.model.resultDatas[3].Mj);
        QCOMPARE(first.model.maxAndMin.Max1.R, original.model.maxAndMin.Max1.R);
        QCOMPARE(first.model.maxAndMin.Min2.M, original.model.maxAndMin.Min2.M);
    }

    QCOMPARE(write(first, QStringLiteral("first.orv")), QString());
    QCOMPARE(write(second, QStringLiteral("second.orv")), QString());
    const Archive written = readArchive(path(QStringLiteral("original.orv")));
    const Archive again = readArchive(path(QStringLiteral("first.orv")));
    QCOMPARE(again.names, written.names);
    QCOMPARE(again.contents, written.contents);
    QCOMPARE(readArchive(path(QStringLiteral("second.orv"))).contents, written.contents);
}

void TestFileProject::numberFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("negative integer") << -480.0 << "-480";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("modulus") << 3.15e7 << "3.15e+07";
    QTest::newRow("steel modulus") << 1.95e8 << "1.95e+08";
    QTest::newRow("all the digits a double needs") << 0.10178760197630929 << "0.10178760197630929";
    QTest::newRow("small") << 1e-5 << "1e-05";
    QTest::newRow("just fixed") << 0.0001 << "0.0001";
    QTest::newRow("seven digits") << 1234567.0 << "1.234567e+06";
    QTest::newRow("a half is kept") << 757430.5 << "757430.5";
    QTest::newRow("a user's value of many digits") << 474431.2552 << "474431.2552";
    QTest::newRow("zero") << 0.0 << "0";
}

void TestFileProject::numberFormat()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    ShownProject dc = defaults();
    dc.pixelsPerMetre = value;
    QCOMPARE(write(dc, QStringLiteral("number.orv")), QString());
    const QString data =
        QString::fromUtf8(readArchive(path(QStringLiteral("number.orv"))).contents.value(0));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral(" blc=\"([^\"]*)\"")).match(data);
    QVERIFY(match.hasMatch());
    QCOMPARE(match.captured(1), text);
}

void TestFileProject::textsXmlCannotHold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("readBack");

    const QString tail = QStringLiteral("工程");
    // XML 1.0 has no way to hold U+0001, not even as a character reference.
    QTest::newRow("control character")
        << QStringLiteral("A") + QChar(0x1) + tail << QStringLiteral("A") + tail;
    // 0xD840 is the first half of a pair, but a normal character follows, so the half is dropped
    // and that character must stay.
    QTest::newRow("lone high surrogate")
        << QStringLiteral("A") + QChar(0xD840) + tail << QStringLiteral("A") + tail;
    // Here the text ends right after the stray half, where a look at the next or previous
    // character has to mind the bounds.
    QTest::newRow("lone low surrogate at the end") << tail + QChar(0xDC00) << tail;
    QTest::newRow("non-character") << QChar(0xFFFF) + tail + QChar(0xFFFE) << tail;
    // U+20000 as a surrogate pair, a tab and a line feed are texts XML holds.
    const QString kept = QStringLiteral("A\tB\n") + QChar(0xD840) + QChar(0xDC00) + tail;
    // Guards against dropping too much: a filter that removed every surrogate would lose U+20000.
    QTest::newRow("pair, tab and line feed kept") << kept << kept;
}

void TestFileProject::textsXmlCannotHold()
{
    // A name with characters XML cannot represent still saves as a file that
    // opens again, holding the rest of the name.
    QFETCH(QString, name);
    QFETCH(QString, readBack);
    ShownProject dc = defaults();
    dc.project.baseData.ProjectName = name;
    dc.project.soilDatas[1].Name = name;
    QCOMPARE(write(dc, QStringLiteral("texts.orv")), QString());
    ShownProject again = defaults();
    ProjectFile fs;
    QCOMPARE(
        fs.readFile(again.project, again.model, again, path(QStringLiteral("texts.orv"))).message(),
        QString());
    QCOMPARE(again.project.baseData.ProjectName, readBack);
    QCOMPARE(again.project.soilDatas[1].Name, readBack);
    QCOMPARE(again.project.soilDatas.size(), size_t(2));
}

void TestFileProject::readerRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("outcome");
    // The reason the message ends with; one ending in "第" is followed by the
    // line and column of the XML fault and the parser's text.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<Check>("check");

    const auto data = [](const QByteArray &body) {
        return zipBytes({{QStringLiteral("data.xml"), dataXml(body)}});
    };
    const auto analysed = [](const QByteArray &input, const QByteArray &result) {
        return zipBytes({{QStringLiteral("data.xml"), dataXml("<Display status=\"2\"/>" + input)},
                         {QStringLiteral("result.xml"), resultXml(result)}});
    };
    const Check none;
    const QByteArray twoNodes = "<NodeDatas><Node id=\"0\"/><Node id=\"1\"/></NodeDatas>";

    QTest::newRow("no such file") << QByteArray() << int(OpenFailed)
                                  << QStringLiteral("文件或所在文件夹不存在") << none;
    QTest::newRow("not a zip") << QByteArray("<OrvaneData/>") << int(OpenFailed)
                               << QStringLiteral("不是项目压缩包") << none;
    QTest::newRow("truncated archive")
        << data("<Display status=\"1\"/>").left(60) << int(OpenFailed)
        << QStringLiteral("不是项目压缩包") << none;
    QTest::newRow("zip without data.xml")
        << zipBytes({{QStringLiteral("result.xml"), resultXml("")}}) << int(DataFailed)
        << QStringLiteral("缺少data.xml") << none;
    QTest::newRow("data.xml of another case")
        << zipBytes({{QStringLiteral("DATA.XML"), dataXml("")}}) << int(DataFailed)
        << QStringLiteral("缺少data.xml") << none;
    QTest::newRow("empty data.xml") << zipBytes({{QStringLiteral("data.xml"), QByteArray()}})
                                    << int(DataFailed) << QStringLiteral("data.xml第") << none;
    QTest::newRow("malformed data.xml") << data("<Display status=\"1\">") << int(DataFailed)
                                        << QStringLiteral("data.xml第") << none;
    QTest::newRow("reading stops at the first malformed token")
        << data("<Display status=\"1\" blc=\"5\"/><BaseData><Position space=\"9\"/></basedata>"
                "<Display blc=\"6\"/>")
        << int(DataFailed) << QStringLiteral("data.xml第") << Check([](const ShownProject &dc) {
               return dc.pixelsPerMetre == 5 && dc.project.baseData.Position_space == 9;
           });
    QTest::newRow("FileVer 1.0") << data("<FileVer version=\"1.0\"/>") << int(Read) << QString()
                                 << none;
    QTest::newRow("FileVer 1.001") << data("<FileVer version=\"1.001\"/>") << int(DataFailed)
                                   << QStringLiteral("data.xml第") << none;
    QTest::newRow("FileVer 1.1 stops the read")
        << data("<FileVer version=\"1.1\"/><Display blc=\"7\"/>") << int(DataFailed)
        << QStringLiteral("data.xml第2行第36列：文件版本为1.1，新于本程序能读取的版本1.0，"
                          "请用新版程序打开")
        << Check([](const ShownProject &dc) { return dc.pixelsPerMetre == 0; });
    QTest::newRow("no Display ignores result.xml")
        << zipBytes({{QStringLiteral("data.xml"), dataXml("<BaseData/>")},
                     {QStringLiteral("result.xml"), resultXml(twoNodes)}})
        << int(Read) << QString() << Check([](const ShownProject &dc) {
               return dc.status == 1 && dc.model.nodeDatas.empty();
           });
    QTest::newRow("missing lists keep the default project")
        << data("<Display status=\"1\"/>") << int(Read) << QString()
        << Check([](const ShownProject &dc) {
               return dc.project.soilDatas.size() == 2 && dc.project.addForces.empty()
                      && dc.project.anchors.size() == 1 && dc.project.baseData.SlideDepth_h == 8;
           });
    QTest::newRow("empty Anchors leaves no anchor")
        << data("<Anchors/>") << int(Read) << QString()
        << Check([](const ShownProject &dc) { return dc.project.anchors.empty(); });
    QTest::newRow("unknown child in SoilDatas") << data(
        "<SoilDatas><SoilData id=\"0\"><Name>a</Name></SoilData><Layer><Name>b</Name></Layer>"
        "<SoilData id=\"2\"><Name>c</Name><Position thickness=\"3\"/></SoilData></SoilDatas>")
                                                << int(Read) << QString()
                                                << Check([](const ShownProject &dc) {
                                                       return dc.project.soilDatas.size() == 3
                                                              && dc.project.soilDatas[0].Name
                                                                     == QLatin1String("a")
                                                              && dc.project.soilDatas[1].Name
                                                                     == QStringLiteral("岩土层1")
                                                              && dc.project.soilDatas[1].id == 1
                                                              && dc.project.soilDatas[1]
                                                                         .Position_thickness
                                                                     == 10
                                                              && dc.project.soilDatas[2].Name
                                                                     == QLatin1String("c")
                                                              && dc.project.soilDatas[2]
                                                                         .Position_thickness
                                                                     == 3
                                                              && dc.project.soilDatas[2]
                                                                         .Position_bottomY
                                                                     == 0
                                                              && dc.project.soilDatas[2]
                                                                         .Resistance_m
                                                                     == 5000;
                                                   });
    QTest::newRow("missing attribute reads 0, missing element keeps its value")
        << data("<PileData id=\"5\"><Size length=\"20\" height=\"2\"/></PileData>") << int(Read)
        << QString() << Check([](const ShownProject &dc) {
               const PileData &pile = dc.project.pileData;
               return pile.id == 5 && pile.Size_length == 20 && pile.Size_height == 2
                      && pile.Size_diameter == 0 && pile.Size_area == 0 && pile.Proprety_E == 3.15e7
                      && qFuzzyCompare(pile.Shape_b0, 1.98) && pile.Bottom_yg == -16;
           });
    QTest::newRow("any order, the later element wins")
        << data("<Anchors><Anchor id=\"4\"/></Anchors><Display status=\"1\" blc=\"2\"/>"
                "<BaseData><Setting dl=\"0.25\"/><ProjectName>p</ProjectName></BaseData><Display "
                "blc=\"3\"/>")
        << int(Read) << QString() << Check([](const ShownProject &dc) {
               return dc.pixelsPerMetre == 3 && dc.status == 0
                      && dc.project.baseData.ProjectName == QLatin1String("p")
                      && dc.model.dl == 0.25 && dc.project.baseData.Setting_interact == 0
                      && dc.project.baseData.Setting_reduceE == 0 && dc.project.anchors.size() == 1
                      && dc.project.anchors[0].id == 4 && dc.project.anchors[0].Proprety_k == 6250;
           });
    QTest::newRow("unknown elements are skipped with their content")
        << data("<Extra><Display status=\"7\" blc=\"9\"/></Extra>"
                "<BaseData><Unknown><ProjectName>no</ProjectName></Unknown></BaseData>")
        << int(Read) << QString() << Check([](const ShownProject &dc) {
               return dc.status == 1 && dc.pixelsPerMetre == 0
                      && dc.project.baseData.ProjectName == QStringLiteral("某工程抗滑桩项目");
           });
    QTest::newRow("attribute element with content of its own")
        << data("<BaseData><SlideDepth h=\"3\" yg=\"-3\"><Inner "
                "a=\"1\"/>text</SlideDepth><CutDepth h=\"1\"/>"
                "</BaseData>")
        << int(Read) << QString() << Check([](const ShownProject &dc) {
               return dc.project.baseData.SlideDepth_h == 3 && dc.project.baseData.CutDepth_h == 1
                      && dc.project.baseData.CutDepth_yg == 0;
           });
    QTest::newRow("numbers that do not parse read 0") << data(
        "<BaseData><PileForm>two</PileForm><Position space=\"3,5\" row=\"1e400\"/></BaseData>"
        "<PileData id=\"70000\"/>") << int(Read) << QString()
                                                      << Check([](const ShownProject &dc) {
                                                             return dc.project.baseData.PileForm
                                                                        == 0
                                                                    && dc.project.baseData
                                                                               .Position_space
                                                                           == 0
                                                                    && dc.project.baseData
                                                                               .Position_row
                                                                           == 0
                                                                    && dc.project.pileData.id == 0;
                                                         });
    // Not read as the default project, which a save would then write over it.
    QTest::newRow("root of another name is no project")
        << zipBytes(
               {{QStringLiteral("data.xml"), "<Other><Display status=\"2\" blc=\"4\"/></Other>"}})
        << int(DataFailed) << QStringLiteral("data.xml第") << none;
    QTest::newRow("one tag of a similar name")
        << zipBytes({{QStringLiteral("data.xml"), "<OrvaneDataX/>"}}) << int(DataFailed)
        << QStringLiteral("data.xml第") << none;

    QTest::newRow("analysed without result.xml")
        << data("<Display status=\"2\"/>") << int(ResultDropped) << QStringLiteral("缺少result.xml")
        << none;
    QTest::newRow("malformed result.xml") << analysed("", "<NodeDatas>") << int(ResultDropped)
                                          << QStringLiteral("result.xml第") << none;
    QTest::newRow("result FileVer 1.1")
        << analysed("", "<FileVer version=\"1.1\"/>") << int(ResultDropped)
        << QStringLiteral("result.xml第") << none;
    QTest::newRow("result root of another name")
        << zipBytes({{QStringLiteral("data.xml"), dataXml("<Display status=\"2\"/>")},
                     {QStringLiteral("result.xml"), "<Other>" + twoNodes + "</Other>"}})
        << int(ResultDropped) << QStringLiteral("result.xml第") << none;
    QTest::newRow("result list rule and record defaults")
        << analysed("", "<NodeDatas><Node id=\"0\"><Proprety Xg=\"1\"/></Node><Spring/><Node "
                        "id=\"2\"/></NodeDatas>"
                        "<BeamDatas><Beam i=\"0\" j=\"2\"/></BeamDatas>"
                        "<ResultDatas><Result i=\"1\" j=\"2\" ob=\"82\"/></ResultDatas>"
                        "<MaxAndMinDatas><Max2 D=\"1\" M=\"2\"/><Other/></MaxAndMinDatas>")
        << int(Read) << QString() << Check([](const ShownProject &dc) {
               const Node &node = dc.model.nodeDatas[0];
               const BeamInfo &beam = dc.model.beamDatas[0];
               return dc.model.nodeDatas.size() == 3 && node.Xg == 1 && node.Yg == 0 && node.Dx == 0
                      && node.RorL == Undecided && dc.model.nodeDatas[1].RorL == Undecided
                      && dc.model.nodeDatas[2].id == 2 && dc.model.beamDatas.size() == 1
                      && beam.j == 2 && beam.ob == 0 && beam.E == 3.0e7 && beam.A == 1.13
                      && beam.I == 0.203 && beam.bEs == EsInitial
                      && dc.model.resultDatas[0].ob == BackPile && dc.model.maxAndMin.Max2.D == 1
                      && dc.model.maxAndMin.Max2.M == 2 && dc.model.maxAndMin.Max2.Q == 0
                      && dc.model.maxAndMin.Max1.D == 0;
           });
    QTest::newRow("empty result lists")
        << analysed("", "<NodeDatas/><BeamDatas/><ResultDatas/>") << int(Read) << QString() << none;
    QTest::newRow("more results than elements")
        << analysed("",
                    twoNodes + "<BeamDatas/><ResultDatas><Result i=\"0\" j=\"1\"/></ResultDatas>")
        << int(ResultDropped) << QStringLiteral("result.xml的单元与节点不相符") << none;
    QTest::newRow("element node beyond the list")
        << analysed("", twoNodes
                            + "<BeamDatas><Beam i=\"1\" j=\"2\"/></BeamDatas>"
                              "<ResultDatas><Result i=\"0\" j=\"1\"/></ResultDatas>")
        << int(ResultDropped) << QStringLiteral("result.xml的单元与节点不相符") << none;
    QTest::newRow("negative element node")
        << analysed("", twoNodes
                            + "<BeamDatas><Beam i=\"-1\" j=\"1\"/></BeamDatas>"
                              "<ResultDatas><Result i=\"0\" j=\"1\"/></ResultDatas>")
        << int(ResultDropped) << QStringLiteral("result.xml的单元与节点不相符") << none;
    QTest::newRow("result node beyond the list")
        << analysed("", twoNodes
                            + "<BeamDatas><Beam i=\"0\" j=\"1\"/></BeamDatas>"
                              "<ResultDatas><Result i=\"0\" j=\"5\"/></ResultDatas>")
        << int(ResultDropped) << QStringLiteral("result.xml的单元与节点不相符") << none;
    QTest::newRow("front support beyond the list")
        << analysed("<PileData><Proprety sptindex=\"2\"/></PileData>", twoNodes)
        << int(ResultDropped) << QStringLiteral("result.xml的单元与节点不相符") << none;
    QTest::newRow("back support below -1")
        << analysed("<PileBackData><Proprety sptindex=\"-2\"/></PileBackData>", twoNodes)
        << int(ResultDropped) << QStringLiteral("result.xml的单元与节点不相符") << none;
    QTest::newRow("supports inside the list")
        << analysed("<PileData><Proprety sptindex=\"1\"/></PileData>",
                    twoNodes
                        + "<BeamDatas><Beam i=\"0\" j=\"1\"/>"
                          "</BeamDatas><ResultDatas><Result i=\"0\" j=\"1\"/></ResultDatas>")
        << int(Read) << QString()
        << Check([](const ShownProject &dc) { return dc.model.frontSupport == 1; });

    QByteArray nodes;
    for (int n = 0; n < 20000; ++n)
        nodes += "<Node/>";
    QTest::newRow("20000 nodes") << analysed("", "<NodeDatas>" + nodes + "</NodeDatas>")
                                 << int(Read) << QString() << Check([](const ShownProject &dc) {
                                        return dc.model.nodeDatas.size() == 20000;
                                    });
    QTest::newRow("more than 20000 nodes")
        << analysed("", "<NodeDatas>" + nodes + "<Node/></NodeDatas>") << int(ResultDropped)
        << QStringLiteral("result.xml第") << none;

    // A zip bomb: a small archive that inflates beyond the entry limit.
    const QByteArray huge = dataXml(QByteArray(64 * 1024 * 1024, ' '));
    QTest::newRow("data.xml over 64 MiB")
        << zipBytes({{QStringLiteral("data.xml"), huge}}) << int(DataFailed)
        << QStringLiteral("data.xml超过64 MiB") << none;
    QTest::newRow("data.xml of a method not supported")
        << withMethod(zipBytes({{QStringLiteral("data.xml"), dataXml("")}}, 0), "data.xml", 14)
        << int(DataFailed) << QStringLiteral("data.xml的压缩方式(14)不受支持") << none;
    QTest::newRow("another entry of a method not supported") << withMethod(
        zipBytes({{QStringLiteral("data.xml"), dataXml("")}, {QStringLiteral("extra.bin"), "x"}},
                 0),
        "extra.bin",
        14) << int(DataFailed) << QStringLiteral("extra.bin的压缩方式(14)不受支持，无法保留")
                                                             << none;
    QByteArray corrupt = data(
        "<Display status=\"1\"/><BaseData><ProjectName>corrupted entry</ProjectName></BaseData>");
    corrupt[45] = char(corrupt[45] ^ 0x55);
    QTest::newRow("corrupted entry")
        << corrupt << int(DataFailed) << QStringLiteral("data.xml已损坏") << none;
}

void TestFileProject::readerRules()
{
    QFETCH(QByteArray, file);
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    QFETCH(Check, check);
    const QString name = path(QStringLiteral("rule.orv"));
    QFile::remove(name);
    if (!file.isNull()) {
        QFile out(name);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    ShownProject dc = defaults();
    ProjectFile fs;
    const QString got = fs.readFile(dc.project, dc.model, dc, name).message();
    // The message, or for results that do not read the output line, starts
    // with the message of old and ends with the reason.
    const auto saysWhy = [&](const QString &text, const QString &first) {
        const QString expected = first + QStringLiteral("：") + reason;
        return reason.endsWith(QStringLiteral("第"))
                   ? text.startsWith(expected) && text.contains(QStringLiteral("列："))
                   : text == expected;
    };
    if (outcome == ResultDropped) {
        QCOMPARE(got, QString());
        QCOMPARE(dc.status, int(StatusInput));
        QVERIFY(dc.model.nodeDatas.empty() && dc.model.beamDatas.empty()
                && dc.model.resultDatas.empty());
        QCOMPARE(dc.model.frontSupport, -1);
        QVERIFY(!outputLines(fs.notes()).isEmpty());
        QString line = outputLines(fs.notes()).constLast();
        const QString dropped = QStringLiteral("；结果已舍弃，项目按未分析打开");
        QVERIFY2(line.endsWith(dropped), qPrintable(line));
        line.chop(dropped.size());
        QVERIFY2(saysWhy(line, QStringLiteral(">>") + message(ResultFailed, name)),
                 qPrintable(line));
        // Opening leaves the file as it was.
        QFile read(name);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), file);
    } else if (outcome == Read) {
        QCOMPARE(got, QString());
    } else {
        QVERIFY2(saysWhy(got, message(outcome, name)), qPrintable(got));
    }
    if (check)
        QVERIFY(check(dc));
}

void TestFileProject::saveThatCannotCreate_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    // Marks rows that depend on file permissions, which do not bind the superuser.
    QTest::addColumn<bool>("needsPermissions");
    QTest::newRow("missing folder") << QStringLiteral("missing/folder.orv")
                                    << QStringLiteral("文件或所在文件夹不存在") << false;
    QTest::newRow("folder as target")
        << QStringLiteral("folder.orv") << QStringLiteral("是一个文件夹") << false;
    // plain is an ordinary file that the test creates, so the path leads through something that is
    // no folder.
    QTest::newRow("file as folder")
        << QStringLiteral("plain/inside.orv") << QStringLiteral("路径中有一项不是文件夹") << false;
    QTest::newRow("read-only folder")
        << QStringLiteral("locked/project.orv") << QStringLiteral("没有权限") << true;
}

void TestFileProject::saveThatCannotCreate()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QFETCH(bool, needsPermissions);
    if (needsPermissions && geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.orv")));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("locked")));
    QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                                  QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("plain")), "x"));
    ShownProject dc = defaults();
    const QString name = folder.filePath(target);
    ProjectFile fs;
    QCOMPARE(fs.writeFile(dc, dc, name).message(),
             QStringLiteral("打开创建文件%1失败：%2").arg(QDir::toNativeSeparators(name), reason));
    QVERIFY(!QFileInfo(name).isFile());
    QFile::setPermissions(folder.filePath(QStringLiteral("locked")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestFileProject::saveThatFailsKeepsOldFile()
{
    // A save that runs out of room (a file size limit stands in for a full
    // disk) reports the failure and leaves the previous file as it was.
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("project.orv"));
    ShownProject old = defaults();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(old, old, name).message(), QString());
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    ShownProject changed = analysedProject();
    rlimit limit{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &limit) == 0);
    const rlimit saved = limit;
    limit.rlim_cur = 512;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const QString failure = fs.writeFile(changed, changed, name).message();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QCOMPARE(failure,
             QStringLiteral("无法写入文件%1：文件过大").arg(QDir::toNativeSeparators(name)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("project.orv")});

    // Once there is room again the save replaces the file.
    QCOMPARE(fs.writeFile(changed, changed, name).message(), QString());
    ShownProject reread = defaults();
    QCOMPARE(fs.readFile(reread.project, reread.model, reread, name).message(), QString());
    QCOMPARE(reread.project.baseData.ProjectName, changed.project.baseData.ProjectName);
}

void TestFileProject::saveOverReadOnlyFile()
{
    // Refused with the reason, also for the superuser, whom the permissions
    // do not bind; the file stays as it was.
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("locked.orv"));
    ShownProject dc = defaults();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(dc, dc, name).message(), QString());
    QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const Archive before = readArchive(name);
    dc.project.baseData.ProjectName = QStringLiteral("改过");
    QCOMPARE(fs.writeFile(dc, dc, name).message(),
             QStringLiteral("打开创建文件%1失败：文件为只读").arg(QDir::toNativeSeparators(name)));
    QCOMPARE(readArchive(name).contents, before.contents);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("locked.orv")});
    // Saved elsewhere, it is written.
    QCOMPARE(fs.writeFile(dc, dc, folder.filePath(QStringLiteral("other.orv"))).message(),
             QString());
}

void TestFileProject::otherEntriesKeptAsStored()
{
    // A newer version's entry, and one stored in a folder of the archive.
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("newer.orv"));
    ShownProject plain = defaults();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(plain, plain, name).message(), QString());
    const QByteArray data = readArchive(name).contents.value(0);
    const QByteArray made =
        zipBytes({{QStringLiteral("data.xml"), data},
                  {QStringLiteral("extra_v2.xml"), "<Extra version=\"2\">新版本的数据</Extra>"},
                  {QStringLiteral("cases/1.xml"), QByteArray(3000, 'c')}});
    QVERIFY(writeBytes(name, made));
    const Archive original = readArchive(name);

    ShownProject dc = defaults();
    const int lines = outputLines(fs.notes()).size();
    QCOMPARE(fs.readFile(dc.project, dc.model, dc, name).message(), QString());
    // Said once, naming the parts.
    QCOMPARE(outputLines(fs.notes()).size(), lines + 1);
    QCOMPARE(outputLines(fs.notes()).constLast(),
             QStringLiteral(">>文件\"%1\"含有本版本不使用的部分(extra_v2.xml、cases/1.xml)，"
                            "保存时原样保留")
                 .arg(QDir::toNativeSeparators(name)));

    // Saved after an edit, and saved again after reopening: the entries
    // follow the program's own, as they were stored.
    dc.project.baseData.ProjectName = QStringLiteral("改过");
    const QString saved = folder.filePath(QStringLiteral("saved.orv"));
    QCOMPARE(fs.writeFile(dc, dc, saved).message(), QString());
    ShownProject again = defaults();
    QCOMPARE(fs.readFile(again.project, again.model, again, saved).message(), QString());
    QCOMPARE(again.project.baseData.ProjectName, dc.project.baseData.ProjectName);
    const QString twice = folder.filePath(QStringLiteral("twice.orv"));
    QCOMPARE(fs.writeFile(again, again, twice).message(), QString());
    for (const QString &file : {saved, twice}) {
        const Archive written = readArchive(file);
        QCOMPARE(written.names,
                 (QStringList{QStringLiteral("data.xml"), QStringLiteral("extra_v2.xml"),
                              QStringLiteral("cases/1.xml")}));
        QCOMPARE(written.methods.mid(1), original.methods.mid(1));
        QCOMPARE(written.stored.mid(1), original.stored.mid(1));
        QCOMPARE(written.contents.value(1), original.contents.value(1));
    }

    // A new project holds none of them.
    again.project = defaultProject();
    again.model = defaultAnalysisModel();
    QVERIFY(again.project.keptEntries.empty());
}

void TestFileProject::killedSaveIsClearedByTheNextSave()
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("project.orv"));
    const QString other = folder.filePath(QStringLiteral("other.orv.orvane-save-Ab12Cd"));
    ShownProject old = defaults();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(old, old, name).message(), QString());
    QVERIFY(writeBytes(other, "another project's"));

    // A save killed after writing its temporary file and before the rename.
    ShownProject changed = analysedProject();
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        SafeSave::beforeRename = [] { _exit(9); };
        fs.writeFile(changed, changed, name).message();
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 9);

    // The target is the old project; beside it lies the complete new one,
    // named after the target.
    ShownProject reread = defaults();
    QCOMPARE(fs.readFile(reread.project, reread.model, reread, name).message(), QString());
    QCOMPARE(reread.project.baseData.ProjectName, old.project.baseData.ProjectName);
    const QStringList left = SafeSave::leftovers(name);
    QCOMPARE(left.size(), 1);
    QVERIFY2(QFileInfo(left[0]).fileName().startsWith(QStringLiteral("project.orv.orvane-save-")),
             qPrintable(left[0]));
    QCOMPARE(fs.readFile(reread.project, reread.model, reread, left[0]).message(), QString());
    QCOMPARE(reread.project.baseData.ProjectName, changed.project.baseData.ProjectName);

    // The next save of the target removes it, and only it.
    QCOMPARE(fs.writeFile(changed, changed, name).message(), QString());
    QCOMPARE(SafeSave::leftovers(name), QStringList());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("other.orv.orvane-save-Ab12Cd"),
                          QStringLiteral("project.orv")}));
}

void TestFileProject::saveKeepsPermissionsAndLinks()
{
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("project.orv"));
    const QString link = folder.filePath(QStringLiteral("link.orv"));
    ShownProject dc = defaults();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(dc, dc, name).message(), QString());
    const QFile::Permissions kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(name, kept));
    QVERIFY(QFile::link(name, link));

    dc.project.baseData.ProjectName = QStringLiteral("经由链接保存");
    QCOMPARE(fs.writeFile(dc, dc, link).message(), QString());
    QVERIFY(QFileInfo(link).isSymLink());
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                        | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(name).permissions() & modeBits, kept);
    ShownProject reread = defaults();
    QCOMPARE(fs.readFile(reread.project, reread.model, reread, name).message(), QString());
    QCOMPARE(reread.project.baseData.ProjectName, dc.project.baseData.ProjectName);
}

void TestFileProject::saveOfANameNearTheLimit()
{
    // 243 bytes: the longest names leave no room for the temporary file's mark.
    QTemporaryDir folder;
    const QString name =
        folder.filePath(QString(77, QChar(0x540D)) + QStringLiteral("&K12+300.orv"));
    QCOMPARE(QFile::encodeName(QFileInfo(name).fileName()).size(), 243);
    ShownProject dc = defaults();
    ProjectFile fs;
    QCOMPARE(fs.writeFile(dc, dc, name).message(), QString());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(name).fileName()});
    const QString prefix = QFileInfo(SafeSave::temporaryPrefix(name)).fileName();
    QVERIFY(prefix.startsWith(QStringLiteral("orvane-save-")));
    QVERIFY(QFile::encodeName(prefix).size() + 6 <= 255);
    // Still tied to its target: another long name has other leftovers.
    QVERIFY(SafeSave::temporaryPrefix(name)
            != SafeSave::temporaryPrefix(
                QString(name).replace(QStringLiteral("K12"), QStringLiteral("K13"))));
}

// Runs on QCoreApplication, without a display. The moc output is included below because the class
// with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TestFileProject)
#include "tst_file_project.moc"
