#include "dialogs/ModifyDialog.h"

#include <QHeaderView>

#include "dialogs/Delegates.h"
#include "dialogs/DialogSupport.h"
#include "ui_ModifyDialog.h"

namespace {

// Nominal strand diameters (mm) of the strand table, offered in this order
// (12.9 before 12.7).
QStringList cableDiameters()
{
    return {QStringLiteral("10.8"), QStringLiteral("12.9"), QStringLiteral("12.7"),
            QStringLiteral("15.2"), QStringLiteral("17.8"), QStringLiteral("21.6")};
}

// Nominal bar diameters (mm) of anchor rods.
QStringList rodDiameters()
{
    return {QStringLiteral("18.0"), QStringLiteral("20.0"), QStringLiteral("22.0"),
            QStringLiteral("25.0"), QStringLiteral("28.0"), QStringLiteral("32.0"),
            QStringLiteral("40.0"), QStringLiteral("50.0")};
}

QStringList directionChoices() { return {QObject::tr("水平"), QObject::tr("垂直")}; }

QString directionText(short direction)
{
    return direction == Horizontal ? QObject::tr("水平") : QObject::tr("垂直");
}




} // namespace

ModifyDialog::ModifyDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::ModifyDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setupDataTable(ui->tableData, {tr("项目"), tr("数值")});
    ui->tableData->horizontalHeader()->setStretchLastSection(true);
    fitIntoScreen(this);
}

ModifyDialog::~ModifyDialog()
{
    delete ui;
}

void ModifyDialog::fillRows(const QVector<Row> &rows)
{
    QTableWidget *table = ui->tableData;
    table->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const Row &r = rows[row];
        if (r.spin)
            table->setItemDelegateForRow(row, new SpinDelegate(1, 16, this));
        else if (!r.choices.isEmpty())
            table->setItemDelegateForRow(row, new ComboBoxDelegate(r.choices, this));
        else
            table->setItemDelegateForRow(row, new DataLimitDelegate(r.pattern, this));
    }
    for (int row = 0; row < rows.size(); ++row) {
        setLabelCell(table, row, 0, rows[row].label);
        setValueCell(row, rows[row].value);
        table->item(row, 0)->setToolTip(rows[row].tip);
    }
    if (group == 6000 || group == 7000)
        table->horizontalHeader()->resizeSection(0, 150);
    else
        table->resizeColumnToContents(0);
    focusFirstValue(table);
}

// A "-" cell can be neither selected nor edited; a value cell is editable.
void ModifyDialog::setValueCell(int row, const QString &text)
{
    setCellText(ui->tableData, row, 1, text, text != kNoValue);
}

void ModifyDialog::fillBaseGroup()
{
    if (group != 1000)
        return;
    const BaseData &b = baseData;
    QVector<Row> rows = {
        {tr("项目名称"), b.ProjectName, Pattern::V1, {}},
        {tr("滑面深度(m)"), g6(b.SlideDepth_h), Pattern::V2, {}},
        {tr("开挖深度(m)"), g6(b.CutDepth_h), Pattern::V2, {}},
        {tr("下滑力(kN/m)"), g6(-b.ActiveForce.PntLoad_F), Pattern::V3, {}},
        {tr("抗滑力(kN/m)"), g6(b.PassiveForce.PntLoad_F), Pattern::V3, {}},
        {tr("桩中心距(m)"), g6(b.Position_space), Pattern::V5, {}},
    };
    if (isDoubleRow(b.PileForm))
        rows.push_back({tr("前后桩中心距(m)"), g6(b.Position_row), Pattern::V5, {}});
    fillRows(rows);
}

void ModifyDialog::fillPileGroup(int code)
{
    if (group != code || (code != 2000 && code != 3000))
        return;
    const PileData &p = pileData;
    const bool circle = p.Shape_shp == Circle;
    fillRows({
        {tr("桩身长度(m)"), g6(p.Size_length), Pattern::V7, {}},
        {tr("桩顶距离地面(m)"), g6(p.Top_elevation), Pattern::V9, {}},
        {tr("混凝土等级"), gradeText(p.Proprety_grade), {}, gradeChoices()},
        {tr("桩身截面形式"), circle ? tr("圆形") : tr("矩形"), {}, sectionChoices()},
        {tr("桩身直径(m)"), circle ? f1(p.Size_diameter) : kNoValue, Pattern::V10, {}},
        {tr("桩截面高度(m)"), circle ? kNoValue : f1(p.Size_height), Pattern::V10, {}},
        {tr("桩截面宽度(m)"), circle ? kNoValue : f1(p.Size_width), Pattern::V10, {}},
        {tr("桩底支承条件"), supportText(p.Proprety_support), {}, supportChoices()},
    });
}

