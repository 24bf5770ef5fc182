#include "dialogs/DesignDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QSignalBlocker>

#include "design/EmbeddedPart.h"
#include "dialogs/Delegates.h"
#include "dialogs/DialogSupport.h"
#include "model/DesignValues.h"
#include "model/InputRanges.h"
#include "model/ValueFault.h"
#include "ui_DesignDialog.h"

namespace {

// Rows of the parameter table.
enum DesignRow {
    RowGamma0,
    RowGammaF,
    RowBarGrade,
    RowBarDiameter,
    RowStirrupGrade,
    RowStirrupDiameter,
    RowStirrupLegs,
    RowStirrupMinSpacing,
    RowCover,
    RowLimitSlide,
    RowLimitHead,
    RowEmbedRatio,
    RowAnchorGrade,
    RowAnchorService,
    RowAnchorKb,
    RowAnchorK,
    RowAnchorFpy,
    RowAnchorBarGrade,
    RowCrackPsiQ,
    RowCrackLimit,
    RowCutEnabled,
    RowCutZones,
    DesignRowCount
};

// Columns of the layer table.
enum LayerColumn {
    // The order matches the headers set in the constructor. The value columns stay together at the
    // end, because fillSoilTable stretches the range from ColumnKH up to LayerColumnCount.
    ColumnName,
    ColumnRule,
    ColumnKH,
    ColumnEta,
    ColumnR,
    ColumnGiven,
    LayerColumnCount
};

QStringList cutChoices()
{
    return {QObject::tr("截断"), QObject::tr("通长")};
}

QStringList slopeGradeTexts()
{
    return {QObject::tr("一级"), QObject::tr("二级"), QObject::tr("三级")};
}

QStringList serviceChoices()
{
    return {QObject::tr("永久性锚杆"), QObject::tr("临时性锚杆")};
}

// Parallel to ruleChoices in the same way; the position links text and code, not the numeric value
// of the code.
constexpr short kSigmaHRules[] = {SoilSigmaH, RockSigmaH, GivenSigmaH};

QStringList steelChoices()
{
    return {QStringLiteral("HPB300"), QStringLiteral("HRB335"), QStringLiteral("HRB400"),
            QStringLiteral("HRB500")};
}

QStringList barDiameters()
{
    return {QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
            QStringLiteral("22"), QStringLiteral("25"), QStringLiteral("28"), QStringLiteral("32"),
            QStringLiteral("36"), QStringLiteral("40")};
}

QStringList stirrupDiameters()
{
    return {QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
            QStringLiteral("16")};
}

QStringList ruleChoices()
{
    return {QObject::tr("按土层(γ、c、φ)"), QObject::tr("按岩层(KH·η·R)"), QObject::tr("给定值")};
}

QString ruleText(short rule)
{
    for (int n = 0; n < 3; ++n) {
        if (kSigmaHRules[n] == rule)
            return ruleChoices()[n];
    }
    return QString::number(rule);
}

// The stored value of a drop-down text, or the current value when the text
// is none of the choices.
template <typename T, std::size_t N>
T choiceValue(const QString &text, const QStringList &choices, const T (&values)[N], T current)
{
    // indexOf gives -1 for an unknown text, which selects the current value. With the steel lists
    // "HRB400" is at 2 and yields kSteelGrades[2]. The test against N guards against a text list
    // longer than the value list.
    const int n = choices.indexOf(text);
    return n >= 0 && n < int(N) ? values[n] : current;
}

// A drop-down choice is stored as its cell's text, through the same path as
// a typed value.
CellHandler choiceAsText(QTableWidget *table, const QStringList &choices)
{
    // The list is captured by value because the handler outlives the call that built it. An index
    // of -1, meaning no choice, leaves the cell alone.
    return [table, choices](const QModelIndex &cell, int index) {
        QTableWidgetItem *item = table->item(cell.row(), cell.column());
        if (item && index >= 0 && index < choices.size())
            item->setText(choices[index]);
    };
}

} // namespace

DesignDialog::DesignDialog(QWidget *parent) : QDialog(parent), ui(new Ui::DesignDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setupDataTable(ui->tableDesign, {tr("项目"), tr("数值")});
    ui->tableDesign->horizontalHeader()->setStretchLastSection(true);
    QStringList layerHeaders{tr("岩土层")};
    for (const ValueRow<LayerDesign> &column : designLayerRows())
        layerHeaders << QCoreApplication::translate("Project", column.label);
    setupDataTable(ui->tableSoil, layerHeaders);
    ui->tableSoil->horizontalHeader()->setStretchLastSection(true);
    ui->labelHint->setText(
        tr("提示：一级边坡的重要性系数γ0不应小于1.1，二、三级边坡不应小于1.0；"
           "内力设计值为γ0·γF乘分析值。岩层的KH约为0.5~1.0，η约为0.3~0.45，"
           "须按工程所依规范核定。锚杆按标准组合设计，Kb、K按安全等级与"
           "永久/临时取常用值(默认一级永久: 2.2、2.6)，fpy默认1320MPa(1860级"
           "钢绞线)，均须按工程所依规范核定。矩形桩按准永久组合验算裂缝宽度(圆形截面规范无公式，"
           "不验算)，土中或水中的桩wlim一般取0.20mm。"));
    restoreDialogGeometry(this, "designdlg");
}

