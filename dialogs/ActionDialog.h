#pragma once

#include <QDialog>
#include <vector>

#include "model/Codes.h"
#include "model/Project.h"

namespace Ui {
class ActionDialog;
}

// The anchors and additional forces of a project, one table row each, edited
// on working copies that the caller reads back after OK.
class ActionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ActionDialog(QWidget *parent = nullptr);
    ~ActionDialog() override;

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
    void comboIndexChanged(int index);
    void on_spinForce_valueChanged(int count);
    void on_spinAnchor_valueChanged(int count);
    void on_tableForce_cellDoubleClicked(int row, int column);
    void on_tableAnchor_cellDoubleClicked(int row, int column);
    void on_buttonBox_accepted();
    void btnClicked();

private:
    QString objectText(short object) const;
    short objectCode(int index) const;
    bool changeForce(AddForce &force, int column, int index);
    bool changeAnchor(Anchor &anchor, int column, int index);

    Ui::ActionDialog *ui;
};
