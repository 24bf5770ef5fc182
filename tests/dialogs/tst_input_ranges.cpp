#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QValidator>
#include <functional>

#include "cases/CaseProject.h"
#include "dialogs/BaseDialog.h"
#include "dialogs/CaseDialog.h"
#include "dialogs/DesignDialog.h"
#include "dialogs/ModifyDialog.h"
#include "dialogs/RangePattern.h"
#include "dialogs/RowCodes.h"
#include "dialogs/SlopeDialog.h"
#include "engine/InputValues.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/InputRanges.h"
#include "slope/TransferCoefficient.h"
#include "tests/support/Forces.h"

// Each ranged input as the user meets it and as a file meets it: the cell of
// the dialog that edits it takes the texts of its range and no other, says
// the range in its hint and names the range's unit in its label, and the
// input check admits a project holding the value exactly when the cell takes
// the text.
class TestInputRanges : public QObject {
    Q_OBJECT
private slots:
    void cellAndCheckAgree_data();
    void cellAndCheckAgree();
    void countAndCheckAgree_data();
    void countAndCheckAgree();
    void othersPastTheTypedRange_data();
    void othersPastTheTypedRange();
    void layerThicknessAboveZero_data();
    void layerThicknessAboveZero();
    void layerFrictionAngle_data();
    void layerFrictionAngle();
};

namespace {

// Where an input is typed.
enum Place {
    BaseTable,        // base dialog, a row of the base table
    SoilTable,        // base dialog, a column of the layer table
    BaseRows,         // modify dialog, a row of the base data
    PileRows,         // modify dialog, a row of the pile
    LinkBeamRows,     // modify dialog, a row of the link beam
    LayerRows,        // modify dialog, a row of a soil layer
    AnchorRows,       // modify dialog, an anchor's row
    PointRows,        // modify dialog, a point force's row
    SpreadRows,       // modify dialog, a distributed force's row
    MomentRows,       // modify dialog, a moment's row
    DesignTable,      // design dialog, a parameter row
    DesignLayers,     // design dialog, a column of the layer table
    BlockTable,       // slope dialog, a column of the block table
    ThrustFactorEdit, // slope dialog, the safety factor
    CaseTable         // load case dialog, a column of the case table
};

using Set = std::function<void(Project &, SlopeSection &, double)>;

struct Input {
    const char *name;
    Place place;
    const char *label; // as the dialog labels the row or column
    InputRange range;
    Set set; // puts a typed value into the project or the section
    // Whether the input check holds a file's value to the range; where it
    // does not, it takes values beyond it as they are.
    bool held;
};

Project inputProject()
{
    Project p = ::defaultProject();
    p.addForces = {makeForce(Point, Horizontal, FrontPile, 1, 50),
                   makeForce(Distributed, Horizontal, FrontPile, 1, 10, 2),
                   makeForce(Moment, Horizontal, FrontPile, 1, 30)};
    return p;
}

SlopeSection defaultSection()
{
    SlopeSection s;
    s.blocks = {{1000, 30, 10, 10, 20, 0}, {800, 10, 12, 10, 20, 0}};
    s.factor = 1.2;
    return s;
}

// The text of a value counted in units of the range's last decimal, as
// short as it is written.
QString written(long long units, int decimals)
{
    long long scale = 1;
    for (int n = 0; n < decimals; ++n)
        scale *= 10;
    const bool negative = units < 0;
    const long long magnitude = negative ? -units : units;
    QString text = QString::number(magnitude / scale);
    QString fraction = QStringLiteral("%1").arg(magnitude % scale, decimals, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return negative ? QLatin1Char('-') + text : text;
}

int rowOf(QTableWidget *table, const QString &label)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0) && table->item(row, 0)->text() == label)
            return row;
    }
    return -1;
}

int columnOf(QTableWidget *table, const QString &label)
{
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *header = table->horizontalHeaderItem(column);
        if (header && header->text() == label)
            return column;
    }
    return -1;
}

