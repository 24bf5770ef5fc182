// Writes the seed corpus of fuzz_readfile into the folder given as the only
// argument: project files of a default and of an analysed double-row project
// and their bare entries, double-row projects the engine has analysed
// (with and without interaction through the soil, with an anchor and a force
// on the link beam), a project with design parameters of every rule and
// its bare design.xml, one project for every code by which the analysis
// refuses a project, projects with a slope section and with load cases and
// their bare entries, a project with search settings and its bare entry,
// and slope tables in each form the import reads.

#include <QDir>
#include <cstdio>

#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "search/SearchGrid.h"
#include "tests/support/ShownProject.h"
#include "tests/fuzz/ErrorProjects.h"
#include "tests/fuzz/FuzzArchive.h"

namespace {

ShownProject analysedDoubleRow()
{
    ShownProject dc = defaultShown();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.baseData.ProjectName = QStringLiteral("A&B<C");
    AddForce force;
    force.Proprety_type = Distributed;
    force.Proprety_object = LinkBeam;
    dc.project.addForces = {force};
    Anchor anchor;
    anchor.Proprety_object = BackPile;
    dc.project.anchors.push_back(anchor);
    dc.project = derive(dc.project);
    for (int n = 0; n < 3; ++n) {
        Node node;
        node.id = short(n);
        node.Yg = -n / 3.0;
        dc.model.nodeDatas.push_back(node);
    }
    for (int e = 0; e < 2; ++e) {
        BeamInfo beam;
        beam.i = e;
        beam.j = e + 1;
        dc.model.beamDatas.push_back(beam);
        ResultInfo result;
        result.i = e;
        result.j = e + 1;
        result.Mi = e * 1.5;
        dc.model.resultDatas.push_back(result);
    }
    dc.model.maxAndMin.Max1.M = 12.5;
    dc.model.frontSupport = 0;
    dc.status = StatusAnalysed;
    return dc;
}

// A double-row project as the analysis leaves it, or an empty project when
// the analysis refuses it.
ShownProject calculatedDoubleRow(short interact, bool loaded)
{
    ShownProject dc = defaultShown();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.baseData.Setting_interact = interact;
    if (loaded) {
        AddForce force;
        force.Proprety_object = LinkBeam;
        dc.project.addForces = {force};
        Anchor anchor;
        anchor.Proprety_object = BackPile;
        dc.project.anchors = {anchor};
    }
    dc.project = derive(dc.project);
    dc.status = calculate(dc) ? StatusAnalysed : StatusInput;
    return dc;
}

// A slope whose negative thrusts are cut or carried, the pile row at its
// middle block.
SlopeSection slopeSection(short negative)
{
    SlopeSection s;
    s.blocks = {{1200, 60.5, 9, 5, 17, 0}, {2600, 18.5, 14, 150, 17, 0}, {2400, 22, 12, 5, 17, 30}};
    s.pileBlock = 1;
    s.negative = negative;
    return s;
}

QByteArray entry(const QString &path, const QString &name)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return QByteArray();
    QuaZipFile file(&zip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;

    ShownProject plain = defaultShown();
    ShownProject analysed = analysedDoubleRow();
    ProjectFile fs;
    const QString plainFile = dir.filePath(QStringLiteral("default.orv"));
    const QString analysedFile = dir.filePath(QStringLiteral("analysed.orv"));
    if (!fs.writeFile(plain, plain, plainFile).ok()
        || !fs.writeFile(analysed, analysed, analysedFile).ok())
        return 1;
    const struct {
        const char *name;
        short interact;
        bool loaded;
    } calculated[] = {{"double-es", EsInteraction, false},
                      {"double-k", KIndependent, false},
                      {"double-es-loaded", EsInteraction, true}};
    for (const auto &c : calculated) {
        ShownProject dc = calculatedDoubleRow(c.interact, c.loaded);
        const QString name = QString::fromLatin1(c.name);
        const QString file = dir.filePath(name + QStringLiteral(".orv"));
        if (!(dc.status & StatusAnalysed) || !fs.writeFile(dc, dc, file).ok())
            return 1;
        // The bare entry in input mode, which reads without a result entry.
        dc.status = StatusInput;
        const QString input = dir.filePath(name + QStringLiteral("-input.orv"));
        if (!fs.writeFile(dc, dc, input).ok()
            || !writeBytes(dir.filePath(name + QStringLiteral("-data.xml")),
                           entry(input, QStringLiteral("data.xml"))))
            return 1;
    }
    // A project for each code, as a file and as its bare data entry; one
    // that no longer reaches its code is a seed that covers nothing. The
    // fuzzers take the longest seed as their input length, so a data entry
    // far longer than the other seeds (a thousand thin layers) goes in as
    // its compressed file only.
    constexpr int kLongestBareEntry = 64 * 1024;
    for (const ErrorProject &project : errorProjects()) {
        ShownProject dc = errorProject(project);
        const QString name =
            QStringLiteral("code-%1-%2").arg(project.code).arg(QLatin1String(project.name));
        const QString file = dir.filePath(name + QStringLiteral(".orv"));
        if (!fs.writeFile(dc, dc, file).ok())
            return 1;
        const QByteArray data = entry(file, QStringLiteral("data.xml"));
        if (data.size() <= kLongestBareEntry
            && !writeBytes(dir.filePath(name + QStringLiteral("-data.xml")), data))
            return 1;
        ShownProject read = defaultShown();
        if (!fs.readFile(read.project, read.model, read, file).ok()
            || !reachesItsCode(project, read)) {
            std::fprintf(stderr, "fuzz_seeds: %s does not reach code %d\n", project.name,
                         project.code);
            return 1;
        }
    }
    // The results of the default project as the engine leaves them, for the
    // result entry beside the analysed default project's data.
    ShownProject single = defaultShown();
    single.status = calculate(single) ? StatusAnalysed : StatusInput;
    const QString singleFile = dir.filePath(QStringLiteral("single.orv"));
    if (!(single.status & StatusAnalysed) || !fs.writeFile(single, single, singleFile).ok()
        || !writeBytes(dir.filePath(QStringLiteral("single-result.xml")),
                       entry(singleFile, QStringLiteral("result.xml"))))
        return 1;
    // Design parameters off their defaults, a layer of each [σH] rule.
    ShownProject designed = defaultShown();
    designed.project.designData.Factor_gamma0 = 1.1;
    designed.project.designData.Bar_grade = HRB500;
    designed.project.designData.Stirrup_legs = 4;
    designed.project.designData.Limit_head = 50;
    designed.project.designData.layers.resize(3);
    designed.project.designData.layers[1].Rule_type = RockSigmaH;
    designed.project.designData.layers[2].Rule_type = GivenSigmaH;
    const QString designedFile = dir.filePath(QStringLiteral("designed.orv"));
    if (!fs.writeFile(designed, designed, designedFile).ok()
        || !writeBytes(dir.filePath(QStringLiteral("design.xml")),
                       entry(designedFile, QStringLiteral("design.xml"))))
        return 1;
    for (short negative : {CutNegative, CarryNegative}) {
        ShownProject dc = defaultShown();
        dc.project.slopeSection = slopeSection(negative);
        const QString name =
            negative == CutNegative ? QStringLiteral("slope-cut") : QStringLiteral("slope-carried");
        const QString file = dir.filePath(name + QStringLiteral(".orv"));
        if (!fs.writeFile(dc, dc, file).ok()
            || !writeBytes(dir.filePath(name + QStringLiteral("-slope.xml")),
                           entry(file, QStringLiteral("slope.xml"))))
            return 1;
    }
    // Load cases of each source, one with a block table of its own, and the
    // bare cases.xml.
    ShownProject withCases = defaultShown();
    withCases.project.slopeSection = slopeSection(CutNegative);
    LoadCase given;
    given.name = QStringLiteral("持久");
    LoadCase fromSlope;
    fromSlope.name = QStringLiteral("地震");
    fromSlope.kind = AccidentalCase;
    fromSlope.source = SlopeSectionThrust;
    fromSlope.alphaW = 0.1;
    fromSlope.blocks = slopeSection(CarryNegative).blocks;
    withCases.project.loadCases = {given, fromSlope};
    const QString casesFile = dir.filePath(QStringLiteral("cases.orv"));
    if (!fs.writeFile(withCases, withCases, casesFile).ok()
        || !writeBytes(dir.filePath(QStringLiteral("cases.xml")),
                       entry(casesFile, QStringLiteral("cases.xml"))))
        return 1;
    // The settings of a search whose pile was applied, rectangles and a fixed
    // back pile, the anchors kept at their own price with where a sizing
    // starts, and the bare search.xml.
    ShownProject searched = defaultShown();
    searched.project.baseData.PileForm = DoubleRow;
    SearchSettings settings = defaultSearchSettings(searched.project);
    settings.circle = false;
    settings.fixBack = true;
    settings.objective = VolumeObjective;
    settings.sizeAnchors = false;
    settings.anchorPrice = 250;
    settings.anchorStarts = {{6, 15, 8}};
    searched.project.search = settings;
    const QString searchFile = dir.filePath(QStringLiteral("search.orv"));
    if (!fs.writeFile(searched, searched, searchFile).ok()
        || !writeBytes(dir.filePath(QStringLiteral("search.xml")),
                       entry(searchFile, QStringLiteral("search.xml"))))
        return 1;
    // Slope tables as spreadsheets save them: commas with a header, tabs,
    // semicolons, UTF-16 with its byte-order mark.
    const QString table = QStringLiteral("W,β,l,c,φ,U\n1200,60.5,9,5,17,0\n2600,18.5,14,150,17,0\n"
                                         "\"2400\",22,12,5,17,30\n");
    const QString tabs = QString(table).replace(',', '\t');
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : tabs)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    if (!writeBytes(dir.filePath(QStringLiteral("blocks.csv")), table.toUtf8())
        || !writeBytes(dir.filePath(QStringLiteral("blocks-tabs.csv")), tabs.toUtf8())
        || !writeBytes(dir.filePath(QStringLiteral("blocks-semicolons.csv")),
                       QString(table).replace(',', ';').toUtf8())
        || !writeBytes(dir.filePath(QStringLiteral("blocks-utf16.csv")), utf16))
        return 1;
    const bool written = writeBytes(dir.filePath(QStringLiteral("data.xml")),
                                    entry(analysedFile, QStringLiteral("data.xml")))
                         && writeBytes(dir.filePath(QStringLiteral("result.xml")),
                                       entry(analysedFile, QStringLiteral("result.xml")))
                         && writeArchive(dir.filePath(QStringLiteral("other-root.orv")),
                                         {{QStringLiteral("data.xml"), QByteArray("<Other/>")}})
                         && writeArchive(dir.filePath(QStringLiteral("no-result.orv")),
                                         {{QStringLiteral("data.xml"), analysedData()}});
    return written ? 0 : 1;
}
