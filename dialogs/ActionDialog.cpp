#include "dialogs/ActionDialog.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <utility>

#include "dialogs/Delegates.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/ModifyDialog.h"
#include "model/MemberExtent.h"
#include "ui_ActionDialog.h"

namespace {

constexpr int kForceDataColumn = 3;
constexpr int kForceOperationColumn = 4;
constexpr int kAnchorDataColumn = 5;
constexpr int kAnchorOperationColumn = 6;

QString forceTypeText(short type)
{
    switch (type) {
    case Point: return QObject::tr("集中力");
    case Distributed: return QObject::tr("均布力");
    case Moment: return QObject::tr("弯矩");
    default: return QString();
    }
}

// Fixed column widths; the data column takes what is left.
void setColumnWidths(QTableWidget *table, const QVector<int> &widths, int stretchColumn)
{
    QHeaderView *header = table->horizontalHeader();
    for (int column = 0; column < widths.size(); ++column) {
        if (column == stretchColumn) {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
            continue;
        }
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, widths[column]);
    }
}

template <typename Record>
bool moveOrDelete(std::vector<Record> &records, int row, const QString &action)
{
    if (row < 0 || row >= int(records.size()))
        return false;
    if (action == QLatin1String("up") && row > 0)
        std::swap(records[std::size_t(row)], records[std::size_t(row - 1)]);
    else if (action == QLatin1String("delete"))
        records.erase(records.begin() + row);
    return true;
}

} // namespace

ActionDialog::ActionDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ActionDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    restoreDialogGeometry(this, "actiondlg");
}

ActionDialog::~ActionDialog()
{
    delete ui;
}

QString ActionDialog::forceText(const AddForce &f)
{
    const QString direction = f.Proprety_dirction == Horizontal ? tr("水平") : tr("垂直");
    switch (f.Proprety_type) {
    case Point:
        return tr("F=%1kN/m, 位置L=%2m, 方向: %3")
            .arg(f1(f.PntLoad_F), f1(f.Position_distance), direction);
    case Distributed:
        return tr("q1=%1kN/m, q2=%2kN/m, 位置L=%3m, 宽度W=%4m, 方向: %5")
            .arg(f1(f.DistLoad_q1), f1(f.DistLoad_q2), f1(f.Position_distance),
                 f1(f.DistSize_length), direction);
    case Moment:
        return tr("M=%1kN*m/m, 位置L=%2m, 逆时针为正")
            .arg(f1(f.MomLoad_M), f1(f.Position_distance));
    default:
        return tr("显示数据");
    }
}

QString ActionDialog::anchorText(const Anchor &a)
{
    const QString steel = a.Type_anchor == Cable
                              ? tr("锚索%1s%2, ").arg(a.Cable_num).arg(f1(a.Cable_diam))
                              : tr("锚杆%1D%2, ").arg(a.Rod_num).arg(f1(a.Rod_diam));
    return steel + tr("lf=%1m, la=%2m, 预加力F=%3kN, 位置L=%4m, 倾角α=%5°")
                       .arg(f1(a.Size_lf), f1(a.Size_la), f1(a.Proprety_preforce),
                            f1(a.Position_distance), f1(a.Size_angle));
}

QString ActionDialog::objectText(short object) const
{
    if (!isDoubleRow(pileForm))
        return tr("抗滑桩");
    if (object == FrontPile)
        return tr("前桩");
    if (object == BackPile)
        return tr("后桩");
    return tr("连梁");
}

short ActionDialog::objectCode(int index) const
{
    if (isDoubleRow(pileForm) && index == 1)
        return BackPile;
    if (isDoubleRow(pileForm) && index == 2)
        return LinkBeam;
    return FrontPile;
}

