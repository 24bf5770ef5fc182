#pragma once

#include <QDialog>
#include <limits>
#include <memory>
#include <vector>

#include "dialogs/RowCodes.h"
#include "model/ProjectRecords.h"

namespace Ui {
class ModifyDialog;
}
class QTableWidgetItem;

class RowTable;
struct BoundRow;

// Edits one group of parameters of one record: the base data (BaseGroup), a
// pile (PileGroup front or single, BackPileGroup back, both in pileData), the
// link beam, a soil layer, an anchor or a force. The caller sets the group,
// copies the record into the matching working copy, fills, runs the dialog
// and on OK copies the working copy back. Each group's rows are described
// once, as a row layout of its record; a fill of another group than the one
// set does nothing.
class ModifyDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModifyDialog(QWidget *parent = nullptr);
    ~ModifyDialog() override;

    void fillBaseGroup();
    void fillPileGroup(int code);
    void fillLinkBeamGroup();
    void fillSoilGroup();
    void fillAnchorGroup();
    void fillForceGroup();

    int group = NoGroup;
    BaseData baseData;
    PileData pileData;
    LinkBeamData linkBeamData;
    SoilData soilData;
    AddForce addForce;
    Anchor anchor;
    // The length of the member the force or the anchor sits on (m): a
    // position or width that reaches past it is refused.
    double memberLength = std::numeric_limits<double>::infinity();

private slots:
    void on_tableData_itemChanged(QTableWidgetItem *item);

private:
    void fillRows(int rowsGroup, std::vector<BoundRow> rows);

    Ui::ModifyDialog *ui;
    std::unique_ptr<RowTable> table;
};
