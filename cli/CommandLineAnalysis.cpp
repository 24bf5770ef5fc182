// The command line of orvane-calc and orvane-calc-export (cli/CommandLineAnalysis.h;
// their mains are cli/CalcMain.cpp and cli/ExportMain.cpp): analyses a
// project file as switching the analysis on in the program would, and prints
// the output lines; can save the analysed project, write the results as JSON
// or CSV and, through the painter, render a view or write the report.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <cstring>

#include "cli/CommandLineAnalysis.h"
#include "cli/CaseCli.h"
#include "cli/DesignOutput.h"
#include "cli/ExportOptions.h"
#include "cli/Painter.h"
#include "cli/SearchCli.h"
#include "cli/SlopeCli.h"
#include "cli/SolverJson.h"
#include "design/DesignText.h"
#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "file/SafeSave.h"
#include "report/SafeWrite.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/ViewState.h"
#include "report/NodeTable.h"

namespace {

enum ExitCode { ExitOk = 0, ExitAnalysisFailed = 1, ExitUsage = 2 };

void printOut(const QString &text)
{
    std::fputs(text.toUtf8().constData(), stdout);
}

void printError(const QString &text)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

QJsonObject resultsJson(const AnalysedProject &analysed, const QStringList &lines, int trials,
                        const DesignResult *design)
{
    QJsonArray nodes;
    for (const Node &n : analysed.model.nodeDatas)
        nodes.append(QJsonObject{{"id", n.id},
                                 {"Xg", n.Xg},
                                 {"Yg", n.Yg},
                                 {"Kl", n.Kl},
                                 {"Kr", n.Kr},
                                 {"RorL", n.RorL},
                                 {"Dx", n.Dx}});
    QJsonArray elements;
    for (const ResultInfo &r : analysed.model.resultDatas)
        elements.append(QJsonObject{{"i", r.i},
                                    {"j", r.j},
                                    {"ob", r.ob},
                                    {"Ni", r.Ni},
                                    {"Qi", r.Qi},
                                    {"Mi", r.Mi},
                                    {"Nj", r.Nj},
                                    {"Qj", r.Qj},
                                    {"Mj", r.Mj}});
    QJsonArray anchors;
    for (const Anchor &a : analysed.project.anchors)
        anchors.append(QJsonObject{{"id", a.id}, {"forceH", a.Result_forceH}});
    QJsonObject o{{"lines", QJsonArray::fromStringList(lines)},
                  {"dl", analysed.model.dl},
                  {"trials", trials},
                  {"maxAndMin", maxAndMinJson(analysed.model.maxAndMin)},
                  {"anchors", anchors},
                  {"nodes", nodes},
                  {"elements", elements}};
    if (design)
        o.insert("design", designJson(*design));
    return o;
}

// One row per pile node, from the bottom up, with the file's English headers,
// and the required steel of the design at each.
QString resultsCsv(const AnalysedProject &analysed, const DesignResult &design)
{
    QString text = nodeTableKeys().join(QLatin1Char(',')) + QLatin1Char('\n');
    for (short pile : {FrontPile, BackPile}) {
        for (const PileNodeRow &row : pileNodeRows(analysed, pile, &design)) {
            QStringList fields = {QLatin1String(pile == BackPile ? "back" : "front"),
                                  QString::number(row.node)};
            for (double v : rowValues(row))
                fields << fileNumber(v);
            text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
        }
    }
    return text;
}

const char *kDescription =
    "Analyses an Orvane project (.orv) as switching the analysis on in the program\n"
    "would, and prints the lines of the analysis, one per line.\n"
    "\n"
    "Exit status: 0 the analysis succeeded (or the file was written), 1 the analysis\n"
    "failed (its error line is printed and nothing is written), 2 a file could not\n"
    "be read or written, or the options are wrong.\n"
    "\n"
    "After a successful analysis the piles and the link beam are designed\n"
    "(reinforcement, stirrups, embedded part, displacements) with the project's\n"
    "design parameters, and the \">>配筋设计\" lines follow the summary.\n"
    "\n"
    "With --png only, the project is analysed first when the view needs results\n"
    "and the file holds none; the input view is drawn as the file stands.\n"
    "\n"
    "With --thrust, no project is analysed: the landslide thrust of the blocks is\n"
    "worked out by the transfer-coefficient method, the pile row standing at the\n"
    "last block; a refused line of the CSV is printed with its row and column and\n"
    "the exit status is 2.";

} // namespace

