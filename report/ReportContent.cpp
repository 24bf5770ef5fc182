#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "cases/CaseAnalysis.h"
#include "design/Design.h"
#include "design/DesignText.h"
#include "engine/Loads.h"
#include "engine/Results.h"
#include "model/Constants.h"
#include "model/AnalysedProject.h"
#include "model/RecordTexts.h"
#include "report/Equilibrium.h"
#include "report/NodeTable.h"
#include "report/ProgramInfo.h"
#include "report/ReportCases.h"
#include "report/ReportDesign.h"
#include "report/ReportSearch.h"
#include "report/ReportSlope.h"
#include "report/ReportModel.h"
#include "report/ReportText.h"
#include "view/ProjectPainter.h"

// The content of the calculation report: cover, design basis, input, the
// calculation diagram and the results, each value with its unit.

namespace {

using ReportText::tr;

// Input values in the general format with 6 significant digits (g6); results
// in fixed notation.
// Fixed notation; a value that rounds to zero shows no sign.
QString fixed(double value, int decimals)
{
    // The rounded text decides, not the value: with 2 decimals -0.004 gives "-0.00", its positive
    // text reads as 0, and the sign is cut to leave "0.00". A value of -0.006 rounds to "-0.01"
    // and keeps its sign.
    const QString text = QString::number(value, 'f', decimals);
    return text.startsWith(QLatin1Char('-'))
                   && QString::number(-value, 'f', decimals).toDouble() == 0
               ? text.mid(1)
               : text;
}

QString formText(int form)
{
    return isDoubleRow(form) ? tr("双排桩") : tr("单排桩");
}
QString gradeText(short grade)
{
    return QStringLiteral("C%1").arg(grade);
}
QString shapeText(short shape)
{
    return shape == Circle ? tr("圆形") : tr("矩形");
}
QString methodText(short method)
{
    // Any code other than KMethod counts as the m method; soilTable splits its columns by the same
    // test, so word and filled column agree.
    return method == KMethod ? tr("K法") : tr("m法");
}

QString memberText(const AnalysedProject &analysed, short object)
{
    return ::memberText(isDoubleRow(analysed.project), object);
}

QString forceTypeText(short type)
{
    if (type == Distributed)
        return tr("均布力");
    if (type == Moment)
        return tr("弯矩");
    return tr("集中力");
}

// ---------------------------------------------------------------- cover

ReportSection cover(const AnalysedProject &analysed, const ReportInfo &info)
{
    ReportSection s;
    s.title = tr("封面");
    ReportBlock title;
    title.kind = ReportBlock::Title;
    title.text = tr("抗滑桩计算书");
    s.blocks << title;
    s.blocks << tableBlock(
        {tr("项目"), tr("内容")},
        {{tr("工程名称"), analysed.project.baseData.ProjectName},
         {tr("项目文件"), info.fileName},
         {tr("支护形式"), formText(analysed.project.baseData.PileForm)},
         {tr("计算日期"), info.date.toString(QStringLiteral("yyyy年M月d日"))},
         {tr("计算程序"), QStringLiteral("%1（Orvane）").arg(programName())},
         {tr("程序版本"), tr("%1，构建 %2").arg(programVersion(), buildCommit())},
         {tr("程序编制"), programMaker()}},
        {1, 3});
    ReportBlock signatures;
    signatures.kind = ReportBlock::Signatures;
    signatures.table.header = QStringList{tr("计算"), tr("校核"), tr("审核")};
    s.blocks << signatures;
    return s;
}

// ---------------------------------------------------------------- basis

QString widthRule(const PileData &pile)
{
    // The rule shown is picked by the same size that is printed, but b0 itself is the stored value
    // and is not worked out again here. A diameter of 1.2 m names 0.9(d + 1), which gives 1.98 m.
    // Both circle formulas give 1.8 m at d = 1, and both rectangle formulas give 2 m at b = 1, so
    // the choice at the limit does not change the width.
    if (pile.Shape_shp == Circle)
        return tr("圆形截面 d = %1 m：%2，b0 = %3 m")
            .arg(g6(pile.Size_diameter),
                 pile.Size_diameter > 1 ? tr("d > 1 m 时 b0 = 0.9(d + 1)")
                                        : tr("d ≤ 1 m 时 b0 = 0.9(1.5d + 0.5)"),
                 g6(pile.Shape_b0));
    return tr("矩形截面 b = %1 m：%2，b0 = %3 m")
        .arg(g6(pile.Size_width),
             pile.Size_width > 1 ? tr("b > 1 m 时 b0 = b + 1") : tr("b ≤ 1 m 时 b0 = 1.5b + 0.5"),
             g6(pile.Shape_b0));
}

ReportSection basis(const AnalysedProject &analysed)
{
    ReportSection s;
    s.title = tr("一、设计依据");
    s.blocks << headingBlock(s.title);
    s.blocks << headingBlock(tr("1. 计算方法"));
    s.blocks << paragraphBlock(
        tr("抗滑桩%1按平面杆系有限元计算：桩身%2离散为梁单元，单元长度 dl = %3 m；"
           "滑面以下桩侧岩土以水平弹簧模拟，弹簧刚度 K = k·b0·h（h 为节点所代表的桩长，"
           "b0 为计算宽度）。m法岩土层 k = m·z（z 为计算点在该侧岩土面以下的深度），"
           "K法岩土层 k 为常数；各层所用方法见岩土层参数表。")
            .arg(formText(analysed.project.baseData.PileForm),
                 isDoubleRow(analysed.project) ? tr("及桩顶连梁") : QString(),
                 g6(analysed.model.dl)));
    s.blocks << paragraphBlock(
        tr("仅受压试算：每次试算后，节点弹簧只保留在节点移向的一侧%1，反复计算直至弹簧状态不再改变"
           "（最多 100 次试算）。")
            .arg(isDoubleRow(analysed.project)
                         && analysed.project.baseData.Setting_interact == EsInteraction
                     ? tr("，桩间土单元受拉时退出工作")
                     : QString()));
    QString widths = tr("计算宽度：") + widthRule(analysed.project.pileData);
    if (isDoubleRow(analysed.project))
        widths = tr("计算宽度：前桩 %1；后桩 %2。")
                     .arg(widthRule(analysed.project.pileData),
                          widthRule(analysed.project.pileBackData));
    else
        widths += QStringLiteral("。");
    s.blocks << paragraphBlock(widths);
    QString supports =
        tr("桩底支承：%1").arg(supportText(analysed.project.pileData.Proprety_support));
    if (isDoubleRow(analysed.project))
        supports = tr("桩底支承：前桩%1，后桩%2")
                       .arg(supportText(analysed.project.pileData.Proprety_support),
                            supportText(analysed.project.pileBackData.Proprety_support));
    s.blocks << paragraphBlock(supports
                               + tr("；桩身混凝土弹性模量按强度等级取值并乘以刚度折减系数 %1%。")
                                     .arg(g6(analysed.project.baseData.Setting_reduceE * 100)));
    s.blocks << paragraphBlock(
        tr("荷载：桩后下滑力与桩前抗滑力按每延米给出，按%"
           "1分布作用于滑面以上桩身，乘以桩中心间距 %2 m "
           "换算为单桩荷载；附加作用力与锚索同样按每延米乘以桩中心间距计入。"
           "计算结果为荷载标准值作用下的内力与变形。")
            .arg(distributionText(analysed.project.baseData.ActiveForce.DistSize_shape),
                 g6(analysed.project.baseData.Position_space)));
    s.blocks << paragraphBlock(
        tr("单位：长度 m，力 kN，弯矩 kN·m，压力 kPa，位移 mm；x 轴水平指向坡体（后桩方向），"
           "y 为标高，地面为 0，向上为正。"));
    s.blocks << designBasisBlocks(analysed);
    return s;
}

// ---------------------------------------------------------------- input

ReportBlock baseTable(const AnalysedProject &analysed)
{
    const BaseData &b = analysed.project.baseData;
    const QString none = QStringLiteral("-");
    QVector<QStringList> rows = {
        {tr("项目名称"), b.ProjectName},
        {tr("支护形式"), formText(b.PileForm)},
        {tr("滑面深度(m)"), g6(b.SlideDepth_h)},
        {tr("开挖深度(m)"), g6(b.CutDepth_h)},
        {tr("桩后下滑力(kN/m)"), g6(-b.ActiveForce.PntLoad_F)},
        {tr("桩前抗滑力(kN/m)"), g6(b.PassiveForce.PntLoad_F)},
        {tr("作用力分布形式"), distributionText(b.ActiveForce.DistSize_shape)},
        {tr("梯形q1/q2比值(0-2.0)"),
         b.ActiveForce.DistSize_shape == Trapezoid ? g6(b.ActiveForce.DistSize_ratio) : none},
        {tr("桩中心间距(m)"), g6(b.Position_space)},
        {tr("前后排桩中心距(m)"), isDoubleRow(analysed.project) ? g6(b.Position_row) : none},
        {tr("桩间土作用方式"),
         isDoubleRow(analysed.project) ? interactionText(b.Setting_interact) : none},
        {tr("桩刚度折减系数(%)"), g6(b.Setting_reduceE * 100)},
        {tr("单元长度dl(m)"), g6(analysed.model.dl)}};
    return tableBlock({tr("项目"), tr("数值")}, rows, {1, 1});
}

ReportBlock soilTable(const AnalysedProject &analysed)
{
    QVector<QStringList> rows;
    int n = 1;
    for (const SoilData &s : analysed.project.soilDatas) {
        const bool m = s.Resistance_type != KMethod;
        rows << QStringList{QString::number(n++),
                            s.Name,
                            g6(s.Position_thickness),
                            g6(s.Coefficient_r),
                            g6(s.Coefficient_c),
                            g6(s.Coefficient_fi),
                            methodText(s.Resistance_type),
                            m ? g6(s.Resistance_m / 1000) : QStringLiteral("-"),
                            m ? QStringLiteral("-") : g6(s.Resistance_k / 1000),
                            g6(s.Coefficient_Es / 1000)};
    }
    return tableBlock({tr("编号"), tr("名称"), tr("厚度(m)"), tr("重度(kN/m³)"), tr("c(kPa)"),
                       tr("φ(°)"), tr("方法"), tr("m(MN/m⁴)"), tr("k(MN/m³)"), tr("Es(MPa)")},
                      rows, {0.6, 1.6, 1, 1.1, 0.9, 0.8, 0.8, 1.1, 1.1, 1});
}

ReportBlock pileTable(const AnalysedProject &analysed)
{
    QVector<const PileData *> piles = {&analysed.project.pileData};
    QStringList header = {tr("项目"), isDoubleRow(analysed.project) ? tr("前桩") : tr("抗滑桩")};
    if (isDoubleRow(analysed.project)) {
        piles << &analysed.project.pileBackData;
        header << tr("后桩");
    }
    auto row = [&](const QString &label, auto value) {
        QStringList r = {label};
        for (const PileData *p : piles)
            r << value(*p);
        return r;
    };
    const QString none = QStringLiteral("-");
    QVector<QStringList> rows = {
        row(tr("桩身长度(m)"), [](const PileData &p) { return g6(p.Size_length); }),
        row(tr("桩顶距离地面(m)"), [](const PileData &p) { return g6(p.Top_elevation); }),
        row(tr("混凝土等级"), [](const PileData &p) { return gradeText(p.Proprety_grade); }),
        row(tr("桩身截面形式"), [](const PileData &p) { return shapeText(p.Shape_shp); }),
        row(tr("桩身直径(m)"),
            [&](const PileData &p) { return p.Shape_shp == Circle ? g6(p.Size_diameter) : none; }),
        row(tr("桩截面高度(m)"),
            [&](const PileData &p) { return p.Shape_shp == Circle ? none : g6(p.Size_height); }),
        row(tr("桩截面宽度(m)"),
            [&](const PileData &p) { return p.Shape_shp == Circle ? none : g6(p.Size_width); }),
        row(tr("桩底支承条件"), [](const PileData &p) { return supportText(p.Proprety_support); }),
        row(tr("截面面积A(m²)"), [](const PileData &p) { return g6(p.Size_area); }),
        row(tr("惯性矩I(m⁴)"), [](const PileData &p) { return g6(p.Proprety_I); }),
        row(tr("弹性模量E(kPa)"), [](const PileData &p) { return g6(p.Proprety_E); }),
        row(tr("计算宽度b0(m)"), [](const PileData &p) { return g6(p.Shape_b0); }),
        row(tr("桩顶标高(m)"), [](const PileData &p) { return g6(p.Top_yg); }),
        row(tr("桩底标高(m)"), [](const PileData &p) { return g6(p.Bottom_yg); })};
    return tableBlock(header, rows, QVector<double>(header.size(), 1));
}

ReportBlock linkBeamTable(const AnalysedProject &analysed)
{
    const LinkBeamData &l = analysed.project.linkBeamData;
    return tableBlock({tr("项目"), tr("数值")},
                      {{tr("连梁长度(m)"), g6(l.Size_length)},
                       {tr("连梁高度(m)"), g6(l.Size_height)},
                       {tr("连梁宽度(m)"), g6(l.Size_width)},
                       {tr("连梁混凝土等级"), gradeText(l.Proprety_grade)},
                       {tr("截面面积A(m²)"), g6(l.Size_area)},
                       {tr("惯性矩I(m⁴)"), g6(l.Proprety_I)},
                       {tr("弹性模量E(kPa)"), g6(l.Proprety_E)}},
                      {1, 1});
}

ReportBlock anchorTable(const AnalysedProject &analysed)
{
    QVector<QStringList> rows;
    int n = 1;
    for (const Anchor &a : analysed.project.anchors) {
        const bool cable = a.Type_anchor == Cable;
        rows << QStringList{QString::number(n++),
                            cable ? tr("锚索") : tr("锚杆"),
                            memberText(analysed, a.Proprety_object),
                            a.Type_soil == Soil ? tr("土层") : tr("岩层"),
                            cable ? QStringLiteral("%1s%2").arg(a.Cable_num).arg(g6(a.Cable_diam))
                                  : QStringLiteral("%1D%2").arg(a.Rod_num).arg(g6(a.Rod_diam)),
                            g6(a.Size_lf),
                            g6(a.Size_la),
                            g6(a.Cement_Dc * 1000),
                            g6(a.Proprety_preforce),
                            g6(a.Position_distance),
                            g6(a.Size_angle),
                            g6(a.Proprety_k)};
    }
    return tableBlock({tr("编号"), tr("类型"), tr("对象"), tr("地层"), tr("钢材(mm)"),
                       tr("自由段lf(m)"), tr("锚固段la(m)"), tr("锚固体直径(mm)"),
                       tr("预加力F(kN)"), tr("距桩顶L(m)"), tr("倾角α(°)"), tr("水平刚度K(kN/m)")},
                      rows, {0.6, 0.7, 1.0, 0.7, 1.1, 1, 1, 1.1, 1, 1, 0.9, 1.3});
}

ReportBlock forceTable(const AnalysedProject &analysed)
{
    QVector<QStringList> rows;
    int n = 1;
    const QString none = QStringLiteral("-");
    for (const AddForce &f : analysed.project.addForces) {
        const bool point = f.Proprety_type == Point;
        const bool dist = f.Proprety_type == Distributed;
        const bool moment = f.Proprety_type == Moment;
        rows << QStringList{QString::number(n++),
                            forceTypeText(f.Proprety_type),
                            memberText(analysed, f.Proprety_object),
                            point ? g6(f.PntLoad_F) : none,
                            dist ? g6(f.DistLoad_q1) : none,
                            dist ? g6(f.DistLoad_q2) : none,
                            dist ? g6(f.DistSize_length) : none,
                            moment ? g6(f.MomLoad_M) : none,
                            g6(f.Position_distance),
                            moment ? none
                                   : (f.Proprety_dirction == Horizontal ? tr("水平") : tr("垂直"))};
    }
    return tableBlock({tr("编号"), tr("类型"), tr("作用对象"), tr("F(kN/m)"), tr("q1(kN/m)"),
                       tr("q2(kN/m)"), tr("宽度W(m)"), tr("M(kN·m/m)"), tr("位置L(m)"), tr("方向")},
                      rows, {0.6, 0.9, 0.9, 1, 1, 1, 1, 1.1, 1, 0.7});
}

ReportSection input(const AnalysedProject &analysed)
{
    ReportSection s;
    s.title = tr("二、输入数据");
    s.blocks << headingBlock(s.title);
    s.blocks << headingBlock(tr("1. 基础参数")) << baseTable(analysed);
    s.blocks << headingBlock(tr("2. 岩土层参数")) << soilTable(analysed);
    s.blocks << headingBlock(tr("3. 抗滑桩参数")) << pileTable(analysed);
    int item = 4;
    if (isDoubleRow(analysed.project))
        s.blocks << headingBlock(tr("%1. 桩间连梁参数").arg(item++)) << linkBeamTable(analysed);
    s.blocks << headingBlock(tr("%1. 锚索（杆）").arg(item++));
    s.blocks << (analysed.project.anchors.empty() ? paragraphBlock(tr("无。"))
                                                  : anchorTable(analysed));
    s.blocks << headingBlock(tr("%1. 附加作用力").arg(item++));
    s.blocks << (analysed.project.addForces.empty() ? paragraphBlock(tr("无。"))
                                                    : forceTable(analysed));
    s.blocks << slopeBlocks(analysed, item++);
    return s;
}

// ---------------------------------------------------------------- diagram

ReportBlock figure(int status, const QString &caption, const QStringList &notes,
                   double valuePerMetre = 0, const QString &unit = QString())
{
    // The block carries no picture, just what is to be drawn: a status word, the caption, the
    // notes and the scale. A figure that plots no quantity leaves valuePerMetre at 0 and the unit
    // empty.
    ReportBlock b;
    b.kind = ReportBlock::Figure;
    b.figure.status = status;
    b.figure.caption = caption;
    b.figure.notes = notes;
    b.figure.valuePerMetre = valuePerMetre;
    b.figure.unit = unit;
    return b;
}

ReportSection diagram(const AnalysedProject &analysed)
{
    ReportSection s;
    s.title = tr("三、计算简图");
    s.blocks << headingBlock(s.title);
    const bool circle = analysed.project.pileData.Shape_shp == Circle;
    s.blocks << figure(
        StatusInput, tr("图1 结构与荷载简图"),
        {tr("滑面标高 %1 m，开挖面标高 %2 m。")
             .arg(g6(analysed.project.baseData.SlideDepth_yg),
                  g6(analysed.project.baseData.CutDepth_yg)),
         tr("桩底下方的两个%1为桩的平面布置：同一排相邻两根桩的截面，桩中心间距 %2 m%3。")
             .arg(circle ? tr("圆") : tr("矩形"), g6(analysed.project.pileData.Shape_space),
                  isDoubleRow(analysed.project) ? tr("；两排之间为连梁的平面") : QString())});
    s.blocks << figure(StatusAnalysed, tr("图2 计算模型（节点、单元、支座、弹簧与荷载）"),
                       {tr("节点 %1 个，单元 %2 个。")
                            .arg(analysed.model.nodeDatas.size())
                            .arg(analysed.model.beamDatas.size())});
    return s;
}

// ---------------------------------------------------------------- results

QString resultNumber(double value)
{
    return fixed(value, 2);
}

ReportBlock maxMinTable(const AnalysedProject &analysed)
{
    const MaxAndMin &t = analysed.model.maxAndMin;
    QStringList header = {tr("项目")};
    QVector<std::pair<const ResultRange *, const ResultRange *>> piles = {{&t.Min1, &t.Max1}};
    if (isDoubleRow(analysed.project)) {
        header << tr("前桩最小") << tr("前桩最大") << tr("后桩最小") << tr("后桩最大");
        piles.push_back({&t.Min2, &t.Max2});
    } else {
        header << tr("最小") << tr("最大");
    }
    struct Quantity {
        const char *label;
        double ResultRange::*field;
        double factor;
    };
    const Quantity quantities[] = {{"位移(mm)", &ResultRange::D, 1000},
                                   {"弯矩(kN·m)", &ResultRange::M, 1},
                                   {"剪力(kN)", &ResultRange::Q, 1},
                                   {"土反力(kPa)", &ResultRange::R, 1}};
    QVector<QStringList> rows;
    for (const Quantity &q : quantities) {
        QStringList r = {tr(q.label)};
        for (const auto &pile : piles)
            r << resultNumber(pile.first->*q.field * q.factor)
              << resultNumber(pile.second->*q.field * q.factor);
        rows << r;
    }
    return tableBlock(header, rows);
}

ReportBlock anchorForceTable(const AnalysedProject &analysed)
{
    QVector<QStringList> rows;
    int n = 1;
    for (const Anchor &a : analysed.project.anchors) {
        const int index = n++;
        if (!anchorActs(analysed.project, a))
            continue;
        rows << QStringList{
            QString::number(index),
            memberText(analysed, a.Proprety_object),
            g6(a.Position_distance),
            g6(a.Position_y1g),
            resultNumber(a.Result_forceH),
            resultNumber(a.Result_forceH / std::max(std::cos(a.Size_angle * kPi / 180), 1e-9))};
    }
    return tableBlock({tr("编号"), tr("对象"), tr("距桩顶L(m)"), tr("锚头标高(m)"),
                       tr("水平力(kN)"), tr("轴向力(kN)")},
                      rows);
}

ReportBlock balanceParagraph(const AnalysedProject &analysed)
{
    const HorizontalBalance b = horizontalBalance(analysed);
    return paragraphBlock(
        tr("水平力平衡（单桩，沿 +x 为正）：作用水平荷载合计 ΣH = %1 kN；"
           "岩土弹簧反力 %2 kN，锚索水平力 %3 kN，桩底支座反力 %4 kN，反力合计 ΣR = %5 kN；"
           "ΣH + ΣR = %6 kN。")
            .arg(fixed(b.applied, 2), fixed(b.springs, 2), fixed(b.anchors, 2),
                 fixed(b.supports, 2), fixed(b.reactions(), 2), fixed(b.difference(), 3)));
}

ReportBlock nodeTable(const AnalysedProject &analysed, short pile, const DesignResult &design)
{
    QVector<QStringList> rows;
    for (const PileNodeRow &r : pileNodeRows(analysed, pile, &design)) {
        rows << QStringList{QString::number(r.node),  fixed(r.elevation, 2),
                            fixed(r.displacement, 2), fixed(r.moment, 2),
                            fixed(r.momentAbove, 2),  fixed(r.shear, 2),
                            fixed(r.shearAbove, 2),   fixed(r.axial, 2),
                            fixed(r.soilPressure, 2), fixed(r.requiredSteel, 0)};
    }
    return tableBlock(nodeTableHeaders().mid(1), rows);
}

ReportBlock nodeTableNote()
{
    return paragraphBlock(tr(
        "弯矩、剪力在节点处有突变（集中力、锚索、弯矩作用处，以及滑面以下各节点的岩土弹簧力）时，"
        "“节点下”为节点下方单元端的值，"
        "“节点上”为节点上方单元端的值；桩底、桩顶只有一个单元，两列相同。需要配筋取节点两侧的较"
        "大值。"));
}

// One diagram of the results: its quantity, unit, the display bit and the
// values of a row it shows, below and above the node.
struct Diagram {
    const char *name;
    const char *unit;
    int bit;
    double PileNodeRow::*value;
    double PileNodeRow::*above;
};

const Diagram kDiagrams[] = {
    {"位移", "mm", StatusDisplace, &PileNodeRow::displacement, &PileNodeRow::displacement},
    {"弯矩", "kN·m", StatusMoment, &PileNodeRow::moment, &PileNodeRow::momentAbove},
    {"剪力", "kN", StatusShear, &PileNodeRow::shear, &PileNodeRow::shearAbove},
    {"轴力", "kN", StatusAxial, &PileNodeRow::axial, &PileNodeRow::axial},
    {"土反力", "kPa", StatusReact, &PileNodeRow::soilPressure, &PileNodeRow::soilPressure}};

// "最大 x unit（标高 y m），最小 ..." of one pile, and the two points of the
// diagram where it shows them: beside the node by the plotted value (the
// soil reaction is drawn against the side it acts on).
QString extremes(const AnalysedProject &analysed, short pile, const Diagram &d,
                 QVector<FigureMark> *marks)
{
    const std::vector<PileNodeRow> rows = pileNodeRows(analysed, pile);
    if (rows.empty())
        return QString();
    const NodeExtremes e = nodeExtremes(rows, d.value, d.above);
    if (fixed(e.max, 2) == fixed(e.min, 2))
        return tr("%1：沿全长 %2 %3")
            .arg(pileName(analysed, pile), fixed(e.max, 2), QString::fromUtf8(d.unit));
    const double perMetre = memberValuePerMetre(diagramScales(analysed, d.bit), pile);
    for (const auto &[node, value, elevation] : {std::tuple{e.maxNode, e.max, e.maxElevation},
                                                 std::tuple{e.minNode, e.min, e.minElevation}}) {
        if (node < 0 || node >= int(analysed.model.nodeDatas.size()) || !(perMetre > 0))
            continue;
        const double offset = value / perMetre * (d.bit == StatusReact ? -1 : 1);
        marks->push_back({analysed.model.nodeDatas[node].Xg + offset, elevation, fixed(value, 2),
                          pile, offset >= 0});
    }
    return tr("%1：最大 %2 %3（标高 %4 m），最小 %5 %3（标高 %6 m）")
        .arg(pileName(analysed, pile), fixed(e.max, 2), QString::fromUtf8(d.unit),
             fixed(e.maxElevation, 2), fixed(e.min, 2), fixed(e.minElevation, 2));
}

// "连梁：最大 x unit（x = a m），最小 ..." of a diagram along the link beam,
// in the signs the diagram draws; empty for the displacement and the soil
// reaction, which the link beam does not show as a diagram of its own.
QString linkBeamExtremes(const AnalysedProject &analysed, const Diagram &d)
{
    if (!isDoubleRow(analysed.project) || d.bit == StatusDisplace || d.bit == StatusReact)
        return QString();
    bool first = true;
    double max = 0, min = 0, maxX = 0, minX = 0;
    for (const ResultInfo &r : analysed.model.resultDatas) {
        if (r.ob != LinkBeam)
            continue;
        double gi = 0;
        double gj = 0;
        plottedEndValues(r, d.bit, &gi, &gj);
        const double xi = r.i >= 0 && r.i < int(analysed.model.nodeDatas.size())
                              ? analysed.model.nodeDatas[r.i].Xg
                              : 0;
        const double xj = r.j >= 0 && r.j < int(analysed.model.nodeDatas.size())
                              ? analysed.model.nodeDatas[r.j].Xg
                              : 0;
        for (const auto &[g, x] : {std::pair{gi, xi}, std::pair{gj, xj}}) {
            if (first || g > max) {
                max = g;
                maxX = x;
            }
            if (first || g < min) {
                min = g;
                minX = x;
            }
            first = false;
        }
    }
    if (first)
        return QString();
    if (fixed(max, 2) == fixed(min, 2))
        return tr("连梁：%1 %2（沿全长不变）").arg(fixed(max, 2), QString::fromUtf8(d.unit));
    return tr("连梁：最大 %1 %2（x = %3 m），最小 %4 %2（x = %5 m）")
        .arg(fixed(max, 2), QString::fromUtf8(d.unit), fixed(maxX, 2), fixed(min, 2),
             fixed(minX, 2));
}

// The largest steel each face of a pile needs, as magnitudes: "前桩：右侧
// （正弯矩受拉）最大 x mm²（标高 y m），左侧 ...；所配 a/b mm²", and the
// figure's marks at those points.
QString steelExtremes(const MemberDesign &m, double perMetre, QVector<FigureMark> *marks)
{
    struct Face {
        double As = 0;
        double x = 0;
        double y = 0;
    } faces[2];
    for (const SteelSegment &s : m.along) {
        for (const auto &[M, As, x, y] :
             {std::tuple{s.Mi, s.Asi, s.xi, s.yi}, std::tuple{s.Mj, s.Asj, s.xj, s.yj}}) {
            Face &face = faces[M < 0 ? 1 : 0];
            if (As > face.As)
                face = {As, x, y};
        }
    }
    QStringList parts;
    const char *names[] = {"右侧（正弯矩受拉）", "左侧（负弯矩受拉）"};
    for (int side = 0; side < 2; ++side) {
        const Face &f = faces[side];
        if (!(f.As > 0)) {
            parts << tr("%1无需受拉钢筋").arg(tr(names[side]));
            continue;
        }
        parts
            << tr("%1最大 %2 mm²（标高 %3 m）").arg(tr(names[side]), fixed(f.As, 0), fixed(f.y, 2));
        if (perMetre > 0)
            marks->push_back({f.x + (side == 0 ? 1 : -1) * f.As / perMetre, f.y, fixed(f.As, 0),
                              short(m.member == DesignMember::Back ? BackPile : FrontPile),
                              side == 0});
    }
    if (m.circle)
        return tr("%1：%2；所配 %3 mm²（沿周边均匀布置）")
            .arg(m.name, parts.join(tr("，")), fixed(m.AsProvided, 0));
    return tr("%1：%2；所配 %3 mm²（右侧）/%4 mm²（左侧）")
        .arg(m.name, parts.join(tr("，")), fixed(m.AsProvided, 0), fixed(m.AsProvidedOther, 0));
}

// The provided bars of each member, below the rebar figure.
QString designSummary(const DesignResult &design)
{
    // Members whose design was not done are left out, and the link beam is tested for existence
    // before its result is read.
    QStringList parts;
    for (const MemberDesign &m : design.piles)
        if (m.done)
            parts << tr("%1 纵筋 %2，箍筋 %3").arg(m.name, barsText(m), stirrupText(m));
    if (design.linkBeam && design.linkBeam->done)
        parts << tr("%1 纵筋 %2，箍筋 %3")
                     .arg(design.linkBeam->name, barsText(*design.linkBeam),
                          stirrupText(*design.linkBeam));
    return parts.join(tr("；"));
}

ReportSection results(const AnalysedProject &analysed, const DesignResult &design,
                      const CasesAnalysis &cases)
{
    ReportSection s;
    s.title = tr("四、计算结果");
    s.blocks << headingBlock(s.title);
    s.blocks << headingBlock(tr("1. 结果汇总"));
    if (!cases.implicit)
        s.blocks << paragraphBlock(
            tr("本节的位移与内力（1~4、节点结果与内力、变形图）为项目本身输入（桩后下滑力 %1 "
               "kN/m）的计算结果，各工况及其包络见5与包络图；配筋设计按包络：节点结果的“需要配筋”"
               "与配筋图取各工况 γ0·γF·计算值 的包络，不是本节弯矩乘以 γ0·γF。")
                .arg(decimals(-analysed.project.baseData.ActiveForce.PntLoad_F, 1)));
    // The summary's messages without its two separator lines.
    const QStringList summary = summaryMessages(analysed, analysed.model.maxAndMin);
    for (int k = 1; k + 1 < summary.size(); ++k)
        s.blocks << paragraphBlock(summary[k]);
    s.blocks << headingBlock(tr("2. 最大值与最小值")) << maxMinTable(analysed);
    s.blocks << headingBlock(tr("3. 锚索（杆）力"));
    bool anyAnchor = false;
    for (const Anchor &a : analysed.project.anchors)
        anyAnchor = anyAnchor || anchorActs(analysed.project, a);
    s.blocks << (anyAnchor ? anchorForceTable(analysed) : paragraphBlock(tr("无。")));
    s.blocks << headingBlock(tr("4. 平衡校核")) << balanceParagraph(analysed);

    QVector<short> piles = {FrontPile};
    if (isDoubleRow(analysed.project))
        piles << BackPile;
    int item = 5;
    // A project with load cases: the cases and their envelope after the
    // results of the project's own inputs.
    if (!cases.implicit && cases.ok())
        s.blocks << casesBlocks(cases, item++);
    for (short pile : piles) {
        s.blocks << headingBlock(tr("%1. %2节点结果").arg(item++).arg(pileName(analysed, pile)));
        s.blocks << nodeTable(analysed, pile, design);
    }
    s.blocks << nodeTableNote();
    s.blocks << headingBlock(tr("%1. 内力与变形图").arg(item++));
    int number = 3;
    for (const Diagram &d : kDiagrams) {
        QStringList notes;
        QVector<FigureMark> marks;
        for (short pile : piles)
            notes << extremes(analysed, pile, d, &marks);
        const QString beam = linkBeamExtremes(analysed, d);
        if (!beam.isEmpty())
            notes << beam;
        if (d.bit == StatusAxial)
            notes << axialNote();
        // A diagram that is zero everywhere has no scale of its values.
        double largest = 0;
        for (const ResultInfo &r : analysed.model.resultDatas) {
            double gi = r.SPi;
            double gj = r.SPj;
            if (d.bit != StatusReact)
                plottedEndValues(r, d.bit, &gi, &gj);
            if (r.ob != SoilBetween || d.bit == StatusReact)
                largest = std::max({largest, std::abs(gi), std::abs(gj)});
        }
        ReportBlock b =
            figure(StatusAnalysed | d.bit,
                   tr("图%1 %2图（%3）").arg(number++).arg(tr(d.name), QString::fromUtf8(d.unit)),
                   notes, 0, QString::fromUtf8(d.unit));
        if (largest >= 0.005)
            b.figure.memberScales = diagramScales(analysed, d.bit);
        b.figure.marks = marks;
        s.blocks << b;
    }
    if (design.done) {
        QStringList notes;
        QVector<FigureMark> marks;
        const double perMetre = rebarValuePerMetre(design);
        for (const MemberDesign &m : design.piles)
            if (m.done)
                notes << steelExtremes(m, perMetre, &marks);
        notes << designSummary(design);
        ReportBlock b = figure(StatusAnalysed | StatusRebar,
                               tr("图%1 配筋图（需要受拉钢筋 mm²）").arg(number++), notes, perMetre,
                               QStringLiteral("mm²"));
        b.figure.marks = marks;
        s.blocks << b;
    }
    if (!cases.implicit && cases.ok())
        s.blocks << envelopeFigures(analysed, cases, number);
    return s;
}

} // namespace

Report buildReport(const AnalysedProject &analysed, const ReportInfo &info)
{
    Report report;
    report.projectName = analysed.project.baseData.ProjectName;
    report.project = drawnCopy(analysed);
    // The design of a project with load cases is by their envelope.
    const CasesAnalysis cases = analyseCases(analysed.project);
    const DesignResult design = cases.implicit ? designProject(analysed.project, analysed.model)
                                : cases.ok()   ? designCases(cases)
                                               : projectDesign(analysed.project, analysed.model);
    report.sections << cover(analysed, info) << checksSection(design) << basis(analysed)
                    << input(analysed) << diagram(analysed) << results(analysed, design, cases);
    // Figures are numbered on through the sections.
    const auto nextFigure = [&] {
        int figures = 0;
        for (const ReportSection &section : report.sections)
            for (const ReportBlock &block : section.blocks)
                figures += block.kind == ReportBlock::Figure ? 1 : 0;
        return figures + 1;
    };
    report.sections << designSection(analysed, design, nextFigure());
    if (analysed.project.search)
        report.sections << searchSection(analysed, design, nextFigure());
    return report;
}
