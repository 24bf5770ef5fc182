// Opens arbitrary bytes the way a document opens a project file: as the
// file itself, as its data.xml, as the result.xml of the analysed default
// project, as the design.xml of the default project and as the slope.xml of
// a project in input mode. When the file reads it paints every view the file
// can show, works out the thrust of its slope section, paints its chart and
// puts the design thrust on the project, switches to input mode, analyses,
// designs and paints the result views. Nothing may crash, hang or touch
// memory it does not own; an analysis that succeeds must give finite results
// and a design without a number that is none, a slope calculation that is
// not refused finite thrusts, and an analysis that fails must say why in its
// output.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>

#include "engine/Engine.h"
#include "design/DesignText.h"
#include "file/FileSys.h"
#include "tests/ShownProject.h"
#include "slope/ApplyThrust.h"
#include "slope/TransferCoefficient.h"
#include "tests/fuzz/FuzzArchive.h"
#include "view/RenderImage.h"
#include "view/ThrustChart.h"

namespace {

const QSize kImageSize(200, 150);
const ViewKind kResultViews[] = {ViewKind::Model, ViewKind::Displace, ViewKind::Moment,
                                 ViewKind::Shear, ViewKind::Axial,    ViewKind::React,
                                 ViewKind::Rebar};

const QTemporaryDir &scratch()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/orvane-fuzz-XXXXXX"));
    return dir;
}

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_analyse: %s\n", what);
    std::abort();
}

bool finite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

bool finite(const ResultRange &r)
{
    return finite({r.D, r.M, r.Q, r.R});
}

// Every number the result views and the result file show.
bool shownResultsFinite(const DataCenter &dc)
{
    for (const Node &n : dc.nodeDatas) {
        if (!finite(
                {n.Xg, n.Yg, n.b0, n.upH, n.downH, n.Kr, n.Kl, n.FX, n.FY, n.FM, n.Origin, n.Dx}))
            return false;
    }
    for (const BeamInfo &b : dc.beamDatas) {
        if (!finite(
                {b.E, b.A, b.I, b.L, b.c, b.s, b.Ni, b.Qi, b.Mi, b.Nj, b.Qj, b.Mj, b.Origin, b.Dl}))
            return false;
    }
    for (const ResultInfo &r : dc.resultDatas) {
        if (!finite({r.Xi, r.Yi, r.Ai, r.Xj, r.Yj, r.Aj, r.Ni, r.Qi, r.Mi, r.Nj, r.Qj, r.Mj, r.SPi,
                     r.SPj, r.BPi, r.BPj}))
            return false;
    }
    const MaxAndMin &m = dc.maxAndMin;
    return finite(m.Max1) && finite(m.Min1) && finite(m.Max2) && finite(m.Min2);
}

bool finite(const std::optional<double> &v)
{
    return !v || std::isfinite(*v);
}

// Every number of a design that the lines, the tree, the view and the
// command line show.
bool designFinite(const DesignResult &design)
{
    bool ok = finite({design.gamma0, design.gammaF});
    std::vector<const MemberDesign *> members;
    for (const MemberDesign &m : design.piles)
        members.push_back(&m);
    if (design.linkBeam)
        members.push_back(&*design.linkBeam);
    for (const MemberDesign *m : members) {
        ok = ok
             && finite({m->M, m->MOther, m->V, m->As, m->AsOther, m->AsCompression,
                        m->AsCompressionOther, m->AsMin, m->AsProvided, m->AsProvidedOther,
                        m->AsvPerS, m->AsvPerSMin, m->dHead, m->clearSpacing, m->sigmaH.sigmaV,
                        m->sigmaH.sigmaH, m->sigmaH.p})
             && finite(m->spacing) && finite(m->sigmaHRatio) && finite(m->sigmaHDepth)
             && finite(m->dSlide);
        for (const DesignCheck &c : m->checks)
            ok = ok && finite({c.demand, c.limit}) && finite(c.ratio);
        for (const SteelSegment &s : m->along)
            ok = ok && finite({s.Mi, s.Mj, s.Asi, s.Asj});
    }
    for (const AnchorDesign &a : design.anchors) {
        if (!a.done)
            continue;
        ok = ok
             && finite({a.Nak, a.AsRequired, a.AsProvided, a.lBondGround, a.lBondTendon,
                        a.lBondRequired, a.holeShare})
             && finite(a.lFreeRequired) && finite(a.lToSlide);
        for (const DesignCheck &c : a.checks)
            ok = ok && finite({c.demand, c.limit}) && finite(c.ratio);
    }
    return ok;
}

