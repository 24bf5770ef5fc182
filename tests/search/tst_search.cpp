#include <QtTest>
#include <cmath>

#include "cases/CaseAnalysis.h"
#include "design/Design.h"
#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "search/AnchorSizing.h"
#include "search/Search.h"
#include "search/SearchSeries.h"
#include "tests/support/HoldingAnchor.h"
#include "tests/support/LoadCases.h"

// The search for the cheapest pile against the ordinary path: every
// candidate analysed and designed on its own as a user would enter it, the
// same answer on any number of threads, the pile with its toe on the slide
// surface never chosen, and settings that cannot be searched refused by name.

class SearchTest : public QObject {
    Q_OBJECT
private slots:
    void bruteForceAgrees_data();
    void bruteForceAgrees();
    void toeOnTheSlideSurface_data();
    void toeOnTheSlideSurface();
    void refusedSettings_data();
    void refusedSettings();
    void defaultsFindAPile_data();
    void defaultsFindAPile();
    void checksNoRangeMends();
    void sizesThatKeepChanging();
    void cancelKeepsWhatWasDone();
    void failedAnalysisSaysWhy_data();
    void failedAnalysisSaysWhy();
    void cappedAnchorsFailTheirChecks();
    void chartCoversTheSearch_data();
    void chartCoversTheSearch();
};

Q_DECLARE_METATYPE(SearchSettings)

namespace {

Analysis defaultProject(int form, bool holding = true)
{
    Analysis dc;
    dc.project = ::defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = form;
    if (holding)
        holdingAnchors(dc.project);
    // The default thrust opens cracks of 0.3 mm and more in every
    // rectangle of the grids below; these tests are about the search, so
    // the limit lets some of them pass.
    dc.project.designData.Crack_limit = 0.5;
    dc.project = derive(dc.project);
    return dc;
}

SearchRange range(double from, double to, double step)
{
    return {from, to, step};
}

// The candidate entered field by field into a fresh copy of the project,
// analysed as the program does and designed in full; with the anchors
// sized, each anchor then entered as its design asks and the project
// analysed again until they hold.
struct Alone {
    bool ok = false;
    bool pileOk = false; // the piles' and the link beam's checks
    double concrete = 0;
    double cost = 0;
    std::vector<AnchorSize> anchors; // as the last analysis had them
    bool settled = true;
    double drilled = 0;     // m of the anchors
    double tendonSteel = 0; // t
};

DesignResult analyseAndDesign(Analysis &dc, bool *analysed)
{
    DesignResult design;
    *analysed = false;
    if (!dc.project.loadCases.empty()) {
        const CasesAnalysis cases = analyseCases(dc.project);
        if (cases.ok()) {
            design = designCases(cases);
            *analysed = true;
        }
    } else if (calculate(dc)) {
        design = designProject(dc.project, dc.model);
        *analysed = true;
    }
    return design;
}

// Whether an anchor of the project already has the size.
bool hasSize(const Anchor &a, const AnchorSize &size)
{
    return (a.Type_anchor == Cable ? a.Cable_num : a.Rod_num) == size.tendons
           && a.Size_lf == size.free && a.Size_la == size.bond;
}

Alone ordinaryPath(const Analysis &project, const Candidate &c, const SearchSettings &s)
{
    Analysis dc = project;
    for (PileData *pile : {&dc.project.pileData, &dc.project.pileBackData}) {
        pile->Size_length = c.length;
        pile->Shape_shp = c.circle ? Circle : RectangleSection;
        pile->Size_diameter = c.circle ? c.diameter : pile->Size_diameter;
        pile->Size_width = c.circle ? pile->Size_width : c.width;
        pile->Size_height = c.circle ? pile->Size_height : c.height;
    }
    dc.project.baseData.Position_space = c.spacing;
    dc.project.designData.Bar_diameter = c.bar;
    dc.project = derive(dc.project);
    Alone a;
    bool analysed = false;
    DesignResult design = analyseAndDesign(dc, &analysed);
    for (int round = 0; s.sizeAnchors && analysed && design.done; ++round) {
        std::vector<AnchorSize> needed;
        for (const AnchorDesign &anchor : design.anchors) {
            if (const std::optional<AnchorSize> size = anchorSizeNeeded(anchor))
                needed.push_back(*size);
        }
        bool held = true;
        for (const AnchorSize &size : needed)
            held = held && hasSize(dc.project.anchors[std::size_t(size.index)], size);
        if (held)
            break;
        if (round == kAnchorSizingRounds) {
            a.settled = false;
            break;
        }
        for (const AnchorSize &size : needed) {
            Anchor &anchor = dc.project.anchors[std::size_t(size.index)];
            (anchor.Type_anchor == Cable ? anchor.Cable_num : anchor.Rod_num) = size.tendons;
            anchor.Size_lf = size.free;
            anchor.Size_la = size.bond;
        }
        dc.project = derive(dc.project);
        design = analyseAndDesign(dc, &analysed);
    }
    a.ok = analysed && design.ok;
    for (int k = 0; k < int(dc.project.anchors.size()); ++k) {
        const Anchor &anchor = dc.project.anchors[std::size_t(k)];
        a.anchors.push_back({k, anchor.Type_anchor == Cable ? anchor.Cable_num : anchor.Rod_num,
                             anchor.Size_lf, anchor.Size_la});
    }
    a.pileOk = design.done;
    for (const MemberDesign &m : design.piles)
        a.pileOk = a.pileOk && m.ok;
    if (design.linkBeam)
        a.pileOk = a.pileOk && design.linkBeam->ok;
    const Quantities q = quantities(dc.project, design);
    a.concrete = q.concrete;
    // The anchors by hand: drilled free and bond length, 140 mm² strands
    // over it.
    double drilled = 0;
    double tendons = 0;
    for (const Anchor &anchor : dc.project.anchors) {
        drilled += anchor.Size_lf + anchor.Size_la;
        tendons += anchor.Cable_num * 140e-6 * (anchor.Size_lf + anchor.Size_la) * 7.85;
    }
    a.drilled = drilled;
    a.tendonSteel = tendons;
    a.cost = (q.concrete * s.concretePrice + q.steel * s.steelPrice + drilled * s.anchorPrice)
             / c.spacing;
    return a;
}

} // namespace

