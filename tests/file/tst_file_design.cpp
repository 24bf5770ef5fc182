#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "search/SearchGrid.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/ShownProject.h"

// The design parameters in a project file: the entry design.xml beside
// data.xml and result.xml, which stay as they were, and its reader's rules.

using Check = std::function<bool(const DesignData &)>;
// Without this a std::function could not be a column of a test table, which stores its cells as
// meta-type values.
Q_DECLARE_METATYPE(Check)

class FileDesignTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void entryOnlyForChangedParameters_data();
    void entryOnlyForChangedParameters();
    void parametersReadBack();
    void anchorDesignValues();
    void readerRules_data();
    void readerRules();
    void searchSettings();

private:
    QString path(const QString &name) const { return dir.filePath(name); }
    // Lives as long as the test object, and removes the folder with its files on destruction.
    QTemporaryDir dir;
};

namespace {

ShownProject defaults()
{
    ShownProject dc = defaultShown();
    return dc;
}

DesignData changedParameters()
{
    DesignData d;
    d.Factor_gamma0 = 1.1;
    d.Factor_gammaF = 1.25;
    d.Bar_grade = HRB500;
    d.Bar_diameter = 32;
    d.Stirrup_grade = HPB300;
    d.Stirrup_diameter = 10;
    d.Stirrup_legs = 4;
    d.Stirrup_minSpacing = 80;
    d.Cover_as = 65.5;
    d.Limit_slide = 12.5;
    d.Limit_head = 40;
    d.Embed_ratio = 0.4;
    d.Anchor_grade = GradeTwo;
    d.Anchor_service = TemporaryAnchor;
    d.Anchor_Kb = 1.7;
    d.Anchor_K = 1.95;
    d.Anchor_fpy = 1220;
    d.Anchor_barGrade = HRB500;
    d.Crack_psiQ = 0.8;
    d.Crack_limit = 0.3;
    LayerDesign rock;
    rock.Rule_type = RockSigmaH;
    rock.Rock_KH = 0.6;
    rock.Rock_eta = 0.4;
    rock.Rock_R = 15.5;
    LayerDesign given;
    given.Rule_type = GivenSigmaH;
    given.Given_value = 420;
    d.layers = {LayerDesign(), rock, given};
    return d;
}

bool sameParameters(const DesignData &a, const DesignData &b)
{
    return a.Factor_gamma0 == b.Factor_gamma0 && a.Factor_gammaF == b.Factor_gammaF
           && a.Bar_grade == b.Bar_grade && a.Bar_diameter == b.Bar_diameter
           && a.Stirrup_grade == b.Stirrup_grade && a.Stirrup_diameter == b.Stirrup_diameter
           && a.Stirrup_legs == b.Stirrup_legs && a.Stirrup_minSpacing == b.Stirrup_minSpacing
           && a.Cover_as == b.Cover_as && a.Limit_slide == b.Limit_slide
           && a.Limit_head == b.Limit_head && a.Embed_ratio == b.Embed_ratio
           && a.Anchor_grade == b.Anchor_grade && a.Anchor_service == b.Anchor_service
           && a.Anchor_Kb == b.Anchor_Kb && a.Anchor_K == b.Anchor_K && a.Anchor_fpy == b.Anchor_fpy
           && a.Anchor_barGrade == b.Anchor_barGrade && a.Crack_psiQ == b.Crack_psiQ
           && a.Crack_limit == b.Crack_limit && a.layers == b.layers;
}

// The body goes in unescaped, so a row can also pass unbalanced tags.
QByteArray designXml(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DesignData>" + body + "</DesignData>\n";
}

} // namespace

// If this fails, Qt Test runs none of the other slots.
void FileDesignTest::initTestCase()
{
    QVERIFY(dir.isValid());
}

void FileDesignTest::entryOnlyForChangedParameters_data()
{
    QTest::addColumn<bool>("analysed");
    QTest::newRow("input") << false;
    QTest::newRow("analysed") << true;
}

