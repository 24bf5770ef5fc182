#include "dialogs/BaseDialog.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "dialogs/Delegates.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/InputRows.h"
#include "dialogs/RowTable.h"
#include "model/RecordTexts.h"
#include "ui_BaseDialog.h"

namespace {

// soilColumns has nine fields in columns 1 to 9, so the operations sit in column 10; a field added
// there moves this number.
constexpr int kSoilOperationColumn = 10;
// The soil table's columns of layer fields start after the layer number.
constexpr int kFirstSoilField = 1;

std::optional<QString> value(const QString &text)
{
    return text;
}

std::optional<QString> doubleRowOnly(const Project &p, const QString &text)
{
    return isDoubleRow(p) ? std::optional<QString>(text) : std::nullopt;
}

// Every code other than rectangle and triangle counts as a trapezoid, so an unknown shape still
// shows its ratio.
bool isTrapezoid(short shape)
{
    return shape != RectangleDist && shape != Triangle;
}

// The rows of the base table in the order of BaseDialog::BaseRow. The pile
// spacing and the row distance are also those of the piles and the link
// beam; the rows of a double row show "-" for a single row and keep their
// values.
RowLayout<Project> baseTableRows()
{
    return {
        {QObject::tr("项目名称"), typed(Pattern::V1),
         [](const Project &p) { return value(p.baseData.ProjectName); },
         [](Project &p, const QString &text) {
             p.baseData.ProjectName = text;
             return true;
         }},
        {QObject::tr("支护形式"),
         choice({QObject::tr("单排桩"), QObject::tr("双排桩")}),
         [](const Project &p) {
             return value(isDoubleRow(p) ? QObject::tr("双排桩") : QObject::tr("单排桩"));
         },
         {},
         [](Project &p, int index) {
             p.baseData.PileForm = index == 1 ? DoubleRow : SingleRow;
             return true;
         }},
        {QObject::tr("滑面深度(m)"), typed(InputRanges::Depth),
         [](const Project &p) { return value(g6(p.baseData.SlideDepth_h)); },
         storeNumber<Project>([](Project &p, double v) { p.baseData.SlideDepth_h = v; })},
        {QObject::tr("开挖深度(m)"), typed(InputRanges::Depth),
         [](const Project &p) { return value(g6(p.baseData.CutDepth_h)); },
         storeNumber<Project>([](Project &p, double v) { p.baseData.CutDepth_h = v; })},
        {QObject::tr("桩后下滑力(kN/m)"), typed(InputRanges::Thrust),
         [](const Project &p) { return value(g6(-p.baseData.ActiveForce.PntLoad_F)); },
         storeNumber<Project>([](Project &p, double v) { p.baseData.ActiveForce.PntLoad_F = -v; })},
        {QObject::tr("桩前抗滑力(kN/m)"), typed(InputRanges::Thrust),
         [](const Project &p) { return value(g6(p.baseData.PassiveForce.PntLoad_F)); },
         storeNumber<Project>([](Project &p, double v) { p.baseData.PassiveForce.PntLoad_F = v; })},
        {QObject::tr("作用力分布形式"),
         choice({QObject::tr("矩形"), QObject::tr("三角形"), QObject::tr("梯形")}),
         [](const Project &p) {
             return value(distributionText(p.baseData.ActiveForce.DistSize_shape));
         },
         {},
         [](Project &p, int index) {
             const short shapes[] = {RectangleDist, Triangle, Trapezoid};
             if (index > 2)
                 return true;
             p.baseData.ActiveForce.DistSize_shape = shapes[index];
             p.baseData.PassiveForce.DistSize_shape = shapes[index];
             return true;
         }},
        {QObject::tr("梯形q1/q2比值(0-2.0)"), typed(InputRanges::DistributionRatio),
         [](const Project &p) {
             const AddForce &active = p.baseData.ActiveForce;
             return isTrapezoid(active.DistSize_shape) ? value(g6(active.DistSize_ratio))
                                                       : std::nullopt;
         },
         storeNumber<Project>([](Project &p, double v) {
             p.baseData.ActiveForce.DistSize_ratio = v;
             p.baseData.PassiveForce.DistSize_ratio = v;
         })},
        {QObject::tr("桩中心间距(m)"), typed(InputRanges::Spacing),
         [](const Project &p) { return value(g6(p.baseData.Position_space)); },
         [](Project &p, const QString &text) {
             const double v = text.toDouble();
             if (!isPositive(v))
                 return false;
             p.baseData.Position_space = v;
             p.pileData.Shape_space = v;
             p.pileBackData.Shape_space = v;
             return true;
         }},
        {QObject::tr("前后排桩中心距(m)"), typed(InputRanges::RowDistance),
         [](const Project &p) { return doubleRowOnly(p, g6(p.baseData.Position_row)); },
         storeNumber<Project>([](Project &p, double v) {
             p.baseData.Position_row = v;
             p.linkBeamData.Size_length = v;
         })},
        {QObject::tr("桩间土作用方式"),
         choice({QObject::tr("采用Es值相互作用"), QObject::tr("采用K值各自独立")}),
         [](const Project &p) {
             return doubleRowOnly(p, interactionText(p.baseData.Setting_interact));
         },
         {},
         [](Project &p, int index) {
             p.baseData.Setting_interact = index == 0 ? EsInteraction : KIndependent;
             return true;
         }},
        {QObject::tr("桩刚度折减系数(%)"), typed(InputRanges::StiffnessReduction),
         [](const Project &p) { return value(g6(p.baseData.Setting_reduceE * 100)); },
         storeNumber<Project>(
             [](Project &p, double v) { p.baseData.Setting_reduceE = float(v / 100); })},
    };
}

std::optional<QString> inThousands(double value)
{
    // The records hold kN-based units and the table shows MN-based ones: an Es of 8 MPa is stored
    // as 8000 and divided back here, while the store functions multiply by 1000.
    return f1(value / 1000);
}

// The columns of a soil layer after its number: name, thickness, unit
// weight, c, φ, method, m and k (of the layer's method only) and Es.
RowLayout<SoilData> soilColumns()
{
    return {
        {QObject::tr("岩土层\n名称"), typed(Pattern::V1),
         [](const SoilData &s) { return value(s.Name); },
         [](SoilData &s, const QString &text) {
             s.Name = text.trimmed();
             return true;
         }},
        {QObject::tr("厚度\n(m)"), typed(InputRanges::LayerThickness),
         shown(f1, &SoilData::Position_thickness), storeNumber(&SoilData::Position_thickness)},
        {QObject::tr("重度\n(kN/m³)"), typed(InputRanges::UnitWeight),
         shown(f1, &SoilData::Coefficient_r), storeNumber(&SoilData::Coefficient_r)},
        {QObject::tr("c值\n(kPa)"), typed(InputRanges::Cohesion),
         shown(f1, &SoilData::Coefficient_c), storeNumber(&SoilData::Coefficient_c)},
        {QObject::tr("φ值\n(°)"), typed(InputRanges::SoilFriction),
         shown(f1, &SoilData::Coefficient_fi), storeNumber(&SoilData::Coefficient_fi)},
        {QObject::tr("计算方法"),
         choice({QObject::tr("M法"), QObject::tr("K法")}),
         [](const SoilData &s) {
             return value(s.Resistance_type == MMethod ? QObject::tr("M法") : QObject::tr("K法"));
         },
         {},
         [](SoilData &s, int index) {
             if (index == 1)
                 s.Resistance_type = KMethod;
             else if (index == 0)
                 s.Resistance_type = MMethod;
             return true;
         }},
        {QObject::tr("系数M\n(MN/m⁴)"), typed(InputRanges::MCoefficient),
         [](const SoilData &s) {
             return s.Resistance_type == MMethod ? inThousands(s.Resistance_m) : std::nullopt;
         },
         storeNumber<SoilData>([](SoilData &s, double v) { s.Resistance_m = v * 1000; })},
        {QObject::tr("系数K\n(MN/m³)"), typed(InputRanges::KCoefficient),
         [](const SoilData &s) {
             return s.Resistance_type == MMethod ? std::nullopt : inThousands(s.Resistance_k);
         },
         storeNumber<SoilData>([](SoilData &s, double v) { s.Resistance_k = v * 1000; })},
        {QObject::tr("压缩模量\nEs(MPa)"), typed(InputRanges::SoilModulus),
         [](const SoilData &s) { return inThousands(s.Coefficient_Es); },
         storeNumber<SoilData>([](SoilData &s, double v) { s.Coefficient_Es = v * 1000; })},
    };
}

QTreeWidgetItem *pileRow(QTreeWidgetItem *parent, const QString &label, const QString &text,
                         int code)
{
    auto *item = new QTreeWidgetItem(QStringList{label, text});
    // The code on the value column is how the change and pick handlers find the field and record
    // again.
    item->setData(1, kCodeRole, code);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    parent->addChild(item);
    return item;
}

// Places in the row code count from 1, so the first field gets place 1 and withTreeField takes 1
// off again. The place is the index in the layout, not among the rows that apply, since rows
// without a value are added too.
template <class R>
void addRows(QTreeWidgetItem *top, const RowLayout<R> &rows, const R &record, RowGroup group)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        pileRow(top, rows[i].label, rows[i].show(record).value_or(kNoValue),
                rowCode(group, int(i) + 1));
}