void SearchTest::bruteForceAgrees_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<SearchSettings>("settings");
    QTest::addColumn<bool>("cases");
    QTest::addColumn<bool>("somePass");
    QTest::addColumn<bool>("holding");
    // The anchors kept as the project has them.
    SearchSettings circles = defaultSearchSettings(defaultProject(SingleRow).project);
    circles.sizeAnchors = false;
    circles.lengths = range(8, 20, 3);
    circles.diameters = range(1.6, 2.4, 0.4);
    circles.spacings = range(3, 3.5, 0.5);
    circles.bars = {28, 32};
    QTest::newRow("single row, circles") << int(SingleRow) << circles << false << true << true;
    QTest::newRow("single row, two load cases")
        << int(SingleRow) << circles << true << true << true;
    // The default anchor fails whatever the pile: the best is the cheapest
    // pile that holds, no candidate passes.
    QTest::newRow("single row, default anchor")
        << int(SingleRow) << circles << false << false << false;
    SearchSettings rectangles = circles;
    rectangles.circle = false;
    rectangles.widths = range(1.5, 2.5, 1);
    rectangles.heights = range(2, 3, 0.5);
    rectangles.spacings = range(3.5, 3.5, 1);
    rectangles.bars = {28};
    QTest::newRow("single row, rectangles")
        << int(SingleRow) << rectangles << false << true << true;
    SearchSettings twoRows = circles;
    twoRows.lengths = range(12, 18, 3);
    twoRows.diameters = range(1.8, 2.4, 0.2);
    twoRows.spacings = range(3.5, 3.5, 1);
    QTest::newRow("double row") << int(DoubleRow) << twoRows << false << true << true;
    QTest::newRow("double row, default anchor")
        << int(DoubleRow) << twoRows << false << false << false;

    // Each candidate's anchors designed with it: the default anchor then
    // holds where the pile does.
    SearchSettings sized = circles;
    sized.sizeAnchors = true;
    sized.lengths = range(14, 20, 1.5);
    sized.diameters = range(2.2, 2.8, 0.3);
    QTest::newRow("single row, default anchor sized")
        << int(SingleRow) << sized << false << true << false;
    QTest::newRow("single row, two load cases, anchor sized")
        << int(SingleRow) << sized << true << true << false;
    QTest::newRow("single row, holding anchor sized")
        << int(SingleRow) << sized << false << true << true;
    SearchSettings sizedRows = sized;
    sizedRows.lengths = range(12, 18, 3);
    sizedRows.diameters = range(1.8, 2.4, 0.3);
    sizedRows.spacings = range(3.5, 3.5, 1);
    QTest::newRow("double row, default anchor sized")
        << int(DoubleRow) << sizedRows << false << true << false;
}

