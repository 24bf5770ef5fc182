#pragma once

#include <QDialog>
#include <vector>

#include "model/ProjectRecords.h"

namespace Ui {
class BaseDialog;
}
class QTableWidgetItem;
class QTreeWidgetItem;
class QModelIndex;

// The base information of a project: base data, soil layers, both piles and
// the link beam, edited on working copies that the caller reads back after OK.
class BaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit BaseDialog(QWidget *parent = nullptr);
    ~BaseDialog() override;

    void fillSoilTable();
    void fillBaseTable();
    void fillPileTree();

    BaseData baseData;
    std::vector<SoilData> soilDatas;
    PileData pileData;
    PileData pileBackData;
    LinkBeamData linkBeamData;

    // Rows of the base table that the change handlers test.
    static constexpr int kRowForm = 1;
    static constexpr int kRowShape = 6;
    static constexpr int kRowRatio = 7;
    static constexpr int kRowSpace = 8;
    static constexpr int kRowRow = 9;
    static constexpr int kRowInteract = 10;

private slots:
    void on_tableBase_itemChanged(QTableWidgetItem *item);
    void on_tableSoil_itemChanged(QTableWidgetItem *item);
    void comboIndexChanged(int index);
    void btnClicked();
    void copyPileClicked();
    void on_buttonM_clicked();
    void on_buttonBox_accepted();
    void on_treePile_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void on_treePile_itemChanged(QTreeWidgetItem *item, int column);
    void on_spinSoilNum_valueChanged(int count);

private:
    void setupTables();
    void baseComboChanged(int row, int index);
    void soilComboChanged(int row, int index);
    void treeComboChanged(QTreeWidgetItem *item, int index);
    void showDoubleRowCells();
    void addPileItems(const QString &title, const PileData &pile, int group);
    PileData *pileOfGroup(int group);
    QTreeWidgetItem *treeItem(const QModelIndex &index) const;

    Ui::BaseDialog *ui;
};