void ModifyDialog::fillLinkBeamGroup()
{
    if (group != 4000)
        return;
    fillRows({
        {tr("连梁高度(m)"), g6(linkBeamData.Size_height), Pattern::V10, {}},
        {tr("连梁宽度(m)"), g6(linkBeamData.Size_width), Pattern::V10, {}},
        {tr("连梁混凝土等级"), gradeText(linkBeamData.Proprety_grade), {}, gradeChoices()},
    });
}

void ModifyDialog::fillSoilGroup()
{
    if (group != 5000)
        return;
    const SoilData &s = soilData;
    const bool mMethod = s.Resistance_type == MMethod;
    fillRows({
        {tr("编号"), QString::number(s.id + 1), Pattern::V0, {}},
        {tr("名称"), s.Name, Pattern::V1, {}},
        {tr("厚度(m)"), g6(s.Position_thickness), Pattern::V7, {}},
        {mMethod ? tr("m(MN/m⁴)") : tr("k(MN/m³)"),
         g6((mMethod ? s.Resistance_m : s.Resistance_k) / 1000), Pattern::V3, {}},
    });
}

void ModifyDialog::fillAnchorGroup()
{
    if (group != 6000)
        return;
    const Anchor &a = anchor;
    const bool cable = a.Type_anchor == Cable;
    fillRows({
        {cable ? tr("锚索根数") : tr("锚杆钢筋根数"),
         QString::number(cable ? a.Cable_num : a.Rod_num), {}, {}, true},
        {cable ? tr("锚索直径(mm)") : tr("锚杆钢筋直径(mm)"),
         f1(cable ? a.Cable_diam : a.Rod_diam), {}, cable ? cableDiameters() : rodDiameters()},
        {tr("自由段长度(m)"), f1(a.Size_lf), Pattern::V7, {}},
        {tr("锚固段长度(m)"), f1(a.Size_la), Pattern::V7, {}},
        {tr("锚固体直径(mm)"), QString::number(a.Cement_Dc * 1000, 'f', 0), Pattern::V12, {}},
        {tr("预加力F(kN)"), f1(a.Proprety_preforce), Pattern::V11, {}},
        {tr("距桩顶L(m)"), f1(a.Position_distance), Pattern::V2, {}},
        {tr("锚索(杆)倾角(°)"), f1(a.Size_angle), Pattern::V13, {}},
    });
}

void ModifyDialog::fillForceGroup()
{
    if (group != 7000)
        return;
    const AddForce &f = addForce;
    const QString position = f.Proprety_object == LinkBeam ? tr("与连梁左侧距L(m)")
                                                           : tr("与桩顶距离L(m)");
    const Row distance{position, f1(f.Position_distance), Pattern::V2, {}};
    const Row direction{tr("方向"), directionText(f.Proprety_dirction), {}, directionChoices()};
    switch (f.Proprety_type) {
    case Point:
        fillRows({{tr("集中力F(kN/m)"), f1(f.PntLoad_F), Pattern::V14, {}, false,
                   tr("每米坡体宽度上的集中力；作用在一根桩上的力为 F × 桩中心距")},
                  distance, direction});
        break;
    case Distributed:
        fillRows({{tr("均布力q1(kN/m)"), f1(f.DistLoad_q1), Pattern::V14, {}},
                  {tr("均布力q2(kN/m)"), f1(f.DistLoad_q2), Pattern::V14, {}},
                  distance,
                  {tr("均布力宽度(m)"), f1(f.DistSize_length), Pattern::V7, {}},
                  direction});
        break;
    case Moment:
        fillRows({{tr("力矩M(kN*m/m)"), f1(f.MomLoad_M), Pattern::V14, {}}, distance});
        break;
    default:
        break;
    }
}

