#pragma once

class QCommandLineParser;
class QString;
struct AnalysedProject;
struct CasesAnalysis;
struct ExportOptions;

// What paints on the command line: the view pictures (--png, --svg) and the
// calculation report (--report). It needs Qt Gui, print support and SVG,
// which a plain analysis never loads: orvane-calc hands every command line
// that asks for one of them to orvane-calc-export (cli/HandOver.h), the same
// program built with a painter (cli/ExportWriter.h).
class Painter {
public:
    virtual ~Painter() = default;
    // Reads --view and --size before the project is read; false, with the
    // cause printed, when one is wrong.
    virtual bool prepare(const QCommandLineParser &parser, const ExportOptions &options) = 0;
    // Whether the view asked for shows results.
    virtual bool showsResults() const = 0;
    // Writes the pictures and the report asked for; the exit status, 0
    // when all was written. Given the project's analysed load cases, the
    // pictures draw the case of `shownCase` or, for -1, their envelope;
    // otherwise the project as it is.
    virtual int write(const QCommandLineParser &parser, const ExportOptions &options,
                      const AnalysedProject &analysed, const QString &projectPath,
                      const CasesAnalysis *cases, int shownCase) const = 0;
};
