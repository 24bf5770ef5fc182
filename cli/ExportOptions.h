#pragma once

#include <QCommandLineOption>

class QCommandLineParser;

// The command line's pictures and report: --png OUT.png and --svg OUT.svg (a
// view, with --view, --labels and --size) and --report OUT.pdf or OUT.docx
// (the calculation report of the analysed project, by the name's
// extension). Only the options: what writes them is the Painter
// (cli/Painter.h) of orvane-calc-export.
struct ExportOptions {
    QCommandLineOption png{QStringLiteral("png"),
                           QStringLiteral("Render a view of the project to OUT.png."),
                           QStringLiteral("OUT.png")};
    QCommandLineOption view{
        QStringLiteral("view"),
        QStringLiteral("The view to render: input, model, displace, moment, shear, axial, react or "
                       "rebar (default input)."),
        QStringLiteral("NAME"), QStringLiteral("input")};
    QCommandLineOption labels{QStringLiteral("labels"),
                              QStringLiteral("Show the value labels in the rendered view.")};
    QCommandLineOption size{
        QStringLiteral("size"),
        QStringLiteral("Size of the rendered image in pixels (default 701x623)."),
        QStringLiteral("WxH")};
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
    // A picture is asked for (--png or --svg), which --view, --labels and
    // --size go with.
    bool picture(const QCommandLineParser &parser) const;
    bool reportSet(const QCommandLineParser &parser) const;
    // --view, --labels or --size is given.
    bool viewOptionSet(const QCommandLineParser &parser) const;
};

// True when an option that paints (--png, --svg, --report) is among the
// arguments, so the program needs Qt Gui.
bool paintsOnCommandLine(int argc, char **argv);
