#include "report/ReportSlope.h"

#include "model/AnalysedProject.h"
#include "report/ReportText.h"
#include "slope/TransferCoefficient.h"

namespace {

using ReportText::tr;

} // namespace

QVector<ReportBlock> slopeBlocks(const AnalysedProject &analysed, int item)
{
    if (!analysed.project.slopeSection)
        return {};
    const SlopeSection &section = *analysed.project.slopeSection;
    QVector<ReportBlock> blocks;
    blocks << headingBlock(tr("%1. 滑坡推力（传递系数法）").arg(item));
    const Expected<SlopeThrust> calculated = calculateThrust(section);
    blocks << paragraphBlock(
        tr("Fi = F(i−1)·ψi + K·Wi·sinβi − (Wi·cosβi − Ui)·tanφi − ci·li，"
           "ψi = cos(β(i−1) − βi) − sin(β(i−1) − βi)·tanφi；推力安全系数 K = "
           "%1；负推力%2；桩位于第 %3 块下端。")
            .arg(g6(section.factor), section.negative == CutNegative
                                         ? tr("不向下传递（下一块取 F(i−1) = 0）")
                                         : tr("照常向下传递"))
            .arg(section.pileIndex() + 1));
    QVector<QStringList> rows;
    for (std::size_t k = 0; k < section.blocks.size(); ++k) {
        const SlopeBlock &b = section.blocks[k];
        QStringList row = {
            QString::number(k + 1), g6(b.W), g6(b.beta), g6(b.length), g6(b.c), g6(b.phi), g6(b.U)};
        if (calculated && k < calculated->blocks.size()) {
            const BlockThrust &t = calculated->blocks[k];
            row << (k == 0 ? QStringLiteral("-") : decimals(t.psi, 4)) << decimals(t.sliding, 1)
                << decimals(t.resisting, 1)
                << decimals(t.thrust, 1) + (t.cut ? tr("（取0）") : QString());
        } else {
            row << QStringLiteral("-") << QStringLiteral("-") << QStringLiteral("-")
                << QStringLiteral("-");
        }
        rows << row;
    }
    blocks << tableBlock({tr("块"), tr("W(kN/m)"), tr("β(°)"), tr("l(m)"), tr("c(kPa)"), tr("φ(°)"),
                          tr("U(kN/m)"), tr("ψ"), tr("K·W·sinβ"), tr("抗滑力"), tr("Fi(kN/m)")},
                         rows, {0.5, 1, 0.8, 0.8, 0.8, 0.8, 0.9, 0.9, 1.1, 1, 1.2});
    if (!calculated) {
        blocks << paragraphBlock(tr("推力无法计算：%1。").arg(calculated.message()));
        return blocks;
    }
    const SlopeThrust &thrust = *calculated;
    QString result = tr("桩位处推力 %1 kN/m，设计推力 %2 kN/m")
                         .arg(decimals(thrust.pileThrust, 1), decimals(thrust.designThrust, 1));
    result += thrust.Fs ? tr("；稳定系数 Fs = %1（隐式解）").arg(decimals(*thrust.Fs, 3))
                        : tr("；稳定系数在搜索范围内无解");
    blocks << paragraphBlock(result + QStringLiteral("。"));
    return blocks;
}
