#pragma once

#include <QDialog>
#include <vector>

#include "dialogs/RowLayout.h"
#include "model/Codes.h"
#include "model/Project.h"

namespace Ui {
class ActionDialog;
}

enum class RowOperation;

// The anchors and additional forces of a project, one table row each, edited
// on working copies that the caller reads back after OK. The columns of each
// table after the record's number are described once, as a row layout of its
// record; the data column opens the parameter modify dialog.
class ActionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ActionDialog(QWidget *parent = nullptr);
    ~ActionDialog() override;

    // Shows the forces and anchors of `source` for editing, on its piles.
    void edit(const Project &source);
    // Writes the edited forces and anchors into `target`; its other records stay.
    void applyTo(Project &target) const;

    void setupActionTables();
    void fillForceTable();
    void fillAnchorTable();

    int pileForm = SingleRow;
    std::vector<AddForce> addForces;
    std::vector<Anchor> anchors;
    // The project the forces and anchors are placed on: its piles and row
    // distance give the members' lengths, which no position may pass.
    Project project;

    // Texts of the data column.
    static QString forceText(const AddForce &force);
    static QString anchorText(const Anchor &anchor);

private slots:
    void on_spinForce_valueChanged(int count);
    void on_spinAnchor_valueChanged(int count);
    void on_tableForce_cellDoubleClicked(int row, int column);
    void on_tableAnchor_cellDoubleClicked(int row, int column);
    void on_buttonBox_accepted();

private:
    QString objectText(short object) const;
    short objectCode(int index) const;
    bool onMember(short object, double distance, double width);
    RowLayout<AddForce> forceColumns();
    RowLayout<Anchor> anchorColumns();
    void forceChosen(int row, int column, int index);
    void anchorChosen(int row, int column, int index);
    void operateOnForce(RowOperation operation, int row);
    void operateOnAnchor(RowOperation operation, int row);

    Ui::ActionDialog *ui;
};