void SearchTest::bruteForceAgrees()
{
    QFETCH(int, form);
    QFETCH(SearchSettings, settings);
    QFETCH(bool, cases);
    QFETCH(bool, somePass);
    QFETCH(bool, holding);
    Analysis project = defaultProject(form, holding);
    if (cases) {
        // A heavier transient case with a lower load factor beside the
        // persistent one: either may govern a check.
        LoadCase persistent;
        persistent.name = QStringLiteral("持久");
        LoadCase storm;
        storm.name = QStringLiteral("暴雨");
        storm.kind = TransientCase;
        storm.thrust = 560;
        storm.gammaF = 1.2;
        project.project.loadCases = {persistent, storm};
    }
    const SearchOutcome one = runSearch(project.project, settings, 1);
    const SearchOutcome many = runSearch(project.project, settings, 4);
    const std::vector<Candidate> grid = searchCandidates(settings);
    QCOMPARE(one.results.size(), grid.size());
    QCOMPARE(many.results.size(), grid.size());
    QCOMPARE(one.threads, 1);
    QCOMPARE(many.threads, 4);

    std::optional<std::size_t> best;
    double bestCost = 0;
    bool bestOk = false;
    for (std::size_t n = 0; n < grid.size(); ++n) {
        const CandidateResult &r = one.results[n];
        const Alone alone = ordinaryPath(project, grid[n], settings);
        const QString which = QStringLiteral("L=%1 D=%2 %3x%4 s=%5 bar=%6")
                                  .arg(grid[n].length)
                                  .arg(grid[n].diameter)
                                  .arg(grid[n].width)
                                  .arg(grid[n].height)
                                  .arg(grid[n].spacing)
                                  .arg(grid[n].bar);
        QVERIFY2(r.ok == alone.ok, qPrintable(which));
        QVERIFY2(r.pileOk == alone.pileOk, qPrintable(which));
        QVERIFY2(std::abs(r.cost - alone.cost) <= 1e-9 * alone.cost, qPrintable(which));
        // The anchors the candidate was judged with, sized or kept, and what
        // they count.
        QCOMPARE(r.anchorsSettled, alone.settled);
        QCOMPARE(r.anchors.size(), alone.anchors.size());
        for (std::size_t k = 0; k < r.anchors.size(); ++k) {
            QVERIFY2(r.anchors[k].size == alone.anchors[k], qPrintable(which));
            // The search's sizes with sizing, an anchor that acts always.
            if (!settings.sizeAnchors)
                QVERIFY(!r.anchors[k].sized);
            else if (r.anchors[k].acts)
                QVERIFY(r.anchors[k].sized);
        }
        QVERIFY2(std::abs(r.quantities.anchorLength - alone.drilled) < 1e-9, qPrintable(which));
        QVERIFY2(std::abs(r.quantities.anchorSteel - alone.tendonSteel) < 1e-12, qPrintable(which));
        if (!settings.sizeAnchors)
            QCOMPARE(r.anchorRounds, 0);
        // A settled sized anchor meets the checks its sizes decide.
        if (settings.sizeAnchors && r.analysed && r.anchorsSettled) {
            for (const SearchCheck &c : r.checks) {
                if (c.anchor && c.name != "anchorAngle" && c.name != "anchorHole")
                    QVERIFY2(c.ok, qPrintable(which + " " + searchCheckText(c)));
            }
        }
        // Concrete by hand: the piles' sections times their length, and the
        // link beam of a double row.
        const double area = grid[n].circle ? M_PI / 4 * grid[n].diameter * grid[n].diameter
                                           : grid[n].width * grid[n].height;
        const double beam = form == DoubleRow ? project.project.linkBeamData.Size_width
                                                    * project.project.linkBeamData.Size_height
                                                    * project.project.baseData.Position_row
                                              : 0;
        const double piles = form == DoubleRow ? 2 : 1;
        QVERIFY2(std::abs(r.quantities.concrete - (piles * area * grid[n].length + beam)) < 1e-9,
                 qPrintable(which));
        // The same result whatever the number of threads.
        const CandidateResult &m = many.results[n];
        QCOMPARE(m.ok, r.ok);
        QCOMPARE(m.pileOk, r.pileOk);
        QCOMPARE(m.cost, r.cost);
        QCOMPARE(m.governing.name, r.governing.name);
        QCOMPARE(m.governing.ratio, r.governing.ratio);
        // A passing candidate before one whose anchors fail, each by cost.
        const bool better = alone.ok != bestOk ? alone.ok : alone.cost < bestCost;
        if (alone.pileOk && (!best || better)) {
            best = n;
            bestCost = alone.cost;
            bestOk = alone.ok;
        }
        // A failing candidate's governing check is one that fails; with
        // cases, every check of a pile or the link beam names the case that
        // governs it.
        QCOMPARE(r.governing.ok, r.ok);
        QVERIFY(!r.ok || r.pileOk);
        QVERIFY(!r.pileGoverning.anchor);
        QCOMPARE(r.pileGoverning.ok, r.pileOk);
        const bool member = r.governing.member == "front" || r.governing.member == "back"
                            || r.governing.member == "linkBeam";
        if (cases && r.analysed && member)
            QVERIFY2(r.governing.loadCase == "持久" || r.governing.loadCase == "暴雨",
                     qPrintable(r.governing.member + ":" + r.governing.name));
    }
    QVERIFY(best);
    // Sizing the anchors analysed some candidates again.
    QCOMPARE(std::any_of(one.results.begin(), one.results.end(),
                         [](const CandidateResult &r) { return r.anchorRounds > 0; }),
             settings.sizeAnchors);
    QCOMPARE(one.passing > 0, somePass);
    QCOMPARE(bestOk, somePass);
    QCOMPARE(one.best, best);
    QCOMPARE(many.best, best);
    QCOMPARE(one.ranking, many.ranking);
    // The ranking: the passing ones by cost, then those whose anchors alone
    // fail, then the rest.
    const auto group = [](const CandidateResult &r) { return r.ok ? 0 : r.pileOk ? 1 : 2; };
    for (std::size_t k = 1; k < one.ranking.size(); ++k) {
        const CandidateResult &a = one.results[one.ranking[k - 1]];
        const CandidateResult &b = one.results[one.ranking[k]];
        QVERIFY(group(a) < group(b) || (group(a) == group(b) && a.cost <= b.cost));
    }
    // The anchors' failures of the best are named, with their numbers.
    const CandidateResult &b = one.results[*one.best];
    QCOMPARE(one.anchorsFailing.empty(), b.ok);
    for (const SearchCheck &c : one.anchorsFailing) {
        QVERIFY(c.anchor && !c.ok);
        QVERIFY(std::any_of(b.checks.begin(), b.checks.end(), [&](const SearchCheck &k) {
            return k.member == c.member && k.name == c.name && !k.ok;
        }));
    }
}