int runCommandLineAnalysis(Painter *painter)
{
    QCoreApplication::setApplicationName(QStringLiteral("orvane-calc"));
    SafeSave::ignoreFileSizeSignal();

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addPositionalArgument(QStringLiteral("FILE.orv"),
                                 QStringLiteral("The project to analyse."));
    const QCommandLineOption help(QStringLiteral("help"),
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption newFile(
        QStringLiteral("new"),
        QStringLiteral("Write the default new project to FILE.orv and exit."),
        QStringLiteral("FILE.orv"));
    const QCommandLineOption save(
        QStringLiteral("save"),
        QStringLiteral("Write the analysed project back to FILE.orv (input and results)."));
    const QCommandLineOption output(
        QStringLiteral("o"),
        QStringLiteral("Write the analysed project to OUT.orv instead (implies saving)."),
        QStringLiteral("OUT.orv"));
    const QCommandLineOption json(
        QStringLiteral("json"),
        QStringLiteral(
            "Print one JSON object (lines, dl, trials, maxAndMin, anchors, nodes, elements, solver "
            "and, after a successful analysis, design: gamma0, gammaF, piles, linkBeam, checks in "
            "kN*m, kN, mm2, mm2/mm, mm) instead of the lines."));
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        QStringLiteral(
            "Write one row per pile node (pile, node, elevation, displacement in mm, moment, "
            "shear, axial force, soil pressure, required steel As in mm2) to OUT.csv."),
        QStringLiteral("OUT.csv"));
    const QCommandLineOption loadCase(
        QStringLiteral("case"),
        QStringLiteral(
            "A load case of this run instead of the project's (repeatable): "
            "name=NAME;kind=persistent|transient|accidental;thrust=KN_PER_M[;shape=triangle|"
            "rectangle|trapezoid;ratio=R] or name=NAME;slope;K=K;alphaW=A, with "
            "gammaF=G and resistance=KN_PER_M; unset parts take the project's values. "
            "The design is by the envelope of the cases; -o/--save store them. "
            "A NAME without '=' (a case's name, or 包络 for the envelope, the default) "
            "chooses what --png and --svg draw of a project with load cases."),
        QStringLiteral("DEFINITION|NAME"));
    parser.addOptions({help, newFile, save, output, json, csv, loadCase});
    const ExportOptions exports;
    exports.addTo(parser);
    const SlopeOptions slopeOptions;
    slopeOptions.addTo(parser);
    const SearchOptions searchOptions;
    searchOptions.addTo(parser);

    if (!parser.parse(QCoreApplication::arguments())) {
        printError(parser.errorText());
        return ExitUsage;
    }
    if (parser.isSet(help)) {
        printOut(parser.helpText());
        return ExitOk;
    }

    const QStringList files = parser.positionalArguments();
    if (slopeOptions.requested(parser))
        return slopeOptions.run(parser, files);
    if (searchOptions.requested(parser))
        return searchOptions.run(parser, files,
                                 parser.isSet(output) ? parser.value(output) : QString());
    if (parser.isSet(newFile)) {
        if (!files.isEmpty()) {
            printError(QStringLiteral("--new takes no other project file"));
            return ExitUsage;
        }
        const Project project = defaultProject();
        const AnalysisModel model = defaultAnalysisModel();
        const Expected<void> written =
            ProjectFile().writeFile({project, model}, ViewState(), parser.value(newFile));
        if (!written) {
            printError(written.message());
            return ExitUsage;
        }
        return ExitOk;
    }
    if (files.size() != 1) {
        printError(QStringLiteral("expected one project file; see --help"));
        return ExitUsage;
    }
    const bool picture = exports.picture(parser);
    if (!picture && exports.viewOptionSet(parser)) {
        printError(QStringLiteral("--view, --labels and --size need --png or --svg"));
        return ExitUsage;
    }
    const bool paints = picture || exports.reportSet(parser);
    if (paints && !painter) {
        printError(QStringLiteral("pictures and reports are written by orvane-calc-export"));
        return ExitUsage;
    }
    if (paints && !painter->prepare(parser, exports))
        return ExitUsage;

    const QString path = files.first();
    // The project read and its analysis, whose entries are the run's output.
    Analysis analysed;
    analysed.project = defaultProject();
    analysed.model = defaultAnalysisModel();
    // The file's view state: whether it holds results, and the scale and
    // origin a save writes back as they were (pictures are drawn fitted).
    ViewState shown;
    ProjectFile file;
    const Expected<void> opened = file.openFile(analysed.project, analysed.model, shown, path);
    if (!opened) {
        printError(opened.message());
        return ExitUsage;
    }
    // What opening the file had to say (results that could not be read).
    for (const LogEntry &note : file.notes())
        printError(note.line());
    // A --case with '=' is a case of the run (every definition has name=…); one
    // without names the case the pictures draw.
    QStringList definitions;
    QStringList drawnCase;
    for (const QString &value : parser.values(loadCase))
        (value.contains(QLatin1Char('=')) ? definitions : drawnCase) << value;
    if (!definitions.isEmpty()) {
        Expected<std::vector<LoadCase>> cases = parseCaseDefinitions(definitions, analysed.project);
        if (!cases) {
            printError(cases.message());
            return ExitUsage;
        }
        analysed.project.loadCases = std::move(cases).value();
    }
    if (!drawnCase.isEmpty()) {
        const Expected<void> drawn =
            checkDrawnCase(drawnCase, analysed.project, picture && painter->showsResults());
        if (!drawn) {
            printError(drawn.message());
            return ExitUsage;
        }
    }

    const bool saving = parser.isSet(save) || parser.isSet(output);
    const bool needsResults =
        picture && painter->showsResults() && !(shown.status & StatusAnalysed);
    const bool analyse = !picture || exports.reportSet(parser) || saving || parser.isSet(json)
                         || parser.isSet(csv) || needsResults;
    DesignResult design;
    CasesRun cases;
    if (analyse) {
        // Input mode first, as switching the analysis off does.
        shown.status = StatusInput;
        const std::size_t first = analysed.log.size();
        QElapsedTimer clock;
        clock.start();
        const AnalysisOutcome outcome = runAnalysis(analysed);
        const TrialLog &log = outcome.trials;
        // The project's own inputs analysed, then its load cases.
        if (outcome.ok()) {
            cases = appendCasesDesign(analysed, analysed.log);
            design = cases.design;
        }
        const bool ok = outcome.ok() && cases.ok();
        const double milliseconds = double(clock.nsecsElapsed()) / 1e6;
        shown.status = ok ? StatusAnalysed : StatusInput;
        const QStringList lines = analysed.lines().mid(int(first));
        if (parser.isSet(json)) {
            QJsonObject results =
                resultsJson(analysed, lines, log.trials(), ok ? &design : nullptr);
            results.insert(QStringLiteral("solver"), solverJson(log, milliseconds));
            addSlopeJson(results, analysed);
            addCasesJson(results, cases);
            printOut(QString::fromUtf8(QJsonDocument(results).toJson()));
        } else {
            printOut(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        }
        if (!ok)
            return ExitAnalysisFailed;
    }

    if (saving) {
        const QString target = parser.isSet(output) ? parser.value(output) : path;
        const Expected<void> written = ProjectFile().writeFile(analysed, shown, target);
        if (!written) {
            printError(written.message());
            return ExitUsage;
        }
    }
    // The table and the picture replace their targets all or nothing, as
    // the report and the SVG do, and a failure names its reason.
    if (parser.isSet(csv)) {
        const QByteArray table = resultsCsv(analysed, design).toUtf8();
        const Expected<void> written = writeSafely(
            parser.value(csv), [&](QIODevice &out) { return out.write(table) == table.size(); });
        if (!written) {
            printError(written.message());
            return ExitUsage;
        }
    }
    if (!paints)
        return ExitOk;
    // A result view of a project with cases draws, as the program shows it,
    // the case chosen or their envelope; the cases of a file that held its
    // results are analysed here. When a case cannot be analysed the
    // program shows the project's own analysis; a case asked for by name
    // is then refused.
    const bool drawsCases =
        picture && painter->showsResults() && !analysed.project.loadCases.empty();
    if (drawsCases && cases.analysis.cases.empty())
        cases.analysis = analyseCases(analysed.project);
    if (drawsCases && !cases.analysis.ok() && !drawnCase.isEmpty()) {
        printError(cases.analysis.failureText());
        return ExitAnalysisFailed;
    }
    const bool ofCases = drawsCases && cases.analysis.ok();
    const int shownCase =
        drawnCase.isEmpty() ? -1 : caseIndexOf(analysed.project.loadCases, drawnCase.first());
    return painter->write(parser, exports, analysed, path, ofCases ? &cases.analysis : nullptr,
                          shownCase);
}
