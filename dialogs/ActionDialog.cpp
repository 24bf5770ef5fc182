#include "dialogs/ActionDialog.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <utility>

#include "dialogs/Delegates.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/ModifyDialog.h"
#include "model/MemberExtent.h"
#include "model/RecordTexts.h"
#include "ui_ActionDialog.h"

namespace {

// The columns of a table's layout start after the record's number.
constexpr int kFirstField = 1;
// Tied to the field order of forceColumns: its third field, the data text, lands in column 3
// because fields start at column 1, and the operation buttons follow in column 4. A field added or
// moved there shifts these numbers.
constexpr int kForceDataColumn = 3;
constexpr int kForceOperationColumn = 4;
// The five fields of anchorColumns take columns 1 to 5, so the stiffness as fourth field is column
// 4 and the operations come at 6.
constexpr int kAnchorStiffnessColumn = 4;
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

// Wraps a text as a value to show; the fill functions put kNoValue only where a field's show
// returns no value at all.
std::optional<QString> value(const QString &text)
{
    return text;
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

// Returns true when the row exists, which tells the caller to refill. Moving up swaps with the row
// above, so row 2 becomes row 1; row 0 has nothing above it and keeps its place, still with true.
// A row out of range changes nothing and gives false.
template <typename Record>
bool moveOrDelete(std::vector<Record> &records, int row, RowOperation operation)
{
    if (row < 0 || row >= int(records.size()))
        return false;
    if (operation == RowOperation::MoveUp && row > 0)
        std::swap(records[std::size_t(row)], records[std::size_t(row - 1)]);
    else if (operation == RowOperation::Delete)
        records.erase(records.begin() + row);
    return true;
}

// Makes one column for the number, one per field and one for the operations: 3 fields give 5
// columns, 5 give 7, the lengths of the width lists in the fill functions.
template <typename Record>
void setupColumns(QTableWidget *table, const RowLayout<Record> &columns, const QString &operation,
                  QObject *parent, const CellHandler &onChoice)
{
    QStringList headers{QObject::tr("编号")};
    for (const RowField<Record> &column : columns)
        headers << column.label;
    headers << operation;
    setupDataTable(table, headers);
    for (std::size_t i = 0; i < columns.size(); ++i)
        table->setItemDelegateForColumn(kFirstField + int(i),
                                        rowDelegate(columns[i].editor, parent, onChoice));
}

// A pick is taken by its column's field. A pick equal to the stored value
// (the drop-down taking the cell's value as it opens) changes nothing. True
// when the row has to be shown again: it changed, or was refused.
template <typename Record>
bool takeChoice(const RowLayout<Record> &columns, Record &record, int column, int index)
{
    // Column 0 gives −1, which wraps to a huge size_t, so the one upper bound check refuses the
    // number column as well as the operation column behind the last field.
    const std::size_t field = std::size_t(column - kFirstField);
    if (field >= columns.size() || !columns[field].choose || index < 0)
        return false;
    // Taken before choose changes the record in place, since the comparison below needs the old
    // text.
    const std::optional<QString> before = columns[field].show(record);
    if (!columns[field].choose(record, index))
        return true;
    return columns[field].show(record) != before;
}

} // namespace

ActionDialog::ActionDialog(QWidget *parent) : QDialog(parent), ui(new Ui::ActionDialog)
{
    // setupUi also connects the slots named on_object_signal by name, so renaming such a slot or
    // its widget cuts the connection without a compile error.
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
    // A direction other than Horizontal reads as vertical.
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
    default: return tr("显示数据");
    }
}

QString ActionDialog::anchorText(const Anchor &a)
{
    const QString steel = a.Type_anchor == Cable
                              ? tr("锚索%1s%2, ").arg(a.Cable_num).arg(f1(a.Cable_diam))
                              : tr("锚杆%1D%2, ").arg(a.Rod_num).arg(f1(a.Rod_diam));
    return steel
           + tr("lf=%1m, la=%2m, 预加力F=%3kN, 位置L=%4m, 倾角α=%5°, frbk=%6kPa, M%7")
                 .arg(f1(a.Size_lf), f1(a.Size_la), f1(a.Proprety_preforce),
                      f1(a.Position_distance), f1(a.Size_angle), f1(a.Design_frbk))
                 .arg(a.Design_grout);
}

QString ActionDialog::objectText(short object) const
{
    return memberText(isDoubleRow(pileForm), object);
}