void SearchTest::toeOnTheSlideSurface_data()
{
    QTest::addColumn<double>("embedRatio");
    QTest::addColumn<bool>("toeChosen");
    QTest::newRow("least embedment one third") << kDefaultEmbedRatio << false;
    // Without the rule the hinged toe on the slide surface holds the pile up
    // and looks cheapest: the fault the rule is there for.
    QTest::newRow("no least embedment") << 0.0 << true;
}

void SearchTest::toeOnTheSlideSurface()
{
    QFETCH(double, embedRatio);
    QFETCH(bool, toeChosen);
    Analysis project = defaultProject(SingleRow);
    project.project.designData.Embed_ratio = embedRatio;
    const double slide = project.project.baseData.SlideDepth_h;
    SearchSettings s = defaultSearchSettings(project.project);
    s.sizeAnchors = false;
    QCOMPARE(s.lengths.from, slide);
    s.lengths = range(slide, slide + 12, 0.5);
    s.diameters = range(1.2, 2.4, 0.2);
    const SearchOutcome outcome = runSearch(project.project, s);
    bool toeSeen = false;
    for (const CandidateResult &r : outcome.results) {
        if (r.candidate.length != slide)
            continue;
        toeSeen = true;
        if (embedRatio > 0) {
            QVERIFY(!r.ok);
            QCOMPARE(r.governing.name, QStringLiteral("embedment"));
            QVERIFY(!r.governing.ratio);
        }
    }
    QVERIFY(toeSeen);
    QVERIFY(outcome.best);
    QCOMPARE(outcome.results[*outcome.best].candidate.length == slide, toeChosen);
}

