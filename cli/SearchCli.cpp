#include "cli/SearchCli.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cstdint>
#include <cstdio>

#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/ViewState.h"
#include "search/Search.h"

namespace {

enum ExitCode { ExitOk = 0, ExitAnalysisFailed = 1, ExitUsage = 2 };

void printError(const QString &text)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

// The value of a range option: "A:B:STEP", or one value "A".
Expected<SearchRange> parseRange(const QString &option, const QString &text)
{
    const Failure refused =
        fail(QStringLiteral("--%1 \"%2\": expected A:B:STEP or one number").arg(option, text));
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 1 && parts.size() != 3)
        return refused;
    bool ok[3] = {true, true, true};
    SearchRange range;
    range.from = parts[0].toDouble(&ok[0]);
    range.to = parts.size() == 3 ? parts[1].toDouble(&ok[1]) : range.from;
    range.step = parts.size() == 3 ? parts[2].toDouble(&ok[2]) : 1;
    if (!ok[0] || !ok[1] || !ok[2])
        return refused;
    return range;
}

// The numbers of a list option "V1,V2,…", at least `least` and at most
// `most` of them; `expected` says what it holds.
Expected<std::vector<double>> parseList(const QString &option, const QString &text,
                                        const QString &expected, std::size_t least = 1,
                                        std::size_t most = SIZE_MAX)
{
    const Failure refused =
        fail(QStringLiteral("--%1 \"%2\": expected %3").arg(option, text, expected));
    std::vector<double> values;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        values.push_back(part.trimmed().toDouble(&ok));
        if (!ok)
            return refused;
    }
    if (values.size() < least || values.size() > most)
        return refused;
    return values;
}

QJsonValue optional(const std::optional<double> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

QJsonObject rangeJson(const SearchRange &r)
{
    return {{"from", r.from}, {"to", r.to}, {"step", r.step}};
}

QJsonObject settingsJson(const SearchSettings &s)
{
    QJsonObject o{{"lengths", rangeJson(s.lengths)},
                  {"shape", s.circle ? "circle" : "rectangle"},
                  {"spacings", rangeJson(s.spacings)},
                  {"concretePrice", s.concretePrice},
                  {"steelPrice", s.steelPrice},
                  {"anchorPrice", s.anchorPrice},
                  {"sizeAnchors", s.sizeAnchors},
                  {"objective", s.objective == VolumeObjective ? "volume" : "cost"}};
    if (s.circle) {
        o.insert("diameters", rangeJson(s.diameters));
    } else {
        o.insert("widths", rangeJson(s.widths));
        o.insert("heights", rangeJson(s.heights));
    }
    QJsonArray bars;
    for (double b : s.bars)
        bars.append(b);
    o.insert("bars", bars);
    return o;
}

} // namespace