// The thrust of the slope section: a calculation that is not refused has
// finite numbers only; its chart is painted, its design thrust applied.
void calculateSlope(ShownProject &dc)
{
    if (!dc.slopeSection)
        return;
    const SlopeThrust thrust = calculateThrust(*dc.slopeSection);
    if (thrust.ok()) {
        if (!finite({thrust.pileThrust, thrust.designThrust, thrust.Fs.value_or(1)})
            || thrust.designThrust < 0)
            fail("the slope calculation gave a thrust that is not finite");
        for (const BlockThrust &b : thrust.blocks) {
            if (!finite({b.psi, b.sliding, b.resisting, b.thrust}))
                fail("the slope calculation gave a block thrust that is not finite");
        }
    } else if (thrust.error.isEmpty() || !thrust.blocks.empty()) {
        fail("the slope calculation was refused without a line");
    }
    QImage image(kImageSize, QImage::Format_RGB32);
    QPainter painter(&image);
    paintThrustChart(painter, kImageSize, thrust);
    painter.end();
    if (thrust.ok() && !(dc.status & StatusAnalysed))
        applyDesignThrust(dc, thrust);
}

void paintResultViews(const DataCenter &dc)
{
    for (ViewKind kind : kResultViews)
        renderProject(dc, kind, true, kImageSize);
}

void openAndAnalyse(const QString &path)
{
    ShownProject dc;
    dc.setDefaultProject();
    if (!FileSys().readFile(dc, dc, path).isEmpty())
        return;

    const bool analysed = dc.status & StatusAnalysed;
    renderProject(dc, ViewKind::Input, false, kImageSize);
    if (analysed)
        paintResultViews(dc);
    calculateSlope(dc);

    // Switching the analysis on: input mode first, then one analysis.
    dc.status = StatusInput;
    const int lines = dc.outInfos.size();
    const bool ok = calculate(dc);
    dc.status = ok ? StatusAnalysed : StatusInput;
    if (!ok) {
        if (dc.outInfos.size() == lines)
            fail("the analysis failed without an output line");
        renderProject(dc, ViewKind::Input, false, kImageSize);
        return;
    }
    if (!shownResultsFinite(dc))
        fail("the analysis succeeded with a result that is not finite");
    const int analysisLines = dc.outInfos.size();
    const DesignResult design = appendDesignLines(dc);
    if (!designFinite(design))
        fail("the design gave a number that is not finite");
    if (dc.outInfos.size() == analysisLines)
        fail("the design added no output line");
    paintResultViews(dc);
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
    static char name[] = "fuzz_analyse";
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
        openAndAnalyse(archive);
    if (writeArchive(archive, {{QStringLiteral("data.xml"), bytes}}))
        openAndAnalyse(archive);
    if (writeArchive(archive, {{QStringLiteral("data.xml"), analysedData()},
                               {QStringLiteral("result.xml"), bytes}}))
        openAndAnalyse(archive);
    if (writeArchive(archive, {{QStringLiteral("data.xml"), inputData()},
                               {QStringLiteral("design.xml"), bytes}}))
        openAndAnalyse(archive);
    if (writeArchive(archive, {{QStringLiteral("data.xml"), inputData()},
                               {QStringLiteral("slope.xml"), bytes}}))
        openAndAnalyse(archive);
    return 0;
}
