#pragma once

#include <vector>

#include "dialogs/RowLayout.h"

class QObject;
class QTableWidget;
class QTableWidgetItem;

// A table of label and value cells, one bound row each: the value cells get
// the rows' editors, and every edit of a value cell goes through its row.
class RowTable {
public:
    // After a pick has been taken and the other values shown, `chosen` is
    // told the row.
    RowTable(QTableWidget *table, QObject *delegateParent,
             std::function<void(int row)> chosen = {});

    // Replaces the rows: editors, labels, tips and values. Each shown value
    // is stored back as shown.
    void setRows(std::vector<BoundRow> rows);
    const std::vector<BoundRow> &rows() const { return bound; }

    // Shows the row's value, or "-" where it does not apply.
    void showValue(int row);
    // Shows afresh, but for the given row, the rows that began or ceased to
    // apply to the record: "-" where a value was, the value where "-" was.
    void showApplyingRows(int row);

    // To be called with every changed item of the table: a value cell's text
    // is stored, and a refused value is shown as stored.
    void itemChanged(QTableWidgetItem *item);
    // The drop-down or spin box of a row's value cell changed; the rows that
    // began or ceased to apply are shown afresh.
    void choose(int row, int value);

private:
    QTableWidget *table;
    QObject *delegateParent;
    std::function<void(int row)> chosen;
    std::vector<BoundRow> bound;
};