// Turns a place in the member drop-down into a member code: in a double row 0, 1 and 2 are front
// pile, back pile and link beam. A single row offers one member, so every index gives FrontPile.
short ActionDialog::objectCode(int index) const
{
    if (isDoubleRow(pileForm) && index == 1)
        return BackPile;
    if (isDoubleRow(pileForm) && index == 2)
        return LinkBeam;
    return FrontPile;
}

// A force or anchor moved to another member must fit on it; a refusal says
// why.
bool ActionDialog::onMember(short object, double distance, double width)
{
    return !refuseOffMember(this, distance, width, memberLength(project, object));
}

// Type, member and the data text.
RowLayout<AddForce> ActionDialog::forceColumns()
{
    // The order has to match objectCode, which reads the picked index back.
    const QStringList objects = isDoubleRow(pileForm)
                                    ? QStringList{tr("前桩"), tr("后桩"), tr("连梁")}
                                    : QStringList{tr("抗滑桩")};
    return {
        {tr("类型"),
         choice({tr("集中力"), tr("均布力"), tr("弯矩")}),
         [](const AddForce &f) { return value(forceTypeText(f.Proprety_type)); },
         {},
         [](AddForce &f, int index) {
             const short types[] = {Point, Distributed, Moment};
             if (index <= 2)
                 f.Proprety_type = types[index];
             return true;
         }},
        {tr("作用对象"),
         choice(objects),
         [this](const AddForce &f) { return value(objectText(f.Proprety_object)); },
         {},
         [this](AddForce &f, int index) {
             const short object = objectCode(index);
             // Only a distributed force covers a length; for the other types DistSize_length may
             // still hold a number that must not count in the check.
             const double width = f.Proprety_type == Distributed ? f.DistSize_length : 0.0;
             // Picking the present member again skips the check. A refusal returns before the
             // record is touched, and takeChoice then has the table redrawn with the old member.
             if (object != f.Proprety_object && !onMember(object, f.Position_distance, width))
                 return false;
             f.Proprety_object = object;
             return true;
         }},
        {tr("数据"), typed(Pattern::V0), [](const AddForce &f) { return value(forceText(f)); }},
    };
}

// Type, member, ground, the stiffness (which follows from the anchor's data
// and cannot be typed) and the data text.
RowLayout<Anchor> ActionDialog::anchorColumns()
{
    const QStringList objects = isDoubleRow(pileForm)
                                    ? QStringList{tr("前桩"), tr("后桩"), tr("连梁")}
                                    : QStringList{tr("抗滑桩")};
    return {
        {tr("类型"),
         choice({tr("锚索"), tr("锚杆")}),
         [](const Anchor &a) { return value(a.Type_anchor == Cable ? tr("锚索") : tr("锚杆")); },
         {},
         [](Anchor &a, int index) {
             a.Type_anchor = index == 0 ? Cable : Rod;
             return true;
         }},
        {tr("对象"),
         choice(objects),
         [this](const Anchor &a) { return value(objectText(a.Proprety_object)); },
         {},
         [this](Anchor &a, int index) {
             const short object = objectCode(index);
             if (object != a.Proprety_object && !onMember(object, a.Position_distance, 0))
                 return false;
             a.Proprety_object = object;
             return true;
         }},
        {tr("地层"),
         choice({tr("土层"), tr("岩层")}),
         [](const Anchor &a) { return value(a.Type_soil == Soil ? tr("土层") : tr("岩层")); },
         {},
         [](Anchor &a, int index) {
             const short ground = index == 0 ? Soil : Rock;
             // A bond strength still at its ground's default follows the
             // ground; one the engineer typed stays.
             if (a.Design_frbk == defaultBondStrength(a.Type_soil))
                 a.Design_frbk = defaultBondStrength(ground);
             a.Type_soil = ground;
             return true;
         }},
        {tr("水平刚度K"), typed(Pattern::V0),
         [](const Anchor &a) { return value(tr("%1kN/m").arg(f1(a.Proprety_k))); }},
        {tr("数据"), typed(Pattern::V0), [](const Anchor &a) { return value(anchorText(a)); }},
    };
}

void ActionDialog::edit(const Project &source)
{
    project = source;
    // Set before setupActionTables, because the member choices handed to the drop-down editors are
    // built from the pile form at that moment.
    pileForm = source.baseData.PileForm;
    addForces = source.addForces;
    anchors = source.anchors;
    setupActionTables();
    fillForceTable();
    fillAnchorTable();
}

void ActionDialog::applyTo(Project &target) const
{
    target.addForces = addForces;
    target.anchors = anchors;
}

