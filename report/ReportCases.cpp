#include "report/ReportCases.h"

#include "cases/CaseAnalysis.h"
#include "cases/CaseLines.h"
#include "model/AnalysedProject.h"
#include "model/NumberText.h"
#include "model/ViewState.h"
#include "model/RecordTexts.h"
#include "report/ReportText.h"
#include "view/CaseView.h"
#include "view/ProjectPainter.h"

using ReportText::tr;

namespace {

QString span(double min, double max)
{
    return QStringLiteral("%1 ~ %2").arg(decimals(min, 1), decimals(max, 1));
}

// One row per pile of a case's (or the envelope's) extremes.
void rangeRows(QVector<QStringList> &rows, const QString &name, const MaxAndMin &t, bool doubleRow)
{
    const auto row = [&](const QString &pile, const ResultRange &max, const ResultRange &min) {
        rows << QStringList{name,
                            pile,
                            span(min.D * 1000, max.D * 1000),
                            span(min.M, max.M),
                            span(min.Q, max.Q),
                            span(min.R, max.R)};
    };
    if (!doubleRow) {
        row(tr("抗滑桩"), t.Max1, t.Min1);
        return;
    }
    row(tr("前桩"), t.Max1, t.Min1);
    row(tr("后桩"), t.Max2, t.Min2);
}

} // namespace

QVector<ReportBlock> casesBlocks(const CasesAnalysis &analysis, int item)
{
    QVector<ReportBlock> blocks;
    blocks << headingBlock(tr("%1. 工况与包络").arg(item));
    blocks << paragraphBlock(
        tr("本项目按%1个工况计算。各工况的桩后下滑力（给定，或由滑坡推力按该工况的滑块表、推力"
           "安全系数K与综合水平地震系数αw计算）、桩前抗滑力与荷载分项系数γF见下表；锚索（杆）、"
           "附加作用力、桩与岩土层为各工况共用。αw与γF为项目输入值，须按项目所依据的规范核对。"
           "配筋设计对每一设计内力取各工况γ0×γF×作用效应的最大值（包络），每项验算注明控制工况。")
            .arg(analysis.cases.size()));
    QVector<QStringList> table;
    for (std::size_t k = 0; k < analysis.cases.size(); ++k) {
        const CaseResult &r = analysis.cases[k];
        const LoadCase &c = r.loadCase;
        const bool slope = c.source == SlopeSectionThrust;
        table << QStringList{QString::number(k + 1),
                             c.name,
                             caseKindText(c.kind),
                             slope ? tr("滑坡推力") : tr("给定"),
                             r.thrust.ok() ? decimals(r.thrust->thrust, 1) : tr("—"),
                             distributionText(c.shape),
                             slope ? g6(c.factor) : tr("—"),
                             slope ? g6(c.alphaW) : tr("—"),
                             decimals(c.resistance, 1),
                             g6(c.gammaF)};
    }
    blocks << tableBlock({tr("序号"), tr("工况"), tr("类别"), tr("推力来源"),
                          tr("桩后下滑力(kN/m)"), tr("分布形式"), tr("K"), tr("αw"),
                          tr("桩前抗滑力(kN/m)"), tr("γF")},
                         table, {0.5, 1.0, 0.6, 0.9, 1.1, 0.8, 0.5, 0.5, 1.1, 0.5});

    QVector<QStringList> ranges;
    const bool doubleRow = isDoubleRow(analysis.cases.front().project);
    for (const CaseResult &r : analysis.cases)
        rangeRows(ranges, r.loadCase.name, r.model.maxAndMin, doubleRow);
    rangeRows(ranges, tr("包络"), analysis.envelope.maxAndMin, doubleRow);
    blocks << paragraphBlock(tr("各工况与包络的计算结果（最小值 ~ 最大值，未乘分项系数）："));
    blocks << tableBlock({tr("工况"), tr("构件"), tr("位移(mm)"), tr("弯矩(kN·m)"), tr("剪力(kN)"),
                          tr("土反力(kPa)")},
                         ranges, {0.9, 0.7, 1.2, 1.4, 1.4, 1.2});
    return blocks;
}

QVector<ReportBlock> envelopeFigures(const AnalysedProject &analysed, const CasesAnalysis &analysis,
                                     int &number)
{
    QVector<ReportBlock> blocks;
    if (analysis.cases.empty() || analysis.envelope.upper.empty())
        return blocks;
    // The envelope as the result view draws it.
    const CaseView shown = caseView(analysed, analysis, -1);
    auto project = drawnCopy(shown.analysed());
    auto overlay = std::make_shared<DiagramOverlay>(shown.overlay);
    QStringList names;
    for (const CaseResult &c : analysis.cases)
        names << c.loadCase.name;
    const bool doubleRow = isDoubleRow(analysed.project);
    const MaxAndMin &t = analysis.envelope.maxAndMin;
    const struct {
        int bit;
        const char *name;
        const char *unit;
        double ResultRange::*range;
        double scale;
    } diagrams[] = {{StatusDisplace, "位移", "mm", &ResultRange::D, 1000},
                    {StatusMoment, "弯矩", "kN·m", &ResultRange::M, 1},
                    {StatusShear, "剪力", "kN", &ResultRange::Q, 1},
                    {StatusReact, "土反力", "kPa", &ResultRange::R, 1}};
    for (const auto &d : diagrams) {
        ReportBlock b;
        b.kind = ReportBlock::Figure;
        b.figure.status = StatusAnalysed | d.bit;
        b.figure.caption =
            tr("图%1 %2包络图（%3）").arg(number++).arg(tr(d.name), QString::fromUtf8(d.unit));
        const QString unit = QString::fromUtf8(d.unit);
        const auto extremes = [&](const QString &pile, const ResultRange &max,
                                  const ResultRange &min) {
            return tr("%1%2 %3 ~ %4 %5")
                .arg(pile, tr(d.name), decimals(min.*d.range * d.scale, 1),
                     decimals(max.*d.range * d.scale, 1), unit);
        };
        b.figure.notes
            << tr("实线为各工况的上、下包络，灰色虚线为各工况（%1）。").arg(names.join(tr("、")));
        if (doubleRow)
            b.figure.notes << extremes(tr("前桩"), t.Max1, t.Min1)
                           << extremes(tr("后桩"), t.Max2, t.Min2);
        else
            b.figure.notes << extremes(tr("抗滑桩"), t.Max1, t.Min1);
        b.figure.memberScales = diagramScales(*project, d.bit, overlay.get());
        b.figure.unit = unit;
        b.figure.project = project;
        b.figure.overlay = overlay;
        blocks << b;
    }
    return blocks;
}
