#pragma once

#include <QDialog>
#include <QStringList>
#include <limits>

#include "model/ProjectRecords.h"

namespace Ui {
class ModifyDialog;
}
class QTableWidgetItem;

// Edits one group of parameters of one record: the base data (1000), a pile
// (2000 front or single, 3000 back), the link beam (4000), a soil layer
// (5000), an anchor (6000) or a force (7000). The caller sets the group code,
// copies the record into the matching working copy, fills, runs the dialog
// and on OK copies the working copy back.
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

    int group = 0;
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
    void comboIndexChanged(int index);
    void on_tableData_itemChanged(QTableWidgetItem *item);
    void spinChanged(int value);

private:
    // One row of the table: its label, its shown value, the editor that
    // changes it (a pattern, choice texts for a drop-down, or the count spin
    // box) and the tool tip of its label.
    struct Row {
        QString label;
        QString value;
        QString pattern;
        QStringList choices;
        bool spin = false;
        // What the value means, where its label cannot say it all.
        QString tip = QString();
    };
    void fillRows(const QVector<Row> &rows);
    void setValueCell(int row, const QString &text);
    void writePileCell(int row, double value);
    void writeForceCell(int row, double value);

    Ui::ModifyDialog *ui;
};