// "岩土层N" for the layer at the given row: N is the row number, or the next
// number that no other layer's name takes.
QString newLayerName(const std::vector<SoilData> &soils, int row)
{
    // For row 3 the first try is 岩土层4, then 岩土层5 if another layer has that name. The search ends
    // because a finite list can take only so many numbers.
    for (int n = row + 1;; ++n) {
        const QString name = QObject::tr("岩土层%1").arg(n);
        const bool taken = std::any_of(soils.begin(), soils.end(), [&](const SoilData &soil) {
            return &soil != &soils[std::size_t(row)] && soil.Name == name;
        });
        if (!taken)
            return name;
    }
}

// The tree row's field of a pile or of the link beam, called with the
// record the row's group names.
template <class F>
void withTreeField(BaseDialog &dialog, int code, F use)
{
    // A place of 0 wraps to a huge size_t and fails the size checks below, as does a place beyond
    // the layout, so use is not called for it.
    const std::size_t place = std::size_t(rowPlace(code) - 1);
    const RowGroup group = rowGroup(code);
    if (group == PileGroup || group == BackPileGroup) {
        const RowLayout<PileData> rows = pileRows(f1);
        if (place < rows.size())
            use(rows[place], group == PileGroup ? dialog.pileData : dialog.pileBackData);
    } else if (group == LinkBeamGroup) {
        const RowLayout<LinkBeamData> rows = linkBeamRows(f1);
        if (place < rows.size())
            use(rows[place], dialog.linkBeamData);
    }
}

} // namespace

