#pragma once

#include <QDialog>
#include <vector>

#include "model/Expected.h"
#include "model/Project.h"

class QComboBox;
class QLabel;
class QTableWidget;

// 工况: the load cases of a project in a table, one row per case (name, kind,
// where the thrust comes from, the thrust and its distribution, K and αw of
// a thrust from the slope section, the resistance, γF and whose block table
// the case uses), with 添加, 复制, 删除 and 滑块表… (the case's own copy of
// the block table, edited as in 滑坡推力). The thrust a case works out from
// the slope section is shown as it is edited. Works on a copy of the cases
// the caller reads back after OK. Its number cells take the texts of their
// inputs' ranges only (model/InputRanges.h); OK refuses a case that cannot
// stand (one read from a file), naming the case, the field, the value and
// the rule.
class CaseDialog : public QDialog {
    Q_OBJECT
public:
    CaseDialog(const Project &project, QWidget *parent = nullptr);

    std::vector<LoadCase> cases;

    enum Column {
        ColumnName,
        ColumnKind,
        ColumnSource,
        ColumnThrust,
        ColumnShape,
        ColumnRatio,
        ColumnK,
        ColumnAlphaW,
        ColumnResistance,
        ColumnGammaF,
        ColumnBlocks,
        ColumnCount
    };

    QTableWidget *table() const { return grid; }
    // Success when every case as it stands in the table can be analysed, else
    // the refusal of the first that cannot.
    Expected<void> checkCases() const;

public slots:
    void addCase();
    void copyCase();
    void removeCase();
    // Edits the block table of the current case: its own copy, started from
    // the project's.
    void editBlocks();
    void accept() override;

private:
    void fillTable();
    void fillRow(int row);
    void readRow(int row);
    void showThrusts();
    int currentRow() const;
    QComboBox *combo(int row, int column) const;

    Project base;
    QTableWidget *grid;
    QLabel *status;
    bool filling = false;
};
