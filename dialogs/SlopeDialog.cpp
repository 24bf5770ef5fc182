#include "dialogs/SlopeDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QMessageBox>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "dialogs/Delegates.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/FileDialogDates.h"
#include "dialogs/ThrustChartWidget.h"
#include "slope/BlockTable.h"
#include "slope/TransferCoefficient.h"

namespace {

// Table columns: the block number, the six inputs, four results, the row
// buttons.
constexpr int kFirstInput = 1;
// With six inputs in columns 1 to 6, ψ stands in column 7 and the row buttons in column 11, which
// makes twelve columns. The headings given to setupDataTable must keep this order.
constexpr int kPsiColumn = kFirstInput + BlockColumns;
constexpr int kSlidingColumn = kPsiColumn + 1;
constexpr int kResistingColumn = kPsiColumn + 2;
constexpr int kThrustColumn = kPsiColumn + 3;
constexpr int kOperationColumn = kPsiColumn + 4;

// What may be typed into an input cell: the ranges the thrust calculation
// holds the blocks to (blockRange).

constexpr const char *kGeometryKey = "slopedlg";

// The order must match the headings and kInputPatterns, as the same column number selects all
// three. The column is not checked here, and the pointer leads into the block itself, so it must
// not be kept once the block list changes.
double *field(SlopeBlock &b, int column)
{
    double *fields[BlockColumns] = {&b.W, &b.beta, &b.length, &b.c, &b.phi, &b.U};
    return fields[column];
}

QString force(double value)
{
    return QString::number(value, 'f', 2);
}

// Any value other than CarryNegative reads as the cut rule, the same test fillDialog uses for the
// combo box.
QString ruleText(short negative)
{
    return negative == CarryNegative ? QObject::tr("负推力向下传递")
                                     : QObject::tr("负推力截断为零");
}

} // namespace

SlopeDialog::SlopeDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("滑坡推力"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(980, 680);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(tr("滑块自滑坡后缘向下(传递系数法)：")));
    const struct {
        const char *text;
        const char *name;
        const char *tip;
        void (SlopeDialog::*slot)();
    } commands[] = {
        {"添加滑块", "addBlock", "在表末添加一块(数值同最后一块)", &SlopeDialog::addBlock},
        {"粘贴", "pasteBlocks",
         "放入从电子表格复制的行(W β l c φ [U])，Ctrl+V；表中已有滑块时询问替换还是添加到表末",
         &SlopeDialog::pasteFromClipboard},
        {"导入CSV", "importCsv",
         "读入CSV文件(W,β,l,c,φ[,U]，可有标题行)中的滑块；表中已有滑块时询问替换还是添加到表末",
         &SlopeDialog::chooseCsv},
    };
    for (const auto &c : commands) {
        auto *button = new QPushButton(tr(c.text), this);
        button->setObjectName(QString::fromLatin1(c.name));
        button->setToolTip(tr(c.tip));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, c.slot);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    table = new QTableWidget(this);
    table->setObjectName(QStringLiteral("tableBlocks"));
    auto *paste = new QShortcut(QKeySequence::Paste, table, this, &SlopeDialog::pasteFromClipboard,
                                Qt::WidgetWithChildrenShortcut);
    paste->setObjectName(QStringLiteral("pasteShortcut"));
    setupDataTable(table, {tr("编号"), tr("重量W(kN/m)"), tr("倾角β(°)"), tr("长度l(m)"),
                           tr("c(kPa)"), tr("φ(°)"), tr("水压U(kN/m)"), tr("传递系数ψ"),
                           tr("下滑力"), tr("抗滑力"), tr("推力Fi(kN/m)"), tr("操作")});
    table->horizontalHeaderItem(kSlidingColumn)->setToolTip(tr("K·W·sinβ"));
    table->horizontalHeaderItem(kResistingColumn)->setToolTip(tr("(W·cosβ−U)·tanφ + c·l"));
    table->horizontalHeaderItem(kThrustColumn)
        ->setToolTip(tr("Fi = F(i−1)·ψ + K·W·sinβ − (W·cosβ−U)·tanφ − c·l；“→0”：负推力截断为零"));
    for (int column = 0; column < BlockColumns; ++column)
        table->setItemDelegateForColumn(kFirstInput + column,
                                        new DataLimitDelegate(blockRange(column), this));
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, 40);
    header->setSectionResizeMode(kOperationColumn, QHeaderView::Fixed);
    header->resizeSection(kOperationColumn, 60);
    connect(table, &QTableWidget::itemChanged, this, &SlopeDialog::blockEdited);
    // Tab from the last value of the last block adds a block like it.
    growTableOnTab(table, [this] { addBlock(); });

    factorEdit = new QLineEdit(this);
    factorEdit->setObjectName(QStringLiteral("factorEdit"));
    factorEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(rangePattern(InputRanges::ThrustFactor)), factorEdit));
    factorEdit->setToolTip(allowedText(InputRanges::ThrustFactor));
    factorEdit->setMaximumWidth(80);
    pileCombo = new QComboBox(this);
    pileCombo->setObjectName(QStringLiteral("pileCombo"));
    negativeCombo = new QComboBox(this);
    negativeCombo->setObjectName(QStringLiteral("negativeCombo"));
    negativeCombo->addItems({tr("负推力截断为零(不向下传递)"), tr("负推力向下传递")});
    connect(factorEdit, &QLineEdit::textEdited, this, &SlopeDialog::settingsEdited);
    connect(pileCombo, QOverload<int>::of(&QComboBox::activated), this,
            &SlopeDialog::settingsEdited);
    connect(negativeCombo, QOverload<int>::of(&QComboBox::activated), this,
            &SlopeDialog::settingsEdited);
    auto *settings = new QHBoxLayout;
    settings->addWidget(new QLabel(tr("推力安全系数K(1.0-2.0)："), this));
    settings->addWidget(factorEdit);
    settings->addSpacing(16);
    settings->addWidget(new QLabel(tr("抗滑桩位于："), this));
    settings->addWidget(pileCombo);
    settings->addSpacing(16);
    settings->addWidget(new QLabel(tr("负推力："), this));
    settings->addWidget(negativeCombo);
    settings->addStretch();

    chart = new ThrustChartWidget(this);
    chart->setObjectName(QStringLiteral("thrustChart"));
    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("message"));
    message->setStyleSheet(QStringLiteral("QLabel{color:rgb(200,0,0);}"));
    message->setWordWrap(true);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    applyButton = buttonBox->addButton(tr("应用到推力"), QDialogButtonBox::ActionRole);
    applyButton->setObjectName(QStringLiteral("applyThrust"));
    connect(buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &SlopeDialog::okClicked);
    connect(applyButton, &QPushButton::clicked, this, &SlopeDialog::applyClicked);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(table, 3);
    layout->addLayout(settings);
    layout->addWidget(chart, 2);
    layout->addWidget(summary);
    layout->addWidget(message);
    layout->addWidget(buttonBox);
    restoreDialogGeometry(this, kGeometryKey);
}