void ActionDialog::setupActionTables()
{
    const QStringList objects = isDoubleRow(pileForm)
                                    ? QStringList{tr("前桩"), tr("后桩"), tr("连梁")}
                                    : QStringList{tr("抗滑桩")};
    QTableWidget *force = ui->tableForce;
    setupDataTable(force, {tr("编号"), tr("类型"), tr("作用对象"), tr("数据"), tr("操作")});
    force->setItemDelegateForColumn(
        1, new ComboBoxDelegate({tr("集中力"), tr("均布力"), tr("弯矩")}, this));
    force->setItemDelegateForColumn(2, new ComboBoxDelegate(objects, this));
    force->setItemDelegateForColumn(kForceDataColumn, new DataLimitDelegate(Pattern::V0, this));

    QTableWidget *anchor = ui->tableAnchor;
    setupDataTable(anchor, {tr("编号"), tr("类型"), tr("对象"), tr("地层"), tr("水平刚度K"),
                            tr("数据"), tr("操作")});
    anchor->setItemDelegateForColumn(1, new ComboBoxDelegate({tr("锚索"), tr("锚杆")}, this));
    anchor->setItemDelegateForColumn(2, new ComboBoxDelegate(objects, this));
    anchor->setItemDelegateForColumn(3, new ComboBoxDelegate({tr("土层"), tr("岩层")}, this));
    anchor->setItemDelegateForColumn(4, new DataLimitDelegate(Pattern::V0, this));
    anchor->setItemDelegateForColumn(kAnchorDataColumn, new DataLimitDelegate(Pattern::V0, this));
}

void ActionDialog::fillForceTable()
{
    {
        QSignalBlocker blocker(ui->spinForce);
        ui->spinForce->setValue(int(addForces.size()));
    }
    QTableWidget *table = ui->tableForce;
    table->setRowCount(0);
    table->setRowCount(int(addForces.size()));
    for (int row = 0; row < int(addForces.size()); ++row) {
        const AddForce &force = addForces[std::size_t(row)];
        setLabelCell(table, row, 0, QString::number(row + 1));
        setCellText(table, row, 1, forceTypeText(force.Proprety_type));
        setCellText(table, row, 2, objectText(force.Proprety_object));
        setCellText(table, row, kForceDataColumn, forceText(force));
        addRowOperationCell(this, table, row, kForceOperationColumn);
    }
    setColumnWidths(table, {40, 70, 80, 0, 60}, kForceDataColumn);
}

void ActionDialog::fillAnchorTable()
{
    {
        QSignalBlocker blocker(ui->spinAnchor);
        ui->spinAnchor->setValue(int(anchors.size()));
    }
    QTableWidget *table = ui->tableAnchor;
    table->setRowCount(0);
    table->setRowCount(int(anchors.size()));
    for (int row = 0; row < int(anchors.size()); ++row) {
        const Anchor &anchor = anchors[std::size_t(row)];
        setLabelCell(table, row, 0, QString::number(row + 1));
        setCellText(table, row, 1, anchor.Type_anchor == Cable ? tr("锚索") : tr("锚杆"));
        setCellText(table, row, 2, objectText(anchor.Proprety_object));
        setCellText(table, row, 3, anchor.Type_soil == Soil ? tr("土层") : tr("岩层"));
        // The stiffness follows from the anchor's data and cannot be typed.
        setLabelCell(table, row, 4, tr("%1kN/m").arg(f1(anchor.Proprety_k)));
        setCellText(table, row, kAnchorDataColumn, anchorText(anchor));
        addRowOperationCell(this, table, row, kAnchorOperationColumn);
    }
    setColumnWidths(table, {40, 50, 70, 50, 120, 0, 60}, kAnchorDataColumn);
}

// A pick equal to the stored value (the drop-down taking the cell's value as
// it opens) changes nothing. True when the row has to be shown again: it
// changed, or a member the force or anchor does not fit on was refused.
bool ActionDialog::changeForce(AddForce &force, int column, int index)
{
    short before = 0;
    short after = 0;
    if (column == 1 && index >= 0 && index <= 2) {
        const short types[] = {Point, Distributed, Moment};
        before = force.Proprety_type;
        after = force.Proprety_type = types[index];
    } else if (column == 2 && index >= 0) {
        before = force.Proprety_object;
        after = objectCode(index);
        const double width = force.Proprety_type == Distributed ? force.DistSize_length : 0.0;
        // A refused member is shown as before.
        if (after != before && refuseOffMember(this, force.Position_distance, width,
                                               memberLength(project, after)))
            return true;
        force.Proprety_object = after;
    }
    return before != after;
}

