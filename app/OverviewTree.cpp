#include "app/OverviewTree.h"
#include "app/OverviewSlope.h"

#include <QHeaderView>
#include <cmath>
#include <QTreeWidget>

#include "app/DesignTree.h"
#include "app/ShownValue.h"
#include "dialogs/Delegates.h"
#include "dialogs/ModifyDialog.h"
#include "model/MemberExtent.h"
#include "model/AnalysedProject.h"
#include "model/Derive.h"
#include "model/NumberText.h"
#include "model/RecordTexts.h"

namespace {

constexpr const char *kTreeStyle =
    "QHeaderView::section{background:rgba(36,161,254,50);}QTreeWidget::item{height:26px;}"
    "QTreeWidget::item{color:black;}QTreeWidget::item{border-bottom:1px solid "
    "rgb(216,216,216);}QTreeView::item:selected{background-color:rgb(204,232,255)}";

// The tree owns the new top-level item. A heading gets no code, unlike the rows below it.
QTreeWidgetItem *addGroup(QTreeWidget *tree, const QString &label)
{
    auto *group = new QTreeWidgetItem(tree, QStringList{label});
    return group;
}

// The code sits on column 1, the value column, so it must be read back from there under kCodeRole
// and not from the label.
void addRow(QTreeWidgetItem *group, const QString &label, const QString &value, int code)
{
    auto *row = new QTreeWidgetItem(group, QStringList{label, value});
    row->setData(1, kCodeRole, code);
}

// A circle is described by its diameter alone, any other shape by height and width: 2 by 1.5 reads
// 2(H)×1.5(W).
QString sectionText(const PileData &pile)
{
    if (pile.Shape_shp == Circle)
        return QObject::tr("%1(D)").arg(g6(pile.Size_diameter));
    return QObject::tr("%1(H)×%2(W)").arg(g6(pile.Size_height), g6(pile.Size_width));
}

QString gradeText(short grade)
{
    return QObject::tr("C%1").arg(grade);
}

// The four rows of a pile: length, section, grade and support, under the
// labels given in that order.
void addPileRows(QTreeWidgetItem *group, const PileData &pile, const QStringList &labels, int code)
{
    // The items run from code + 1 to code + 4, so code has to be the base of the pile's group, and
    // labels must hold at least four texts.
    addRow(group, labels[0], g6(pile.Size_length), code + 1);
    addRow(group, labels[1], sectionText(pile), code + 2);
    addRow(group, labels[2], gradeText(pile.Proprety_grade), code + 3);
    addRow(group, labels[3], supportText(pile.Proprety_support), code + 4);
}

void addBaseGroup(QTreeWidget *tree, const AnalysedProject &data, const CasesAnalysis *envelope)
{
    const BaseData &b = data.project.baseData;
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("基础信息"));
    const bool doubleRow = isDoubleRow(b.PileForm);
    addRow(group, QObject::tr("项目名称"), b.ProjectName, rowCode(BaseGroup, 1));
    addRow(group, QObject::tr("支护形式"),
           b.PileForm == SingleRow ? QObject::tr("单排桩") : QObject::tr("双排桩"),
           rowCode(BaseGroup, 2));
    addRow(group, QObject::tr("滑面深度(m)"), g6(b.SlideDepth_h), rowCode(BaseGroup, 3));
    addRow(group, QObject::tr("开挖深度(m)"), g6(b.CutDepth_h), rowCode(BaseGroup, 4));
    addRow(group, QObject::tr("桩后下滑力(kN/m)"),
           shownValue(data.project, envelope,
                      [](const Project &p) { return -p.baseData.ActiveForce.PntLoad_F; }),
           rowCode(BaseGroup, 5));
    addRow(group, QObject::tr("桩前抗滑力(kN/m)"),
           shownValue(data.project, envelope,
                      [](const Project &p) { return p.baseData.PassiveForce.PntLoad_F; }),
           rowCode(BaseGroup, 6));
    addRow(group, QObject::tr("桩中心间距(m)"), g6(b.Position_space), rowCode(BaseGroup, 7));
    if (doubleRow) {
        addRow(group, QObject::tr("前后桩中心间距(m)"), g6(b.Position_row), rowCode(BaseGroup, 8));
        addRow(group, QObject::tr("桩间土作用方式"),
               b.Setting_interact == EsInteraction ? QObject::tr("采用Es值相互作用")
                                                   : QObject::tr("采用K值各自独立"),
               rowCode(BaseGroup, 9));
    }
}