void SearchTest::refusedSettings_data()
{
    QTest::addColumn<SearchSettings>("settings");
    QTest::addColumn<QString>("named");
    const SearchSettings s = defaultSearchSettings(defaultProject(SingleRow).project);
    SearchSettings empty = s;
    empty.lengths = range(20, 10, 1);
    QTest::newRow("end before start") << empty << "桩长(m) 20:10:1: 终点小于起点";
    SearchSettings step = s;
    step.diameters = range(1, 2, 0);
    QTest::newRow("no step") << step << "桩径(m) 1:2:0: 步长须大于零";
    SearchSettings negative = s;
    negative.spacings = range(-1, 3, 1);
    QTest::newRow("negative spacing") << negative << "桩间距(m) -1:3:1: 起点须大于零";
    SearchSettings huge = s;
    huge.lengths = range(1, 150, 0.0001);
    QTest::newRow("too many values") << huge << "桩长(m) 1:150:0.0001: 取值多于200000个";
    SearchSettings bars = s;
    bars.bars = {28, 80};
    QTest::newRow("bar too thick") << bars << "纵筋直径 80: 须在6~50mm之间";
    SearchSettings price = s;
    price.steelPrice = -1;
    QTest::newRow("negative price") << price << "钢筋单价(元/t) -1: 不能为负";
    SearchSettings rectangle = s;
    rectangle.circle = false;
    rectangle.heights = range(0, 2, 0.5);
    QTest::newRow("rectangle height") << rectangle << "截面高度(m) 0:2:0.5: 起点须大于零";
}

void SearchTest::refusedSettings()
{
    QFETCH(SearchSettings, settings);
    QFETCH(QString, named);
    const QStringList problems = checkSearchSettings(settings).message().split(QLatin1Char('\n'));
    QVERIFY2(problems.size() == 1 && problems.first().startsWith(named),
             qPrintable(problems.join('|')));
    QVERIFY(searchCandidates(settings).empty());
}

void SearchTest::defaultsFindAPile_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("holding");
    QTest::addColumn<bool>("sized");
    QTest::newRow("single row") << int(SingleRow) << false << true;
    QTest::newRow("double row") << int(DoubleRow) << false << true;
    QTest::newRow("single row, anchor kept") << int(SingleRow) << false << false;
    QTest::newRow("double row, anchor kept") << int(DoubleRow) << false << false;
    QTest::newRow("single row, anchor that holds kept") << int(SingleRow) << true << false;
    QTest::newRow("double row, anchor that holds kept") << int(DoubleRow) << true << false;
}