DesignDialog::~DesignDialog()
{
    delete ui;
}

void DesignDialog::fillTables()
{
    designData.layers.resize(project.soilDatas.size());
    fillDesignTable();
    fillSoilTable();
}

namespace {

// The texts of a parameter's drop-down with the value each stands for, in
// the order the dialog offers them.
struct ChoiceTexts {
    QStringList texts;
    std::vector<double> values;

    QString text(double value) const
    {
        for (std::size_t n = 0; n < values.size() && int(n) < texts.size(); ++n) {
            if (values[n] == value)
                return texts[int(n)];
        }
        return g6(value);
    }
};

ChoiceTexts choiceTexts(const std::vector<double> *choices)
{
    if (choices == &steelGradeChoices())
        return {steelChoices(), *choices};
    if (choices == &barDiameterChoices())
        return {barDiameters(), *choices};
    if (choices == &stirrupDiameterChoices())
        return {stirrupDiameters(), *choices};
    if (choices == &slopeGradeChoices())
        return {slopeGradeTexts(), *choices};
    if (choices == &anchorServiceChoices())
        return {serviceChoices(), *choices};
    if (choices == &switchChoices())
        return {cutChoices(), {1, 0}};
    return {};
}

// The rows of whole counts take a spin box.
bool isCountRow(int row)
{
    return row == RowStirrupLegs || row == RowCutZones;
}

} // namespace

void DesignDialog::fillDesignTable()
{
    QTableWidget *table = ui->tableDesign;
    const QSignalBlocker blocker(table);
    const std::vector<ValueRow<DesignData>> &rows = designParameterRows();
    Q_ASSERT(rows.size() == std::size_t(DesignRowCount));
    table->setRowCount(DesignRowCount);
    for (int row = 0; row < DesignRowCount; ++row) {
        const ValueRow<DesignData> &r = rows[std::size_t(row)];
        const double value = r.value(designData);
        QString text = g6(value);
        if (r.choices) {
            const ChoiceTexts choices = choiceTexts(r.choices);
            table->setItemDelegateForRow(
                row, new ComboBoxDelegate(choices.texts, this, choiceAsText(table, choices.texts)));
            text = choices.text(value);
        } else if (isCountRow(row)) {
            table->setItemDelegateForRow(
                row, new SpinDelegate(int(r.range.least), int(r.range.most), this,
                                      [this, &r](const QModelIndex &, int count) {
                                          r.store(designData, count);
                                      }));
        } else {
            table->setItemDelegateForRow(row, new DataLimitDelegate(r.range, this));
        }
        const char *label = r.shownLabel ? r.shownLabel : r.label;
        setLabelCell(table, row, 0, QCoreApplication::translate("Project", label));
        setCellText(table, row, 1, text);
    }
    table->resizeColumnToContents(0);
    focusFirstValue(table);
}

void DesignDialog::fillSoilTable()
{
    QTableWidget *table = ui->tableSoil;
    const QSignalBlocker blocker(table);
    table->setRowCount(int(project.soilDatas.size()));
    table->setItemDelegateForColumn(ColumnName, new DataLimitDelegate(Pattern::V0, this));
    table->setItemDelegateForColumn(
        ColumnRule, new ComboBoxDelegate(ruleChoices(), this, choiceAsText(table, ruleChoices())));
    // The value columns after the rule, each in its range.
    for (int column = ColumnKH; column < LayerColumnCount; ++column)
        table->setItemDelegateForColumn(
            column,
            new DataLimitDelegate(designLayerRows()[std::size_t(column - ColumnRule)].range, this));
    for (int row = 0; row < table->rowCount(); ++row) {
        setLabelCell(table, row, ColumnName, project.soilDatas[std::size_t(row)].Name);
        fillLayerRow(row);
    }
    // The names and rules as wide as they are, the four values share the rest.
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(ColumnName, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ColumnRule, QHeaderView::ResizeToContents);
    for (int column = ColumnKH; column < LayerColumnCount; ++column)
        header->setSectionResizeMode(column, QHeaderView::Stretch);
}

