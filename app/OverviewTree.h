#pragma once

struct AnalysedProject;
struct Project;
class QTreeWidget;
class QWidget;

// Rebuilds the overview of a project in a two-column tree: base data, support
// structure, soil layers, anchors, additional forces, design parameters and,
// when the document shows it analysed, the anchors' forces instead of their
// input, the result ranges and the design results. Every value row carries
// its row code (group × 1000 + item).
void fillOverviewTree(QTreeWidget *tree, const AnalysedProject &data, bool analysed);

// Edits the record behind one row code in the parameter modify dialog and, on
// OK, stores it and brings every derived value up to date. Returns true
// when the project was changed; a rejected dialog or a code of no editable
// record changes nothing.
bool editOverviewRow(QWidget *parent, Project &data, int code);