void SlopeDialog::fillDialog()
{
    // setText bypasses the validator: a stored factor outside 1.00 to 2.00 is still shown, and
    // recalculate then reports it.
    factorEdit->setText(g6(section.factor));
    negativeCombo->setCurrentIndex(section.negative == CarryNegative ? 1 : 0);
    fillTable();
}

void SlopeDialog::fillTable()
{
    {
        // Without the blocker each written cell would run blockEdited, storing the shown text back
        // and recalculating with the table half filled. Only the widget's signals are blocked; its
        // model still updates the view.
        const QSignalBlocker blocker(table);
        table->setRowCount(0);
        table->setRowCount(int(section.blocks.size()));
        for (int row = 0; row < table->rowCount(); ++row) {
            SlopeBlock &b = section.blocks[std::size_t(row)];
            setLabelCell(table, row, 0, QString::number(row + 1));
            for (int column = 0; column < BlockColumns; ++column)
                setCellText(table, row, kFirstInput + column, g6(*field(b, column)));
            addRowOperationCell(
                table, row, kOperationColumn,
                [this](RowOperation operation, int at) { operateOnBlock(operation, at); });
        }
    }
    fillPileChoices();
    recalculate();
}

void SlopeDialog::fillPileChoices()
{
    const QSignalBlocker blocker(pileCombo);
    // Item 0 stands for pileBlock −1, the last block whichever it is, and item i + 1 for block i.
    // With three blocks, pileBlock 1 selects item 2, labelled as block 2.
    pileCombo->clear();
    pileCombo->addItem(tr("最后一块之下"));
    for (std::size_t i = 0; i < section.blocks.size(); ++i)
        pileCombo->addItem(tr("第%1块之下").arg(i + 1));
    // A row beyond the end, as after the list has shrunk, falls back to the last block. This
    // changes the section, so the choices are filled before the thrust is calculated.
    if (section.pileBlock >= int(section.blocks.size()))
        section.pileBlock = -1;
    pileCombo->setCurrentIndex(section.pileBlock + 1);
}

