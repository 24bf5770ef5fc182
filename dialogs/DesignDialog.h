#pragma once

#include <QDialog>
#include <vector>

#include "model/Project.h"

namespace Ui {
class DesignDialog;
}
class QTableWidgetItem;

// The design parameters of a project (设计参数): factors, bars, stirrups,
// cover and displacement limits in one table, and the [σH] rule of every
// soil layer in another, with the [σH] its rule gives beside the embedded
// part. Works on a copy that the caller reads back after OK.
class DesignDialog : public QDialog {
    Q_OBJECT
public:
    explicit DesignDialog(QWidget *parent = nullptr);
    ~DesignDialog() override;

    // Fills both tables from designData, one layer row per soil layer.
    void fillTables();

    DesignData designData;
    // The project the parameters are for: its layers, slide surface,
    // excavation and piles (its own design data is not read).
    Project project;

private slots:
    void on_tableDesign_itemChanged(QTableWidgetItem *item);
    void on_tableSoil_itemChanged(QTableWidgetItem *item);
    void on_buttonBox_accepted();

private:
    void fillDesignTable();
    void fillSoilTable();
    void fillLayerRow(int row);

    Ui::DesignDialog *ui;
};
