#include "search/SearchGrid.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "model/InputRanges.h"
#include "model/Project.h"
#include "model/ValueFault.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Search", text);
}

double roundMillionth(double v)
{
    return std::round(v * 1e6) / 1e6;
}

double roundStep(double v, double step, bool up)
{
    const double n = v / step;
    return roundMillionth((up ? std::ceil(n - 1e-9) : std::floor(n + 1e-9)) * step);
}

SearchRange around(double value, double low, double high, double step)
{
    SearchRange r;
    r.step = step;
    r.from = std::max(step, roundStep(value * low, step, true));
    r.to = std::max(r.from, roundStep(value * high, step, false));
    return r;
}

QString number(double v)
{
    return QString::number(v, 'g', 6);
}

// The problems of one range: finite, positive, ordered, a positive step and
// within the largest value its input's range admits.
void rangeProblems(QStringList &problems, const QString &name, const SearchRange &r,
                   const InputRange &range)
{
    const double most = range.most;
    const QString text =
        QStringLiteral("%1:%2:%3").arg(number(r.from), number(r.to), number(r.step));
    if (!std::isfinite(r.from) || !std::isfinite(r.to) || !std::isfinite(r.step))
        problems << tr("%1 %2: 不是有效数值").arg(name, text);
    else if (!(r.from > 0))
        problems << tr("%1 %2: 起点须大于零").arg(name, text);
    else if (r.to < r.from)
        problems << tr("%1 %2: 终点小于起点, 范围为空").arg(name, text);
    else if (!(r.step > 0))
        problems << tr("%1 %2: 步长须大于零").arg(name, text);
    else if (r.to > most)
        problems << tr("%1 %2: 终点大于%3").arg(name, text, number(most));
    else if ((r.to - r.from) / r.step > double(kMaxCandidates))
        problems << tr("%1 %2: 取值多于%3个").arg(name, text).arg(kMaxCandidates);
}

} // namespace

std::vector<double> rangeValues(const SearchRange &range)
{
    std::vector<double> values;
    if (!(range.step > 0) || !(range.to >= range.from) || !std::isfinite(range.to))
        return values;
    const double count = std::floor((range.to - range.from) / range.step + 1e-3);
    if (count > double(kMaxCandidates))
        return values;
    for (int n = 0; n <= int(count); ++n)
        values.push_back(roundMillionth(range.from + n * range.step));
    return values;
}

SearchSettings defaultSearchSettings(const Project &project)
{
    const PileData &pile = project.pileData;
    SearchSettings s;
    const double slide = project.baseData.SlideDepth_h;
    s.lengths.step = 0.5;
    s.lengths.from = std::max(0.5, roundStep(slide, 0.5, true));
    // Up to 1.5 times the pile, the toe within the layers entered.
    double layers = 0;
    for (const SoilData &soil : project.soilDatas)
        layers += soil.Position_thickness;
    const double deepest = layers + pile.Top_elevation;
    double longest = 1.5 * pile.Size_length;
    if (deepest > slide)
        longest = std::min(longest, deepest);
    s.lengths.to = std::max(s.lengths.from, roundStep(longest, 0.5, false));
    s.circle = pile.Shape_shp == Circle;
    s.diameters = around(pile.Size_diameter, 0.75, 2.5, 0.1);
    s.widths = around(pile.Size_width, 0.75, 2, 0.25);
    s.heights = around(pile.Size_height, 0.75, 2, 0.25);
    const double spacing = project.baseData.Position_space;
    s.spacings = {spacing, spacing, 0.5};
    s.bars = {25, 28, 32, 36};
    return s;
}

