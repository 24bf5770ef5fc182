#include "app/OverviewSlope.h"

#include <QTreeWidget>

#include "cases/CaseProject.h"
#include "model/AnalysedProject.h"
#include "model/NumberText.h"
#include "slope/TransferCoefficient.h"

namespace {

void addRow(QTreeWidgetItem *group, const QString &label, const QString &value)
{
    new QTreeWidgetItem(group, QStringList{label, value});
}

QString ruleText(short negative)
{
    return negative == CarryNegative ? QObject::tr("向下传递") : QObject::tr("截断为零");
}

} // namespace

void addSlopeGroup(QTreeWidget *tree, const AnalysedProject &data)
{
    if (!data.project.slopeSection)
        return;
    const SlopeSection &section = *data.project.slopeSection;
    const Expected<SlopeThrust> calculated = calculateThrust(section);
    auto *group = new QTreeWidgetItem(tree, QStringList{QObject::tr("滑坡推力")});
    addRow(group, QObject::tr("滑块数量"), QString::number(section.blocks.size()));
    addRow(group, QObject::tr("推力安全系数K"), g6(section.factor));
    addRow(group, QObject::tr("抗滑桩位于"),
           QObject::tr("第%1块之下").arg(section.pileIndex() + 1));
    addRow(group, QObject::tr("负推力"), ruleText(section.negative));
    if (!calculated) {
        addRow(group, QObject::tr("计算"), calculated.message());
        return;
    }
    const SlopeThrust &thrust = *calculated;
    addRow(group, QObject::tr("设计推力(kN/m)"),
           thrust.stable ? QObject::tr("0(边坡稳定，无需支挡)")
                         : QString::number(thrust.designThrust, 'f', 2));
    addRow(group, QObject::tr("稳定系数Fs"),
           thrust.Fs ? QString::number(*thrust.Fs, 'f', 3)
                     : QObject::tr("%1~%2内无解").arg(g6(kFsLowest), g6(kFsHighest)));
}

void addCaseGroup(QTreeWidget *tree, const AnalysedProject &data)
{
    if (data.project.loadCases.empty())
        return;
    auto *group = new QTreeWidgetItem(tree, QStringList{QObject::tr("工况")});
    for (const LoadCase &c : data.project.loadCases) {
        const Expected<CaseThrust> t = caseThrust(data.project, c);
        const QString thrust = !t.ok() ? t.message()
                               : c.source == SlopeSectionThrust
                                   ? QObject::tr("%1kN/m(滑坡推力, K=%2, αw=%3)")
                                         .arg(f1(t->thrust), g6(c.factor), g6(c.alphaW))
                                   : QObject::tr("%1kN/m(给定)").arg(f1(t->thrust));
        addRow(group, c.name,
               QObject::tr("%1, %2, γF=%3").arg(caseKindText(c.kind), thrust, g6(c.gammaF)));
    }
}
