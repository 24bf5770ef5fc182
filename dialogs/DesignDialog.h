#pragma once

#include <QDialog>
#include <vector>

#include "model/DesignRecords.h"
#include "model/ProjectRecords.h"

namespace Ui {
class DesignDialog;
}
class QTableWidgetItem;

// The design parameters of a project (设计参数): factors, bars, stirrups,
// cover and displacement limits in one table, and the [σH] rule of every
// soil layer in another. Works on a copy that the caller reads back after OK.
class DesignDialog : public QDialog {
    Q_OBJECT
public:
    explicit DesignDialog(QWidget *parent = nullptr);
    ~DesignDialog() override;

    // Fills both tables from designData, one layer row per soil layer.
    void fillTables();

    DesignData designData;
    std::vector<SoilData> soilDatas;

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
