#include "dialogs/BaseDialog.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "dialogs/Delegates.h"
#include "dialogs/DialogSupport.h"
#include "ui_BaseDialog.h"

namespace {

constexpr int kSoilMethodColumn = 6;
constexpr int kSoilOperationColumn = 10;

QString interactText(short interact)
{
    return interact == EsInteraction ? QObject::tr("采用Es值相互作用")
                                     : QObject::tr("采用K值各自独立");
}

QString shapeText(short shape)
{
    if (shape == RectangleDist)
        return QObject::tr("矩形");
    if (shape == Triangle)
        return QObject::tr("三角形");
    return QObject::tr("梯形");
}

QTreeWidgetItem *pileRow(QTreeWidgetItem *parent, const QString &label, const QString &value,
                         int code)
{
    auto *item = new QTreeWidgetItem(QStringList{label, value});
    item->setData(1, kCodeRole, code);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    parent->addChild(item);
    return item;
}

// "岩土层N" for the layer at the given row: N is the row number, or the next
// number that no other layer's name takes.
QString newLayerName(const std::vector<SoilData> &soils, int row)
{
    for (int n = row + 1;; ++n) {
        const QString name = QObject::tr("岩土层%1").arg(n);
        const bool taken = std::any_of(soils.begin(), soils.end(), [&](const SoilData &soil) {
            return &soil != &soils[std::size_t(row)] && soil.Name == name;
        });
        if (!taken)
            return name;
    }
}

} // namespace

QTreeWidgetItem *BaseDialog::treeItem(const QModelIndex &index) const
{
    QTreeWidget *tree = ui->treePile;
    if (!index.parent().isValid())
        return tree->topLevelItem(index.row());
    QTreeWidgetItem *top = tree->topLevelItem(index.parent().row());
    return top ? top->child(index.row()) : nullptr;
}

BaseDialog::BaseDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::BaseDialog)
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
    const QString rowPatterns[] = {Pattern::V1, {}, Pattern::V2, Pattern::V2, Pattern::V3,
                                   Pattern::V3, {}, Pattern::V4, Pattern::V5, Pattern::V5,
                                   {}, Pattern::V6};
    for (int row = 0; row < 12; ++row) {
        if (row == kRowForm || row == kRowShape || row == kRowInteract)
            continue;
        base->setItemDelegateForRow(row, new DataLimitDelegate(rowPatterns[row], this));
    }
    base->setItemDelegateForRow(kRowForm, new ComboBoxDelegate({tr("单排桩"), tr("双排桩")}, this));
    base->setItemDelegateForRow(
        kRowShape, new ComboBoxDelegate({tr("矩形"), tr("三角形"), tr("梯形")}, this));
    base->setItemDelegateForRow(
        kRowInteract,
        new ComboBoxDelegate({tr("采用Es值相互作用"), tr("采用K值各自独立")}, this));
    base->horizontalHeader()->resizeSection(0, 200);
    base->horizontalHeader()->setStretchLastSection(true);

    QTableWidget *soil = ui->tableSoil;
    setupDataTable(soil, {tr("编号"), tr("岩土层\n名称"), tr("厚度\n(m)"), tr("重度\n(kN/m³)"),
                          tr("c值\n(kPa)"), tr("φ值\n(°)"), tr("计算方法"),
                          tr("系数M\n(MN/m⁴)"), tr("系数K\n(MN/m³)"),
                          tr("压缩模量\nEs(MPa)"), tr("操作")});
    const QString columnPatterns[] = {Pattern::V0, Pattern::V1, Pattern::V7, Pattern::V7,
                                      Pattern::V3, Pattern::V8};
    for (int column = 0; column < 6; ++column)
        soil->setItemDelegateForColumn(column, new DataLimitDelegate(columnPatterns[column], this));
    soil->setItemDelegateForColumn(kSoilMethodColumn,
                                   new ComboBoxDelegate({tr("M法"), tr("K法")}, this));
    for (int column = 7; column <= 9; ++column)
        soil->setItemDelegateForColumn(column, new DataLimitDelegate(Pattern::V3, this));

    QTreeWidget *tree = ui->treePile;
    tree->setHeaderLabels({tr("项目"), tr("数值")});
    tree->setStyleSheet(QStringLiteral(
        "QHeaderView::section{background:rgba(36,161,254,50);}QTreeWidget::item{height:30px;}"
        "QTreeWidget::item{color:black;}QTreeWidget::item{border-bottom:1px solid "
        "rgb(216,216,216);}"));
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->setItemDelegateForColumn(1, new TreePileDelegate(this));
    useSpreadsheetKeys(tree);
}

