#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "model/Project.h"

namespace Ui {
class BaseDialog;
}
class QTableWidgetItem;
class QTreeWidgetItem;
class QModelIndex;
class RowTable;
enum class RowOperation;

// The base information of a project: base data, soil layers, both piles and
// the link beam, edited on working copies that the caller reads back after OK.
// The rows of the base table, the columns of the soil table and the rows of
// the pile tree are each described once, as row layouts of the records.
class BaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit BaseDialog(QWidget *parent = nullptr);
    ~BaseDialog() override;

    // Shows the base information of `source` for editing.
    void edit(const Project &source);
    // Writes the edited base information into `target`; its other records stay.
    void applyTo(Project &target) const;

    void fillSoilTable();
    void fillBaseTable();
    void fillPileTree();

    // The working copies: the records of one project value, each also under
    // its own name. The other records of `project` are not edited.
    Project project;
    BaseData &baseData = project.baseData;
    std::vector<SoilData> &soilDatas = project.soilDatas;
    PileData &pileData = project.pileData;
    PileData &pileBackData = project.pileBackData;
    LinkBeamData &linkBeamData = project.linkBeamData;

    // The rows of the base table, in their order.
    enum BaseRow {
        kRowName,
        kRowForm,
        kRowSlide,
        kRowCut,
        kRowActive,
        kRowPassive,
        kRowShape,
        kRowRatio,
        kRowSpace,
        kRowRow,
        kRowInteract,
        kRowReduce,
        kBaseRowCount
    };

private slots:
    void on_tableBase_itemChanged(QTableWidgetItem *item);
    void on_tableSoil_itemChanged(QTableWidgetItem *item);
    void copyPileClicked();
    void on_buttonM_clicked();
    void on_buttonBox_accepted();
    void on_treePile_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void on_treePile_itemChanged(QTreeWidgetItem *item, int column);
    void on_spinSoilNum_valueChanged(int count);

private:
    void setupTables();
    void showSoilRow(int row);
    void soilChosen(int row, int column, int index);
    void operateOnLayer(RowOperation operation, int row);
    void treeChosen(QTreeWidgetItem *item, int index);
    void addPileItems(const QString &title, const PileData &pile, int group);
    void addLinkBeamItems();
    QTreeWidgetItem *treeItem(const QModelIndex &index) const;

    Ui::BaseDialog *ui;
    std::unique_ptr<RowTable> baseTable;
};
