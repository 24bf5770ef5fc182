#pragma once

struct AnalysedProject;
class QTreeWidget;

// The 滑坡推力 group of the overview tree: the slope section (blocks, thrust
// safety factor, pile row, rule for a negative thrust) and its result (the
// design thrust at the pile row and the stability factor); nothing for a
// project without a slope section. Its rows carry no row code: the section is
// edited in its own dialog.
void addSlopeGroup(QTreeWidget *tree, const AnalysedProject &data);

// The 工况 group: one row per load case (its kind, its thrust and where it
// comes from, γF); nothing for a project without cases. Edited in the 工况
// dialog.
void addCaseGroup(QTreeWidget *tree, const AnalysedProject &data);