void BaseDialog::fillBaseTable()
{
    QTableWidget *table = ui->tableBase;
    table->setRowCount(0);
    table->setRowCount(12);
    const QString labels[] = {tr("项目名称"), tr("支护形式"), tr("滑面深度(m)"),
                              tr("开挖深度(m)"), tr("桩后下滑力(kN/m)"), tr("桩前抗滑力(kN/m)"),
                              tr("作用力分布形式"), tr("梯形q1/q2比值(0-2.0)"),
                              tr("桩中心间距(m)"), tr("前后排桩中心距(m)"),
                              tr("桩间土作用方式"), tr("桩刚度折减系数(%)")};
    for (int row = 0; row < 12; ++row)
        setLabelCell(table, row, 0, labels[row]);

    const BaseData &b = baseData;
    const bool trapezoid = b.ActiveForce.DistSize_shape != RectangleDist &&
                           b.ActiveForce.DistSize_shape != Triangle;
    setCellText(table, 0, 1, b.ProjectName);
    setCellText(table, kRowForm, 1, isDoubleRow(b.PileForm) ? tr("双排桩") : tr("单排桩"));
    setCellText(table, 2, 1, g6(b.SlideDepth_h));
    setCellText(table, 3, 1, g6(b.CutDepth_h));
    setCellText(table, 4, 1, g6(-b.ActiveForce.PntLoad_F));
    setCellText(table, 5, 1, g6(b.PassiveForce.PntLoad_F));
    setCellText(table, kRowShape, 1, shapeText(b.ActiveForce.DistSize_shape));
    setCellText(table, kRowRatio, 1, trapezoid ? g6(b.ActiveForce.DistSize_ratio) : kNoValue,
                trapezoid);
    setCellText(table, kRowSpace, 1, g6(b.Position_space));
    showDoubleRowCells();
    setCellText(table, 11, 1, g6(b.Setting_reduceE * 100));
    focusFirstValue(table);
}