// The editor the table's delegate opens on the cell.
QWidget *cellEditor(QTableWidget *table, int row, int column, QWidget *owner)
{
    if (!table || row < 0 || column < 0)
        return nullptr;
    const QModelIndex index = table->model()->index(row, column);
    return table->itemDelegate(index)->createEditor(owner, {}, index);
}

// The dialog's editor of the input, kept in `owner`.
QWidget *editorOf(const Input &input, const Project &project, QWidget *owner)
{
    const QString label = QString::fromUtf8(input.label);
    switch (input.place) {
    case BaseTable:
    case SoilTable: {
        auto *d = new BaseDialog(owner);
        d->edit(project);
        if (input.place == BaseTable) {
            auto *table = d->findChild<QTableWidget *>(QStringLiteral("tableBase"));
            return cellEditor(table, rowOf(table, label), 1, owner);
        }
        auto *table = d->findChild<QTableWidget *>(QStringLiteral("tableSoil"));
        return cellEditor(table, 0, columnOf(table, label), owner);
    }
    case BaseRows:
    case PileRows:
    case LinkBeamRows:
    case LayerRows:
    case AnchorRows:
    case PointRows:
    case SpreadRows:
    case MomentRows: {
        auto *d = new ModifyDialog(owner);
        if (input.place == BaseRows) {
            d->group = BaseGroup;
            d->baseData = project.baseData;
            d->fillBaseGroup();
        } else if (input.place == PileRows) {
            d->group = PileGroup;
            d->pileData = project.pileData;
            d->fillPileGroup(PileGroup);
        } else if (input.place == LinkBeamRows) {
            d->group = LinkBeamGroup;
            d->linkBeamData = project.linkBeamData;
            d->fillLinkBeamGroup();
        } else if (input.place == LayerRows) {
            d->group = SoilGroup;
            d->soilData = project.soilDatas.front();
            d->fillSoilGroup();
        } else if (input.place == AnchorRows) {
            d->group = AnchorGroup;
            d->anchor = project.anchors.front();
            d->fillAnchorGroup();
        } else {
            d->group = ForceGroup;
            d->addForce = project.addForces[std::size_t(input.place - PointRows)];
            d->fillForceGroup();
        }
        auto *table = d->findChild<QTableWidget *>(QStringLiteral("tableData"));
        return cellEditor(table, rowOf(table, label), 1, owner);
    }
    case DesignTable:
    case DesignLayers: {
        auto *d = new DesignDialog(owner);
        d->project = project;
        d->designData = project.designData;
        d->fillTables();
        if (input.place == DesignTable) {
            auto *table = d->findChild<QTableWidget *>(QStringLiteral("tableDesign"));
            return cellEditor(table, rowOf(table, label), 1, owner);
        }
        auto *table = d->findChild<QTableWidget *>(QStringLiteral("tableSoil"));
        return cellEditor(table, 0, columnOf(table, label), owner);
    }
    case CaseTable: {
        Project withCase = project;
        withCase.loadCases = {LoadCase()};
        withCase.loadCases.front().name = QStringLiteral("天然");
        auto *d = new CaseDialog(withCase, owner);
        return cellEditor(d->table(), 0, columnOf(d->table(), label), owner);
    }
    case BlockTable:
    case ThrustFactorEdit: {
        auto *d = new SlopeDialog(owner);
        d->section = defaultSection();
        d->fillDialog();
        if (input.place == ThrustFactorEdit)
            return d->findChild<QLineEdit *>(QStringLiteral("factorEdit"));
        auto *table = d->findChild<QTableWidget *>(QStringLiteral("tableBlocks"));
        return cellEditor(table, 1, columnOf(table, label), owner);
    }
    }
    return nullptr;
}

// The input check's verdict on the value put in: its range test of the
// project's values, or the thrust calculation's of the slope section.
bool checkAdmits(const Input &input, double value)
{
    Project project = inputProject();
    SlopeSection section = defaultSection();
    input.set(project, section, value);
    if (input.place == BlockTable || input.place == ThrustFactorEdit)
        return checkSlopeSection(section).ok();
    if (input.place == CaseTable)
        return checkLoadCase(project.loadCases.front()).ok();
    Analysis dc;
    dc.project = project;
    return bool(valueFault(dc));
}

