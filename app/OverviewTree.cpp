#include "app/OverviewTree.h"
#include "app/OverviewSlope.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "app/DesignTree.h"
#include "dialogs/Delegates.h"
#include "dialogs/ModifyDialog.h"
#include "model/MemberExtent.h"
#include "model/DataCenter.h"

namespace {

constexpr const char *kTreeStyle =
    "QHeaderView::section{background:rgba(36,161,254,50);}QTreeWidget::item{height:26px;}"
    "QTreeWidget::item{color:black;}QTreeWidget::item{border-bottom:1px solid "
    "rgb(216,216,216);}QTreeView::item:selected{background-color:rgb(204,232,255)}";

QString general(double value) { return QString::number(value, 'g', 6); }
QString fixed(double value) { return QString::number(value, 'f', 1); }

QTreeWidgetItem *addGroup(QTreeWidget *tree, const QString &label)
{
    auto *group = new QTreeWidgetItem(tree, QStringList{label});
    return group;
}

void addRow(QTreeWidgetItem *group, const QString &label, const QString &value, int code)
{
    auto *row = new QTreeWidgetItem(group, QStringList{label, value});
    row->setData(1, kCodeRole, code);
}

QString sectionText(const PileData &pile)
{
    if (pile.Shape_shp == Circle)
        return QObject::tr("%1(D)").arg(general(pile.Size_diameter));
    return QObject::tr("%1(H)×%2(W)").arg(general(pile.Size_height), general(pile.Size_width));
}

QString supportText(short support)
{
    if (support == Free)
        return QObject::tr("自由");
    if (support == Fixed)
        return QObject::tr("固定");
    return QObject::tr("铰接");
}

QString gradeText(short grade) { return QObject::tr("C%1").arg(grade); }

// The four rows of a pile: length, section, grade and support, under the
// labels given in that order.
void addPileRows(QTreeWidgetItem *group, const PileData &pile, const QStringList &labels,
                 int code)
{
    addRow(group, labels[0], general(pile.Size_length), code + 1);
    addRow(group, labels[1], sectionText(pile), code + 2);
    addRow(group, labels[2], gradeText(pile.Proprety_grade), code + 3);
    addRow(group, labels[3], supportText(pile.Proprety_support), code + 4);
}

void addBaseGroup(QTreeWidget *tree, const BaseData &b)
{
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("基础信息"));
    const bool doubleRow = isDoubleRow(b.PileForm);
    addRow(group, QObject::tr("项目名称"), b.ProjectName, 1001);
    addRow(group, QObject::tr("支护形式"),
           b.PileForm == SingleRow ? QObject::tr("单排桩") : QObject::tr("双排桩"), 1002);
    addRow(group, QObject::tr("滑面深度(m)"), general(b.SlideDepth_h), 1003);
    addRow(group, QObject::tr("开挖深度(m)"), general(b.CutDepth_h), 1004);
    addRow(group, QObject::tr("桩后下滑力(kN/m)"), general(-b.ActiveForce.PntLoad_F), 1005);
    addRow(group, QObject::tr("桩前抗滑力(kN/m)"), general(b.PassiveForce.PntLoad_F), 1006);
    addRow(group, QObject::tr("桩中心间距(m)"), general(b.Position_space), 1007);
    if (doubleRow) {
        addRow(group, QObject::tr("前后桩中心间距(m)"), general(b.Position_row), 1008);
        addRow(group, QObject::tr("桩间土作用方式"),
               b.Setting_interact == EsInteraction ? QObject::tr("采用Es值相互作用")
                                                   : QObject::tr("采用K值各自独立"),
               1009);
    }
}

void addStructureGroup(QTreeWidget *tree, const DataCenter &data)
{
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("支护结构"));
    const int form = data.baseData.PileForm;
    if (form == SingleRow) {
        addPileRows(group, data.pileData,
                    {QObject::tr("桩身长度(m)"), QObject::tr("桩身截面(m)"),
                     QObject::tr("桩身混凝土等级"), QObject::tr("桩底支承条件")},
                    2000);
    } else if (isDoubleRow(form)) {
        addPileRows(group, data.pileData,
                    {QObject::tr("前桩长度(m)"), QObject::tr("前桩截面(m)"),
                     QObject::tr("前桩混凝土等级"), QObject::tr("前桩支承条件")},
                    2000);
        addPileRows(group, data.pileBackData,
                    {QObject::tr("后桩长度(m)"), QObject::tr("后桩截面(m)"),
                     QObject::tr("后桩混凝土等级"), QObject::tr("后桩支承条件")},
                    3000);
        const LinkBeamData &beam = data.linkBeamData;
        addRow(group, QObject::tr("连梁截面(m)"),
               QObject::tr("%1(H)×%2(W)").arg(general(beam.Size_height), general(beam.Size_width)),
               4001);
        addRow(group, QObject::tr("连梁混凝土等级"), gradeText(beam.Proprety_grade), 4002);
    }
}