void SlopeDialog::recalculate()
{
    calculated = calculateThrust(section);
    if (calculated && !factorEdit->hasAcceptableInput())
        calculated = fail(tr("推力安全系数K须在1.0~2.0之间"));
    showResultCells();
    chart->setThrust(calculated.valueOr(SlopeThrust()));
    summary->setText(summaryText());
    // Why 应用到推力 is grey stands under the table, not only in its tip.
    const QString notApplicable = tr("显示分析结果时不能修改推力，请先关闭分析");
    QString shown = importError.isEmpty() ? calculated.message() : importError;
    if (shown.isEmpty() && !thrustApplicable)
        shown = notApplicable;
    message->setText(shown);
    applyButton->setEnabled(calculated && !calculated->stable && thrustApplicable);
    applyButton->setToolTip(thrustApplicable ? tr("以设计推力作为桩后下滑力，分布形式不变")
                                             : notApplicable);
}

void SlopeDialog::showResultCells()
{
    const QSignalBlocker blocker(table);
    for (int row = 0; row < table->rowCount(); ++row) {
        QString cells[4];
        if (calculated && row < int(calculated->blocks.size())) {
            const BlockThrust &t = calculated->blocks[std::size_t(row)];
            cells[0] = row == 0 ? kNoValue : QString::number(t.psi, 'f', 4);
            cells[1] = force(t.sliding);
            cells[2] = force(t.resisting);
            cells[3] = t.cut ? tr("%1→0").arg(force(t.thrust)) : force(t.thrust);
        }
        for (int k = 0; k < 4; ++k)
            setLabelCell(table, row, kPsiColumn + k, cells[k]);
    }
}

QString SlopeDialog::summaryText() const
{
    if (!calculated)
        return QString();
    const SlopeThrust &t = *calculated;
    const int block = t.pileIndex + 1;
    QString design;
    if (t.stable)
        design = tr("第%1块之下推力%2kN/m ≤ 0：无桩时边坡已稳定，无需支挡")
                     .arg(block)
                     .arg(force(t.pileThrust));
    else
        design =
            tr("设计推力(第%1块之下)：%2 kN/m；单桩推力 = %2 × %3 m = %4 kN")
                .arg(block)
                .arg(force(t.designThrust), g6(pileSpacing), force(t.designThrust * pileSpacing));
    const QString stability = t.Fs ? tr("稳定系数Fs = %1(隐式解法，%2)")
                                         .arg(QString::number(*t.Fs, 'f', 3), ruleText(t.negative))
                                   : tr("稳定系数Fs：在%1~%2范围内无解(%3)")
                                         .arg(g6(kFsLowest), g6(kFsHighest), ruleText(t.negative));
    return design + QLatin1Char('\n') + stability;
}

void SlopeDialog::blockEdited(QTableWidgetItem *item)
{
    const int row = item->row();
    const int column = item->column() - kFirstInput;
    if (row < 0 || row >= int(section.blocks.size()) || column < 0 || column >= BlockColumns)
        return;
    double *value = field(section.blocks[std::size_t(row)], column);
    bool ok = false;
    const double typed = QLocale::c().toDouble(item->text(), &ok);
    // A cell the validator let through is a number in range; anything else
    // shows the stored value again.
    if (ok && checkBlockValue(column, typed))
        *value = typed;
    {
        const QSignalBlocker blocker(table);
        item->setText(g6(*value));
    }
    importError.clear();
    recalculate();
}

void SlopeDialog::settingsEdited()
{
    // Serves all three settings and reads each of them on every call. An unfinished factor is not
    // stored, and recalculate reports it.
    if (factorEdit->hasAcceptableInput())
        section.factor = QLocale::c().toDouble(factorEdit->text());
    // Reverses the numbering of fillPileChoices: item 0 gives −1 and item 2 gives block 1.
    section.pileBlock = pileCombo->currentIndex() - 1;
    section.negative = negativeCombo->currentIndex() == 1 ? CarryNegative : CutNegative;
    importError.clear();
    recalculate();
}

void SlopeDialog::addBlock()
{
    if (int(section.blocks.size()) >= kMaxSlopeBlocks)
        return;
    // The new block starts as a copy of the last one, or with default values in an empty table. A
    // pileBlock of −1 now means the new block, while a chosen row keeps its block.
    section.blocks.push_back(section.blocks.empty() ? SlopeBlock() : section.blocks.back());
    importError.clear();
    fillTable();
    table->scrollToBottom();
}