template <class F>
Set onProject(F f)
{
    return [f](Project &p, SlopeSection &, double v) { f(p, v); };
}

// A value of a case, whose thrust comes from `source`.
Set onCase(double LoadCase::*field, short source = GivenThrust)
{
    return [field, source](Project &p, SlopeSection &, double v) {
        LoadCase c;
        c.name = QStringLiteral("天然");
        c.source = source;
        c.shape = Trapezoid;
        c.*field = v;
        p.loadCases = {c};
    };
}

Set onBlock(double SlopeBlock::*field)
{
    return [field](Project &, SlopeSection &s, double v) { s.blocks[1].*field = v; };
}

const std::vector<Input> &inputs()
{
    namespace R = InputRanges;
    static const std::vector<Input> all{
        {"slide depth", BaseTable, "滑面深度(m)", R::Depth,
         onProject([](Project &p, double v) { p.baseData.SlideDepth_h = v; }), true},
        {"excavation depth", BaseRows, "开挖深度(m)", R::Depth,
         onProject([](Project &p, double v) { p.baseData.CutDepth_h = v; }), true},
        {"pile spacing", BaseTable, "桩中心间距(m)", R::Spacing,
         onProject([](Project &p, double v) { p.baseData.Position_space = v; }), true},
        {"row distance", BaseTable, "前后排桩中心距(m)", R::RowDistance,
         onProject([](Project &p, double v) {
             p.baseData.PileForm = DoubleRow;
             p.baseData.Position_row = v;
         }),
         true},
        {"thrust in the modify dialog", BaseRows, "下滑力(kN/m)", R::Thrust,
         onProject([](Project &p, double v) { p.baseData.ActiveForce.PntLoad_F = -v; }), false},
        {"pile length", PileRows, "桩身长度(m)", R::PileLength,
         onProject([](Project &p, double v) { p.pileData.Size_length = v; }), true},
        {"pile top", PileRows, "桩顶距离地面(m)", R::TopElevation,
         onProject([](Project &p, double v) { p.pileData.Top_elevation = v; }), true},
        {"pile diameter", PileRows, "桩身直径(m)", R::SectionSize,
         onProject([](Project &p, double v) { p.pileData.Size_diameter = v; }), true},
        {"link beam width", LinkBeamRows, "连梁宽度(m)", R::SectionSize,
         onProject([](Project &p, double v) {
             p.baseData.PileForm = DoubleRow;
             p.linkBeamData.Size_width = v;
         }),
         true},
        {"m in the modify dialog", LayerRows, "m(MN/m⁴)", R::MCoefficient,
         onProject([](Project &p, double v) {
             p.soilDatas[0].Resistance_type = MMethod;
             p.soilDatas[0].Resistance_m = v * 1000;
         }),
         true},
        {"thrust", BaseTable, "桩后下滑力(kN/m)", R::Thrust,
         onProject([](Project &p, double v) { p.baseData.ActiveForce.PntLoad_F = -v; }), false},
        {"resistance", BaseTable, "桩前抗滑力(kN/m)", R::Thrust,
         onProject([](Project &p, double v) { p.baseData.PassiveForce.PntLoad_F = v; }), false},
        {"trapezoid ratio", BaseTable, "梯形q1/q2比值(0-2.0)", R::DistributionRatio,
         onProject([](Project &p, double v) {
             p.baseData.ActiveForce.DistSize_shape = Trapezoid;
             p.baseData.PassiveForce.DistSize_shape = Trapezoid;
             p.baseData.ActiveForce.DistSize_ratio = v;
             p.baseData.PassiveForce.DistSize_ratio = v;
         }),
         false},
        {"stiffness reduction", BaseTable, "桩刚度折减系数(%)", R::StiffnessReduction,
         onProject([](Project &p, double v) { p.baseData.Setting_reduceE = float(v / 100); }),
         true},
        {"layer thickness", SoilTable, "厚度\n(m)", R::LayerThickness,
         onProject([](Project &p, double v) { p.soilDatas[0].Position_thickness = v; }), false},
        {"unit weight", SoilTable, "重度\n(kN/m³)", R::UnitWeight,
         onProject([](Project &p, double v) { p.soilDatas[0].Coefficient_r = v; }), true},
        {"cohesion", SoilTable, "c值\n(kPa)", R::Cohesion,
         onProject([](Project &p, double v) { p.soilDatas[0].Coefficient_c = v; }), true},
        {"friction angle", SoilTable, "φ值\n(°)", R::SoilFriction,
         onProject([](Project &p, double v) { p.soilDatas[0].Coefficient_fi = v; }), false},
        {"k", SoilTable, "系数K\n(MN/m³)", R::KCoefficient, onProject([](Project &p, double v) {
             p.soilDatas[0].Resistance_type = KMethod;
             p.soilDatas[0].Resistance_k = v * 1000;
         }),
         true},
        {"m", SoilTable, "系数M\n(MN/m⁴)", R::MCoefficient, onProject([](Project &p, double v) {
             p.soilDatas[0].Resistance_type = MMethod;
             p.soilDatas[0].Resistance_m = v * 1000;
         }),
         true},
        {"Es", SoilTable, "压缩模量\nEs(MPa)", R::SoilModulus,
         onProject([](Project &p, double v) { p.soilDatas[0].Coefficient_Es = v * 1000; }), true},
        {"free length", AnchorRows, "自由段长度(m)", R::AnchorLength,
         onProject([](Project &p, double v) { p.anchors[0].Size_lf = v; }), true},
        {"bond length", AnchorRows, "锚固段长度(m)", R::AnchorLength,
         onProject([](Project &p, double v) { p.anchors[0].Size_la = v; }), true},
        {"grout diameter", AnchorRows, "锚固体直径(mm)", R::GroutDiameter,
         onProject([](Project &p, double v) { p.anchors[0].Cement_Dc = v / 1000; }), true},
        {"prestress", AnchorRows, "预加力F(kN)", R::Prestress,
         onProject([](Project &p, double v) { p.anchors[0].Proprety_preforce = v; }), true},
        {"anchor angle", AnchorRows, "锚索(杆)倾角(°)", R::AnchorAngle,
         onProject([](Project &p, double v) { p.anchors[0].Size_angle = v; }), true},
        {"bond strength", AnchorRows, "粘结强度frbk(kPa)", R::BondStrength,
         onProject([](Project &p, double v) { p.anchors[0].Design_frbk = v; }), true},
        {"point force", PointRows, "集中力F(kN/m)", R::ForceValue,
         onProject([](Project &p, double v) { p.addForces[0].PntLoad_F = v; }), true},
        {"q1", SpreadRows, "均布力q1(kN/m)", R::ForceValue,
         onProject([](Project &p, double v) { p.addForces[1].DistLoad_q1 = v; }), true},
        {"q2", SpreadRows, "均布力q2(kN/m)", R::ForceValue,
         onProject([](Project &p, double v) { p.addForces[1].DistLoad_q2 = v; }), true},
        {"load width", SpreadRows, "均布力宽度(m)", R::LoadWidth,
         onProject([](Project &p, double v) { p.addForces[1].DistSize_length = v; }), false},
        {"moment", MomentRows, "力矩M(kN*m/m)", R::MomentValue,
         onProject([](Project &p, double v) { p.addForces[2].MomLoad_M = v; }), true},
        {"gamma0", DesignTable, "重要性系数γ0", R::LoadFactor,
         onProject([](Project &p, double v) { p.designData.Factor_gamma0 = v; }), true},
        {"cover", DesignTable, "纵筋合力点至截面边缘as(mm)", R::CoverToBar,
         onProject([](Project &p, double v) { p.designData.Cover_as = v; }), true},
        {"least stirrup spacing", DesignTable, "最小箍筋间距(mm)", R::StirrupSpacing,
         onProject([](Project &p, double v) { p.designData.Stirrup_minSpacing = v; }), true},
        {"head displacement", DesignTable, "桩顶位移限值(mm, 0为不验算)", R::DisplacementLimit,
         onProject([](Project &p, double v) { p.designData.Limit_head = v; }), true},
        {"embedment ratio", DesignTable, "最小嵌固深度/桩长(程序默认1/3, 0为不验算)", R::EmbedRatio,
         onProject([](Project &p, double v) { p.designData.Embed_ratio = v; }), true},
        {"gammaF", DesignTable, "荷载分项系数γF", R::LoadFactor,
         onProject([](Project &p, double v) { p.designData.Factor_gammaF = v; }), true},
        {"slide displacement", DesignTable, "滑面处位移限值(mm)", R::DisplacementLimit,
         onProject([](Project &p, double v) { p.designData.Limit_slide = v; }), true},
        {"K of the anchors", DesignTable, "锚杆抗拔安全系数K", R::AnchorSafety,
         onProject([](Project &p, double v) { p.designData.Anchor_K = v; }), true},
        {"Kb", DesignTable, "锚杆筋体抗拉安全系数Kb", R::AnchorSafety,
         onProject([](Project &p, double v) { p.designData.Anchor_Kb = v; }), true},
        {"fpy", DesignTable, "钢绞线抗拉强度设计值fpy(MPa)", R::StrandStrength,
         onProject([](Project &p, double v) { p.designData.Anchor_fpy = v; }), true},
        {"psiQ", DesignTable, "推力准永久值系数ψq(裂缝宽度)", R::QuasiPermanent,
         onProject([](Project &p, double v) { p.designData.Crack_psiQ = v; }), true},
        {"wlim", DesignTable, "裂缝宽度限值wlim(mm)", R::CrackLimit,
         onProject([](Project &p, double v) { p.designData.Crack_limit = v; }), true},
        {"KH", DesignLayers, "KH", R::RockFactor, onProject([](Project &p, double v) {
             p.designData.layers.resize(p.soilDatas.size());
             p.designData.layers[0].Rock_KH = v;
         }),
         true},
        {"eta", DesignLayers, "η", R::RockFactor, onProject([](Project &p, double v) {
             p.designData.layers.resize(p.soilDatas.size());
             p.designData.layers[0].Rock_eta = v;
         }),
         true},
        {"R", DesignLayers, "R(MPa)", R::RockStrength, onProject([](Project &p, double v) {
             p.designData.layers.resize(p.soilDatas.size());
             p.designData.layers[0].Rock_R = v;
         }),
         true},
        {"given [σH]", DesignLayers, "[σH](kPa)", R::GivenSigmaH,
         onProject([](Project &p, double v) {
             p.designData.layers.resize(p.soilDatas.size());
             p.designData.layers[0].Given_value = v;
         }),
         true},
        {"block weight", BlockTable, "重量W(kN/m)", R::BlockWeight, onBlock(&SlopeBlock::W), true},
        {"block angle", BlockTable, "倾角β(°)", R::BlockAngle, onBlock(&SlopeBlock::beta), true},
        {"block length", BlockTable, "长度l(m)", R::BlockLength, onBlock(&SlopeBlock::length),
         true},
        {"block cohesion", BlockTable, "c(kPa)", R::BlockCohesion, onBlock(&SlopeBlock::c), true},
        {"block friction", BlockTable, "φ(°)", R::BlockFriction, onBlock(&SlopeBlock::phi), true},
        {"pore water", BlockTable, "水压U(kN/m)", R::BlockWeight, onBlock(&SlopeBlock::U), true},
        {"thrust factor", ThrustFactorEdit, "推力安全系数K", R::ThrustFactor,
         [](Project &, SlopeSection &s, double v) { s.factor = v; }, true},
        {"case thrust", CaseTable, "桩后下滑力(kN/m)", R::Thrust, onCase(&LoadCase::thrust), false},
        {"case ratio", CaseTable, "梯形比例", R::DistributionRatio, onCase(&LoadCase::ratio),
         false},
        {"case K", CaseTable, "K", R::ThrustFactor, onCase(&LoadCase::factor, SlopeSectionThrust),
         true},
        {"case αw", CaseTable, "αw", R::SeismicCoefficient,
         onCase(&LoadCase::alphaW, SlopeSectionThrust), true},
        {"case resistance", CaseTable, "桩前抗滑力(kN/m)", R::Thrust, onCase(&LoadCase::resistance),
         false},
        {"case γF", CaseTable, "γF", R::LoadFactor, onCase(&LoadCase::gammaF), true},
    };
    return all;
}

} // namespace