// Rows 9 and 10 apply to a double row only; a single row shows "-" and keeps
// the values.
void BaseDialog::showDoubleRowCells()
{
    QTableWidget *table = ui->tableBase;
    if (isDoubleRow(baseData.PileForm)) {
        setCellText(table, kRowRow, 1, g6(baseData.Position_row));
        setCellText(table, kRowInteract, 1, interactText(baseData.Setting_interact));
    } else {
        setCellText(table, kRowRow, 1, kNoValue, false);
        setCellText(table, kRowInteract, 1, kNoValue, false);
    }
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
        // Each cell writes its shown value back into the layer, so read the
        // layer afresh for every cell.
        const SoilData &soil = soilDatas[std::size_t(row)];
        const bool mMethod = soil.Resistance_type == MMethod;
        setCellText(table, row, 0, QString::number(row + 1));
        setCellText(table, row, 1, soil.Name);
        setCellText(table, row, 2, f1(soil.Position_thickness));
        setCellText(table, row, 3, f1(soil.Coefficient_r));
        setCellText(table, row, 4, f1(soil.Coefficient_c));
        setCellText(table, row, 5, f1(soil.Coefficient_fi));
        setCellText(table, row, kSoilMethodColumn, mMethod ? tr("M法") : tr("K法"));
        setCellText(table, row, 7, mMethod ? f1(soil.Resistance_m / 1000) : kNoValue, mMethod);
        setCellText(table, row, 8, mMethod ? kNoValue : f1(soil.Resistance_k / 1000), !mMethod);
        setCellText(table, row, 9, f1(soil.Coefficient_Es / 1000));
        addRowOperationCell(this, table, row, kSoilOperationColumn);
    }
    QHeaderView *header = table->horizontalHeader();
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
    const int code = group * 1000;
    const bool circle = pile.Shape_shp == Circle;
    pileRow(top, tr("桩身长度(m)"), f1(pile.Size_length), code + 1);
    pileRow(top, tr("桩顶距离地面(m)"), f1(pile.Top_elevation), code + 2);
    pileRow(top, tr("混凝土等级"), gradeText(pile.Proprety_grade), code + 3);
    pileRow(top, tr("桩身截面形式"), circle ? tr("圆形") : tr("矩形"), code + 4);
    pileRow(top, tr("桩身直径(m)"), circle ? f1(pile.Size_diameter) : kNoValue, code + 5);
    pileRow(top, tr("桩截面高度(m)"), circle ? kNoValue : f1(pile.Size_height), code + 6);
    pileRow(top, tr("桩截面宽度(m)"), circle ? kNoValue : f1(pile.Size_width), code + 7);
    pileRow(top, tr("桩底支承条件"), supportText(pile.Proprety_support), code + 8);
    ui->treePile->addTopLevelItem(top);
}

void BaseDialog::fillPileTree()
{
    QTreeWidget *tree = ui->treePile;
    QSignalBlocker blocker(tree);
    tree->clear();
    const bool doubleRow = isDoubleRow(baseData.PileForm);
    addPileItems(doubleRow ? tr("抗滑桩(前桩)") : tr("抗滑桩"), pileData, 1);
    if (doubleRow) {
        addPileItems(tr("抗滑桩(后桩)"), pileBackData, 2);
        auto *copy = new QPushButton(tr("参数同前桩"));
        connect(copy, &QPushButton::clicked, this, &BaseDialog::copyPileClicked);
        tree->setItemWidget(tree->topLevelItem(1), 1, copy);

        auto *beam = new QTreeWidgetItem(QStringList{tr("桩间连梁参数")});
        beam->setFlags(beam->flags() & ~Qt::ItemIsEditable);
        pileRow(beam, tr("连梁高度(m)"), f1(linkBeamData.Size_height), 3001);
        pileRow(beam, tr("连梁宽度(m)"), f1(linkBeamData.Size_width), 3002);
        pileRow(beam, tr("连梁混凝土等级"), gradeText(linkBeamData.Proprety_grade), 3003);
        tree->addTopLevelItem(beam);
    }
    tree->expandAll();
}

void BaseDialog::on_tableBase_itemChanged(QTableWidgetItem *item)
{
    const int row = item->row();
    if (item->column() == 0 || row == kRowShape)
        return;
    const QString text = item->text();
    const double value = text.toDouble();
    BaseData &b = baseData;
    switch (row) {
    case 0:
        b.ProjectName = text;
        break;
    case 2:
        b.SlideDepth_h = value;
        break;
    case 3:
        b.CutDepth_h = value;
        break;
    case 4:
        b.ActiveForce.PntLoad_F = -value;
        break;
    case 5:
        b.PassiveForce.PntLoad_F = value;
        break;
    case kRowRatio:
        if (text != kNoValue) {
            b.ActiveForce.DistSize_ratio = value;
            b.PassiveForce.DistSize_ratio = value;
        }
        break;
    case kRowSpace:
        if (!isPositive(value)) {
            item->setText(g6(b.Position_space));
            break;
        }
        b.Position_space = value;
        pileData.Shape_space = value;
        pileBackData.Shape_space = value;
        break;
    case kRowRow:
        if (text != kNoValue) {
            b.Position_row = value;
            linkBeamData.Size_length = value;
        }
        break;
    case 11:
        b.Setting_reduceE = float(value / 100);
        break;
    default:
        break;
    }
}

