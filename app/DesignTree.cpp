#include "app/DesignTree.h"
#include "app/ShownValue.h"

#include <QTreeWidget>

#include "cases/CaseAnalysis.h"
#include "design/Design.h"
#include "design/DesignText.h"
#include "design/Materials.h"
#include "dialogs/Delegates.h"
#include "dialogs/DesignDialog.h"
#include "model/AnalysedProject.h"
#include "model/NumberText.h"

namespace {

// A code of 0 leaves the role unset, so the group item itself carries no code; the result group is
// made this way.
QTreeWidgetItem *addGroup(QTreeWidget *tree, const QString &label, int code)
{
    auto *group = new QTreeWidgetItem(tree, QStringList{label});
    if (code)
        group->setData(0, kCodeRole, code);
    return group;
}

// Both columns carry the code, so a lookup works whichever cell was hit.
void addRow(QTreeWidgetItem *group, const QString &label, const QString &value, int code)
{
    auto *row = new QTreeWidgetItem(group, QStringList{label, value});
    row->setData(0, kCodeRole, code);
    row->setData(1, kCodeRole, code);
}

QString steelText(short grade, double diameter)
{
    return QStringLiteral("%1 Φ%2").arg(QLatin1String(steelGradeName(grade)), g6(diameter));
}

// Zero or a negative limit means that the displacement is not checked, and the row says so instead
// of showing a number.
QString limitText(double limit)
{
    return limit > 0 ? g6(limit) : QObject::tr("不验算");
}

QString layerText(const LayerDesign &layer)
{
    switch (layer.Rule_type) {
    case SoilSigmaH: return QObject::tr("按土层(γ、c、φ)");
    case RockSigmaH:
        return QObject::tr("KH=%1, η=%2, R=%3MPa")
            .arg(g6(layer.Rock_KH), g6(layer.Rock_eta), g6(layer.Rock_R));
    case GivenSigmaH: return QObject::tr("%1kPa").arg(g6(layer.Given_value));
    default: return QObject::tr("未知");
    }
}

QString embedText(const DesignData &d)
{
    if (!(d.Embed_ratio > 0))
        return QObject::tr("不验算");
    if (d.defaultEmbedRule())
        return QObject::tr("桩长的1/3(程序默认)");
    return QObject::tr("桩长的%1倍").arg(g6(d.Embed_ratio));
}

} // namespace

void addDesignParameterGroup(QTreeWidget *tree, const AnalysedProject &data,
                             const CasesAnalysis *envelope)
{
    const DesignData &d = data.project.designData;
    const int code = DesignParameterGroup;
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("设计参数"), code);
    addRow(group, QObject::tr("重要性系数γ0"), g6(d.Factor_gamma0), code + 1);
    addRow(group, QObject::tr("荷载分项系数γF"),
           shownValue(data.project, envelope,
                      [](const Project &p) { return p.designData.Factor_gammaF; }),
           code + 2);
    addRow(group, QObject::tr("纵筋"), steelText(d.Bar_grade, d.Bar_diameter), code + 3);
    addRow(group, QObject::tr("箍筋"),
           QObject::tr("%1, %2肢")
               .arg(steelText(d.Stirrup_grade, d.Stirrup_diameter))
               .arg(d.Stirrup_legs),
           code + 4);
    addRow(group, QObject::tr("纵筋合力点as(mm)"), g6(d.Cover_as), code + 5);
    addRow(group, QObject::tr("滑面处位移限值(mm)"), limitText(d.Limit_slide), code + 6);
    addRow(group, QObject::tr("桩顶位移限值(mm)"), limitText(d.Limit_head), code + 7);
    addRow(group, QObject::tr("最小箍筋间距(mm)"), g6(d.Stirrup_minSpacing), code + 8);
    addRow(group, QObject::tr("最小嵌固深度"), embedText(d),
           code + 9 + int(data.project.soilDatas.size()));
    for (std::size_t n = 0; n < data.project.soilDatas.size(); ++n)
        addRow(group, QObject::tr("%1[σH]").arg(data.project.soilDatas[n].Name),
               layerText(d.layer(n)), code + 9 + int(n));
}

void addDesignResultGroup(QTreeWidget *tree, const AnalysedProject &data)
{
    QTreeWidgetItem *group = addGroup(tree, QObject::tr("设计结果"), 0);
    const DesignResult design = projectDesign(data.project, data.model);
    int code = DesignResultGroup;
    for (const auto &row : designRows(design))
        addRow(group, row.first, row.second, ++code);
}

bool editDesignData(QWidget *parent, Project &data)
{
    DesignDialog dialog(parent);
    dialog.designData = data.designData;
    dialog.project = data;
    dialog.fillTables();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    data.designData = dialog.designData;
    return true;
}
