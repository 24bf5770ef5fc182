/*
 * Flattens the element results of a pile into one row per node and turns these rows into headers,
 * numbers and CSV text. Rows follow the order in which the model stores the elements, and a row's
 * position doubles as the key to the design's steel. The headers, rowValues and the two leading
 * CSV fields have to keep the same column order.
 */
#include "report/NodeTable.h"

#include <QCoreApplication>

#include "design/DesignResult.h"
#include "model/DataCenter.h"

double requiredSteelAt(const DesignResult &design, short pile, int row)
{
    const DesignMember member = pile == BackPile ? DesignMember::Back : DesignMember::Front;
    // Row 0 reads the start of element 0, row 1 its end, and row 3 the end of element 2. An
    // element past the design's segments matches nothing, and the result is 0.
    const int element = row == 0 ? 0 : row - 1;
    for (const MemberDesign &m : design.piles) {
        if (m.member != member || !m.done || element < 0 || element >= int(m.along.size()))
            continue;
        const SteelSegment &s = m.along[std::size_t(element)];
        return row == 0 ? s.Asi : s.Asj;
    }
    return 0;
}

std::vector<PileNodeRow> pileNodeRows(const DataCenter &dc, short pile, const DesignResult *design)
{
    std::vector<PileNodeRow> rows;
    auto add = [&](int node, double x, double m, double q, double n, double p) {
        PileNodeRow row;
        row.pile = pile;
        row.node = node;
        row.elevation = node >= 0 && node < int(dc.nodeDatas.size()) ? dc.nodeDatas[node].Yg : 0;
        row.displacement = x * 1000;
        row.moment = m;
        row.shear = q;
        row.axial = n;
        row.soilPressure = p;
        // The new row is not in the list yet, so the list's size is this row's index.
        if (design)
            row.requiredSteel = requiredSteelAt(*design, pile, int(rows.size()));
        rows.push_back(row);
    };
    bool first = true;
    for (const ResultInfo &r : dc.resultDatas) {
        if (r.ob != pile)
            continue;
        // The two ends of an element carry opposite signs for the same internal force, so M and N
        // flip here and Q flips at the far end. Without a load between them, Qi = 10 and Qj = -10
        // both give a shear of 10.
        if (first)
            add(r.i, r.Xi, -r.Mi, r.Qi, -r.Ni, r.SPi);
        first = false;
        add(r.j, r.Xj, r.Mj, -r.Qj, r.Nj, r.SPj);
    }
    return rows;
}

std::vector<PileNodeRow> pileNodeRows(const DataCenter &dc, const DesignResult *design)
{
    // No check of the pile form is needed: a back pile without elements in the results adds no
    // rows.
    std::vector<PileNodeRow> rows = pileNodeRows(dc, FrontPile, design);
    const std::vector<PileNodeRow> back = pileNodeRows(dc, BackPile, design);
    rows.insert(rows.end(), back.begin(), back.end());
    return rows;
}

std::vector<double> rowValues(const PileNodeRow &row)
{
    return {row.elevation, row.displacement, row.moment,       row.shear,
            row.axial,     row.soilPressure, row.requiredSteel};
}

QString fileNumber(double value)
{
    return QString::number(value, 'g', 10);
}

QStringList nodeTableHeaders()
{
    const char *const headers[] = {"桩",       "节点",        "标高(m)",
                                   "位移(mm)", "弯矩(kN·m)",  "剪力(kN)",
                                   "轴力(kN)", "土反力(kPa)", "需要配筋As(mm²)"};
    QStringList texts;
    for (const char *header : headers)
        texts << QCoreApplication::translate("Report", header);
    return texts;
}

QString pileName(const DataCenter &dc, short pile)
{
    if (!isDoubleRow(dc))
        return QCoreApplication::translate("Report", "抗滑桩");
    return pile == BackPile ? QCoreApplication::translate("Report", "后桩")
                            : QCoreApplication::translate("Report", "前桩");
}

QString nodeTableCsv(const DataCenter &dc, const DesignResult &design)
{
    QString text = nodeTableHeaders().join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const PileNodeRow &row : pileNodeRows(dc, &design)) {
        QStringList fields = {pileName(dc, row.pile), QString::number(row.node)};
        for (double v : rowValues(row))
            fields << fileNumber(v);
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}
