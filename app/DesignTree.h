#pragma once

class DataCenter;
class QTreeWidget;
class QWidget;

// The design groups of the overview tree: 设计参数 (row codes 9000 and up; a
// double click on any of them opens the 设计参数 dialog) and, for an analysed
// project only, 设计结果 (row codes 10001 and up, not editable).
constexpr int kDesignParameterGroup = 9000;
constexpr int kDesignResultGroup = 10000;

void addDesignParameterGroup(QTreeWidget *tree, const DataCenter &data);
void addDesignResultGroup(QTreeWidget *tree, const DataCenter &data);

// Runs the 设计参数 dialog on the project's parameters and layers; on OK
// stores them and returns true.
bool editDesignData(QWidget *parent, DataCenter &data);
