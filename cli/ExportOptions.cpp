#include "cli/ExportOptions.h"

#include <QCommandLineParser>
#include <cstring>

void ExportOptions::addTo(QCommandLineParser &parser) const
{
    parser.addOptions({png, view, labels, size, report, svg});
}

bool ExportOptions::picture(const QCommandLineParser &parser) const
{
    return parser.isSet(png) || parser.isSet(svg);
}

bool ExportOptions::reportSet(const QCommandLineParser &parser) const
{
    return parser.isSet(report);
}

bool ExportOptions::viewOptionSet(const QCommandLineParser &parser) const
{
    return parser.isSet(view) || parser.isSet(labels) || parser.isSet(size);
}

bool paintsOnCommandLine(int argc, char **argv)
{
    for (int k = 1; k < argc; ++k) {
        for (const char *option : {"--png", "--svg", "--report"}) {
            const std::size_t n = std::strlen(option);
            // The character after the name must end the argument or be an equals sign, so --svg
            // and --svg=a.svg match but --svgx does not.
            if (std::strncmp(argv[k], option, n) == 0 && (argv[k][n] == '\0' || argv[k][n] == '='))
                return true;
        }
    }
    return false;
}
