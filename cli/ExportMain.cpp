// orvane-calc-export: orvane-calc with its pictures (--png, --svg) and the
// calculation report (--report), which need Qt Gui, print support and SVG.
// orvane-calc hands it every command line that asks for one of them.

#include <QGuiApplication>

#include "cli/CommandLineAnalysis.h"
#include "cli/ExportWriter.h"

int main(int argc, char *argv[])
{
    // The command line never needs a display: it paints on the offscreen
    // platform whatever the environment names (an xcb platform without a
    // display would end the program before it starts).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ExportWriter painter;
    return runCommandLineAnalysis(&painter);
}