// The default projects fail their checks; the default ranges, the anchors
// designed with each pile, hold a pile whose checks all pass, and the
// progress counts every candidate. With the default anchor kept as it is,
// which fails whatever the pile, the pile is still found, never said to
// pass, and the anchor's failing checks are named.
void SearchTest::defaultsFindAPile()
{
    QFETCH(int, form);
    QFETCH(bool, holding);
    QFETCH(bool, sized);
    // The project as a new one is made, nothing eased.
    Analysis project;
    project.project = ::defaultProject();
    project.model = defaultAnalysisModel();
    project.project.baseData.PileForm = form;
    if (holding)
        holdingAnchors(project.project);
    project.project = derive(project.project);
    SearchSettings s = defaultSearchSettings(project.project);
    QVERIFY(s.sizeAnchors);
    s.sizeAnchors = sized;
    SearchProgress progress;
    const SearchOutcome outcome = runSearch(project.project, s, 0, &progress);
    QVERIFY(!outcome.cancelled);
    QCOMPARE(outcome.results.size(), searchCandidates(s).size());
    QCOMPARE(progress.done.load(), outcome.results.size());
    QVERIFY(outcome.best);
    const CandidateResult &best = outcome.results[*outcome.best];
    QVERIFY(best.pileOk);
    for (const SearchCheck &c : best.checks)
        QVERIFY2(c.ok || c.anchor, qPrintable(searchCheckText(c)));
    const bool passes = holding || sized;
    QCOMPARE(best.ok, passes);
    QCOMPARE(outcome.passing > 0, passes);
    QCOMPARE(outcome.anchorsFailing.empty(), passes);
    if (sized) {
        // The anchor the best was judged with is the one its design asks
        // for, and it settled.
        QVERIFY(best.anchorsSettled);
        QCOMPARE(best.anchors.size(), std::size_t(1));
        QVERIFY(best.anchors[0].sized && best.anchors[0].ok);
        QVERIFY(!(best.anchors[0].size == anchorSizeOf(project.project, 0)));
    }
    if (passes)
        return;
    QStringList named;
    for (const SearchCheck &c : outcome.anchorsFailing) {
        QVERIFY(c.anchor && !c.ok);
        named << searchCheckText(c);
    }
    // The free length the slide surface asks for, against the anchor's 15 m.
    QVERIFY2(named.contains("锚索1自由段长度"), qPrintable(named.join('|')));
    const auto free =
        std::find_if(outcome.anchorsFailing.begin(), outcome.anchorsFailing.end(),
                     [](const SearchCheck &c) { return c.name == QLatin1String("anchorFree"); });
    QCOMPARE(free->limit, 15.0);
    QVERIFY(free->demand > free->limit);
    QVERIFY(failsEverywhere(outcome, *free));
    QVERIFY2(searchDemandText(*free).startsWith("锚索1自由段长度 作用值 "),
             qPrintable(searchDemandText(*free)));
}

// The default anchor kept as it is fails its own checks whatever the pile:
// no candidate passes, and the search says which checks no range of it can
// mend.
void SearchTest::checksNoRangeMends()
{
    Analysis project;
    project.project = ::defaultProject();
    project.model = defaultAnalysisModel();
    project.project = derive(project.project);
    SearchSettings s = defaultSearchSettings(project.project);
    s.sizeAnchors = false;
    s.lengths = range(12, 18, 2);
    s.diameters = range(1.6, 2.4, 0.4);
    const SearchOutcome outcome = runSearch(project.project, s);
    QCOMPARE(outcome.passing, std::size_t(0));
    QStringList always;
    for (const SearchCheck &c : outcome.alwaysFailing)
        always << searchCheckText(c);
    QVERIFY2(always.contains("锚索1自由段长度"), qPrintable(always.join('|')));
    QVERIFY(!always.contains("嵌固段侧向压应力"));
    // Where a pile passes, nothing is said to fail everywhere.
    holdingAnchors(project.project);
    QVERIFY(runSearch(project.project, s).alwaysFailing.empty());
}

