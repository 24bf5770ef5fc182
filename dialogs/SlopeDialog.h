#pragma once

#include <QDialog>

#include "model/SlopeSection.h"
#include "slope/TransferCoefficient.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
enum class RowOperation;
class ThrustChartWidget;

// 滑坡推力: the slope section's blocks in a table with the thrust of each
// block beside them, the thrust safety factor, the block the pile row stands
// at and the rule for a negative thrust, the bar chart of the thrust per
// block, the design thrust and the stability factor. Works on a copy of the
// section that the caller reads back after OK; 应用到推力 closes the dialog
// the same way and asks the caller to put the design thrust on the project.
class SlopeDialog : public QDialog {
    Q_OBJECT
public:
    explicit SlopeDialog(QWidget *parent = nullptr);

    SlopeSection section;
    // The pile spacing, for the thrust on one pile.
    double pileSpacing = 0;
    // Whether the project's thrust may be set now (not while results show).
    bool thrustApplicable = true;

    // Shows `section` and its calculation.
    void fillDialog();
    // The calculation of the section as it stands.
    const SlopeThrust &thrust() const { return calculated; }
    bool applyRequested() const { return applying; }

    // Appends the blocks of spreadsheet cells (tab-separated lines), or
    // replaces the table by the blocks of a CSV file. A refused text changes
    // nothing and shows the line and column it refused.
    bool pasteBlocks(const QString &text);
    bool importCsv(const QString &path);

private slots:
    void addBlock();
    void pasteFromClipboard();
    void chooseCsv();
    void blockEdited(QTableWidgetItem *item);
    void settingsEdited();
    void okClicked();
    void applyClicked();

private:
    void operateOnBlock(RowOperation operation, int row);
    void fillTable();
    void fillPileChoices();
    void recalculate();
    void showResultCells();
    QString summaryText() const;

    QTableWidget *table = nullptr;
    QLineEdit *factorEdit = nullptr;
    QComboBox *pileCombo = nullptr;
    QComboBox *negativeCombo = nullptr;
    ThrustChartWidget *chart = nullptr;
    QLabel *summary = nullptr;
    QLabel *message = nullptr;
    QPushButton *applyButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    SlopeThrust calculated;
    // The refusal of the last paste or import, shown until the next edit.
    QString importError;
    bool applying = false;
};
