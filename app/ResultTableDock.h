#pragma once

#include <QDockWidget>
#include <QStandardItemModel>

class QTableView;
struct AnalysedProject;
struct DiagramOverlay;
struct DesignResult;

// The window of the results table: one row per node of each pile of the
// active analysed document, in the columns of the CSV files (pile, node,
// elevation, displacement, moment, shear, axial force, soil pressure),
// sortable by any column. The selection copies as tab-separated text, which
// pastes into a spreadsheet; the button asks for the CSV export.
class ResultTableDock : public QDockWidget {
    Q_OBJECT
public:
    explicit ResultTableDock(QWidget *parent = nullptr);

    // Shows the rows of an analysed project (the caller passes one only when
    // its document shows it analysed), or none. With the curves of the load
    // cases' envelope, the rows of its upper bound (the project's results)
    // and then those of its lower bound, each pile named with its bound.
    void showProject(const AnalysedProject *analysed, const DiagramOverlay *curves = nullptr);
    QTableView *table() const { return view; }

    // The selected cells as text: a header row with the selected columns'
    // titles, then one line per row that has a selected cell, in the order
    // shown, the cells of the selected columns separated by tabs.
    QString selectionText() const;
    void copySelection() const;

signals:
    void csvRequested();

private:
    // One row per node of each pile of `analysed`, the pile named with `bound`.
    void appendRows(const AnalysedProject &analysed, const DesignResult &design,
                    const QString &bound);

    QStandardItemModel model;
    QTableView *view = nullptr;
};