// Sizes that still change after the last round are judged as they are, the
// candidate says so, and the ordinary path made as many rounds ends on the
// same anchor and verdict.
void SearchTest::sizesThatKeepChanging()
{
    Analysis project;
    project.project = ::defaultProject();
    project.model = defaultAnalysisModel();
    project.project = derive(project.project);
    SearchSettings s = defaultSearchSettings(project.project);
    s.lengths = range(10, 12, 1);
    s.diameters = range(1.1, 1.4, 0.3);
    const SearchOutcome outcome = runSearch(project.project, s, 2);
    std::size_t unsettled = 0;
    for (const CandidateResult &r : outcome.results) {
        if (r.anchorsSettled)
            continue;
        ++unsettled;
        QCOMPARE(r.anchorRounds, kAnchorSizingRounds);
        QVERIFY2(r.warnings.join('|').contains("仍在变化"), qPrintable(r.warnings.join('|')));
        const Alone alone = ordinaryPath(project, r.candidate, s);
        QVERIFY(!alone.settled);
        QVERIFY(r.anchors.at(0).size == alone.anchors.at(0));
        QCOMPARE(r.ok, alone.ok);
    }
    QVERIFY(unsettled > 0);
}

void SearchTest::cancelKeepsWhatWasDone()
{
    const Analysis project = defaultProject(SingleRow);
    SearchProgress progress;
    progress.cancel = true;
    const SearchOutcome outcome =
        runSearch(project.project, defaultSearchSettings(project.project), 2, &progress);
    QVERIFY(outcome.cancelled);
    QVERIFY(outcome.results.empty());
    QVERIFY(!outcome.best);
}

void SearchTest::failedAnalysisSaysWhy_data()
{
    QTest::addColumn<bool>("withCases");
    QTest::newRow("the project's own thrust") << false;
    QTest::newRow("load cases") << true;
}

// A candidate whose analysis is refused says why in the input check's words,
// without the output's mark, whether the project or one of its cases was
// analysed.
void SearchTest::failedAnalysisSaysWhy()
{
    QFETCH(bool, withCases);
    Analysis project = defaultProject(SingleRow);
    if (withCases) {
        LoadCase storm;
        storm.name = QStringLiteral("暴雨");
        project.project.loadCases = {storm};
    }
    const SearchSettings s = defaultSearchSettings(project.project);
    Candidate shallow;
    shallow.length = project.project.baseData.SlideDepth_h - 2;
    shallow.diameter = 1.2;
    shallow.spacing = project.project.baseData.Position_space;
    shallow.bar = 28;
    const CandidateResult r = CandidateEvaluator(project.project, s).evaluate(shallow);
    QVERIFY(!r.analysed);
    QCOMPARE(r.failure, QStringLiteral("错误：桩底高于滑面"));
}