Expected<void> checkSearchSettings(const SearchSettings &s)
{
    QStringList problems;
    rangeProblems(problems, tr("桩长(m)"), s.lengths, InputRanges::SearchLength);
    if (s.circle) {
        rangeProblems(problems, tr("桩径(m)"), s.diameters, InputRanges::SearchSection);
    } else {
        rangeProblems(problems, tr("截面宽度(m)"), s.widths, InputRanges::SearchSection);
        rangeProblems(problems, tr("截面高度(m)"), s.heights, InputRanges::SearchSection);
    }
    rangeProblems(problems, tr("桩间距(m)"), s.spacings, InputRanges::SearchSpacing);
    if (s.bars.empty())
        problems << tr("纵筋直径: 没有给出直径");
    for (double bar : s.bars) {
        const InputRange &range = InputRanges::SearchBar;
        if (!keepsRange(bar, range))
            problems << tr("纵筋直径 %1: 须在%2~%3mm之间")
                            .arg(number(bar), number(range.least), number(range.most));
    }
    const auto price = [&](const QString &name, double v) {
        if (!std::isfinite(v) || v < 0)
            problems << tr("%1 %2: 不能为负").arg(name, number(v));
    };
    price(tr("混凝土单价(元/m³)"), s.concretePrice);
    price(tr("钢筋单价(元/t)"), s.steelPrice);
    price(tr("锚索单价(元/m)"), s.anchorPrice);
    if (s.fixFront && s.fixBack)
        problems << tr("前桩与后桩均固定: 没有可变的桩");
    if (problems.isEmpty()) {
        double count = double(rangeValues(s.lengths).size())
                       * double(rangeValues(s.spacings).size()) * double(s.bars.size());
        count *= s.circle ? double(rangeValues(s.diameters).size())
                          : double(rangeValues(s.widths).size() * rangeValues(s.heights).size());
        if (count > double(kMaxCandidates))
            problems << tr("候选桩 %1个: 多于%2个").arg(number(count)).arg(kMaxCandidates);
    }
    if (!problems.isEmpty())
        return fail(problems.join(QLatin1Char('\n')));
    return success();
}

std::vector<Candidate> searchCandidates(const SearchSettings &s)
{
    std::vector<Candidate> all;
    if (!checkSearchSettings(s))
        return all;
    std::vector<std::pair<double, double>> sections;
    if (s.circle) {
        for (double d : rangeValues(s.diameters))
            sections.push_back({d, d});
    } else {
        for (double w : rangeValues(s.widths))
            for (double h : rangeValues(s.heights))
                sections.push_back({w, h});
    }
    const std::vector<double> spacings = rangeValues(s.spacings);
    for (double length : rangeValues(s.lengths)) {
        for (const auto &[first, second] : sections) {
            for (double spacing : spacings) {
                for (double bar : s.bars) {
                    Candidate c;
                    c.length = length;
                    c.circle = s.circle;
                    if (s.circle) {
                        c.diameter = first;
                    } else {
                        c.width = first;
                        c.height = second;
                    }
                    c.spacing = spacing;
                    c.bar = bar;
                    all.push_back(c);
                }
            }
        }
    }
    return all;
}

void applyCandidate(Project &project, const Candidate &c, const SearchSettings &settings)
{
    const bool doubleRow = isDoubleRow(project);
    for (PileData *pile : {&project.pileData, &project.pileBackData}) {
        const bool front = pile == &project.pileData;
        if (!front && !doubleRow)
            continue;
        if (doubleRow && (front ? settings.fixFront : settings.fixBack))
            continue;
        pile->Size_length = c.length;
        pile->Shape_shp = c.circle ? Circle : RectangleSection;
        if (c.circle) {
            pile->Size_diameter = c.diameter;
        } else {
            pile->Size_width = c.width;
            pile->Size_height = c.height;
        }
    }
    project.baseData.Position_space = c.spacing;
    project.designData.Bar_diameter = c.bar;
}

void applySearch(Project &project, const Candidate &candidate, const SearchSettings &settings)
{
    applyCandidate(project, candidate, settings);
    project.search = settings;
}

bool belowSpacingRule(const Candidate &c)
{
    const double side = c.circle ? c.diameter : std::min(c.width, c.height);
    return c.spacing < 2 * side - 1e-9;
}
