#include "report/NodeTable.h"

#include <cmath>

#include <QCoreApplication>
#include <algorithm>

#include "design/DesignResult.h"
#include "model/AnalysedProject.h"

double requiredSteelAt(const DesignResult &design, short pile, int row)
{
    const DesignMember member = pile == BackPile ? DesignMember::Back : DesignMember::Front;
    for (const MemberDesign &m : design.piles) {
        if (m.member != member || !m.done || row < 0 || row > int(m.along.size()))
            continue;
        const std::size_t k = std::size_t(row);
        const double below = row > 0 ? m.along[k - 1].Asj : 0;
        const double above = k < m.along.size() ? m.along[k].Asi : 0;
        return std::max(below, above);
    }
    return 0;
}

std::vector<PileNodeRow> pileNodeRows(const AnalysedProject &analysed, short pile,
                                      const DesignResult *design)
{
    std::vector<PileNodeRow> rows;
    auto add = [&](int node, double x, double m, double q, double n, double p) {
        PileNodeRow row;
        row.pile = pile;
        row.node = node;
        row.elevation = node >= 0 && node < int(analysed.model.nodeDatas.size())
                            ? analysed.model.nodeDatas[node].Yg
                            : 0;
        row.displacement = x * 1000;
        row.moment = row.momentAbove = m;
        row.shear = row.shearAbove = q;
        row.axial = n;
        row.soilPressure = p;
        rows.push_back(row);
    };
    for (const ResultInfo &r : analysed.model.resultDatas) {
        if (r.ob != pile)
            continue;
        // The start of this element is the node the element below ended at.
        if (rows.empty() || rows.back().node != r.i) {
            add(r.i, r.Xi, -r.Mi, r.Qi, -r.Ni, r.SPi);
        } else {
            rows.back().momentAbove = -r.Mi;
            rows.back().shearAbove = r.Qi;
        }
        add(r.j, r.Xj, r.Mj, -r.Qj, r.Nj, r.SPj);
    }
    if (design) {
        for (std::size_t k = 0; k < rows.size(); ++k)
            rows[k].requiredSteel = requiredSteelAt(*design, pile, int(k));
    }
    return rows;
}

std::vector<PileNodeRow> pileNodeRows(const AnalysedProject &analysed, const DesignResult *design)
{
    std::vector<PileNodeRow> rows = pileNodeRows(analysed, FrontPile, design);
    const std::vector<PileNodeRow> back = pileNodeRows(analysed, BackPile, design);
    rows.insert(rows.end(), back.begin(), back.end());
    return rows;
}

std::vector<double> rowValues(const PileNodeRow &row)
{
    return {row.elevation,  row.displacement, row.moment,       row.momentAbove,  row.shear,
            row.shearAbove, row.axial,        row.soilPressure, row.requiredSteel};
}

NodeExtremes nodeExtremes(const std::vector<PileNodeRow> &rows, double PileNodeRow::*below,
                          double PileNodeRow::*above)
{
    NodeExtremes e;
    bool first = true;
    for (const PileNodeRow &row : rows) {
        for (double v : {row.*below, row.*above}) {
            if (first || v > e.max) {
                e.max = v;
                e.maxElevation = row.elevation;
                e.maxNode = row.node;
            }
            if (first || v < e.min) {
                e.min = v;
                e.minElevation = row.elevation;
                e.minNode = row.node;
            }
            first = false;
        }
    }
    return e;
}

QStringList nodeTableKeys()
{
    return QString::fromLatin1("pile,node,elevation_m,displacement_mm,moment_below_kNm,"
                               "moment_above_kNm,shear_below_kN,shear_above_kN,axial_kN,"
                               "soil_pressure_kPa,required_As_mm2")
        .split(QLatin1Char(','));
}

QString fileNumber(double value)
{
    // What is left of a sum that cancels (a shear of 7.2e-17 kN at a free
    // end) is no figure of the analysis: it is written as the 0 it stands for.
    constexpr double kNoise = 1e-9;
    if (std::abs(value) < kNoise)
        return QStringLiteral("0");
    return QString::number(value, 'g', 10);
}

QStringList nodeTableHeaders()
{
    const char *const headers[] = {"桩",
                                   "节点",
                                   "标高(m)",
                                   "位移(mm)",
                                   "弯矩 节点下(kN·m)",
                                   "弯矩 节点上(kN·m)",
                                   "剪力 节点下(kN)",
                                   "剪力 节点上(kN)",
                                   "轴力(kN)",
                                   "土反力(kPa)",
                                   "需要配筋As(mm²)"};
    QStringList texts;
    for (const char *header : headers)
        texts << QCoreApplication::translate("Report", header);
    return texts;
}

QString pileName(const AnalysedProject &analysed, short pile)
{
    if (!isDoubleRow(analysed.project))
        return QCoreApplication::translate("Report", "抗滑桩");
    return pile == BackPile ? QCoreApplication::translate("Report", "后桩")
                            : QCoreApplication::translate("Report", "前桩");
}

QString nodeTableCsv(const AnalysedProject &analysed, const DesignResult &design)
{
    QString text = nodeTableHeaders().join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const PileNodeRow &row : pileNodeRows(analysed, &design)) {
        QStringList fields = {pileName(analysed, row.pile), QString::number(row.node)};
        for (double v : rowValues(row))
            fields << fileNumber(v);
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}