void FileDesignTest::entryOnlyForChangedParameters()
{
    QFETCH(bool, analysed);
    ShownProject plain = defaults();
    if (analysed)
        plain.status = calculate(plain) ? StatusAnalysed : StatusInput;
    // Layers with the default rule count as defaults.
    plain.project.designData.layers.resize(2);
    QCOMPARE(ProjectFile().writeFile(plain, plain, path("plain.orv")).message(), QString());
    const Archive before = readArchive(path("plain.orv"));
    QStringList expected{"data.xml"};
    if (analysed)
        expected << "result.xml";
    QCOMPARE(before.names, expected);

    ShownProject changed = plain;
    changed.project.designData = changedParameters();
    QCOMPARE(ProjectFile().writeFile(changed, changed, path("changed.orv")).message(), QString());
    const Archive after = readArchive(path("changed.orv"));
    QCOMPARE(after.names, expected << "design.xml");
    // data.xml and result.xml keep every byte.
    for (int n = 0; n < before.names.size(); ++n)
        QCOMPARE(after.contents[n], before.contents[n]);
    QVERIFY(after.contents.last().contains("<DesignData>"));
}

void FileDesignTest::parametersReadBack()
{
    ShownProject dc = defaults();
    dc.project.designData = changedParameters();
    QCOMPARE(ProjectFile().writeFile(dc, dc, path("design.orv")).message(), QString());
    ShownProject read = defaults();
    QCOMPARE(ProjectFile().readFile(read.project, read.model, read, path("design.orv")).message(),
             QString());
    QVERIFY(sameParameters(read.project.designData, dc.project.designData));
    // Saved again, the entry is the same bytes.
    QCOMPARE(ProjectFile().writeFile(read, read, path("again.orv")).message(), QString());
    QCOMPARE(readArchive(path("again.orv")).contents, readArchive(path("design.orv")).contents);

    // A file without design.xml reads the defaults, also into a document
    // that held other parameters: opening starts from the default project.
    ShownProject plain = defaults();
    QCOMPARE(ProjectFile().writeFile(plain, plain, path("none.orv")).message(), QString());
    ShownProject other = defaults();
    other.project.designData = changedParameters();
    other.project = defaultProject();
    other.model = defaultAnalysisModel();
    QCOMPARE(ProjectFile().readFile(other.project, other.model, other, path("none.orv")).message(),
             QString());
    QVERIFY(sameParameters(other.project.designData, DesignData()));
}

void FileDesignTest::anchorDesignValues()
{
    // frbk and the grout grade of each anchor live in design.xml, by the
    // anchor's place; data.xml keeps its bytes. Without the entry an anchor
    // takes the frbk of its ground.
    ShownProject dc = defaults();
    dc.project.anchors.resize(3);
    dc.project.anchors[1].Type_soil = Rock;
    dc.project.anchors[1].Design_frbk = kDefaultRockFrbk;
    dc.project.anchors[2].Type_soil = Rock;
    dc.project.anchors[2].Design_frbk = kDefaultRockFrbk;
    QCOMPARE(ProjectFile().writeFile(dc, dc, path("anchors-default.orv")).message(), QString());
    const Archive plain = readArchive(path("anchors-default.orv"));
    QCOMPARE(plain.names, QStringList{"data.xml"});
    ShownProject old = defaults();
    QCOMPARE(
        ProjectFile().readFile(old.project, old.model, old, path("anchors-default.orv")).message(),
        QString());
    QCOMPARE(old.project.anchors.size(), size_t(3));
    QCOMPARE(old.project.anchors[0].Design_frbk, kDefaultSoilFrbk);
    QCOMPARE(old.project.anchors[1].Design_frbk, kDefaultRockFrbk);

    dc.project.anchors[1].Design_frbk = 720.5;
    dc.project.anchors[2].Design_grout = 35;
    QCOMPARE(ProjectFile().writeFile(dc, dc, path("anchors.orv")).message(), QString());
    const Archive changed = readArchive(path("anchors.orv"));
    QCOMPARE(changed.names, (QStringList{"data.xml", "design.xml"}));
    QCOMPARE(changed.contents[0], plain.contents[0]);
    ShownProject read = defaults();
    QCOMPARE(ProjectFile().readFile(read.project, read.model, read, path("anchors.orv")).message(),
             QString());
    QCOMPARE(read.project.anchors[0].Design_frbk, kDefaultSoilFrbk);
    QCOMPARE(read.project.anchors[1].Design_frbk, 720.5);
    QCOMPARE(read.project.anchors[1].Design_grout, short(30));
    QCOMPARE(read.project.anchors[2].Design_frbk, kDefaultRockFrbk);
    QCOMPARE(read.project.anchors[2].Design_grout, short(35));
    QVERIFY(read.project.designData.isDefault());
}