void addStructureGroup(QTreeWidget *tree, const AnalysedProject &data)
{
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("支护结构"));
    const int form = data.project.baseData.PileForm;
    if (form == SingleRow) {
        addPileRows(group, data.project.pileData,
                    {QObject::tr("桩身长度(m)"), QObject::tr("桩身截面(m)"),
                     QObject::tr("桩身混凝土等级"), QObject::tr("桩底支承条件")},
                    PileGroup);
    } else if (isDoubleRow(form)) {
        addPileRows(group, data.project.pileData,
                    {QObject::tr("前桩长度(m)"), QObject::tr("前桩截面(m)"),
                     QObject::tr("前桩混凝土等级"), QObject::tr("前桩支承条件")},
                    PileGroup);
        addPileRows(group, data.project.pileBackData,
                    {QObject::tr("后桩长度(m)"), QObject::tr("后桩截面(m)"),
                     QObject::tr("后桩混凝土等级"), QObject::tr("后桩支承条件")},
                    BackPileGroup);
        const LinkBeamData &beam = data.project.linkBeamData;
        addRow(group, QObject::tr("连梁截面(m)"),
               QObject::tr("%1(H)×%2(W)").arg(g6(beam.Size_height), g6(beam.Size_width)),
               rowCode(LinkBeamGroup, 1));
        addRow(group, QObject::tr("连梁混凝土等级"), gradeText(beam.Proprety_grade),
               rowCode(LinkBeamGroup, 2));
    }
}

void addSoilGroup(QTreeWidget *tree, const std::vector<SoilData> &soils)
{
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("岩土层"));
    for (std::size_t n = 0; n < soils.size(); ++n) {
        const SoilData &soil = soils[n];
        // The stored coefficient is divided by 1000 to show it in MN: 5000 reads as 5. Any type
        // other than MMethod is shown by its k value.
        const QString value = soil.Resistance_type == MMethod
                                  ? QObject::tr("m=%1MN/m⁴").arg(g6(soil.Resistance_m * 0.001))
                                  : QObject::tr("k=%1MN/m³").arg(g6(soil.Resistance_k * 0.001));
        // Layer 0 gets item 1; editOverviewRow subtracts the one again.
        addRow(group, QObject::tr("%1").arg(soil.Name), value, rowCode(SoilGroup, 1 + int(n)));
    }
}

// A single row shows nothing that acts on the back pile or the link beam; the
// codes keep the position in the list so a click edits the right record.
bool hiddenInSingleRow(int form, short object)
{
    return form == SingleRow && (object == BackPile || object == LinkBeam);
}

void addAnchorGroup(QTreeWidget *tree, const AnalysedProject &data, bool analysed,
                    const CasesAnalysis *envelope)
{
    if (data.project.anchors.empty())
        return;
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("桩身锚索(杆)"));
    for (std::size_t n = 0; n < data.project.anchors.size(); ++n) {
        const Anchor &anchor = data.project.anchors[n];
        if (hiddenInSingleRow(data.project.baseData.PileForm, anchor.Proprety_object))
            continue;
        const auto force = [n](const Project &p) {
            return n < p.anchors.size() ? p.anchors[n].Result_forceH : std::nan("");
        };
        if (analysed)
            addRow(group, QObject::tr("水平拉力"),
                   QObject::tr("%1kN").arg(shownValue(data.project, envelope, force)),
                   rowCode(AnchorGroup, 1 + int(n)));
        else
            addRow(group, QObject::tr("水平刚度，预加力"),
                   QObject::tr("%1kN/m，%2kN")
                       .arg(g6(anchor.Proprety_k), g6(anchor.Proprety_preforce)),
                   rowCode(AnchorGroup, 1 + int(n)));
    }
}

void addForceGroup(QTreeWidget *tree, const AnalysedProject &data)
{
    if (data.project.addForces.empty())
        return;
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("额外作用力"));
    for (std::size_t n = 0; n < data.project.addForces.size(); ++n) {
        const AddForce &force = data.project.addForces[n];
        if (hiddenInSingleRow(data.project.baseData.PileForm, force.Proprety_object))
            continue;
        QString label;
        QString value;
        switch (force.Proprety_type) {
        case Distributed:
            label = QObject::tr("均布力");
            value = QObject::tr("q1=%1kN/m, q2=%2kN/m")
                        .arg(g6(force.DistLoad_q1), g6(force.DistLoad_q2));
            break;
        case Point:
            label = QObject::tr("集中力");
            value = QObject::tr("F=%1kN/m").arg(g6(force.PntLoad_F));
            break;
        case Moment:
            label = QObject::tr("弯矩");
            value = QObject::tr("M=%1kN*m/m").arg(g6(force.MomLoad_M));
            break;
        default: break;
        }
        addRow(group, label, value, rowCode(ForceGroup, 1 + int(n)));
    }
}

// The displacement, moment, shear and soil reaction ranges of one pile under
// the labels given in that order; displacements in millimetres.
void addRangeRows(QTreeWidgetItem *group, const QStringList &labels, const ResultRange &min,
                  const ResultRange &max, int code)
{
    // The entries must stay in the order of the callers' labels. Displacements are held in metres,
    // so 0.0123 becomes 12.3 mm; the other three ranges are shown in their stored units.
    const struct {
        QString pattern;
        double min;
        double max;
    } rows[] = {{QObject::tr("%1~ %2(mm)"), min.D * 1000, max.D * 1000},
                {QObject::tr("%1~ %2(kN*m)"), min.M, max.M},
                {QObject::tr("%1~ %2(kN)"), min.Q, max.Q},
                {QObject::tr("%1~ %2(kPa)"), min.R, max.R}};
    for (int i = 0; i < 4; ++i)
        addRow(group, labels[i], rows[i].pattern.arg(f1(rows[i].min), f1(rows[i].max)),
               code + i + 1);
}