void BaseDialog::on_tableSoil_itemChanged(QTableWidgetItem *item)
{
    const int row = item->row();
    const int column = item->column();
    if (column == 0 || column == kSoilMethodColumn || column == kSoilOperationColumn ||
        row < 0 || row >= int(soilDatas.size()))
        return;
    SoilData &soil = soilDatas[std::size_t(row)];
    const QString text = item->text();
    const double value = text.toDouble();
    switch (column) {
    case 1:
        soil.Name = text.trimmed();
        break;
    case 2:
        soil.Position_thickness = value;
        break;
    case 3:
        soil.Coefficient_r = value;
        break;
    case 4:
        soil.Coefficient_c = value;
        break;
    case 5:
        soil.Coefficient_fi = value;
        break;
    case 7:
        if (text != kNoValue)
            soil.Resistance_m = value * 1000;
        break;
    case 8:
        if (text != kNoValue)
            soil.Resistance_k = value * 1000;
        break;
    case 9:
        soil.Coefficient_Es = value * 1000;
        break;
    default:
        break;
    }
}

void BaseDialog::comboIndexChanged(int index)
{
    EditorCell cell = comboEditorCell(sender());
    if (cell.row() < 0)
        return;
    const QString view = cell.view->objectName();
    if (view == QLatin1String("tableBase") && cell.column() == 1)
        baseComboChanged(cell.row(), index);
    else if (view == QLatin1String("tableSoil") && cell.column() == kSoilMethodColumn)
        soilComboChanged(cell.row(), index);
    else if (view == QLatin1String("treePile"))
        treeComboChanged(treeItem(cell.index), index);
}

void BaseDialog::baseComboChanged(int row, int index)
{
    QTableWidget *table = ui->tableBase;
    if (row == kRowForm) {
        baseData.PileForm = index == 1 ? DoubleRow : SingleRow;
        fillPileTree();
        showDoubleRowCells();
    } else if (row == kRowShape) {
        const short shapes[] = {RectangleDist, Triangle, Trapezoid};
        if (index < 0 || index > 2)
            return;
        baseData.ActiveForce.DistSize_shape = shapes[index];
        baseData.PassiveForce.DistSize_shape = shapes[index];
        if (index == 2)
            setCellText(table, kRowRatio, 1, g6(baseData.ActiveForce.DistSize_ratio));
        else
            setCellText(table, kRowRatio, 1, kNoValue, false);
    } else if (row == kRowInteract) {
        baseData.Setting_interact = index == 0 ? EsInteraction : KIndependent;
    }
}

void BaseDialog::soilComboChanged(int row, int index)
{
    if (row >= int(soilDatas.size()))
        return;
    SoilData &soil = soilDatas[std::size_t(row)];
    QTableWidget *table = ui->tableSoil;
    if (index == 1) {
        soil.Resistance_type = KMethod;
        setCellText(table, row, 7, kNoValue, false);
        setCellText(table, row, 8, f1(soil.Resistance_k / 1000));
    } else if (index == 0) {
        soil.Resistance_type = MMethod;
        setCellText(table, row, 7, f1(soil.Resistance_m / 1000));
        setCellText(table, row, 8, kNoValue, false);
    }
}