void FileDesignTest::readerRules_data()
{
    QTest::addColumn<QByteArray>("design");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<Check>("check");
    const Check none;
    QTest::newRow("FileVer 1.0 and one parameter")
        << designXml("<FileVer version=\"1.0\"/><Parameters><Factor gamma0=\"1.2\" "
                     "gammaF=\"1.3\"/></Parameters>")
        << true << Check([](const DesignData &d) {
               // A file of before the anchor design reads its defaults.
               return d.Factor_gamma0 == 1.2 && d.Factor_gammaF == 1.3 && d.Bar_grade == HRB400
                      && d.Cover_as == 70 && d.Embed_ratio == kDefaultEmbedRatio
                      && d.Anchor_Kb == 2.2 && d.Anchor_K == 2.6 && d.Anchor_grade == GradeOne;
           });
    QTest::newRow("the program's embedment rule as the file keeps it")
        << designXml("<Parameters><Embed ratio=\"0.333333\"/></Parameters>") << true
        << Check([](const DesignData &d) { return d.defaultEmbedRule() && d.isDefault(); });
    QTest::newRow("missing attribute reads 0")
        << designXml("<Parameters><Bar grade=\"500\"/></Parameters>") << true
        << Check([](const DesignData &d) { return d.Bar_grade == HRB500 && d.Bar_diameter == 0; });
    QTest::newRow("unknown grade reads as written")
        << designXml("<Parameters><Stirrup grade=\"450\" diameter=\"10\" legs=\"3\"/></Parameters>")
        << true
        << Check([](const DesignData &d) { return d.Stirrup_grade == 450 && d.Stirrup_legs == 3; });
    QTest::newRow("layer list rule and defaults") << designXml(
        "<LayerDesigns><LayerDesign><Rule type=\"152\"/><Rock KH=\"0.5\" eta=\"0.3\" R=\"20\"/>"
        "</LayerDesign><Other/><LayerDesign><Given value=\"99\"/></LayerDesign></LayerDesigns>")
                                                  << true << Check([](const DesignData &d) {
                                                         return d.layers.size() == 3
                                                                && d.layers[0].Rule_type
                                                                       == RockSigmaH
                                                                && d.layers[0].Rock_R == 20
                                                                && d.layers[1] == LayerDesign()
                                                                && d.layers[2].Rule_type
                                                                       == SoilSigmaH
                                                                && d.layers[2].Given_value == 99;
                                                     });
    QTest::newRow("unknown elements are skipped")
        << designXml("<Extra><Parameters><Factor gamma0=\"5\"/></Parameters></Extra>") << true
        << Check([](const DesignData &d) { return d.Factor_gamma0 == 1.0; });
    QTest::newRow("root of another name")
        << QByteArray("<Other><Parameters><Factor gamma0=\"5\"/></Parameters></Other>") << false
        << none;
    QTest::newRow("FileVer 1.1") << designXml("<FileVer version=\"1.1\"/>") << false << none;
    // A number that is there but none is no value to read as 0.
    for (const char *value : {"abc", "nan", "inf", "1e400", ""})
        QTest::newRow(qPrintable(QStringLiteral("gamma0 \"%1\"").arg(QLatin1String(value))))
            << designXml("<Parameters><Factor gamma0=\"" + QByteArray(value) + "\"/></Parameters>")
            << false << none;
    QTest::newRow("legs \"2.5\"") << designXml("<Parameters><Stirrup legs=\"2.5\"/></Parameters>")
                                  << false << none;
    QTest::newRow("malformed") << designXml("<Parameters>") << false << none;
    QTest::newRow("empty entry, as an empty data.xml") << QByteArray() << false << none;
    QByteArray layers;
    for (int n = 0; n <= 20000; ++n)
        layers += "<LayerDesign/>";
    QTest::newRow("more than 20000 layers")
        << designXml("<LayerDesigns>" + layers + "</LayerDesigns>") << false << none;
}