void TestInputRanges::cellAndCheckAgree_data()
{
    QTest::addColumn<int>("input");
    for (std::size_t n = 0; n < inputs().size(); ++n)
        QTest::newRow(inputs()[n].name) << int(n);
}

void TestInputRanges::cellAndCheckAgree()
{
    QFETCH(int, input);
    const Input &in = inputs()[std::size_t(input)];
    const InputRange &range = in.range;
    QWidget owner;
    auto *edit = qobject_cast<QLineEdit *>(editorOf(in, inputProject(), &owner));
    QVERIFY2(edit && edit->validator(), "no text editor on the input's cell");
    QCOMPARE(edit->toolTip(), allowedText(range));
    if (*range.unit)
        QVERIFY2(
            QString::fromUtf8(in.label).contains(QLatin1Char('(') + QString::fromUtf8(range.unit)),
            range.unit);

    long long scale = 1;
    for (int n = 0; n < range.decimals; ++n)
        scale *= 10;
    const long long least = range.positive ? 1 : std::llround(range.least * double(scale));
    const long long most = std::llround(range.most * double(scale)) - (range.belowMost ? 1 : 0);
    // The bounds, the values next to them inside and outside, and one more
    // decimal than the range admits.
    const struct {
        long long units;
        bool inside;
    } values[] = {{least, true}, {least + 1, true},  {most - 1, true},
                  {most, true},  {least - 1, false}, {most + 1, false}};
    for (const auto &v : values) {
        QString text = written(v.units, range.decimals);
        int position = 0;
        const bool takes = edit->validator()->validate(text, position) == QValidator::Acceptable;
        QVERIFY2(takes == v.inside,
                 qPrintable(QStringLiteral("cell %1 '%2'").arg(takes ? "takes" : "refuses", text)));
        if (v.inside || in.held)
            QVERIFY2(checkAdmits(in, text.toDouble()) == v.inside,
                     qPrintable(
                         QStringLiteral("check %1 %2").arg(v.inside ? "refuses" : "admits", text)));
    }
    // The least value with one decimal more than the range admits.
    QString finer = QString::number(double(least) / double(scale), 'f', range.decimals);
    finer += range.decimals ? QStringLiteral("5") : QStringLiteral(".5");
    int position = 0;
    QVERIFY2(edit->validator()->validate(finer, position) != QValidator::Acceptable,
             qPrintable(finer));
}