void BaseDialog::treeComboChanged(QTreeWidgetItem *item, int index)
{
    if (!item)
        return;
    const int code = item->data(1, kCodeRole).toInt();
    const int group = code / 1000;
    const int what = code % 1000;
    if (what == 3 && index >= 0 && index < 5) {
        if (group == 3)
            linkBeamData.Proprety_grade = kGrades[index];
        else if (PileData *pile = pileOfGroup(group))
            pile->Proprety_grade = kGrades[index];
        return;
    }
    PileData *pile = pileOfGroup(group);
    if (!pile)
        return;
    if (what == 4) {
        QTreeWidgetItem *top = item->parent();
        if (!top || top->childCount() < 7)
            return;
        if (index == 0) {
            pile->Shape_shp = Circle;
            top->child(4)->setText(1, f1(pile->Size_diameter));
            top->child(5)->setText(1, kNoValue);
            top->child(6)->setText(1, kNoValue);
        } else if (index == 1) {
            pile->Shape_shp = RectangleSection;
            top->child(4)->setText(1, kNoValue);
            top->child(5)->setText(1, f1(pile->Size_height));
            top->child(6)->setText(1, f1(pile->Size_width));
        }
    } else if (what == 8 && index >= 0 && index < 3) {
        pile->Proprety_support = kSupports[index];
    }
}

PileData *BaseDialog::pileOfGroup(int group)
{
    if (group == 1)
        return &pileData;
    if (group == 2)
        return &pileBackData;
    return nullptr;
}

void BaseDialog::btnClicked()
{
    QString action;
    EditorCell cell = buttonEditorCell(sender(), &action);
    const int row = cell.row();
    if (row < 0 || row >= int(soilDatas.size()))
        return;
    if (action == QLatin1String("up") && row > 0)
        std::swap(soilDatas[std::size_t(row)], soilDatas[std::size_t(row - 1)]);
    else if (action == QLatin1String("delete") && soilDatas.size() > 1)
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
    if (QMessageBox::question(this, tr("计算M值"), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    for (SoilData &soil : soilDatas) {
        const double fi = soil.Coefficient_fi;
        // The empirical formula turns negative for small friction angles with
        // little cohesion; a negative m would pull the pile into the soil.
        soil.Resistance_m = qMax(0.0, (0.2 * fi * fi - fi + soil.Coefficient_c) * 100);
    }
    fillSoilTable();
}

void BaseDialog::on_buttonBox_accepted()
{
    PileData &topPile = isDoubleRow(baseData.PileForm) ? pileBackData : pileData;
    if (topPile.Top_elevation < kTolerance)
        topPile.Top_elevation = 0;
    storeDialogGeometry(this, "basedlg");
    accept();
}

void BaseDialog::on_treePile_itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    const QString text = item->text(1);
    const bool editable = column == 1 && !text.isEmpty() && text != kNoValue;
    Qt::ItemFlags flags = item->flags();
    item->setFlags(editable ? flags | Qt::ItemIsEditable : flags & ~Qt::ItemIsEditable);
}

void BaseDialog::on_treePile_itemChanged(QTreeWidgetItem *item, int column)
{
    if (column != 1)
        return;
    const int code = item->data(1, kCodeRole).toInt();
    const int group = code / 1000;
    const int what = code % 1000;
    const QString text = item->text(1);
    if (text == kNoValue)
        return;
    const double value = text.toDouble();
    if (group == 3) {
        double *size = what == 1 ? &linkBeamData.Size_height
                       : what == 2 ? &linkBeamData.Size_width : nullptr;
        if (!size)
            return;
        if (isPositive(value))
            *size = value;
        else
            item->setText(1, f1(*size));
        return;
    }
    PileData *pile = pileOfGroup(group);
    if (!pile)
        return;
    double *field = nullptr;
    switch (what) {
    case 1:
        pile->Size_length = value;
        return;
    case 2:
        pile->Top_elevation = value;
        return;
    case 5:
        field = &pile->Size_diameter;
        break;
    case 6:
        field = &pile->Size_height;
        break;
    case 7:
        field = &pile->Size_width;
        break;
    default:
        return;
    }
    if (isPositive(value))
        *field = value;
    else
        item->setText(1, f1(*field));
}

void BaseDialog::on_spinSoilNum_valueChanged(int count)
{
    const std::size_t before = soilDatas.size();
    soilDatas.resize(std::size_t(qMax(count, 0)));
    for (std::size_t i = before; i < soilDatas.size(); ++i)
        soilDatas[i].Name = newLayerName(soilDatas, int(i));
    fillSoilTable();
}
