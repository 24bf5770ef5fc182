#pragma once

#include <QCommandLineOption>
#include <QSize>

class QCommandLineParser;
class DataCenter;

// The command line's report and vector picture: --report OUT.pdf or
// OUT.docx (the calculation report of the analysed project, by the name's
// extension) and --svg OUT.svg (a view as
// --png draws it, as vector graphics).
struct ExportOptions {
    QCommandLineOption report{
        QStringLiteral("report"),
        QStringLiteral("Write the calculation report of the analysed project to OUT.pdf, or as a "
                       "word-processor document to OUT.docx (nothing is written when the analysis "
                       "fails)."),
        QStringLiteral("OUT.pdf|OUT.docx")};
    QCommandLineOption svg{
        QStringLiteral("svg"),
        QStringLiteral(
            "Render a view of the project to OUT.svg, as --png does, as vector graphics."),
        QStringLiteral("OUT.svg")};

    void addTo(QCommandLineParser &parser) const;
    // A picture is asked for (--svg), which --view, --labels and --size go with.
    bool picture(const QCommandLineParser &parser) const;
    bool reportSet(const QCommandLineParser &parser) const;

    // Writes what was asked for; the exit status, 0 when all was written.
    int write(const QCommandLineParser &parser, DataCenter &dc, const QString &projectPath,
              int viewStatus, const QSize &size) const;
};

// True when an option that paints (--png, --svg, --report) is among the
// arguments, so the program needs the Gui application.
bool paintsOnCommandLine(int argc, char **argv);
