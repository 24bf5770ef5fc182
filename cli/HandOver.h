#pragma once

// orvane-calc loads only Qt Core. A command line that paints (a picture or
// the report) is handed as it stands to orvane-calc-export, the same
// command line built with Qt Gui, print support and SVG, which replaces
// this process: its output and exit status are the command's. It is looked
// for beside this program (the build folder) and in ../lib/orvane (an
// installation). Returns only when it could not be started, with the
// cause printed and the exit status to end with.
int handOverToExport(char **argv);