namespace {

// The whole counts, typed in a spin box.
const std::vector<Input> &counts()
{
    namespace R = InputRanges;
    static const std::vector<Input> all{
        {"strands of an anchor", AnchorRows, "锚索根数", R::AnchorTendons,
         onProject([](Project &p, double v) { p.anchors[0].Cable_num = int(v); }), true},
        {"stirrup legs", DesignTable, "矩形截面箍筋肢数", R::StirrupLegs,
         onProject([](Project &p, double v) { p.designData.Stirrup_legs = int(v); }), true},
        {"bar zones", DesignTable, "每侧纵筋分段数(1~3)", R::CutZones,
         onProject([](Project &p, double v) { p.designData.Cut_zones = int(v); }), true},
    };
    return all;
}

} // namespace

void TestInputRanges::countAndCheckAgree_data()
{
    QTest::addColumn<int>("input");
    for (std::size_t n = 0; n < counts().size(); ++n)
        QTest::newRow(counts()[n].name) << int(n);
}

// The spin box of a count runs from the least to the most of its range, and
// the input check admits exactly those.
void TestInputRanges::countAndCheckAgree()
{
    QFETCH(int, input);
    const Input &in = counts()[std::size_t(input)];
    QWidget owner;
    auto *spin = qobject_cast<QSpinBox *>(editorOf(in, inputProject(), &owner));
    QVERIFY2(spin, "no spin box on the count's cell");
    QCOMPARE(spin->minimum(), int(in.range.least));
    QCOMPARE(spin->maximum(), int(in.range.most));
    for (int n = spin->minimum() - 1; n <= spin->maximum() + 1; ++n) {
        const bool inside = n >= spin->minimum() && n <= spin->maximum();
        QVERIFY2(
            checkAdmits(in, n) == inside,
            qPrintable(QStringLiteral("check %1 %2").arg(inside ? "refuses" : "admits").arg(n)));
    }
}

