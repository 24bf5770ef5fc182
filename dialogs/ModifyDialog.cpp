#include "dialogs/ModifyDialog.h"

#include <QHeaderView>
#include <QTableWidget>

#include "dialogs/Delegates.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/InputRows.h"
#include "dialogs/RowTable.h"
#include "ui_ModifyDialog.h"

namespace {

// Nominal strand diameters (mm) of the strand table, offered in this order
// (12.9 before 12.7).
QStringList cableDiameters()
{
    // Written with one decimal like the output of f1, so that the text of a stored diameter is
    // found among the choices.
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

QStringList directionChoices()
{
    // The order matters: the direction row in forceRows stores Horizontal for index 0.
    return {QObject::tr("水平"), QObject::tr("垂直")};
}

QString directionText(short direction)
{
    // Any code other than Horizontal reads as vertical.
    return direction == Horizontal ? QObject::tr("水平") : QObject::tr("垂直");
}

// The base data; the row distance only for a double row.
RowLayout<BaseData> baseRows(const BaseData &b)
{
    RowLayout<BaseData> rows = {
        {QObject::tr("项目名称"), typed(Pattern::V1),
         [](const BaseData &d) { return std::optional<QString>(d.ProjectName); },
         [](BaseData &d, const QString &text) {
             d.ProjectName = text;
             return true;
         }},
        {QObject::tr("滑面深度(m)"), typed(InputRanges::Depth), shown(g6, &BaseData::SlideDepth_h),
         storeNumber(&BaseData::SlideDepth_h)},
        {QObject::tr("开挖深度(m)"), typed(InputRanges::Depth), shown(g6, &BaseData::CutDepth_h),
         storeNumber(&BaseData::CutDepth_h)},
        {QObject::tr("下滑力(kN/m)"), typed(InputRanges::Thrust),
         [](const BaseData &d) { return std::optional<QString>(g6(-d.ActiveForce.PntLoad_F)); },
         storeNumber<BaseData>([](BaseData &d, double v) { d.ActiveForce.PntLoad_F = -v; })},
        {QObject::tr("抗滑力(kN/m)"), typed(InputRanges::Thrust),
         [](const BaseData &d) { return std::optional<QString>(g6(d.PassiveForce.PntLoad_F)); },
         storeNumber<BaseData>([](BaseData &d, double v) { d.PassiveForce.PntLoad_F = v; })},
        {QObject::tr("桩中心距(m)"), typed(InputRanges::Spacing),
         shown(g6, &BaseData::Position_space), storeSize(&BaseData::Position_space)},
    };
    if (isDoubleRow(b.PileForm))
        rows.push_back({QObject::tr("前后桩中心距(m)"), typed(InputRanges::RowDistance),
                        shown(g6, &BaseData::Position_row), storeNumber(&BaseData::Position_row)});
    return rows;
}

// Number, name, thickness and the coefficient of the layer's method (m or k).
RowLayout<SoilData> soilRows(const SoilData &s)
{
    const bool mMethod = s.Resistance_type == MMethod;
    double SoilData::*coefficient = mMethod ? &SoilData::Resistance_m : &SoilData::Resistance_k;
    return {
        {QObject::tr("编号"), typed(Pattern::V0),
         [](const SoilData &d) { return std::optional<QString>(QString::number(d.id + 1)); }},
        {QObject::tr("名称"), typed(Pattern::V1),
         [](const SoilData &d) { return std::optional<QString>(d.Name); },
         [](SoilData &d, const QString &text) {
             d.Name = text;
             return true;
         }},
        {QObject::tr("厚度(m)"), typed(InputRanges::LayerThickness),
         shown(g6, &SoilData::Position_thickness), storeNumber(&SoilData::Position_thickness)},
        {mMethod ? QObject::tr("m(MN/m⁴)") : QObject::tr("k(MN/m³)"),
         typed(mMethod ? InputRanges::MCoefficient : InputRanges::KCoefficient),
         [coefficient](const SoilData &d) {
             return std::optional<QString>(g6(d.*coefficient / 1000));
         },
         // A layer of neither method takes no coefficient.
         storeNumber<SoilData>([coefficient](SoilData &d, double v) {
             if (d.Resistance_type == MMethod || d.Resistance_type == KMethod)
                 d.*coefficient = v * 1000;
         })},
    };
}

// A position (and width) must lie on the member; a refused value is not
// stored and a message says why.
using OnMember = std::function<bool(double distance, double width)>;

QStringList groutChoices()
{
    QStringList choices;
    for (short grade : kGroutGrades)
        choices << QStringLiteral("M%1").arg(grade);
    return choices;
}

// Count and diameter of the strands or bars, lengths, grout diameter,
// prestress, position and angle, then the design values of the bond.
RowLayout<Anchor> anchorRows(const Anchor &a, const OnMember &onMember)
{
    const bool cable = a.Type_anchor == Cable;
    int Anchor::*number = cable ? &Anchor::Cable_num : &Anchor::Rod_num;
    double Anchor::*diameter = cable ? &Anchor::Cable_diam : &Anchor::Rod_diam;
    return {
        {cable ? QObject::tr("锚索根数") : QObject::tr("锚杆钢筋根数"),
         count(int(InputRanges::AnchorTendons.least), InputRanges::AnchorTendonsMost),
         [number](const Anchor &d) { return std::optional<QString>(QString::number(d.*number)); },
         {},
         [number](Anchor &d, int value) {
             d.*number = value;
             return true;
         }},
        {cable ? QObject::tr("锚索直径(mm)") : QObject::tr("锚杆钢筋直径(mm)"),
         choice(cable ? cableDiameters() : rodDiameters()), shown(f1, diameter),
         storeNumber(diameter)},
        {QObject::tr("自由段长度(m)"), typed(InputRanges::AnchorLength),
         shown(f1, &Anchor::Size_lf), storeNumber(&Anchor::Size_lf)},
        {QObject::tr("锚固段长度(m)"), typed(InputRanges::AnchorLength),
         shown(f1, &Anchor::Size_la), storeNumber(&Anchor::Size_la)},
        {QObject::tr("锚固体直径(mm)"), typed(InputRanges::GroutDiameter),
         [](const Anchor &d) {
             return std::optional<QString>(QString::number(d.Cement_Dc * 1000, 'f', 0));
         },
         storeNumber<Anchor>([](Anchor &d, double v) { d.Cement_Dc = v / 1000; })},
        {QObject::tr("预加力F(kN)"), typed(InputRanges::Prestress),
         shown(f1, &Anchor::Proprety_preforce), storeNumber(&Anchor::Proprety_preforce)},
        {QObject::tr("距桩顶L(m)"), typed(InputRanges::MemberDistance),
         shown(f1, &Anchor::Position_distance),
         [onMember](Anchor &d, const QString &text) {
             const double value = text.toDouble();
             if (!onMember(value, 0))
                 return false;
             d.Position_distance = value;
             return true;
         }},
        {QObject::tr("锚索(杆)倾角(°)"), typed(InputRanges::AnchorAngle),
         shown(f1, &Anchor::Size_angle), storeNumber(&Anchor::Size_angle)},
        {QObject::tr("粘结强度frbk(kPa)"), typed(InputRanges::BondStrength),
         shown(f1, &Anchor::Design_frbk), storeNumber(&Anchor::Design_frbk), nullptr,
         QObject::tr("锚固体与岩土层的极限粘结强度标准值; 新锚杆取默认值: 土层%1kPa, "
                     "岩层%2kPa; 须按岩土工程勘察资料确定")
             .arg(kDefaultSoilFrbk)
             .arg(kDefaultRockFrbk)},
        {QObject::tr("注浆体强度等级"),
         choice(groutChoices()),
         [](const Anchor &d) {
             return std::optional<QString>(QStringLiteral("M%1").arg(d.Design_grout));
         },
         {},
         [](Anchor &d, int index) {
             if (index < 0 || index >= int(std::size(kGroutGrades)))
                 return false;
             d.Design_grout = kGroutGrades[index];
             return true;
         }},
    };
}

// The value of a point force, the two values of a distributed one or the
// moment, then the position, the width of a distributed force and the
// direction of a point or distributed force.
RowLayout<AddForce> forceRows(const AddForce &f, const OnMember &onMember)
{
    const QString position = f.Proprety_object == LinkBeam ? QObject::tr("与连梁左侧距L(m)")
                                                           : QObject::tr("与桩顶距离L(m)");
    const RowField<AddForce> distance{
        position, typed(InputRanges::MemberDistance), shown(f1, &AddForce::Position_distance),
        [onMember](AddForce &d, const QString &text) {
            const double value = text.toDouble();
            const double width = d.Proprety_type == Distributed ? d.DistSize_length : 0.0;
            if (!onMember(value, width))
                return false;
            d.Position_distance = value;
            return true;
        }};
    const RowField<AddForce> direction{QObject::tr("方向"),
                                       choice(directionChoices()),
                                       [](const AddForce &d) {
                                           return std::optional<QString>(
                                               directionText(d.Proprety_dirction));
                                       },
                                       {},
                                       [](AddForce &d, int index) {
                                           d.Proprety_dirction = index == 0 ? Horizontal : Vertical;
                                           return true;
                                       }};
    switch (f.Proprety_type) {
    case Point:
        return {{QObject::tr("集中力F(kN/m)"),
                 typed(InputRanges::ForceValue),
                 shown(f1, &AddForce::PntLoad_F),
                 storeNumber(&AddForce::PntLoad_F),
                 {},
                 QObject::tr("每米坡体宽度上的集中力；作用在一根桩上的力为 F × 桩中心距")},
                distance,
                direction};
    case Distributed:
        return {{QObject::tr("均布力q1(kN/m)"), typed(InputRanges::ForceValue),
                 shown(f1, &AddForce::DistLoad_q1), storeNumber(&AddForce::DistLoad_q1)},
                {QObject::tr("均布力q2(kN/m)"), typed(InputRanges::ForceValue),
                 shown(f1, &AddForce::DistLoad_q2), storeNumber(&AddForce::DistLoad_q2)},
                distance,
                {QObject::tr("均布力宽度(m)"), typed(InputRanges::LoadWidth),
                 shown(f1, &AddForce::DistSize_length),
                 [onMember](AddForce &d, const QString &text) {
                     const double value = text.toDouble();
                     if (!onMember(d.Position_distance, value))
                         return false;
                     d.DistSize_length = value;
                     return true;
                 }},
                direction};
    case Moment:
        return {{QObject::tr("力矩M(kN*m/m)"), typed(InputRanges::MomentValue),
                 shown(f1, &AddForce::MomLoad_M), storeNumber(&AddForce::MomLoad_M)},
                distance};
    default: return {};
    }
}

} // namespace

ModifyDialog::ModifyDialog(QWidget *parent) : QDialog(parent), ui(new Ui::ModifyDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setupDataTable(ui->tableData, {tr("项目"), tr("数值")});
    ui->tableData->horizontalHeader()->setStretchLastSection(true);
    // Created after the columns are set up, on the same widget that setupUi made. Signals sent
    // before this point find the pointer still null.
    table = std::make_unique<RowTable>(ui->tableData, this);
    fitIntoScreen(this);
}

ModifyDialog::~ModifyDialog()
{
    // Frees just the struct of widget pointers. The widgets are children of the dialog and go
    // later with the QDialog base, after the members such as the RowTable.
    delete ui;
}

void ModifyDialog::fillRows(int rowsGroup, std::vector<BoundRow> rows)
{
    // A fill for a group that is not the current one does nothing, so callers may call fill
    // functions without asking for the group first.
    if (group != rowsGroup)
        return;
    table->setRows(std::move(rows));
    QTableWidget *view = ui->tableData;
    // Anchor and force labels get a fixed width of 150 pixels; for the other groups the label
    // column follows its contents, which is why this comes after the rows are set.
    if (group == AnchorGroup || group == ForceGroup)
        view->horizontalHeader()->resizeSection(0, 150);
    else
        view->resizeColumnToContents(0);
    focusFirstValue(view);
}

void ModifyDialog::fillBaseGroup()
{
    // The data is read twice: once to decide which rows there are, once to bind them. baseData
    // must therefore be complete before this call.
    fillRows(BaseGroup, bindRows(baseRows(baseData), baseData));
}

void ModifyDialog::fillPileGroup(int code)
{
    // Front and back piles share one record and one layout. Passing the code on lets fillRows tell
    // which of the two the dialog is showing.
    if (code == PileGroup || code == BackPileGroup)
        fillRows(code, bindRows(pileRows(g6), pileData));
}

void ModifyDialog::fillLinkBeamGroup()
{
    fillRows(LinkBeamGroup, bindRows(linkBeamRows(g6), linkBeamData));
}

void ModifyDialog::fillSoilGroup()
{
    // The layer's method must already be set in soilData, since it picks the coefficient row.
    fillRows(SoilGroup, bindRows(soilRows(soilData), soilData));
}

void ModifyDialog::fillAnchorGroup()
{
    // refuseOffMember returns true for a refusal, the opposite of what OnMember means, hence the
    // negation. memberLength is read through this at each edit, not fixed when the rows are built.
    const OnMember onMember = [this](double distance, double width) {
        return !refuseOffMember(this, distance, width, memberLength);
    };
    fillRows(AnchorGroup, bindRows(anchorRows(anchor, onMember), anchor));
}

void ModifyDialog::fillForceGroup()
{
    // Here the width can be above zero, and the message then names the position and the width.
    const OnMember onMember = [this](double distance, double width) {
        return !refuseOffMember(this, distance, width, memberLength);
    };
    fillRows(ForceGroup, bindRows(forceRows(addForce, onMember), addForce));
}

void ModifyDialog::on_tableData_itemChanged(QTableWidgetItem *item)
{
    // The slot is connected by setupUi, before the constructor creates the RowTable, so an early
    // change has to be ignored.
    if (table)
        table->itemChanged(item);
}
