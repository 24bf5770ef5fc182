// orvane-calc: analyses a project file from the command line, as switching
// the analysis on in the program would, and prints the output lines; can save
// the analysed project and write the results as JSON or CSV. It loads only
// Qt Core; a command line that asks for a picture or the report is carried
// out by orvane-calc-export, to which it is handed whole.

#include <QCoreApplication>

#include "cli/CommandLineAnalysis.h"
#include "cli/ExportOptions.h"
#include "cli/HandOver.h"

int main(int argc, char *argv[])
{
    if (paintsOnCommandLine(argc, argv))
        return handOverToExport(argv);
    QCoreApplication app(argc, argv);
    return runCommandLineAnalysis(nullptr);
}