void addSoilGroup(QTreeWidget *tree, const std::vector<SoilData> &soils)
{
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("岩土层"));
    for (std::size_t n = 0; n < soils.size(); ++n) {
        const SoilData &soil = soils[n];
        const QString value = soil.Resistance_type == MMethod
                                  ? QObject::tr("m=%1MN/m⁴").arg(general(soil.Resistance_m * 0.001))
                                  : QObject::tr("k=%1MN/m³").arg(general(soil.Resistance_k * 0.001));
        addRow(group, QObject::tr("%1").arg(soil.Name), value, 5001 + int(n));
    }
}

// A single row shows nothing that acts on the back pile or the link beam; the
// codes keep the position in the list so a click edits the right record.
bool hiddenInSingleRow(int form, short object)
{
    return form == SingleRow && (object == BackPile || object == LinkBeam);
}

void addAnchorGroup(QTreeWidget *tree, const DataCenter &data, bool analysed)
{
    if (data.anchors.empty())
        return;
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("桩身锚索(杆)"));
    for (std::size_t n = 0; n < data.anchors.size(); ++n) {
        const Anchor &anchor = data.anchors[n];
        if (hiddenInSingleRow(data.baseData.PileForm, anchor.Proprety_object))
            continue;
        if (analysed)
            addRow(group, QObject::tr("水平拉力"),
                   QObject::tr("%1kN").arg(general(anchor.Result_forceH)), 6001 + int(n));
        else
            addRow(group, QObject::tr("水平刚度，预加力"),
                   QObject::tr("%1kN/m，%2kN")
                       .arg(general(anchor.Proprety_k), general(anchor.Proprety_preforce)),
                   6001 + int(n));
    }
}

void addForceGroup(QTreeWidget *tree, const DataCenter &data)
{
    if (data.addForces.empty())
        return;
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("额外作用力"));
    for (std::size_t n = 0; n < data.addForces.size(); ++n) {
        const AddForce &force = data.addForces[n];
        if (hiddenInSingleRow(data.baseData.PileForm, force.Proprety_object))
            continue;
        QString label;
        QString value;
        switch (force.Proprety_type) {
        case Distributed:
            label = QObject::tr("均布力");
            value = QObject::tr("q1=%1kN/m, q2=%2kN/m")
                        .arg(general(force.DistLoad_q1), general(force.DistLoad_q2));
            break;
        case Point:
            label = QObject::tr("集中力");
            value = QObject::tr("F=%1kN/m").arg(general(force.PntLoad_F));
            break;
        case Moment:
            label = QObject::tr("弯矩");
            value = QObject::tr("M=%1kN*m/m").arg(general(force.MomLoad_M));
            break;
        default:
            break;
        }
        addRow(group, label, value, 7001 + int(n));
    }
}

// The displacement, moment, shear and soil reaction ranges of one pile under
// the labels given in that order; displacements in millimetres.
void addRangeRows(QTreeWidgetItem *group, const QStringList &labels, const ResultRange &min,
                  const ResultRange &max, int code)
{
    const struct {
        QString pattern;
        double min;
        double max;
    } rows[] = {{QObject::tr("%1~ %2(mm)"), min.D * 1000, max.D * 1000},
                {QObject::tr("%1~ %2(kN*m)"), min.M, max.M},
                {QObject::tr("%1~ %2(kN)"), min.Q, max.Q},
                {QObject::tr("%1~ %2(kPa)"), min.R, max.R}};
    for (int i = 0; i < 4; ++i)
        addRow(group, labels[i], rows[i].pattern.arg(fixed(rows[i].min), fixed(rows[i].max)),
               code + i + 1);
}