QJsonObject candidateJson(const CandidateResult &r)
{
    const Candidate &c = r.candidate;
    QJsonObject o{{"length", c.length},
                  {"shape", c.circle ? "circle" : "rectangle"},
                  {"spacing", c.spacing},
                  {"bar", c.bar},
                  {"concrete", r.quantities.concrete},
                  {"steel", r.quantities.steel},
                  {"cost", r.cost},
                  {"volume", r.volume},
                  {"ok", r.ok},
                  {"pileOk", r.pileOk},
                  {"spacingWarning", r.spacingWarning}};
    if (c.circle) {
        o.insert("diameter", c.diameter);
    } else {
        o.insert("width", c.width);
        o.insert("height", c.height);
    }
    o.insert("anchorLength", r.quantities.anchorLength);
    o.insert("anchorSteel", r.quantities.anchorSteel);
    QJsonArray anchors;
    for (const CandidateAnchor &a : r.anchors)
        anchors.append(QJsonObject{{"index", a.size.index},
                                   {"member", a.name},
                                   {a.cable ? "strands" : "bars", a.size.tendons},
                                   {"free", a.size.free},
                                   {"bond", a.size.bond},
                                   {"acts", a.acts},
                                   {"sized", a.sized},
                                   {"force", a.Nak},
                                   {"Htk", a.Htk},
                                   {"ok", a.ok},
                                   {"warnings", QJsonArray::fromStringList(a.warnings)}});
    o.insert("anchors", anchors);
    o.insert("anchorRounds", r.anchorRounds);
    o.insert("anchorsSettled", r.anchorsSettled);
    o.insert("warnings", QJsonArray::fromStringList(r.warnings));
    const SearchCheck &g = r.governing;
    o.insert("governing", QJsonObject{{"check", g.name},
                                      {"member", g.member.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                    : QJsonValue(g.member)},
                                      {"ratio", optional(g.ratio)},
                                      {"case", g.loadCase.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                    : QJsonValue(g.loadCase)}});
    // What the search's table says of the candidate, and the anchor checks
    // it fails with their numbers.
    o.insert("verdict", candidateVerdictText(r));
    QJsonArray failing;
    for (const SearchCheck &k : failingAnchorChecks(r))
        failing.append(QJsonObject{{"anchor", k.member},
                                   {"check", k.name},
                                   {"text", searchDemandText(k)},
                                   {"demand", k.demand},
                                   {"limit", k.limit},
                                   {"unit", k.unit},
                                   {"ratio", optional(k.ratio)}});
    o.insert("anchorsFailing", failing);
    return o;
}

QJsonObject searchJson(const SearchOutcome &outcome, const SearchSettings &settings, int top)
{
    QJsonArray candidates;
    const std::size_t shown =
        top <= 0 ? outcome.ranking.size() : std::min(outcome.ranking.size(), std::size_t(top));
    for (std::size_t n = 0; n < shown; ++n)
        candidates.append(candidateJson(outcome.results[outcome.ranking[n]]));
    QJsonArray always;
    for (const SearchCheck &c : outcome.alwaysFailing)
        always.append(QJsonObject{{"check", c.name}, {"member", c.member}});
    QJsonArray anchors;
    for (const SearchCheck &c : outcome.anchorsFailing)
        anchors.append(QJsonObject{{"anchor", c.member},
                                   {"check", c.name},
                                   {"text", searchCheckText(c)},
                                   {"demand", c.demand},
                                   {"limit", c.limit},
                                   {"unit", c.unit},
                                   {"ratio", optional(c.ratio)},
                                   {"everyCandidate", failsEverywhere(outcome, c)}});
    return {{"evaluated", int(outcome.results.size())},
            {"alwaysFailing", always},
            {"anchorsFailing", anchors},
            {"passing", int(outcome.passing)},
            {"ms", outcome.ms},
            {"threads", outcome.threads},
            {"settings", settingsJson(settings)},
            {"best", outcome.best ? QJsonValue(candidateJson(outcome.results[*outcome.best]))
                                  : QJsonValue(QJsonValue::Null)},
            {"candidates", candidates}};
}

