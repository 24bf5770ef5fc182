// Opens arbitrary bytes the way a document opens a project file: as the
// file itself and as its data.xml. When the file reads and its model is
// small (as the input check bounds it), works out the thrust of its slope
// section and puts the design thrust on the project, switches to input mode,
// analyses and designs. Nothing may crash, hang or touch memory it does not
// own; an analysis that succeeds must give finite results and a design
// without a number that is none, a slope calculation that is not refused
// finite thrusts, and an analysis that fails must say why in its output.
// Drawing and the report have a target of their own (fuzz_draw), the
// entries beside data.xml another (fuzz_entries), so that this one runs many
// analyses a second.

#include <QCoreApplication>
#include <cstdint>

#include "design/Design.h"
#include "design/DesignText.h"
#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "slope/ApplyThrust.h"
#include "tests/support/ShownProject.h"
#include "tests/fuzz/FuzzArchive.h"
#include "tests/fuzz/FuzzChecks.h"

using namespace fuzzchecks;

namespace {

void openAndAnalyse(const QString &path)
{
    ShownProject dc = defaultShown();
    if (!ProjectFile().readFile(dc.project, dc.model, dc, path).ok() || !smallModel(dc))
        return;
    if (dc.project.slopeSection) {
        const Expected<SlopeThrust> thrust = calculateThrust(*dc.project.slopeSection);
        checkThrust(thrust);
        if (thrust.ok() && !(dc.status & StatusAnalysed))
            applyDesignThrust(dc.project, thrust);
    }

    // Switching the analysis on: input mode first, then one analysis.
    dc.status = StatusInput;
    const int lines = dc.lines().size();
    const bool ok = calculate(dc);
    dc.status = ok ? StatusAnalysed : StatusInput;
    if (!ok) {
        if (dc.lines().size() == lines)
            fail("the analysis failed without an output line");
        return;
    }
    if (!shownResultsFinite(dc))
        fail("the analysis succeeded with a result that is not finite");
    const int analysisLines = dc.lines().size();
    const DesignResult design = designProject(dc.project, dc.model);
    for (const LogEntry &entry : designEntries(design))
        dc.log.push_back(entry);
    if (!designFinite(design))
        fail("the design gave a number that is not finite");
    if (dc.lines().size() == analysisLines)
        fail("the design added no output line");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz_analyse";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *const app = new QCoreApplication(argc, argv);
    return app ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString archive = scratch().filePath(QStringLiteral("input.orv"));
    if (writeBytes(archive, bytes))
        openAndAnalyse(archive);
    if (writeArchive(archive, {{QStringLiteral("data.xml"), bytes}}))
        openAndAnalyse(archive);
    return 0;
}