// Finds the item for an index from the delegate. The tree has two levels, titles and their rows,
// so the parent's row picks the title and the index's own row the child; the column plays no part.
// A row that does not exist gives null.
QTreeWidgetItem *BaseDialog::treeItem(const QModelIndex &index) const
{
    QTreeWidget *tree = ui->treePile;
    if (!index.parent().isValid())
        return tree->topLevelItem(index.row());
    QTreeWidgetItem *top = tree->topLevelItem(index.parent().row());
    return top ? top->child(index.row()) : nullptr;
}

BaseDialog::BaseDialog(QWidget *parent) : QDialog(parent), ui(new Ui::BaseDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setupTables();
    restoreDialogGeometry(this, "basedlg");
}

BaseDialog::~BaseDialog()
{
    delete ui;
}

void BaseDialog::setupTables()
{
    QTableWidget *base = ui->tableBase;
    setupDataTable(base, {tr("项目"), tr("数值")});
    // Choosing the support form changes which piles there are.
    baseTable = std::make_unique<RowTable>(base, this, [this](int row) {
        if (row == kRowForm)
            fillPileTree();
    });
    base->horizontalHeader()->resizeSection(0, 200);
    base->horizontalHeader()->setStretchLastSection(true);

    QTableWidget *soil = ui->tableSoil;
    const RowLayout<SoilData> columns = soilColumns();
    QStringList headers{tr("编号")};
    for (const RowField<SoilData> &column : columns)
        headers << column.label;
    headers << tr("操作");
    setupDataTable(soil, headers);
    soil->setItemDelegateForColumn(0, new DataLimitDelegate(Pattern::V0, this));
    const CellHandler soilChoice = [this](const QModelIndex &cell, int index) {
        soilChosen(cell.row(), cell.column(), index);
    };
    for (std::size_t i = 0; i < columns.size(); ++i)
        soil->setItemDelegateForColumn(kFirstSoilField + int(i),
                                       rowDelegate(columns[i].editor, this, soilChoice));

    QTreeWidget *tree = ui->treePile;
    tree->setHeaderLabels({tr("项目"), tr("数值")});
    tree->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background:rgba(36,161,254,50);}QTreeWidget::item{height:30px;}"
        "QTreeWidget::item{color:black;}QTreeWidget::item{border-bottom:1px solid "
        "rgb(216,216,216);}"));
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // One delegate serves the value column for piles and beam alike, so the picked index is turned
    // into its item, whose code names the field.
    tree->setItemDelegateForColumn(
        1, new TreePileDelegate(this, [this](const QModelIndex &cell, int index) {
            treeChosen(treeItem(cell), index);
        }));
    useSpreadsheetKeys(tree);
}

