// Opens arbitrary bytes as a project file, as its data.xml and as the
// result.xml of the analysed default project, and draws what a document
// shows: every view the file can show, the chart of its slope section's
// thrust, and, after an analysis of a small model, the result views and the
// pages of the calculation report. Nothing may crash, hang or touch memory
// it does not own.

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cstdint>

#include "design/Design.h"
#include "design/DesignText.h"
#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "report/ReportModel.h"
#include "report/ReportWriter.h"
#include "tests/support/ShownProject.h"
#include "tests/fuzz/FuzzArchive.h"
#include "tests/fuzz/FuzzChecks.h"
#include "view/RenderImage.h"
#include "view/ThrustChart.h"

using namespace fuzzchecks;

namespace {

const QSize kImageSize(200, 150);
const ViewKind kResultViews[] = {ViewKind::Model, ViewKind::Displace, ViewKind::Moment,
                                 ViewKind::Shear, ViewKind::Axial,    ViewKind::React,
                                 ViewKind::Rebar};

void paintResultViews(const AnalysedProject &dc)
{
    for (ViewKind kind : kResultViews)
        renderProject(dc, kind, true, kImageSize);
}

void paintReport(const AnalysedProject &dc)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    ReportInfo info;
    info.fileName = QStringLiteral("fuzz.orv");
    if (paintReport(buildReport(dc, info), writer) <= 0)
        fail("the report of an analysed project has no page");
}

void openAndDraw(const QString &path)
{
    ShownProject dc = defaultShown();
    if (!ProjectFile().readFile(dc.project, dc.model, dc, path).ok())
        return;
    renderProject(dc, ViewKind::Input, false, kImageSize);
    if (dc.status & StatusAnalysed)
        paintResultViews(dc);
    if (dc.project.slopeSection) {
        QImage image(kImageSize, QImage::Format_RGB32);
        QPainter painter(&image);
        paintThrustChart(painter, kImageSize,
                         calculateThrust(*dc.project.slopeSection).valueOr(SlopeThrust()));
    }
    if (!smallModel(dc))
        return;
    dc.status = StatusInput;
    if (!calculate(dc)) {
        renderProject(dc, ViewKind::Input, false, kImageSize);
        return;
    }
    dc.status = StatusAnalysed;
    for (const LogEntry &entry : designEntries(designProject(dc.project, dc.model)))
        dc.log.push_back(entry);
    paintResultViews(dc);
    paintReport(dc);
}

} // namespace

// The font configuration library keeps what it looks up for glyphs of new
// texts until the process ends; that is a cache, not a leak of the program.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The views paint into images; no display is needed. The application
    // gets arguments of its own so that it leaves the fuzzer's flags alone.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_draw";
    static char *argv[] = {name, nullptr};
    // Kept to the end of the process, like its platform screen, which the
    // offscreen platform does not free when the application goes.
    static QGuiApplication *const app = new QGuiApplication(argc, argv);
    return app ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString archive = scratch().filePath(QStringLiteral("input.orv"));
    if (writeBytes(archive, bytes))
        openAndDraw(archive);
    if (writeArchive(archive, {{QStringLiteral("data.xml"), bytes}}))
        openAndDraw(archive);
    if (writeArchive(archive, {{QStringLiteral("data.xml"), analysedData()},
                               {QStringLiteral("result.xml"), bytes}}))
        openAndDraw(archive);
    return 0;
}
