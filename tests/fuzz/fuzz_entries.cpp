// Reads arbitrary bytes as the entries a project file holds beside data.xml
// (design.xml, slope.xml, cases.xml and search.xml, each in an archive whose data.xml is
// the default project) and as a slope table file (CSV, the program's import).
// What reads is used as the program uses it: the design parameters are
// checked as the input check checks them and design the analysed default
// project, the slope section's thrust is worked out, each load case is
// checked and its thrust found, the search settings are checked and their
// candidates made, and the blocks of a table that reads are
// held to the block table's ranges and give a thrust. Nothing may crash,
// hang or touch memory it does not own; whatever is computed is finite.

#include <QCoreApplication>
#include <cstdint>

#include "cases/CaseProject.h"
#include "design/Design.h"
#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "model/DesignValues.h"
#include "search/SearchGrid.h"
#include "slope/BlockTable.h"
#include "tests/support/ShownProject.h"
#include "tests/fuzz/FuzzArchive.h"
#include "tests/fuzz/FuzzChecks.h"

using namespace fuzzchecks;

namespace {

// The analysis of the default project, made once: the design parameters of
// every input are applied to it.
const AnalysisModel &defaultAnalysis()
{
    static const AnalysisModel model = [] {
        Analysis dc;
        dc.project = defaultProject();
        dc.model = defaultAnalysisModel();
        if (!calculate(dc))
            fail("the default project does not analyse");
        return dc.model;
    }();
    return model;
}

// Opens the default project with the entry; false when it does not read.
bool openWith(const QString &entry, const QByteArray &bytes, ShownProject &dc)
{
    const QString archive = scratch().filePath(QStringLiteral("input.orv"));
    if (!writeArchive(archive, {{QStringLiteral("data.xml"), inputData()}, {entry, bytes}}))
        return false;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    return ProjectFile().readFile(dc.project, dc.model, dc, archive).ok();
}

void design(const QByteArray &bytes)
{
    ShownProject dc;
    if (!openWith(QStringLiteral("design.xml"), bytes, dc))
        return;
    if (const Expected<void> check = designValueFault(dc.project.designData, dc.project.soilDatas);
        !check && check.message().isEmpty())
        fail("a refused design value says nothing");
    const bool admitted = designParameterFault(dc.project.designData).ok();
    const DesignResult result = designProject(dc.project, defaultAnalysis());
    if (!designFinite(result))
        fail("the design gave a number that is not finite");
    // Parameters (other than a layer's) the input check refuses are refused
    // by the design too.
    if (!admitted && result.done)
        fail("the design used parameters the input check refuses");
}

void slope(const QByteArray &bytes)
{
    ShownProject dc;
    if (!openWith(QStringLiteral("slope.xml"), bytes, dc) || !dc.project.slopeSection)
        return;
    checkThrust(calculateThrust(*dc.project.slopeSection));
}

void cases(const QByteArray &bytes)
{
    ShownProject dc;
    if (!openWith(QStringLiteral("cases.xml"), bytes, dc))
        return;
    for (const LoadCase &loadCase : dc.project.loadCases) {
        const Expected<void> check = checkLoadCase(loadCase);
        if (!check && check.message().isEmpty())
            fail("a refused load case says nothing");
        const Expected<CaseThrust> thrust = caseThrust(dc.project, loadCase);
        if (!thrust && thrust.message().isEmpty())
            fail("a load case's thrust was refused without a line");
        if (thrust && !std::isfinite(thrust->thrust))
            fail("a load case gave a thrust that is not finite");
        if (thrust && thrust->slope)
            checkThrust(*thrust->slope);
    }
}

void search(const QByteArray &bytes)
{
    ShownProject dc;
    if (!openWith(QStringLiteral("search.xml"), bytes, dc) || !dc.project.search)
        return;
    const SearchSettings &s = *dc.project.search;
    if (!checkSearchSettings(s)) {
        if (!searchCandidates(s).empty())
            fail("refused search settings gave candidates");
        return;
    }
    // Settings the rules admit: a grid within its limit of finite, positive
    // candidates (made only while small, as a fuzz input is run often).
    const std::size_t sections = s.circle
                                     ? rangeValues(s.diameters).size()
                                     : rangeValues(s.widths).size() * rangeValues(s.heights).size();
    const std::size_t count =
        rangeValues(s.lengths).size() * rangeValues(s.spacings).size() * s.bars.size() * sections;
    if (count == 0 || count > kMaxCandidates)
        fail("admitted search settings with an empty or too large grid");
    if (count > 5000)
        return;
    for (const Candidate &c : searchCandidates(s)) {
        const double size = c.circle ? c.diameter : std::min(c.width, c.height);
        if (!(c.length > 0 && size > 0 && c.spacing > 0 && c.bar > 0)
            || !std::isfinite(c.length + size + c.spacing + c.bar))
            fail("a search candidate that is not a pile");
    }
}

void blocksRead(const std::vector<SlopeBlock> &blocks)
{
    for (const SlopeBlock &b : blocks) {
        const double values[BlockColumns] = {b.W, b.beta, b.length, b.c, b.phi, b.U};
        for (int column = 0; column < BlockColumns; ++column) {
            if (!checkBlockValue(column, values[column]))
                fail("a block table took a value the table refuses");
        }
    }
    SlopeSection section;
    section.blocks = blocks;
    checkThrust(calculateThrust(section));
}

void table(const QByteArray &bytes)
{
    const QString path = scratch().filePath(QStringLiteral("blocks.csv"));
    if (writeBytes(path, bytes)) {
        const Expected<std::vector<SlopeBlock>> read = readBlockCsv(path);
        if (read)
            blocksRead(*read);
        else if (read.message().isEmpty() || read.message().size() > 1000)
            fail("a refused table file says nothing, or too much");
    }
    // Cells pasted from a spreadsheet.
    if (const auto pasted = parseBlockTable(QString::fromUtf8(bytes), QLatin1Char('\t')))
        blocksRead(*pasted);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz_entries";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *const app = new QCoreApplication(argc, argv);
    defaultAnalysis();
    return app ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    design(bytes);
    slope(bytes);
    cases(bytes);
    search(bytes);
    table(bytes);
    return 0;
}
