#pragma once

class Painter;

// The command line of orvane-calc once its application exists: parses the
// arguments, reads, analyses, designs, prints and writes what was asked for;
// returns the exit status. Pictures and the report are written by the
// painter, which only orvane-calc-export has (null in orvane-calc, which
// hands those command lines over before it gets here).
int runCommandLineAnalysis(Painter *painter);