void addResultGroup(QTreeWidget *tree, const DataCenter &data)
{
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("计算结果"));
    const MaxAndMin &range = data.maxAndMin;
    if (data.baseData.PileForm == SingleRow) {
        addRangeRows(group,
                     {QObject::tr("抗滑桩位移"), QObject::tr("抗滑桩弯矩"),
                      QObject::tr("抗滑桩剪力"), QObject::tr("土反力")},
                     range.Min1, range.Max1, 8000);
    } else if (isDoubleRow(data)) {
        addRangeRows(group,
                     {QObject::tr("前桩位移"), QObject::tr("前桩弯矩"), QObject::tr("前桩剪力"),
                      QObject::tr("前桩土反力")},
                     range.Min1, range.Max1, 8000);
        addRangeRows(group,
                     {QObject::tr("后桩位移"), QObject::tr("后桩弯矩"), QObject::tr("后桩剪力"),
                      QObject::tr("后桩土反力")},
                     range.Min2, range.Max2, 8004);
    }
}

template <typename Record>
Record *recordAt(std::vector<Record> &records, int n)
{
    return n >= 0 && n < int(records.size()) ? &records[std::size_t(n)] : nullptr;
}

} // namespace

void fillOverviewTree(QTreeWidget *tree, const DataCenter &data, bool analysed)
{
    tree->clear();
    tree->setStyleSheet(QString::fromLatin1(kTreeStyle));
    tree->setColumnCount(2);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->setHeaderLabels({QObject::tr("项目"), QObject::tr("信息")});
    tree->header()->show();
    addBaseGroup(tree, data.baseData);
    addStructureGroup(tree, data);
    addSoilGroup(tree, data.soilDatas);
    addAnchorGroup(tree, data, analysed);
    addForceGroup(tree, data);
    addSlopeGroup(tree, data);
    addDesignParameterGroup(tree, data);
    if (analysed) {
        addResultGroup(tree, data);
        addDesignResultGroup(tree, data);
    }
    tree->setAlternatingRowColors(true);
    tree->expandAll();
}

bool editOverviewRow(QWidget *parent, DataCenter &data, int code)
{
    const int n = code % 1000 - 1;
    const int group = code - code % 1000;
    if (group == kDesignParameterGroup)
        return editDesignData(parent, data);
    ModifyDialog dialog(parent);
    dialog.group = group;
    switch (group) {
    case 1000:
        dialog.baseData = data.baseData;
        dialog.fillBaseGroup();
        break;
    case 2000:
    case 3000:
        dialog.pileData = group == 2000 ? data.pileData : data.pileBackData;
        dialog.fillPileGroup(group);
        break;
    case 4000:
        dialog.linkBeamData = data.linkBeamData;
        dialog.fillLinkBeamGroup();
        break;
    case 5000:
        if (!recordAt(data.soilDatas, n))
            return false;
        dialog.soilData = *recordAt(data.soilDatas, n);
        dialog.fillSoilGroup();
        break;
    case 6000:
        if (!recordAt(data.anchors, n))
            return false;
        dialog.anchor = *recordAt(data.anchors, n);
        dialog.memberLength = memberLength(data, dialog.anchor.Proprety_object);
        dialog.fillAnchorGroup();
        break;
    case 7000:
        if (!recordAt(data.addForces, n))
            return false;
        dialog.addForce = *recordAt(data.addForces, n);
        dialog.memberLength = memberLength(data, dialog.addForce.Proprety_object);
        dialog.fillForceGroup();
        break;
    default:
        return false;
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;

    switch (group) {
    case 1000:
        data.baseData = dialog.baseData;
        break;
    case 2000:
    case 3000:
        (group == 2000 ? data.pileData : data.pileBackData) = dialog.pileData;
        break;
    case 4000:
        data.linkBeamData = dialog.linkBeamData;
        break;
    case 5000:
        *recordAt(data.soilDatas, n) = dialog.soilData;
        break;
    case 6000:
        *recordAt(data.anchors, n) = dialog.anchor;
        break;
    case 7000:
        *recordAt(data.addForces, n) = dialog.addForce;
        break;
    }
    // Any record may feed the derived values of another (the row distance
    // places the back pile's anchors and loads), so all of them are renewed.
    data.updateDerivedValues();
    return true;
}