void BaseDialog::fillBaseTable()
{
    baseTable->setRows(bindRows(baseTableRows(), project));
    focusFirstValue(ui->tableBase);
}

// Each cell writes its shown value back into the layer, so the layer is
// read afresh for every cell.
void BaseDialog::showSoilRow(int row)
{
    QTableWidget *table = ui->tableSoil;
    const RowLayout<SoilData> columns = soilColumns();
    setCellText(table, row, 0, QString::number(row + 1));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::optional<QString> text = columns[i].show(soilDatas[std::size_t(row)]);
        setCellText(table, row, kFirstSoilField + int(i), text.value_or(kNoValue),
                    text.has_value());
    }
}

void BaseDialog::edit(const Project &source)
{
    project = source;
    fillSoilTable();
    fillBaseTable();
    fillPileTree();
}

void BaseDialog::applyTo(Project &target) const
{
    target.baseData = baseData;
    target.soilDatas = soilDatas;
    target.pileData = pileData;
    target.pileBackData = pileBackData;
    target.linkBeamData = linkBeamData;
}

void BaseDialog::fillSoilTable()
{
    {
        QSignalBlocker blocker(ui->spinSoilNum);
        ui->spinSoilNum->setValue(int(soilDatas.size()));
    }
    QTableWidget *table = ui->tableSoil;
    table->setRowCount(0);
    table->setRowCount(int(soilDatas.size()));
    for (int row = 0; row < int(soilDatas.size()); ++row) {
        showSoilRow(row);
        addRowOperationCell(
            table, row, kSoilOperationColumn,
            [this](RowOperation operation, int at) { operateOnLayer(operation, at); });
    }
    QHeaderView *header = table->horizontalHeader();
    // The call without a column sets them all, so the two fixed columns have to be set after it.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(kSoilOperationColumn, QHeaderView::Fixed);
    header->resizeSection(0, 50);
    header->resizeSection(kSoilOperationColumn, 60);
}

void BaseDialog::addPileItems(const QString &title, const PileData &pile, int group)
{
    auto *top = new QTreeWidgetItem(QStringList{title});
    top->setFlags(top->flags() & ~Qt::ItemIsEditable);
    addRows(top, pileRows(f1), pile, RowGroup(group));
    ui->treePile->addTopLevelItem(top);
}

void BaseDialog::addLinkBeamItems()
{
    auto *beam = new QTreeWidgetItem(QStringList{tr("桩间连梁参数")});
    beam->setFlags(beam->flags() & ~Qt::ItemIsEditable);
    addRows(beam, linkBeamRows(f1), linkBeamData, LinkBeamGroup);
    ui->treePile->addTopLevelItem(beam);
}

