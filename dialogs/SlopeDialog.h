#pragma once

#include <QDialog>
#include <optional>
#include <vector>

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
    const Expected<SlopeThrust> &thrust() const { return calculated; }
    bool applyRequested() const { return applying; }

    // What blocks pasted or imported do to the blocks already in the table.
    enum class Merge { Replace, Append };
    // Takes the blocks of spreadsheet cells (tab-separated lines) or of a
    // CSV file, by one rule for both: into an empty table as they are;
    // into a table with blocks, replacing them or after them as `merge`
    // says, or as the user answers when it is none (the buttons and Ctrl+V
    // ask). A refused text, or a question cancelled, changes nothing; a
    // refusal shows the line and column it refused.
    bool pasteBlocks(const QString &text, std::optional<Merge> merge = std::nullopt);
    bool importCsv(const QString &path, std::optional<Merge> merge = std::nullopt);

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
    // Asks whether `count` blocks from `source` replace the table's blocks
    // or follow them; none when the user cancels. No question for an empty
    // table.
    std::optional<Merge> askMerge(const QString &source, std::size_t count);
    // `source` is the command's word ("粘贴", "导入") in the question and
    // the refusal.
    bool takeBlocks(std::vector<SlopeBlock> blocks, std::optional<Merge> merge,
                    const QString &source);
    // Shows why pasted or imported blocks were refused; false.
    bool refuse(const QString &cause);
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
    Expected<SlopeThrust> calculated = SlopeThrust();
    // The refusal of the last paste or import, shown until the next edit.
    QString importError;
    bool applying = false;
};