bool ActionDialog::changeAnchor(Anchor &anchor, int column, int index)
{
    short before = 0;
    short after = 0;
    if (column == 1 && index >= 0) {
        before = anchor.Type_anchor;
        after = anchor.Type_anchor = index == 0 ? Cable : Rod;
    } else if (column == 2 && index >= 0) {
        before = anchor.Proprety_object;
        after = objectCode(index);
        if (after != before && refuseOffMember(this, anchor.Position_distance, 0,
                                               memberLength(project, after)))
            return true;
        anchor.Proprety_object = after;
    } else if (column == 3 && index >= 0) {
        before = anchor.Type_soil;
        after = anchor.Type_soil = index == 0 ? Soil : Rock;
    }
    return before != after;
}

void ActionDialog::comboIndexChanged(int index)
{
    EditorCell cell = comboEditorCell(sender());
    const int row = cell.row();
    if (row < 0)
        return;
    const QString view = cell.view->objectName();
    if (view == QLatin1String("tableForce")) {
        if (row >= int(addForces.size()) ||
            !changeForce(addForces[std::size_t(row)], cell.column(), index))
            return;
        fillForceTable();
    } else if (view == QLatin1String("tableAnchor")) {
        if (row >= int(anchors.size()))
            return;
        Anchor &anchor = anchors[std::size_t(row)];
        if (!changeAnchor(anchor, cell.column(), index))
            return;
        anchor.updateProperties();
        fillAnchorTable();
    }
}

void ActionDialog::on_spinForce_valueChanged(int count)
{
    addForces.resize(std::size_t(qMax(count, 0)));
    fillForceTable();
}

void ActionDialog::on_spinAnchor_valueChanged(int count)
{
    const std::size_t before = anchors.size();
    anchors.resize(std::size_t(qMax(count, 0)));
    // A new anchor shows the stiffness of its own data at once.
    for (std::size_t i = before; i < anchors.size(); ++i)
        anchors[i].updateProperties();
    fillAnchorTable();
}

void ActionDialog::on_tableForce_cellDoubleClicked(int row, int column)
{
    if (column != kForceDataColumn || row < 0 || row >= int(addForces.size()))
        return;
    ModifyDialog dialog(this);
    dialog.group = 7000;
    dialog.addForce = addForces[std::size_t(row)];
    dialog.memberLength = memberLength(project, dialog.addForce.Proprety_object);
    dialog.fillForceGroup();
    if (dialog.exec() != QDialog::Accepted)
        return;
    addForces[std::size_t(row)] = dialog.addForce;
    fillForceTable();
}

void ActionDialog::on_tableAnchor_cellDoubleClicked(int row, int column)
{
    if (column != kAnchorDataColumn || row < 0 || row >= int(anchors.size()))
        return;
    ModifyDialog dialog(this);
    dialog.group = 6000;
    dialog.anchor = anchors[std::size_t(row)];
    dialog.memberLength = memberLength(project, dialog.anchor.Proprety_object);
    dialog.fillAnchorGroup();
    if (dialog.exec() != QDialog::Accepted)
        return;
    anchors[std::size_t(row)] = dialog.anchor;
    anchors[std::size_t(row)].updateProperties();
    fillAnchorTable();
}

void ActionDialog::on_buttonBox_accepted()
{
    storeDialogGeometry(this, "actiondlg");
    accept();
}

void ActionDialog::btnClicked()
{
    QString action;
    EditorCell cell = buttonEditorCell(sender(), &action);
    if (!cell.view)
        return;
    if (cell.view->objectName() == QLatin1String("tableForce")) {
        if (moveOrDelete(addForces, cell.row(), action))
            fillForceTable();
    } else if (cell.view->objectName() == QLatin1String("tableAnchor")) {
        if (moveOrDelete(anchors, cell.row(), action))
            fillAnchorTable();
    }
}