SearchOptions::SearchOptions()
    : optimize(QStringLiteral("optimize"),
               QStringLiteral("Search for the cheapest pile that passes every check (自动选桩) "
                              "and print one JSON object.")),
      lengths(QStringLiteral("lengths"), QStringLiteral("Pile lengths A:B:STEP (m)."),
              QStringLiteral("A:B:STEP")),
      diameters(QStringLiteral("diameters"),
                QStringLiteral("Diameters of circular piles A:B:STEP (m)."),
                QStringLiteral("A:B:STEP")),
      widths(QStringLiteral("widths"),
             QStringLiteral("Widths of rectangular piles A:B:STEP (m); with --heights."),
             QStringLiteral("A:B:STEP")),
      heights(QStringLiteral("heights"),
              QStringLiteral("Heights of rectangular piles A:B:STEP (m); with --widths."),
              QStringLiteral("A:B:STEP")),
      spacings(QStringLiteral("spacings"), QStringLiteral("Pile spacings A:B:STEP (m)."),
               QStringLiteral("A:B:STEP")),
      bars(QStringLiteral("bars"), QStringLiteral("Main bar diameters D1,D2,... (mm)."),
           QStringLiteral("D1,D2,...")),
      prices(QStringLiteral("prices"),
             QStringLiteral("Unit prices of concrete (per m3), steel (per t) and, optionally, "
                            "anchors (per m drilled, tendon steel counted as steel); the "
                            "program's defaults are 900, 6000 and 300."),
             QStringLiteral("CONCRETE,STEEL[,ANCHOR]")),
      sizeAnchors(QStringLiteral("size-anchors"),
                  QStringLiteral("Design each candidate's anchors with it: tendons, free and "
                                 "bond length as the anchor design needs (the default).")),
      keepAnchors(QStringLiteral("keep-anchors"),
                  QStringLiteral("Keep the anchors as the project has them.")),
      volume(
          QStringLiteral("volume"),
          QStringLiteral("Minimise the concrete volume per metre of slope instead of the cost.")),
      top(QStringLiteral("top"),
          QStringLiteral("Candidates listed, the best first (default 10, 0 for all)."),
          QStringLiteral("N"), QStringLiteral("10")),
      threads(QStringLiteral("threads"),
              QStringLiteral("Threads of the search (default every core)."), QStringLiteral("N"),
              QStringLiteral("0")),
      fixFront(QStringLiteral("fix-front"),
               QStringLiteral("Double row: the front pile keeps its section and length.")),
      fixBack(QStringLiteral("fix-back"),
              QStringLiteral("Double row: the back pile keeps its section and length."))
{ }

void SearchOptions::addTo(QCommandLineParser &parser) const
{
    parser.addOptions({optimize, lengths, diameters, widths, heights, spacings, bars, prices,
                       sizeAnchors, keepAnchors, volume, top, threads, fixFront, fixBack});
}

bool SearchOptions::requested(const QCommandLineParser &parser) const
{
    for (const QCommandLineOption *o :
         {&optimize, &lengths, &diameters, &widths, &heights, &spacings, &bars, &prices,
          &sizeAnchors, &keepAnchors, &volume, &top, &threads, &fixFront, &fixBack}) {
        if (parser.isSet(*o))
            return true;
    }
    return false;
}

