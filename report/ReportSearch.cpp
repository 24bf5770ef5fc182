#include "report/ReportSearch.h"

#include <algorithm>

#include "design/DesignText.h"
#include "model/AnalysedProject.h"
#include "report/ReportText.h"
#include "search/AnchorSizing.h"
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

// "锚索1 3 束 Φ15.2，自由段 20.5 m，锚固段 4 m" of the project's anchors on
// members that take part.
QString anchorsText(const Project &project)
{
    QStringList parts;
    for (int i = 0; i < int(project.anchors.size()); ++i) {
        const Anchor &a = project.anchors[std::size_t(i)];
        if (!memberTakesPart(project, a.Proprety_object))
            continue;
        const bool cable = a.Type_anchor == Cable;
        parts << tr("%1%2 %3 %4 Φ%5，自由段 %6 m，锚固段 %7 m")
                     .arg(cable ? tr("锚索") : tr("锚杆"))
                     .arg(i + 1)
                     .arg(cable ? a.Cable_num : a.Rod_num)
                     .arg(cable ? tr("束") : tr("根"))
                     .arg(g6(cable ? a.Cable_diam : a.Rod_diam), g6(a.Size_lf), g6(a.Size_la));
    }
    return parts.join(tr("；"));
}

// "3/20.5/4" per anchor of a candidate: tendons, free and bond length, "*"
// after one whose bond exceeds the preferred length.
QString candidateAnchorsText(const CandidateResult &r)
{
    QStringList parts;
    for (const CandidateAnchor &a : r.anchors) {
        if (a.acts)
            parts << QStringLiteral("%1/%2/%3")
                             .arg(a.size.tendons)
                             .arg(g6(a.size.free), g6(a.size.bond))
                         + (a.warnings.isEmpty() ? QString() : QStringLiteral("*"));
    }
    return parts.isEmpty() ? tr("-") : parts.join(QLatin1Char(' '));
}

} // namespace

