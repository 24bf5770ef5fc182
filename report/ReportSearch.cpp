#include "report/ReportSearch.h"

#include <algorithm>

#include "design/DesignText.h"
#include "model/AnalysedProject.h"
#include "report/ReportText.h"
#include "search/Search.h"

namespace {

using ReportText::tr;

// Candidates of the search listed in the report.
constexpr std::size_t kListed = 5;

QString rangeText(const SearchRange &r)
{
    if (r.from == r.to)
        return g6(r.from);
    return tr("%1 ~ %2，步长 %3").arg(g6(r.from), g6(r.to), g6(r.step));
}

QString sectionText(const Candidate &c)
{
    return c.circle ? tr("圆形 D = %1").arg(g6(c.diameter))
                    : tr("矩形 %1×%2").arg(g6(c.width), g6(c.height));
}

QString priceText(double price, double programs, const char *unit)
{
    QString text = QStringLiteral("%1 %2").arg(g6(price), QString::fromUtf8(unit));
    if (price == programs)
        text += tr("（程序默认值，应按工程实际取值）");
    return text;
}

} // namespace

ReportSection searchSection(const AnalysedProject &dc, const DesignResult &design)
{
    ReportSection s;
    s.title = tr("六、自动选桩");
    s.blocks << headingBlock(s.title);
    const SearchSettings &set = *dc.project.search;
    s.blocks << paragraphBlock(
        tr("桩长、截面、桩间距与纵筋直径由程序在下列范围内逐一试算选定：每个候选桩按本项目"
           "其余输入分析并设计，须满足全部验算（含最小嵌固深度）；在满足者中取%1最小者。"
           "若锚索验算在各候选桩均不能满足，则在桩与连梁验算全部满足者中取最小者，并列出须修改的"
           "锚索验算。桩中心距小于 2 倍桩径或截面短边时只作提示，不作为不满足。")
            .arg(set.objective == VolumeObjective ? tr("每延米混凝土量")
                                                  : tr("每延米造价（混凝土量×单价 + "
                                                       "钢筋量×单价）÷ 桩间距")));
    QVector<QStringList> rows{{tr("桩长 (m)"), rangeText(set.lengths)}};
    if (set.circle) {
        rows << QStringList{tr("桩径 (m)"), rangeText(set.diameters)};
    } else {
        rows << QStringList{tr("截面宽度 b (m)"), rangeText(set.widths)};
        rows << QStringList{tr("截面高度 h (m)"), rangeText(set.heights)};
    }
    rows << QStringList{tr("桩间距 (m)"), rangeText(set.spacings)};
    QStringList bars;
    for (double b : set.bars)
        bars << g6(b);
    rows << QStringList{tr("纵筋直径 (mm)"), bars.join(tr("、"))};
    if (isDoubleRow(dc.project))
        rows << QStringList{tr("双排桩"), set.fixFront  ? tr("前桩保持原截面与桩长")
                                          : set.fixBack ? tr("后桩保持原截面与桩长")
                                                        : tr("前后桩取相同截面与桩长")};
    rows << QStringList{tr("混凝土单价"),
                        priceText(set.concretePrice, kDefaultConcretePrice, "元/m³")};
    rows << QStringList{tr("钢筋单价"), priceText(set.steelPrice, kDefaultSteelPrice, "元/t")};
    s.blocks << tableBlock({tr("项目"), tr("范围或取值")}, rows, {1, 2.6});

    // The pile as designed now, and the best of the same search.
    const Quantities q = quantities(dc.project, design);
    const double spacing = dc.project.baseData.Position_space;
    const double cost = (q.concrete * set.concretePrice + q.steel * set.steelPrice) / spacing;
    s.blocks << paragraphBlock(
        tr("采用：桩长 %1 m，%2 m，桩间距 %3 m，纵筋直径 %4 mm；每根（桩位）混凝土 %5 m³、"
           "钢筋 %6 t，每延米造价 %7 元/m，每延米混凝土 %8 m³/m；设计验算%9。")
            .arg(g6(dc.project.pileData.Size_length),
                 dc.project.pileData.Shape_shp == Circle
                     ? tr("圆形 D = %1").arg(g6(dc.project.pileData.Size_diameter))
                     : tr("矩形 %1×%2")
                           .arg(g6(dc.project.pileData.Size_width),
                                g6(dc.project.pileData.Size_height)),
                 g6(spacing), g6(dc.project.designData.Bar_diameter), decimals(q.concrete, 2),
                 decimals(q.steel, 3), decimals(cost, 0), decimals(q.concrete / spacing, 2),
                 design.ok ? tr("全部满足") : tr("有不满足项")));

    const SearchOutcome outcome = runSearch(dc.project, set);
    // With no candidate passing, those whose piles and link beam pass.
    const bool pilesOnly = outcome.passing == 0;
    QVector<QStringList> best;
    for (std::size_t k = 0; k < outcome.ranking.size() && std::size_t(best.size()) < kListed; ++k) {
        const CandidateResult &r = outcome.results[outcome.ranking[k]];
        if (!(pilesOnly ? r.pileOk : r.ok))
            break;
        const SearchCheck &governing = pilesOnly ? r.pileGoverning : r.governing;
        best << QStringList{g6(r.candidate.length),
                            sectionText(r.candidate),
                            g6(r.candidate.spacing),
                            g6(r.candidate.bar),
                            decimals(r.quantities.concrete, 2),
                            decimals(r.quantities.steel, 3),
                            decimals(r.cost, 0),
                            searchCheckText(governing),
                            governing.ratio ? ratioText(*governing.ratio) : tr("-")};
    }
    if (!pilesOnly) {
        s.blocks << paragraphBlock(tr("同一范围试算 %1 个候选桩，满足全部验算 %2 个，其中最优者：")
                                       .arg(outcome.results.size())
                                       .arg(outcome.passing));
    } else if (outcome.best) {
        // The piles hold, an anchor does not: the design does not pass
        // until the anchors are changed.
        QStringList anchors;
        for (const SearchCheck &c : outcome.anchorsFailing)
            anchors << tr("%1 作用值 %2 %4，抗力或限值 %3 %4%5")
                           .arg(searchCheckText(c), decimals(c.demand, 2), decimals(c.limit, 2),
                                c.unit,
                                failsEverywhere(outcome, c) ? tr("（任何候选桩均不满足）")
                                                            : QString());
        s.blocks << paragraphBlock(
            tr("同一范围试算 %1 个候选桩，没有满足全部验算者：锚索验算不满足，须修改锚索后重新设计"
               "（%2）。桩与连梁验算全部满足的候选桩 %3 个，其中最优者（锚索不满足，设计不成立）：")
                .arg(outcome.results.size())
                .arg(anchors.join(tr("；")))
                .arg(std::count_if(outcome.results.begin(), outcome.results.end(),
                                   [](const CandidateResult &r) { return r.pileOk; })));
    } else {
        s.blocks << paragraphBlock(tr("同一范围试算 %1 个候选桩，没有桩与连梁验算全部满足者。")
                                       .arg(outcome.results.size()));
    }
    if (!best.isEmpty())
        s.blocks << tableBlock({tr("桩长(m)"), tr("截面(m)"), tr("间距(m)"), tr("纵筋(mm)"),
                                tr("混凝土(m³)"), tr("钢筋(t)"), tr("造价(元/m)"),
                                pilesOnly ? tr("桩控制验算") : tr("控制验算"), tr("比值")},
                               best, {0.8, 1.4, 0.8, 0.8, 1, 0.9, 1, 1.6, 0.6});
    return s;
}