int SearchOptions::run(const QCommandLineParser &parser, const QStringList &files,
                       const QString &output) const
{
    if (!parser.isSet(optimize)) {
        printError(QStringLiteral("the search options need --optimize"));
        return ExitUsage;
    }
    if (files.size() != 1) {
        printError(QStringLiteral("expected one project file; see --help"));
        return ExitUsage;
    }
    Analysis analysed;
    analysed.project = defaultProject();
    analysed.model = defaultAnalysisModel();
    ViewState shown;
    const Expected<void> read =
        ProjectFile().readFile(analysed.project, analysed.model, shown, files.first());
    if (!read) {
        printError(read.message());
        return ExitUsage;
    }
    analysed.project = derive(analysed.project);

    SearchSettings settings = defaultSearchSettings(analysed.project);
    if (parser.isSet(diameters) && (parser.isSet(widths) || parser.isSet(heights))) {
        printError(QStringLiteral("--diameters and --widths/--heights: give one section shape"));
        return ExitUsage;
    }
    if (parser.isSet(widths) != parser.isSet(heights)) {
        printError(QStringLiteral("--widths and --heights go together"));
        return ExitUsage;
    }
    if (parser.isSet(diameters))
        settings.circle = true;
    if (parser.isSet(widths))
        settings.circle = false;
    const struct {
        const QCommandLineOption &option;
        SearchRange &range;
    } ranges[] = {{lengths, settings.lengths},
                  {diameters, settings.diameters},
                  {widths, settings.widths},
                  {heights, settings.heights},
                  {spacings, settings.spacings}};
    for (const auto &r : ranges) {
        if (!parser.isSet(r.option))
            continue;
        const Expected<SearchRange> range =
            parseRange(r.option.names().first(), parser.value(r.option));
        if (!range) {
            printError(range.message());
            return ExitUsage;
        }
        r.range = *range;
    }
    if (parser.isSet(bars)) {
        Expected<std::vector<double>> values =
            parseList(QStringLiteral("bars"), parser.value(bars),
                      QStringLiteral("diameters D1,D2,... in mm"));
        if (!values) {
            printError(values.message());
            return ExitUsage;
        }
        settings.bars = std::move(values).value();
    }
    if (parser.isSet(prices)) {
        const Expected<std::vector<double>> values =
            parseList(QStringLiteral("prices"), parser.value(prices),
                      QStringLiteral("CONCRETE,STEEL[,ANCHOR]"), 2, 3);
        if (!values) {
            printError(values.message());
            return ExitUsage;
        }
        settings.concretePrice = (*values)[0];
        settings.steelPrice = (*values)[1];
        if (values->size() == 3)
            settings.anchorPrice = (*values)[2];
    }
    if (parser.isSet(sizeAnchors) && parser.isSet(keepAnchors)) {
        printError(QStringLiteral("--size-anchors and --keep-anchors: give one"));
        return ExitUsage;
    }
    settings.sizeAnchors = !parser.isSet(keepAnchors);
    if (parser.isSet(volume))
        settings.objective = VolumeObjective;
    settings.fixFront = parser.isSet(fixFront);
    settings.fixBack = parser.isSet(fixBack);
    if ((settings.fixFront || settings.fixBack) && !isDoubleRow(analysed.project)) {
        printError(QStringLiteral("--fix-front and --fix-back need a double row"));
        return ExitUsage;
    }
    bool ok = false;
    const int shownCount = parser.value(top).toInt(&ok);
    if (!ok || shownCount < 0) {
        printError(
            QStringLiteral("--top \"%1\": expected a count, 0 for all").arg(parser.value(top)));
        return ExitUsage;
    }
    const int threadCount = parser.value(threads).toInt(&ok);
    if (!ok || threadCount < 0 || threadCount > 1024) {
        printError(QStringLiteral("--threads \"%1\": expected 0 (every core) to 1024")
                       .arg(parser.value(threads)));
        return ExitUsage;
    }
    if (const Expected<void> check = checkSearchSettings(settings); !check) {
        printError(check.message());
        return ExitUsage;
    }

    const SearchOutcome outcome = runSearch(analysed.project, settings, threadCount);
    std::fputs(QJsonDocument(searchJson(outcome, settings, shownCount)).toJson().constData(),
               stdout);
    if (output.isEmpty())
        return ExitOk;
    if (!outcome.best) {
        printError(QStringLiteral("no candidate's piles pass their checks; \"%1\" is not written")
                       .arg(output));
        return ExitAnalysisFailed;
    }
    // The piles hold but an anchor does not: the pile is written, the
    // anchors are the user's to change.
    for (const SearchCheck &c : outcome.anchorsFailing)
        printError(QStringLiteral("the design does not pass, the anchor must be changed: %1%2")
                       .arg(searchDemandText(c), failsEverywhere(outcome, c)
                                                     ? QStringLiteral(" (whatever the pile)")
                                                     : QString()));
    applySearch(analysed.project, outcome.results[*outcome.best], settings);
    analysed.project = derive(analysed.project);
    shown.status = StatusInput;
    if (!calculate(analysed)) {
        printError(QStringLiteral("the best candidate did not analyse; \"%1\" is not written")
                       .arg(output));
        return ExitAnalysisFailed;
    }
    shown.status = StatusAnalysed;
    const Expected<void> written = ProjectFile().writeFile(analysed, shown, output);
    if (!written) {
        printError(written.message());
        return ExitUsage;
    }
    // Written, but the design does not hold until the anchors do.
    return outcome.anchorsFailing.empty() ? ExitOk : ExitAnalysisFailed;
}