ReportSection searchSection(const AnalysedProject &analysed, const DesignResult &design,
                            int figureNumber)
{
    ReportSection s;
    s.title = tr("六、自动选桩");
    s.blocks << headingBlock(s.title);
    const SearchSettings &set = *analysed.project.search;
    s.blocks << paragraphBlock(
        tr("桩长、截面、桩间距与纵筋直径由程序在下列范围内逐一试算选定：每个候选桩按本项目"
           "其余输入分析并设计，须满足全部验算（含最小嵌固深度）；在满足者中取%1最小者。"
           "若锚索验算在各候选桩均不能满足，则在桩与连梁验算全部满足者中取最小者，并列出须修改的"
           "锚索验算。桩中心距小于 2 倍桩径或截面短边时只作提示，不作为不满足。%2")
            .arg(set.objective == VolumeObjective
                     ? tr("每延米混凝土量")
                     : tr("每延米造价（混凝土量×单价 + 钢筋量×单价 + 锚索钻孔长度×单价）÷ "
                          "桩间距（锚索钻孔长度为自由段与锚固段长度之和，筋体钢材计入钢筋量）"),
                 set.sizeAnchors
                     ? tr("锚索随桩设计：每个候选桩的各锚索按其设计所需取筋体根数（整根）、"
                          "自由段与锚固段长度（向上取 0.5 m 的整数倍，不小于规范最小长度），"
                          "再按新的锚索刚度重新分析，至尺寸不再变化（至多 %1 轮；仍在变化者按最后"
                          "一轮的尺寸验算并注明）；锚固体直径、倾角、位置与粘结强度按项目输入。"
                          "锚固段超过宜用上限只作提示。")
                           .arg(kAnchorSizingRounds)
                     : tr("锚索按项目输入，不随桩改变。")));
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
    if (isDoubleRow(analysed.project))
        rows << QStringList{tr("双排桩"), set.fixFront  ? tr("前桩保持原截面与桩长")
                                          : set.fixBack ? tr("后桩保持原截面与桩长")
                                                        : tr("前后桩取相同截面与桩长")};
    rows << QStringList{tr("混凝土单价"),
                        priceText(set.concretePrice, kDefaultConcretePrice, "元/m³")};
    rows << QStringList{tr("钢筋单价"), priceText(set.steelPrice, kDefaultSteelPrice, "元/t")};
    rows << QStringList{tr("锚索单价（每米钻孔）"),
                        priceText(set.anchorPrice, kDefaultAnchorPrice, "元/m")};
    rows << QStringList{tr("锚索"), set.sizeAnchors ? tr("锚索随桩设计") : tr("锚索按项目输入")};
    s.blocks << tableBlock({tr("项目"), tr("范围或取值")}, rows, {1, 2.6});

    // The pile as designed now, and the best of the same search.
    const Quantities q = quantities(analysed.project, design);
    const double spacing = analysed.project.baseData.Position_space;
    const double cost = costPerMetre(q, set, spacing);
    const QString adoptedAnchors = anchorsText(analysed.project);
    s.blocks << paragraphBlock(
        tr("采用：桩长 %1 m，%2 m，桩间距 %3 m，纵筋直径 %4 mm%5；每根（桩位）混凝土 %6 m³、"
           "钢筋 %7 t%8，每延米造价 %9 元/m，每延米混凝土 %10 m³/m；设计验算%11。")
            .arg(g6(analysed.project.pileData.Size_length),
                 analysed.project.pileData.Shape_shp == Circle
                     ? tr("圆形 D = %1").arg(g6(analysed.project.pileData.Size_diameter))
                     : tr("矩形 %1×%2")
                           .arg(g6(analysed.project.pileData.Size_width),
                                g6(analysed.project.pileData.Size_height)),
                 g6(spacing), g6(analysed.project.designData.Bar_diameter),
                 adoptedAnchors.isEmpty() ? QString() : tr("；%1").arg(adoptedAnchors),
                 decimals(q.concrete, 2), decimals(q.steel, 3),
                 q.anchorLength > 0
                     ? tr("（其中锚索筋体 %1 t）、锚索钻孔 %2 m")
                           .arg(decimals(q.anchorSteel, 3), decimals(q.anchorLength, 1))
                     : QString(),
                 decimals(cost, 0), decimals(q.concrete / spacing, 2),
                 design.ok ? tr("全部满足") : tr("有不满足项")));
    // What the design of the anchors warns of, as the anchors stand.
    QStringList warnings;
    for (const AnchorDesign &a : design.anchors) {
        for (const QString &w : a.warnings)
            warnings << a.name + w;
    }
    if (!warnings.isEmpty())
        s.blocks << paragraphBlock(tr("提示：%1。").arg(warnings.join(tr("；"))));

    const SearchOutcome outcome = runSearch(analysed.project, set);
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
                            candidateAnchorsText(r)
                                + (r.anchorsSettled ? QString() : tr("（未稳定）")),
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
                                tr("锚索(根/自由/锚固 m)"), tr("混凝土(m³)"), tr("钢筋(t)"),
                                tr("造价(元/m)"), pilesOnly ? tr("桩控制验算") : tr("控制验算"),
                                tr("比值")},
                               best, {0.7, 1.3, 0.7, 0.7, 1.2, 0.9, 0.8, 0.9, 1.5, 0.6});
    if (std::any_of(best.begin(), best.end(),
                    [](const QStringList &row) { return row[4].contains(QLatin1Char('*')); }))
        s.blocks << paragraphBlock(tr("* 锚固段长度大于宜用的上限（只作提示）。"));

    // The chart of the same search, the pile adopted ringed.
    if (!outcome.results.empty()) {
        auto chart = std::make_shared<ReportChart>();
        chart->series = sectionSeries(outcome);
        chart->lengths = searchedLengths(outcome);
        chart->unit =
            set.objective == VolumeObjective ? tr("每延米混凝土量(m³/m)") : tr("每延米造价(元/m)");
        Candidate adopted;
        adopted.circle = analysed.project.pileData.Shape_shp == Circle;
        adopted.diameter = analysed.project.pileData.Size_diameter;
        adopted.width = analysed.project.pileData.Size_width;
        adopted.height = analysed.project.pileData.Size_height;
        chart->highlightSection = sectionName(adopted);
        chart->highlightLength = analysed.project.pileData.Size_length;
        ReportBlock figure;
        figure.kind = ReportBlock::Figure;
        figure.figure.caption =
            (set.objective == VolumeObjective ? tr("图%1 自动选桩：每延米混凝土量与桩长")
                                              : tr("图%1 自动选桩：每延米造价与桩长"))
                .arg(figureNumber);
        figure.figure.notes << tr(
            "每种截面一条线：各桩长取该截面满足全部验算者中最小的值（无满足者取不满足者中最小的值）"
            "；"
            "实心点与实线为满足全部验算，空心点与虚线为不满足；浅绿色为满足区；红圈为采用的桩。");
        figure.figure.chart = chart;
        s.blocks << figure;
    }
    return s;
}