// The cells of a layer: the coefficients of its rule editable, the others "-".
void DesignDialog::fillLayerRow(int row)
{
    QTableWidget *table = ui->tableSoil;
    const QSignalBlocker blocker(table);
    const LayerDesign &l = designData.layers[std::size_t(row)];
    const bool rock = l.Rule_type == RockSigmaH;
    const bool given = l.Rule_type == GivenSigmaH;
    setCellText(table, row, ColumnRule, ruleText(l.Rule_type));
    setCellText(table, row, ColumnKH, rock ? g6(l.Rock_KH) : kNoValue, rock);
    setCellText(table, row, ColumnEta, rock ? g6(l.Rock_eta) : kNoValue, rock);
    setCellText(table, row, ColumnR, rock ? g6(l.Rock_R) : kNoValue, rock);
    if (given) {
        setCellText(table, row, ColumnGiven, g6(l.Given_value), true);
        return;
    }
    // The value the rule gives, to read only.
    const std::optional<SigmaHRange> range = layerSigmaH(project, l, row);
    QString shown = kNoValue;
    if (range && range->highest - range->lowest >= 0.05)
        shown = tr("%1~%2").arg(f1(range->lowest), f1(range->highest));
    else if (range)
        shown = f1(range->lowest);
    setCellText(table, row, ColumnGiven, shown, false);
    table->item(row, ColumnGiven)
        ->setToolTip(range ? tr("本层嵌固段内的[σH]：顶部(桩前自开挖面起算)~底部(桩后自地面起算)")
                           : tr("本层不在嵌固段(滑面以下、桩底以上)内"));
}

void DesignDialog::on_tableDesign_itemChanged(QTableWidgetItem *item)
{
    const std::vector<ValueRow<DesignData>> &rows = designParameterRows();
    if (item->column() != 1 || item->row() < 0 || item->row() >= int(rows.size()))
        return;
    DesignData &d = designData;
    const ValueRow<DesignData> &r = rows[std::size_t(item->row())];
    const QString text = item->text();
    if (r.choices) {
        const ChoiceTexts choices = choiceTexts(r.choices);
        const int n = choices.texts.indexOf(text);
        if (n < 0 || n >= int(choices.values.size()))
            return;
        const short grade = d.Anchor_grade;
        const short service = d.Anchor_service;
        r.store(d, choices.values[std::size_t(n)]);
        if (grade == d.Anchor_grade && service == d.Anchor_service)
            return;
        // A new grade or service takes the factors of the table; both stay
        // editable after.
        const AnchorSafety safety = anchorSafety(d.Anchor_grade, d.Anchor_service);
        d.Anchor_Kb = safety.Kb;
        d.Anchor_K = safety.K;
        const QSignalBlocker blocker(ui->tableDesign);
        setCellText(ui->tableDesign, RowAnchorKb, 1, g6(d.Anchor_Kb));
        setCellText(ui->tableDesign, RowAnchorK, 1, g6(d.Anchor_K));
        return;
    }
    // A count is a whole number; a typed value is stored where its range
    // admits it, otherwise the cell shows the stored value again.
    const double value = isCountRow(item->row()) ? double(text.toInt()) : text.toDouble();
    if (keepsRange(value, r.range))
        r.store(d, value);
    else
        item->setText(isCountRow(item->row()) ? QString::number(r.value(d)) : g6(r.value(d)));
}

void DesignDialog::on_tableSoil_itemChanged(QTableWidgetItem *item)
{
    const int row = item->row();
    if (row < 0 || row >= int(designData.layers.size()) || item->text() == kNoValue)
        return;
    LayerDesign &l = designData.layers[std::size_t(row)];
    const QString text = item->text();
    const double value = text.toDouble();
    switch (item->column()) {
    case ColumnRule: {
        const short rule = choiceValue(text, ruleChoices(), kSigmaHRules, l.Rule_type);
        if (rule != l.Rule_type) {
            l.Rule_type = rule;
            fillLayerRow(row);
        }
        break;
    }
    case ColumnKH:
    case ColumnEta:
    case ColumnR:
    case ColumnGiven: {
        // Stored where its range admits it, otherwise shown as stored.
        const ValueRow<LayerDesign> &r =
            designLayerRows()[std::size_t(item->column() - ColumnRule)];
        if (keepsRange(value, r.range))
            r.store(l, value);
        else
            item->setText(g6(r.value(l)));
        break;
    }
    default: break;
    }
    // The rock's [σH] follows its coefficients.
    if (l.Rule_type == RockSigmaH)
        fillLayerRow(row);
}

void DesignDialog::on_buttonBox_accepted()
{
    // The rectangle is saved on this path before the dialog closes, under the key that the
    // constructor reads.
    storeDialogGeometry(this, "designdlg");
    accept();
}