void FileDesignTest::readerRules()
{
    QFETCH(QByteArray, design);
    QFETCH(bool, reads);
    QFETCH(Check, check);
    const QByteArray data = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvaneData><Display "
                            "status=\"1\"/></OrvaneData>\n";
    QFile file(path("rule.orv"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(zipBytes({{"data.xml", data}, {"design.xml", design}}));
    file.close();
    ShownProject dc = defaults();
    const QString message =
        ProjectFile().readFile(dc.project, dc.model, dc, file.fileName()).message();
    QCOMPARE(message.isEmpty(), reads);
    // The data message, with the entry's fault after it.
    if (!reads) {
        const QString head = QStringLiteral("无法读取文件\"%1\"资料：")
                                 .arg(QDir::toNativeSeparators(file.fileName()));
        QVERIFY2(message.startsWith(head) && message.size() > head.size(), qPrintable(message));
    }
    if (check)
        QVERIFY(check(dc.project.designData));
}

// The settings of the search whose pile was applied, in search.xml: read
// back as written, and an entry written before the anchors were sized with
// the pile reads the program's anchor defaults.
void FileDesignTest::searchSettings()
{
    ShownProject dc = defaults();
    SearchSettings settings = defaultSearchSettings(dc.project);
    settings.sizeAnchors = false;
    settings.anchorPrice = 250;
    settings.anchorStarts = {{6, 15, 8}, {3, 20.5, 12.5}};
    settings.concretePrice = 950;
    dc.project.search = settings;
    const QString saved = path("search.orv");
    QCOMPARE(ProjectFile().writeFile(dc, dc, saved).message(), QString());
    ShownProject back = defaults();
    QCOMPARE(ProjectFile().readFile(back.project, back.model, back, saved).message(), QString());
    QVERIFY(back.project.search);
    QVERIFY(*back.project.search == settings);

    const QByteArray data = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvaneData><Display "
                            "status=\"1\"/></OrvaneData>\n";
    const QByteArray search =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvaneSearch><FileVer version=\"1.0\"/>"
        "<Range name=\"lengths\" from=\"10\" to=\"20\" step=\"1\"/>"
        "<Prices concrete=\"800\" steel=\"5000\" objective=\"cost\"/></OrvaneSearch>\n";
    QFile file(path("before.orv"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(zipBytes({{"data.xml", data}, {"search.xml", search}}));
    file.close();
    ShownProject before = defaults();
    QCOMPARE(
        ProjectFile().readFile(before.project, before.model, before, file.fileName()).message(),
        QString());
    QVERIFY(before.project.search);
    QCOMPARE(before.project.search->lengths.to, 20.0);
    QCOMPARE(before.project.search->concretePrice, 800.0);
    QVERIFY(before.project.search->sizeAnchors);
    QCOMPARE(before.project.search->anchorPrice, kDefaultAnchorPrice);
    QVERIFY(before.project.search->anchorStarts.empty());
}

// Uses QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(FileDesignTest)
#include "tst_file_design.moc"