void BaseDialog::fillPileTree()
{
    QTreeWidget *tree = ui->treePile;
    // Keeps changes made during the rebuild from reaching on_treePile_itemChanged, which stores
    // the shown text in the records.
    QSignalBlocker blocker(tree);
    tree->clear();
    const bool doubleRow = isDoubleRow(baseData.PileForm);
    addPileItems(doubleRow ? tr("抗滑桩(前桩)") : tr("抗滑桩"), pileData, PileGroup);
    if (doubleRow) {
        addPileItems(tr("抗滑桩(后桩)"), pileBackData, BackPileGroup);
        auto *copy = new QPushButton(tr("参数同前桩"));
        connect(copy, &QPushButton::clicked, this, &BaseDialog::copyPileClicked);
        // The back pile is title 1 because the front pile was added first, and setItemWidget needs
        // the item to be in the tree already. The tree takes over the button.
        tree->setItemWidget(tree->topLevelItem(1), 1, copy);
        addLinkBeamItems();
    }
    tree->expandAll();
}

void BaseDialog::on_tableBase_itemChanged(QTableWidgetItem *item)
{
    // setupUi connects this slot before setupTables creates baseTable, so a change in between
    // finds nothing to pass on to.
    if (baseTable)
        baseTable->itemChanged(item);
}

void BaseDialog::on_tableSoil_itemChanged(QTableWidgetItem *item)
{
    const int row = item->row();
    // Column 0 wraps to a huge size_t and fails the check below, as the operation column does. The
    // method column has no store, as it takes picks only.
    const std::size_t field = std::size_t(item->column() - kFirstSoilField);
    const RowLayout<SoilData> columns = soilColumns();
    if (row < 0 || row >= int(soilDatas.size()) || field >= columns.size() || !columns[field].store)
        return;
    columns[field].store(soilDatas[std::size_t(row)], item->text());
}

void BaseDialog::soilChosen(int row, int column, int index)
{
    const std::size_t field = std::size_t(column - kFirstSoilField);
    const RowLayout<SoilData> columns = soilColumns();
    if (row < 0 || row >= int(soilDatas.size()) || field >= columns.size() || !columns[field].choose
        || index < 0)
        return;
    const SoilData &soil = soilDatas[std::size_t(row)];
    columns[field].choose(soilDatas[std::size_t(row)], index);
    // The coefficient of the other method shows "-", the layer's own its value.
    QTableWidget *table = ui->tableSoil;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int cell = kFirstSoilField + int(i);
        const std::optional<QString> text = columns[i].show(soil);
        const QTableWidgetItem *item = table->item(row, cell);
        const bool shown = item && (item->flags() & Qt::ItemIsEnabled);
        // Only cells that gained or lost their value are rewritten. Changing a layer from M to K
        // turns the m cell to kNoValue and gives the k cell its number back, while thickness and
        // the others are not touched.
        if (i != field && text.has_value() != shown)
            setCellText(table, row, cell, text.value_or(kNoValue), text.has_value());
    }
}

// A pick is taken by the row's field; the other rows of the same pile or
// beam that began or ceased to apply are shown afresh (a section shape shows
// its own sizes).
void BaseDialog::treeChosen(QTreeWidgetItem *item, int index)
{
    if (!item || index < 0)
        return;
    withTreeField(*this, item->data(1, kCodeRole).toInt(), [&](const auto &field, auto &record) {
        if (!field.choose)
            return;
        field.choose(record, index);
        QTreeWidgetItem *top = item->parent();
        for (int i = 0; top && i < top->childCount(); ++i) {
            QTreeWidgetItem *sibling = top->child(i);
            if (sibling == item)
                continue;
            withTreeField(*this, sibling->data(1, kCodeRole).toInt(),
                          [&](const auto &other, const auto &same) {
                              const std::optional<QString> text = other.show(same);
                              // True when the shown text and the record disagree about having a
                              // value: a number where none applies any more, or kNoValue where one
                              // now does. Rows that agree are left alone.
                              if (text.has_value() == (sibling->text(1) == kNoValue))
                                  sibling->setText(1, text.value_or(kNoValue));
                          });
        }
    });
}