void SearchTest::cappedAnchorsFailTheirChecks()
{
    // A new project with two load cases, the larger thrust pulling the
    // sized anchor past what an anchor can be entered as (16 tendons, 100 m):
    // every candidate is analysed with the capped anchor, and one whose
    // capped anchor falls short reads as that anchor's check failing, with
    // what it asks and what is there, never as an analysis not finished.
    Analysis project;
    project.project = ::defaultProject();
    project.model = defaultAnalysisModel();
    project.project.loadCases = {given(QStringLiteral("天然"), 480),
                                 given(QStringLiteral("暴雨"), 700)};
    project.project = derive(project.project);
    SearchSettings s = defaultSearchSettings(project.project);
    s.lengths = range(8, 14, 2);
    s.diameters = range(1.2, 2.0, 0.4);
    s.bars = {28};
    QVERIFY(s.sizeAnchors);
    const SearchOutcome outcome = runSearch(project.project, s, 2);
    QVERIFY(!outcome.results.empty());
    int capped = 0;
    for (const CandidateResult &r : outcome.results) {
        const QString verdict = candidateVerdictText(r);
        QVERIFY2(r.analysed && r.failure.isEmpty(), qPrintable(verdict));
        QVERIFY(!verdict.contains(QStringLiteral("分析未完成")));
        bool atCap = false;
        for (const CandidateAnchor &a : r.anchors)
            atCap =
                atCap
                || (a.sized && (a.size.tendons == 16 || a.size.bond == 100 || a.size.free == 100));
        const std::vector<SearchCheck> failing = failingAnchorChecks(r);
        if (atCap) {
            ++capped;
            QVERIFY(!r.ok && !failing.empty());
        }
        for (const SearchCheck &c : failing) {
            QVERIFY(c.demand > c.limit);
            QVERIFY2(verdict.contains(searchDemandText(c)), qPrintable(verdict));
        }
        if (failing.empty() && !r.ok)
            QCOMPARE(verdict, searchCheckText(r.governing));
        // A pile that fails too says its own failing check.
        if (!failing.empty() && !r.pileOk)
            QVERIFY2(verdict.startsWith(searchCheckText(r.pileGoverning)), qPrintable(verdict));
    }
    QVERIFY(capped > 0);
}

void SearchTest::chartCoversTheSearch_data()
{
    // Sections in the grid's order (lengths, then sections), the smallest
    // one's short piles not analysed, and no pile of the shortest length.
    QTest::addColumn<bool>("circle");
    QTest::addColumn<QStringList>("sections");
    QTest::newRow("circles") << true << QStringList{"D=1.6m", "D=2.3m", "D=3m"};
    QTest::newRow("rectangles") << false << QStringList{"1×1.5m", "1×2m", "1.5×2m"};
}

void SearchTest::chartCoversTheSearch()
{
    QFETCH(bool, circle);
    QFETCH(QStringList, sections);
    const double sizes[3][2] = {{1.6, 1.0}, {2.3, 1.0}, {3.0, 1.5}};
    const double depths[3] = {1.5, 2.0, 2.0};
    SearchOutcome outcome;
    for (double length = 8; length <= 12; length += 1) {
        for (int s = 0; s < 3; ++s) {
            CandidateResult r;
            r.candidate.length = length;
            r.candidate.circle = circle;
            r.candidate.diameter = circle ? sizes[s][0] : 0;
            r.candidate.width = circle ? 0 : sizes[s][1];
            r.candidate.height = circle ? 0 : depths[s];
            r.analysed = length > 8 && (s > 0 || length > 10);
            r.ok = r.analysed && length >= 11;
            r.objective = 1000 * (s + 1) + length;
            outcome.results.push_back(r);
        }
    }
    const std::vector<SectionSeries> series = sectionSeries(outcome);
    QStringList names;
    for (const SectionSeries &s : series) {
        names << s.section;
        for (std::size_t k = 1; k < s.points.size(); ++k)
            QVERIFY(s.points[k].length > s.points[k - 1].length);
    }
    QCOMPARE(names, sections);
    QCOMPARE(series[0].points.size(), std::size_t(2));
    QCOMPARE(series[1].points.front().length, 9.0);
    // The length axis covers the lengths searched, the 8 m piles whose
    // analysis failed included.
    const LengthSpan span = searchedLengths(outcome);
    QCOMPARE(span.from, 8.0);
    QCOMPARE(span.to, 12.0);
    QCOMPARE(chartLengthAxis(series, span), std::make_pair(8.0, 12.0));
    QCOMPARE(chartLengthAxis(series, LengthSpan()), std::make_pair(9.0, 12.0));
    QCOMPARE(chartLengthAxis({}, LengthSpan{10, 10}), std::make_pair(10.0, 11.0));
}

QTEST_GUILESS_MAIN(SearchTest)
#include "tst_search.moc"
