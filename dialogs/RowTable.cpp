/*
 * Builds a two-column table from bound rows and routes its edits back to them. Typed text arrives
 * through itemChanged and goes to the row's store, while picks and counts arrive from the
 * delegates through choose, which can also change which other rows apply.
 */
#include "dialogs/RowTable.h"

#include <QTableWidget>
#include <utility>

#include "dialogs/Delegates.h"

RowTable::RowTable(QTableWidget *view, QObject *parent, std::function<void(int row)> afterChoice)
    : table(view), delegateParent(parent), chosen(std::move(afterChoice))
{ }

void RowTable::setRows(std::vector<BoundRow> rows)
{
    // Replaced before any cell is written, since itemChanged looks up its row here and would
    // otherwise reach the former record.
    bound = std::move(rows);
    const int count = int(bound.size());
    table->setRowCount(0);
    table->setRowCount(count);
    const CellHandler onChoice = [this](const QModelIndex &cell, int value) {
        if (cell.column() == 1)
            choose(cell.row(), value);
    };
    for (int row = 0; row < count; ++row)
        table->setItemDelegateForRow(
            row, rowDelegate(bound[std::size_t(row)].editor, delegateParent, onChoice));
    for (int row = 0; row < count; ++row) {
        setLabelCell(table, row, 0, bound[std::size_t(row)].label);
        showValue(row);
        table->item(row, 0)->setToolTip(bound[std::size_t(row)].tip);
    }
}

void RowTable::showValue(int row)
{
    const std::optional<QString> value = bound[std::size_t(row)].show();
    setCellText(table, row, 1, value.value_or(kNoValue), value.has_value());
}

void RowTable::showApplyingRows(int row)
{
    for (int other = 0; other < int(bound.size()); ++other) {
        if (other == row)
            continue;
        // The cell's enabled flag tells whether the row applied when last shown; only rows where
        // that has changed are rewritten.
        const QTableWidgetItem *item = table->item(other, 1);
        const bool shown = item && (item->flags() & Qt::ItemIsEnabled);
        if (bound[std::size_t(other)].show().has_value() != shown)
            showValue(other);
    }
}

void RowTable::itemChanged(QTableWidgetItem *item)
{
    const int row = item->row();
    if (item->column() != 1 || row < 0 || row >= int(bound.size()))
        return;
    const BoundRow &r = bound[std::size_t(row)];
    if (r.store && !r.store(item->text()))
        showValue(row);
}

void RowTable::choose(int row, int value)
{
    // A negative value, such as the index of a combo box with nothing selected, is no pick.
    if (row < 0 || row >= int(bound.size()) || !bound[std::size_t(row)].choose || value < 0)
        return;
    if (!bound[std::size_t(row)].choose(value)) {
        showValue(row);
        return;
    }
    showApplyingRows(row);
    if (chosen)
        chosen(row);
}