// The thrust, the resistance and the trapezoid's ratio reach the project
// from a slope section applied or from a load case as well as typed, and may
// lie beyond what the base table takes typed: the input check takes them.
void TestInputRanges::othersPastTheTypedRange_data()
{
    QTest::addColumn<double>("thrust");
    QTest::addColumn<double>("resistance");
    QTest::addColumn<double>("ratio");
    QTest::newRow("a slope's thrust above 99999.9 kN/m") << 150000.0 << 0.0 << 1.0;
    QTest::newRow("a case's negative resistance") << 480.0 << -10.0 << 1.0;
    QTest::newRow("a case's trapezoid of ratio 3") << 480.0 << 0.0 << 3.0;
}

void TestInputRanges::othersPastTheTypedRange()
{
    QFETCH(double, thrust);
    QFETCH(double, resistance);
    QFETCH(double, ratio);
    LoadCase c;
    c.shape = Trapezoid;
    c.ratio = ratio;
    c.resistance = resistance;
    Analysis checked;
    checked.project = caseProject(inputProject(), c, thrust);
    QVERIFY(checked.project.baseData.ActiveForce.PntLoad_F == -thrust);
    const Expected<void> fault = valueFault(checked);
    QVERIFY2(fault.ok(), qPrintable(fault.message()));
}