bool SlopeDialog::refuse(const QString &cause)
{
    importError = cause;
    recalculate();
    return false;
}

bool SlopeDialog::takeBlocks(std::vector<SlopeBlock> blocks, std::optional<Merge> merge,
                             const QString &source)
{
    if (!merge)
        merge = askMerge(source, blocks.size());
    if (!merge)
        return false;
    const std::size_t kept = *merge == Merge::Append ? section.blocks.size() : 0;
    if (kept + blocks.size() > std::size_t(kMaxSlopeBlocks))
        return refuse(tr("%1失败，滑块多于%2块").arg(source).arg(kMaxSlopeBlocks));
    if (*merge == Merge::Append) {
        section.blocks.insert(section.blocks.end(), blocks.begin(), blocks.end());
    } else {
        section.blocks = std::move(blocks);
        section.pileBlock = -1;
    }
    importError.clear();
    fillTable();
    return true;
}

bool SlopeDialog::pasteBlocks(const QString &text, std::optional<Merge> merge)
{
    Expected<std::vector<SlopeBlock>> pasted = parseBlockTable(text, QLatin1Char('\t'));
    if (!pasted)
        return refuse(tr("粘贴失败，%1").arg(pasted.message()));
    return takeBlocks(std::move(pasted).value(), merge, tr("粘贴"));
}

bool SlopeDialog::importCsv(const QString &path, std::optional<Merge> merge)
{
    Expected<std::vector<SlopeBlock>> read = readBlockCsv(path);
    if (!read)
        return refuse(tr("导入失败，%1").arg(read.message()));
    return takeBlocks(std::move(read).value(), merge, tr("导入"));
}

std::optional<SlopeDialog::Merge> SlopeDialog::askMerge(const QString &source, std::size_t count)
{
    if (section.blocks.empty())
        return Merge::Replace;
    QMessageBox box(QMessageBox::Question, windowTitle(),
                    tr("滑块表中已有%1块。\n用%2的%3块替换它们，还是添加到表末？")
                        .arg(section.blocks.size())
                        .arg(source)
                        .arg(count),
                    QMessageBox::NoButton, this);
    QPushButton *replace = box.addButton(tr("替换"), QMessageBox::ActionRole);
    QPushButton *append = box.addButton(tr("添加到表末"), QMessageBox::ActionRole);
    box.setEscapeButton(box.addButton(tr("取消"), QMessageBox::ActionRole));
    box.setDefaultButton(append);
    box.exec();
    if (box.clickedButton() == replace)
        return Merge::Replace;
    if (box.clickedButton() == append)
        return Merge::Append;
    return std::nullopt;
}

void SlopeDialog::pasteFromClipboard()
{
    pasteBlocks(QApplication::clipboard()->text());
}

void SlopeDialog::chooseCsv()
{
    const QString path =
        chooseFileToOpen(this, tr("导入滑块"), QString(), tr("CSV文件 (*.csv);;所有文件 (*)"));
    if (!path.isEmpty())
        importCsv(path);
}

void SlopeDialog::operateOnBlock(RowOperation operation, int row)
{
    if (row < 0 || row >= int(section.blocks.size()))
        return;
    // The pile row stays with the block it stands at.
    int &pile = section.pileBlock;
    // The first row cannot move up; that request ends in the last branch and changes nothing.
    if (operation == RowOperation::MoveUp && row > 0) {
        std::swap(section.blocks[std::size_t(row)], section.blocks[std::size_t(row - 1)]);
        // The two blocks trade places and the pile follows its own: moving row 2 up turns a pile
        // at 2 into 1 and a pile at 1 into 2.
        if (pile == row || pile == row - 1)
            pile = pile == row ? row - 1 : row;
    } else if (operation == RowOperation::Delete) {
        // If the pile's own block goes, the pile falls back to the last block. With the pile at 3,
        // deleting row 1 makes it 2; −1 is never above a row and stays.
        section.blocks.erase(section.blocks.begin() + row);
        if (pile == row)
            pile = -1;
        else if (pile > row)
            --pile;
    } else {
        return;
    }
    importError.clear();
    fillTable();
}

void SlopeDialog::okClicked()
{
    // A section that cannot be computed is not taken: the message names
    // what to mend.
    if (!calculated) {
        message->setText(calculated.message());
        return;
    }
    storeDialogGeometry(this, kGeometryKey);
    accept();
}

void SlopeDialog::applyClicked()
{
    if (!calculated || calculated->stable || !thrustApplicable)
        return;
    applying = true;
    storeDialogGeometry(this, kGeometryKey);
    accept();
}