void addResultGroup(QTreeWidget *tree, const AnalysedProject &data)
{
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("计算结果"));
    const MaxAndMin &range = data.model.maxAndMin;
    if (data.project.baseData.PileForm == SingleRow) {
        addRangeRows(group,
                     {QObject::tr("抗滑桩位移"), QObject::tr("抗滑桩弯矩"),
                      QObject::tr("抗滑桩剪力"), QObject::tr("土反力")},
                     range.Min1, range.Max1, ResultGroup);
    } else if (isDoubleRow(data.project)) {
        addRangeRows(group,
                     {QObject::tr("前桩位移"), QObject::tr("前桩弯矩"), QObject::tr("前桩剪力"),
                      QObject::tr("前桩土反力")},
                     range.Min1, range.Max1, ResultGroup);
        addRangeRows(group,
                     {QObject::tr("后桩位移"), QObject::tr("后桩弯矩"), QObject::tr("后桩剪力"),
                      QObject::tr("后桩土反力")},
                     range.Min2, range.Max2, rowCode(ResultGroup, 4));
    }
}

// Gives a pointer into the list, or null when n lies outside it. Place 0 in a code arrives here as
// -1, so the sign is tested before the conversion to size_t, which would make it a huge index. The
// pointer must not be kept across a change of the list's size.
template <typename Record>
Record *recordAt(std::vector<Record> &records, int n)
{
    return n >= 0 && n < int(records.size()) ? &records[std::size_t(n)] : nullptr;
}

} // namespace

void fillOverviewTree(QTreeWidget *tree, const AnalysedProject &data, bool analysed,
                      const CasesAnalysis *envelope)
{
    tree->clear();
    tree->setStyleSheet(QString::fromLatin1(kTreeStyle));
    tree->setColumnCount(2);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->setHeaderLabels({QObject::tr("项目"), QObject::tr("信息")});
    tree->header()->show();
    if (!analysed)
        envelope = nullptr;
    addBaseGroup(tree, data, envelope);
    addStructureGroup(tree, data);
    addSoilGroup(tree, data.project.soilDatas);
    addAnchorGroup(tree, data, analysed, envelope);
    addForceGroup(tree, data);
    addSlopeGroup(tree, data);
    addCaseGroup(tree, data);
    addDesignParameterGroup(tree, data, envelope);
    if (analysed) {
        addResultGroup(tree, data);
        addDesignResultGroup(tree, data);
    }
    tree->setAlternatingRowColors(true);
    tree->expandAll();
}

bool editOverviewRow(QWidget *parent, Project &data, int code)
{
    const int n = rowPlace(code) - 1;
    const RowGroup group = rowGroup(code);
    if (group == DesignParameterGroup)
        return editDesignData(parent, data);
    ModifyDialog dialog(parent);
    dialog.group = group;
    switch (group) {
    case BaseGroup:
        dialog.baseData = data.baseData;
        dialog.fillBaseGroup();
        break;
    case PileGroup:
    case BackPileGroup:
        dialog.pileData = group == PileGroup ? data.pileData : data.pileBackData;
        dialog.fillPileGroup(group);
        break;
    case LinkBeamGroup:
        dialog.linkBeamData = data.linkBeamData;
        dialog.fillLinkBeamGroup();
        break;
    case SoilGroup:
        if (!recordAt(data.soilDatas, n))
            return false;
        dialog.soilData = *recordAt(data.soilDatas, n);
        dialog.fillSoilGroup();
        break;
    case AnchorGroup:
        if (!recordAt(data.anchors, n))
            return false;
        dialog.anchor = *recordAt(data.anchors, n);
        dialog.memberLength = memberLength(data, dialog.anchor.Proprety_object);
        dialog.fillAnchorGroup();
        break;
    case ForceGroup:
        if (!recordAt(data.addForces, n))
            return false;
        dialog.addForce = *recordAt(data.addForces, n);
        dialog.memberLength = memberLength(data, dialog.addForce.Proprety_object);
        dialog.fillForceGroup();
        break;
    default: return false;
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;

    switch (group) {
    case BaseGroup: data.baseData = dialog.baseData; break;
    case PileGroup:
    case BackPileGroup:
        (group == PileGroup ? data.pileData : data.pileBackData) = dialog.pileData;
        break;
    case LinkBeamGroup: data.linkBeamData = dialog.linkBeamData; break;
    case SoilGroup: *recordAt(data.soilDatas, n) = dialog.soilData; break;
    case AnchorGroup: *recordAt(data.anchors, n) = dialog.anchor; break;
    case ForceGroup: *recordAt(data.addForces, n) = dialog.addForce; break;
    default: break;
    }
    // Any record may feed the derived values of another (the row distance
    // places the back pile's anchors and loads), so all of them are renewed.
    data = derive(data);
    return true;
}