void ActionDialog::setupActionTables()
{
    setupColumns(ui->tableForce, forceColumns(), tr("操作"), this,
                 [this](const QModelIndex &cell, int index) {
                     forceChosen(cell.row(), cell.column(), index);
                 });
    setupColumns(ui->tableAnchor, anchorColumns(), tr("操作"), this,
                 [this](const QModelIndex &cell, int index) {
                     anchorChosen(cell.row(), cell.column(), index);
                 });
}

void ActionDialog::fillForceTable()
{
    {
        // Without the blocker setValue would call on_spinForce_valueChanged, which resizes the
        // vector and enters this method again.
        QSignalBlocker blocker(ui->spinForce);
        ui->spinForce->setValue(int(addForces.size()));
    }
    QTableWidget *table = ui->tableForce;
    table->setRowCount(0);
    table->setRowCount(int(addForces.size()));
    const RowLayout<AddForce> columns = forceColumns();
    for (int row = 0; row < int(addForces.size()); ++row) {
        const AddForce &force = addForces[std::size_t(row)];
        setLabelCell(table, row, 0, QString::number(row + 1));
        for (std::size_t i = 0; i < columns.size(); ++i)
            setCellText(table, row, kFirstField + int(i),
                        columns[i].show(force).value_or(kNoValue));
        addRowOperationCell(
            table, row, kForceOperationColumn,
            [this](RowOperation operation, int at) { operateOnForce(operation, at); });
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
    const RowLayout<Anchor> columns = anchorColumns();
    for (int row = 0; row < int(anchors.size()); ++row) {
        const Anchor &anchor = anchors[std::size_t(row)];
        setLabelCell(table, row, 0, QString::number(row + 1));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int column = kFirstField + int(i);
            const QString text = columns[i].show(anchor).value_or(kNoValue);
            if (column == kAnchorStiffnessColumn)
                setLabelCell(table, row, column, text);
            else
                setCellText(table, row, column, text);
        }
        addRowOperationCell(
            table, row, kAnchorOperationColumn,
            [this](RowOperation operation, int at) { operateOnAnchor(operation, at); });
    }
    setColumnWidths(table, {40, 50, 70, 50, 120, 0, 60}, kAnchorDataColumn);
}

void ActionDialog::forceChosen(int row, int column, int index)
{
    if (row < 0 || row >= int(addForces.size())
        || !takeChoice(forceColumns(), addForces[std::size_t(row)], column, index))
        return;
    fillForceTable();
}

void ActionDialog::anchorChosen(int row, int column, int index)
{
    if (row < 0 || row >= int(anchors.size()))
        return;
    Anchor &anchor = anchors[std::size_t(row)];
    if (!takeChoice(anchorColumns(), anchor, column, index))
        return;
    // Type or ground may have changed, so the derived data is brought up to date before the refill
    // shows the stiffness.
    anchor.updateProperties();
    fillAnchorTable();
}

void ActionDialog::on_spinForce_valueChanged(int count)
{
    // Fewer rows drop records from the end, more add default ones: going from 5 to 3 loses the
    // last two. qMax keeps a negative count from turning into a huge size_t.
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
    // The type and member columns have their own drop-down editors, so only the data column opens
    // the dialog.
    if (column != kForceDataColumn || row < 0 || row >= int(addForces.size()))
        return;
    ModifyDialog dialog(this);
    dialog.group = ForceGroup;
    // The dialog works on a copy, so cancelling leaves the stored force as it was. Record and
    // member length are set before fillForceGroup is called.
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
    dialog.group = AnchorGroup;
    dialog.anchor = anchors[std::size_t(row)];
    dialog.memberLength = memberLength(project, dialog.anchor.Proprety_object);
    dialog.fillAnchorGroup();
    if (dialog.exec() != QDialog::Accepted)
        return;
    anchors[std::size_t(row)] = dialog.anchor;
    // The edited data can change the stiffness, which is derived again before the table shows it.
    anchors[std::size_t(row)].updateProperties();
    fillAnchorTable();
}

void ActionDialog::on_buttonBox_accepted()
{
    // Stored under the name the constructor restores from, and only on the way out through OK.
    storeDialogGeometry(this, "actiondlg");
    accept();
}

void ActionDialog::operateOnForce(RowOperation operation, int row)
{
    if (moveOrDelete(addForces, row, operation))
        fillForceTable();
}

void ActionDialog::operateOnAnchor(RowOperation operation, int row)
{
    if (moveOrDelete(anchors, row, operation))
        fillAnchorTable();
}