// A layer thinner or thicker than the layer table takes is analysed as it
// is; one of no thickness or less is refused, naming the layer.
void TestInputRanges::layerThicknessAboveZero_data()
{
    QTest::addColumn<double>("thickness");
    QTest::addColumn<QString>("fault");
    QTest::newRow("1.5 cm") << 0.015 << QString();
    QTest::newRow("500 m") << 500.0 << QString();
    QTest::newRow("none") << 0.0 << "岩土层1(岩土层1)厚度(m)为0，应大于0";
    QTest::newRow("negative") << -3.0 << "岩土层1(岩土层1)厚度(m)为-3，应大于0";
}

void TestInputRanges::layerThicknessAboveZero()
{
    QFETCH(double, thickness);
    QFETCH(QString, fault);
    Analysis checked;
    checked.project = inputProject();
    checked.project.soilDatas[0].Position_thickness = thickness;
    QCOMPARE(valueFault(checked).message(), fault);
}

// A file's φ may be steeper than the layer table takes, up to 90° (the
// soil's [σH] rule names such a layer itself); a negative one, which no soil
// has, is refused naming the layer, the field, the value and the range.
void TestInputRanges::layerFrictionAngle_data()
{
    QTest::addColumn<double>("phi");
    QTest::addColumn<QString>("fault");
    QTest::newRow("none") << 0.0 << QString();
    QTest::newRow("steeper than the table") << 50.1 << QString();
    QTest::newRow("90") << 90.0 << QString();
    QTest::newRow("negative") << -5.0 << "岩土层1(岩土层1)φ值(°)为-5，超出允许范围0~90";
    QTest::newRow("past 90") << 90.1 << "岩土层1(岩土层1)φ值(°)为90.1，超出允许范围0~90";
    QTest::newRow("no number") << std::nan("") << "岩土层1(岩土层1)φ值(°)不是有限的数值";
}

void TestInputRanges::layerFrictionAngle()
{
    QFETCH(double, phi);
    QFETCH(QString, fault);
    Analysis checked;
    checked.project = inputProject();
    checked.project.soilDatas[0].Coefficient_fi = phi;
    QCOMPARE(valueFault(checked).message(), fault);
}

QTEST_MAIN(TestInputRanges)
#include "tst_input_ranges.moc"
