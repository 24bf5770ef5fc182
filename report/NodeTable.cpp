#include "report/NodeTable.h"

#include <QCoreApplication>

#include "model/DataCenter.h"

std::vector<PileNodeRow> pileNodeRows(const DataCenter &dc, short pile)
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
        rows.push_back(row);
    };
    bool first = true;
    for (const ResultInfo &r : dc.resultDatas) {
        if (r.ob != pile)
            continue;
        if (first)
            add(r.i, r.Xi, -r.Mi, r.Qi, -r.Ni, r.SPi);
        first = false;
        add(r.j, r.Xj, r.Mj, -r.Qj, r.Nj, r.SPj);
    }
    return rows;
}

std::vector<PileNodeRow> pileNodeRows(const DataCenter &dc)
{
    std::vector<PileNodeRow> rows = pileNodeRows(dc, FrontPile);
    const std::vector<PileNodeRow> back = pileNodeRows(dc, BackPile);
    rows.insert(rows.end(), back.begin(), back.end());
    return rows;
}

std::vector<double> rowValues(const PileNodeRow &row)
{
    return {row.elevation, row.displacement, row.moment, row.shear, row.axial, row.soilPressure};
}

QString fileNumber(double value)
{
    return QString::number(value, 'g', 10);
}

QStringList nodeTableHeaders()
{
    const char *const headers[] = {"桩", "节点", "标高(m)", "位移(mm)", "弯矩(kN·m)",
                                   "剪力(kN)", "轴力(kN)", "土反力(kPa)"};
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

QString nodeTableCsv(const DataCenter &dc)
{
    QString text = nodeTableHeaders().join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const PileNodeRow &row : pileNodeRows(dc)) {
        QStringList fields = {pileName(dc, row.pile), QString::number(row.node)};
        for (double v : rowValues(row))
            fields << fileNumber(v);
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}
