#pragma once

struct CasesAnalysis;
struct AnalysedProject;
struct Project;
class QTreeWidget;
class QWidget;

// Rebuilds the overview of a project in a two-column tree: base data, support
// structure, soil layers, anchors, additional forces, design parameters and,
// when the document shows it analysed, the anchors' forces instead of their
// input, the result ranges and the design results. Every value row carries
// its row code (group × 1000 + item). `data` is the project as the view shows
// it (its own analysis, a load case's or the envelope's); with `envelope`, the
// cases whose envelope is shown, the rows a case sets (thrust, resistance,
// γF, anchor forces) give their least and largest over the cases.
void fillOverviewTree(QTreeWidget *tree, const AnalysedProject &data, bool analysed,
                      const CasesAnalysis *envelope = nullptr);

// Edits the record behind one row code in the parameter modify dialog and, on
// OK, stores it and brings every derived value up to date. Returns true
// when the project was changed; a rejected dialog or a code of no editable
// record changes nothing.
bool editOverviewRow(QWidget *parent, Project &data, int code);
