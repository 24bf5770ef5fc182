#include "dialogs/DesignDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>

#include "design/EmbeddedPart.h"
#include "dialogs/Delegates.h"
#include "dialogs/DialogSupport.h"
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
    ColumnName,
    ColumnRule,
    ColumnKH,
    ColumnEta,
    ColumnR,
    ColumnGiven,
    LayerColumnCount
};

constexpr short kSteelGrades[] = {HPB300, HRB335, HRB400, HRB500};
constexpr short kSlopeGrades[] = {GradeOne, GradeTwo, GradeThree};
constexpr short kServices[] = {PermanentAnchor, TemporaryAnchor};

QStringList cutChoices()
{
    return {QObject::tr("截断"), QObject::tr("通长")};
}

QStringList slopeGradeChoices()
{
    return {QObject::tr("一级"), QObject::tr("二级"), QObject::tr("三级")};
}

QStringList serviceChoices()
{
    return {QObject::tr("永久性锚杆"), QObject::tr("临时性锚杆")};
}

template <std::size_t N>
QString choiceText(short value, const QStringList &choices, const short (&values)[N])
{
    for (std::size_t n = 0; n < N && int(n) < choices.size(); ++n) {
        if (values[n] == value)
            return choices[int(n)];
    }
    return QString::number(value);
}
constexpr short kSigmaHRules[] = {SoilSigmaH, RockSigmaH, GivenSigmaH};

QStringList steelChoices()
{
    return {QStringLiteral("HPB300"), QStringLiteral("HRB335"), QStringLiteral("HRB400"),
            QStringLiteral("HRB500")};
}

QString steelText(short grade)
{
    for (int n = 0; n < 4; ++n) {
        if (kSteelGrades[n] == grade)
            return steelChoices()[n];
    }
    return QString::number(grade);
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
    const int n = choices.indexOf(text);
    return n >= 0 && n < int(N) ? values[n] : current;
}

// Stores the number of a cell where it is admitted; otherwise the cell shows
// the stored value again.
void storeCell(QTableWidgetItem *item, double &field, bool admitted)
{
    if (admitted)
        field = item->text().toDouble();
    else
        item->setText(g6(field));
}