void ModifyDialog::on_tableData_itemChanged(QTableWidgetItem *item)
{
    if (item->column() == 0)
        return;
    const int row = item->row();
    const QString text = item->text();
    const double value = text.toDouble();
    switch (group) {
    case 1000: {
        BaseData &b = baseData;
        switch (row) {
        case 0: b.ProjectName = text; break;
        case 1: b.SlideDepth_h = value; break;
        case 2: b.CutDepth_h = value; break;
        case 3: b.ActiveForce.PntLoad_F = -value; break;
        case 4: b.PassiveForce.PntLoad_F = value; break;
        case 5:
            if (isPositive(value))
                b.Position_space = value;
            else
                item->setText(g6(b.Position_space));
            break;
        case 6: b.Position_row = value; break;
        default: break;
        }
        break;
    }
    case 2000:
    case 3000:
        if (text != kNoValue)
            writePileCell(row, value);
        break;
    case 4000: {
        double *size = row == 0 ? &linkBeamData.Size_height
                       : row == 1 ? &linkBeamData.Size_width : nullptr;
        if (!size)
            break;
        if (isPositive(value))
            *size = value;
        else
            item->setText(g6(*size));
        break;
    }
    case 5000:
        if (row == 1)
            soilData.Name = text;
        else if (row == 2)
            soilData.Position_thickness = value;
        else if (row == 3 && soilData.Resistance_type == MMethod)
            soilData.Resistance_m = value * 1000;
        else if (row == 3 && soilData.Resistance_type == KMethod)
            soilData.Resistance_k = value * 1000;
        break;
    case 6000: {
        Anchor &a = anchor;
        switch (row) {
        case 1: (a.Type_anchor == Cable ? a.Cable_diam : a.Rod_diam) = value; break;
        case 2: a.Size_lf = value; break;
        case 3: a.Size_la = value; break;
        case 4: a.Cement_Dc = value / 1000; break;
        case 5: a.Proprety_preforce = value; break;
        case 6:
            if (refuseOffMember(this, value, 0, memberLength))
                setValueCell(row, f1(a.Position_distance));
            else
                a.Position_distance = value;
            break;
        case 7: a.Size_angle = value; break;
        default: break;
        }
        break;
    }
    case 7000:
        writeForceCell(row, value);
        break;
    default:
        break;
    }
}

void ModifyDialog::writePileCell(int row, double value)
{
    PileData &p = pileData;
    double *size = nullptr;
    switch (row) {
    case 0: p.Size_length = value; return;
    case 1: p.Top_elevation = value; return;
    case 4: size = &p.Size_diameter; break;
    case 5: size = &p.Size_height; break;
    case 6: size = &p.Size_width; break;
    default: return;
    }
    if (isPositive(value))
        *size = value;
    else
        setValueCell(row, f1(*size));
}

void ModifyDialog::writeForceCell(int row, double value)
{
    AddForce &f = addForce;
    const bool distributed = f.Proprety_type == Distributed;
    const int distanceRow = distributed ? 2 : 1;
    const int widthRow = distributed ? 3 : -1;
    // The stretch the force would cover with the typed value.
    if (row == distanceRow || row == widthRow) {
        const double distance = row == distanceRow ? value : f.Position_distance;
        const double width = !distributed ? 0.0 : row == widthRow ? value : f.DistSize_length;
        if (refuseOffMember(this, distance, width, memberLength)) {
            setValueCell(row, f1(row == distanceRow ? f.Position_distance : f.DistSize_length));
            return;
        }
    }
    if (distributed) {
        switch (row) {
        case 0: f.DistLoad_q1 = value; break;
        case 1: f.DistLoad_q2 = value; break;
        case 2: f.Position_distance = value; break;
        case 3: f.DistSize_length = value; break;
        default: break;
        }
    } else if (f.Proprety_type == Point || f.Proprety_type == Moment) {
        if (row == 0)
            (f.Proprety_type == Point ? f.PntLoad_F : f.MomLoad_M) = value;
        else if (row == 1)
            f.Position_distance = value;
    }
}

void ModifyDialog::comboIndexChanged(int index)
{
    EditorCell cell = comboEditorCell(sender());
    if (cell.row() < 0 || cell.column() != 1 || index < 0)
        return;
    const int row = cell.row();
    if (((group == 2000 || group == 3000) && row == 2) || (group == 4000 && row == 2)) {
        if (index < 5)
            (group == 4000 ? linkBeamData.Proprety_grade : pileData.Proprety_grade) =
                kGrades[index];
    } else if ((group == 2000 || group == 3000) && row == 3) {
        PileData &p = pileData;
        if (index == 1) {
            p.Shape_shp = RectangleSection;
            setValueCell(4, kNoValue);
            setValueCell(5, f1(p.Size_height));
            setValueCell(6, f1(p.Size_width));
        } else if (index == 0) {
            p.Shape_shp = Circle;
            setValueCell(4, f1(p.Size_diameter));
            setValueCell(5, kNoValue);
            setValueCell(6, kNoValue);
        }
    } else if ((group == 2000 || group == 3000) && row == 7) {
        if (index < 3)
            pileData.Proprety_support = kSupports[index];
    } else if (group == 7000) {
        const bool directionRow = (addForce.Proprety_type == Point && row == 2) ||
                                  (addForce.Proprety_type == Distributed && row == 4);
        if (directionRow)
            addForce.Proprety_dirction = index == 0 ? Horizontal : Vertical;
    }
}

void ModifyDialog::spinChanged(int value)
{
    if (group != 6000)
        return;
    (anchor.Type_anchor == Cable ? anchor.Cable_num : anchor.Rod_num) = value;
}