void BaseDialog::operateOnLayer(RowOperation operation, int row)
{
    if (row < 0 || row >= int(soilDatas.size()))
        return;
    // Row 0 has no layer above to swap with, and a delete is ignored when one layer is left. The
    // table is refilled in either case.
    if (operation == RowOperation::MoveUp && row > 0)
        std::swap(soilDatas[std::size_t(row)], soilDatas[std::size_t(row - 1)]);
    else if (operation == RowOperation::Delete && soilDatas.size() > 1)
        soilDatas.erase(soilDatas.begin() + row);
    fillSoilTable();
}

void BaseDialog::copyPileClicked()
{
    pileBackData = pileData;
    fillPileTree();
}

void BaseDialog::on_buttonM_clicked()
{
    const QString question =
        tr("按经验公式 m = (0.2φ² − φ + c) / Δ 计算各岩土层的m值：φ为内摩擦角(°)，"
           "c为黏聚力(kPa)，Δ为地面处桩的水平位移，取10mm；m以MN/m⁴计。\n\n"
           "将覆盖全部%1个岩土层现有的m值，是否继续?")
            .arg(soilDatas.size());
    // No is the default button, because the m values are overwritten in all layers.
    if (QMessageBox::question(this, tr("计算M值"), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No)
        != QMessageBox::Yes)
        return;
    for (SoilData &soil : soilDatas) {
        // The formula gives MN/m⁴ and the layer holds a thousandth of that unit, so dividing by Δ
        // = 10 and multiplying by 1000 leaves the factor 100. With φ = 20 and c = 15 the bracket
        // is 80 − 20 + 15 = 75, which is 7.5 MN/m⁴, stored as 7500. With φ = 4 and c = 0 it is 3.2
        // − 4 = −0.8 and becomes 0.
        const double fi = soil.Coefficient_fi;
        // The empirical formula turns negative for small friction angles with
        // little cohesion; a negative m would pull the pile into the soil.
        soil.Resistance_m = qMax(0.0, (0.2 * fi * fi - fi + soil.Coefficient_c) * 100);
    }
    fillSoilTable();
}

void BaseDialog::on_buttonBox_accepted()
{
    // The back pile is the one checked in a double row, the front pile otherwise. A Top_elevation
    // below the tolerance, negative ones included, is set to 0 before accept lets the caller read
    // the data.
    PileData &topPile = isDoubleRow(baseData.PileForm) ? pileBackData : pileData;
    if (topPile.Top_elevation < kTolerance)
        topPile.Top_elevation = 0;
    storeDialogGeometry(this, "basedlg");
    accept();
}

void BaseDialog::on_treePile_itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    const QString text = item->text(1);
    // Titles have an empty value column and rows that do not apply show kNoValue; neither may be
    // typed into, and the flag is taken away again if a row has become such.
    const bool editable = column == 1 && !text.isEmpty() && text != kNoValue;
    Qt::ItemFlags flags = item->flags();
    item->setFlags(editable ? flags | Qt::ItemIsEditable : flags & ~Qt::ItemIsEditable);
}

void BaseDialog::on_treePile_itemChanged(QTreeWidgetItem *item, int column)
{
    if (column != 1)
        return;
    withTreeField(*this, item->data(1, kCodeRole).toInt(), [&](const auto &field, auto &record) {
        // A text the field refuses is replaced by the stored value, so the row does not go on
        // showing something the record lacks.
        if (field.store && !field.store(record, item->text(1)))
            item->setText(1, field.show(record).value_or(kNoValue));
    });
}

void BaseDialog::on_spinSoilNum_valueChanged(int count)
{
    const std::size_t before = soilDatas.size();
    soilDatas.resize(std::size_t(qMax(count, 0)));
    // Named one after the other, so each new name sees those given before it: growing from 2 to 4
    // layers gives 岩土层3 and 岩土层4 if both are free.
    for (std::size_t i = before; i < soilDatas.size(); ++i)
        soilDatas[i].Name = newLayerName(soilDatas, int(i));
    fillSoilTable();
}