// A drop-down choice is stored as its cell's text, through the same path as
// a typed value.
CellHandler choiceAsText(QTableWidget *table, const QStringList &choices)
{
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
    setupDataTable(ui->tableSoil, {tr("岩土层"), tr("[σH]取值"), tr("KH"), tr("η"), tr("R(MPa)"),
                                   tr("[σH](kPa)")});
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

void DesignDialog::fillDesignTable()
{
    QTableWidget *table = ui->tableDesign;
    const QSignalBlocker blocker(table);
    const DesignData &d = designData;
    struct Row {
        QString label;
        QString value;
        const InputRange *range;
        QStringList choices;
    };
    const Row rows[DesignRowCount] = {
        {tr("重要性系数γ0"), g6(d.Factor_gamma0), &InputRanges::LoadFactor, {}},
        {tr("荷载分项系数γF"), g6(d.Factor_gammaF), &InputRanges::LoadFactor, {}},
        {tr("纵筋牌号"), steelText(d.Bar_grade), nullptr, steelChoices()},
        {tr("纵筋直径(mm)"), g6(d.Bar_diameter), nullptr, barDiameters()},
        {tr("箍筋牌号"), steelText(d.Stirrup_grade), nullptr, steelChoices()},
        {tr("箍筋直径(mm)"), g6(d.Stirrup_diameter), nullptr, stirrupDiameters()},
        {tr("矩形截面箍筋肢数"), QString::number(d.Stirrup_legs), &InputRanges::StirrupLegs, {}},
        {tr("最小箍筋间距(mm)"), g6(d.Stirrup_minSpacing), &InputRanges::StirrupSpacing, {}},
        {tr("纵筋合力点至截面边缘as(mm)"), g6(d.Cover_as), &InputRanges::CoverToBar, {}},
        {tr("滑面处位移限值(mm)"), g6(d.Limit_slide), &InputRanges::DisplacementLimit, {}},
        {tr("桩顶位移限值(mm, 0为不验算)"), g6(d.Limit_head), &InputRanges::DisplacementLimit, {}},
        {tr("最小嵌固深度/桩长(程序默认1/3, 0为不验算)"),
         g6(d.Embed_ratio),
         &InputRanges::EmbedRatio,
         {}},
        {tr("边坡工程安全等级(锚杆)"),
         choiceText(d.Anchor_grade, slopeGradeChoices(), kSlopeGrades), nullptr,
         slopeGradeChoices()},
        {tr("锚杆使用年限"), choiceText(d.Anchor_service, serviceChoices(), kServices), nullptr,
         serviceChoices()},
        {tr("锚杆筋体抗拉安全系数Kb"), g6(d.Anchor_Kb), &InputRanges::AnchorSafety, {}},
        {tr("锚杆抗拔安全系数K"), g6(d.Anchor_K), &InputRanges::AnchorSafety, {}},
        {tr("钢绞线抗拉强度设计值fpy(MPa)"), g6(d.Anchor_fpy), &InputRanges::StrandStrength, {}},
        {tr("锚杆钢筋牌号"), steelText(d.Anchor_barGrade), nullptr, steelChoices()},
        {tr("推力准永久值系数ψq(裂缝宽度)"), g6(d.Crack_psiQ), &InputRanges::QuasiPermanent, {}},
        {tr("裂缝宽度限值wlim(mm)"), g6(d.Crack_limit), &InputRanges::CrackLimit, {}},
        {tr("纵筋分段截断"), d.Cut_enabled ? tr("截断") : tr("通长"), nullptr, cutChoices()},
        {tr("每侧纵筋分段数(1~3)"), QString::number(d.Cut_zones), &InputRanges::CutZones, {}},
    };
    table->setRowCount(DesignRowCount);
    for (int row = 0; row < DesignRowCount; ++row) {
        const Row &r = rows[row];
        if (row == RowCutZones)
            table->setItemDelegateForRow(
                row, new SpinDelegate(
                         int(r.range->least), int(r.range->most), this,
                         [this](const QModelIndex &, int zones) { designData.Cut_zones = zones; }));
        else if (row == RowStirrupLegs)
            table->setItemDelegateForRow(
                row, new SpinDelegate(int(r.range->least), int(r.range->most), this,
                                      [this](const QModelIndex &, int legs) {
                                          designData.Stirrup_legs = legs;
                                      }));
        else if (!r.choices.isEmpty())
            table->setItemDelegateForRow(
                row, new ComboBoxDelegate(r.choices, this, choiceAsText(table, r.choices)));
        else
            table->setItemDelegateForRow(row, new DataLimitDelegate(*r.range, this));
        setLabelCell(table, row, 0, r.label);
        setCellText(table, row, 1, r.value);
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
    table->setItemDelegateForColumn(ColumnKH, new DataLimitDelegate(InputRanges::RockFactor, this));
    table->setItemDelegateForColumn(ColumnEta,
                                    new DataLimitDelegate(InputRanges::RockFactor, this));
    table->setItemDelegateForColumn(ColumnR,
                                    new DataLimitDelegate(InputRanges::RockStrength, this));
    table->setItemDelegateForColumn(ColumnGiven,
                                    new DataLimitDelegate(InputRanges::GivenSigmaH, this));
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
    if (item->column() != 1)
        return;
    DesignData &d = designData;
    const QString text = item->text();
    const double value = text.toDouble();
    const auto store = [&](double &field, bool admitted) { storeCell(item, field, admitted); };
    switch (item->row()) {
    case RowGamma0: store(d.Factor_gamma0, keepsRange(value, InputRanges::LoadFactor)); break;
    case RowGammaF: store(d.Factor_gammaF, keepsRange(value, InputRanges::LoadFactor)); break;
    case RowBarGrade:
        d.Bar_grade = choiceValue(text, steelChoices(), kSteelGrades, d.Bar_grade);
        break;
    case RowBarDiameter: store(d.Bar_diameter, barDiameters().contains(text)); break;
    case RowStirrupGrade:
        d.Stirrup_grade = choiceValue(text, steelChoices(), kSteelGrades, d.Stirrup_grade);
        break;
    case RowStirrupDiameter: store(d.Stirrup_diameter, stirrupDiameters().contains(text)); break;
    case RowStirrupLegs:
        if (keepsRange(text.toInt(), InputRanges::StirrupLegs))
            d.Stirrup_legs = text.toInt();
        else
            item->setText(QString::number(d.Stirrup_legs));
        break;
    case RowStirrupMinSpacing:
        store(d.Stirrup_minSpacing, keepsRange(value, InputRanges::StirrupSpacing));
        break;
    case RowCover: store(d.Cover_as, keepsRange(value, InputRanges::CoverToBar)); break;
    case RowLimitSlide:
        store(d.Limit_slide, keepsRange(value, InputRanges::DisplacementLimit));
        break;
    case RowLimitHead:
        store(d.Limit_head, keepsRange(value, InputRanges::DisplacementLimit));
        break;
    case RowEmbedRatio: store(d.Embed_ratio, keepsRange(value, InputRanges::EmbedRatio)); break;
    case RowAnchorGrade:
    case RowAnchorService: {
        const short grade =
            item->row() == RowAnchorGrade
                ? choiceValue(text, slopeGradeChoices(), kSlopeGrades, d.Anchor_grade)
                : d.Anchor_grade;
        const short service = item->row() == RowAnchorService
                                  ? choiceValue(text, serviceChoices(), kServices, d.Anchor_service)
                                  : d.Anchor_service;
        if (grade == d.Anchor_grade && service == d.Anchor_service)
            break;
        // A new grade or service takes the factors of the table; both stay
        // editable after.
        d.Anchor_grade = grade;
        d.Anchor_service = service;
        const AnchorSafety safety = anchorSafety(grade, service);
        d.Anchor_Kb = safety.Kb;
        d.Anchor_K = safety.K;
        const QSignalBlocker blocker(ui->tableDesign);
        setCellText(ui->tableDesign, RowAnchorKb, 1, g6(d.Anchor_Kb));
        setCellText(ui->tableDesign, RowAnchorK, 1, g6(d.Anchor_K));
        break;
    }
    case RowAnchorKb: store(d.Anchor_Kb, keepsRange(value, InputRanges::AnchorSafety)); break;
    case RowAnchorK: store(d.Anchor_K, keepsRange(value, InputRanges::AnchorSafety)); break;
    case RowAnchorFpy: store(d.Anchor_fpy, keepsRange(value, InputRanges::StrandStrength)); break;
    case RowAnchorBarGrade:
        d.Anchor_barGrade = choiceValue(text, steelChoices(), kSteelGrades, d.Anchor_barGrade);
        break;
    case RowCrackPsiQ: store(d.Crack_psiQ, keepsRange(value, InputRanges::QuasiPermanent)); break;
    case RowCrackLimit: store(d.Crack_limit, keepsRange(value, InputRanges::CrackLimit)); break;
    case RowCutEnabled: d.Cut_enabled = cutChoices().indexOf(text) == 0 ? 1 : 0; break;
    case RowCutZones:
        if (keepsRange(text.toInt(), InputRanges::CutZones))
            d.Cut_zones = text.toInt();
        else
            item->setText(QString::number(d.Cut_zones));
        break;
    default: break;
    }
}

void DesignDialog::on_tableSoil_itemChanged(QTableWidgetItem *item)
{
    const int row = item->row();
    if (row < 0 || row >= int(designData.layers.size()) || item->text() == kNoValue)
        return;
    LayerDesign &l = designData.layers[std::size_t(row)];
    const QString text = item->text();
    const double value = text.toDouble();
    const auto store = [&](double &field, bool admitted) { storeCell(item, field, admitted); };
    switch (item->column()) {
    case ColumnRule: {
        const short rule = choiceValue(text, ruleChoices(), kSigmaHRules, l.Rule_type);
        if (rule != l.Rule_type) {
            l.Rule_type = rule;
            fillLayerRow(row);
        }
        break;
    }
    case ColumnKH: store(l.Rock_KH, keepsRange(value, InputRanges::RockFactor)); break;
    case ColumnEta: store(l.Rock_eta, keepsRange(value, InputRanges::RockFactor)); break;
    case ColumnR: store(l.Rock_R, keepsRange(value, InputRanges::RockStrength)); break;
    case ColumnGiven: store(l.Given_value, keepsRange(value, InputRanges::GivenSigmaH)); break;
    default: break;
    }
    // The rock's [σH] follows its coefficients.
    if (l.Rule_type == RockSigmaH)
        fillLayerRow(row);
}

void DesignDialog::on_buttonBox_accepted()
{
    storeDialogGeometry(this, "designdlg");
    accept();
}
