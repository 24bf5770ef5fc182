#include "design/DesignText.h"

#include <QCoreApplication>

#include "design/Design.h"
#include "design/Materials.h"
#include "model/AnalysedProject.h"
#include "model/NumberText.h"

namespace {

// Free functions have no QObject class to supply a translation context, so all texts are looked up
// under "Design"; without a translation Qt returns the source text.
QString tr(const char *text)
{
    return QCoreApplication::translate("Design", text);
}

const QString kPrefix = QStringLiteral("配筋设计");

// A design line whose check or conclusion fails weighs as an error.
LogEntry designEntry(const QString &message, bool fails = false)
{
    return {fails ? Severity::Error : Severity::Information, message};
}

QString factorsText(const DesignResult &result)
{
    if (result.byEnvelope)
        return tr("γ0=%1, γF按各工况, 取各工况包络").arg(QString::number(result.gamma0, 'f', 2));
    return tr("γ0=%1, γF=%2")
        .arg(QString::number(result.gamma0, 'f', 2), QString::number(result.gammaF, 'f', 2));
}

QString elevationText(double value)
{
    return QStringLiteral("%1m").arg(QString::number(value, 'f', 2));
}

// MOther is a magnitude, so the minus sign stands in the format: 320 and 85.5 print as
// 320.0/-85.5.
QString momentText(const MemberDesign &m)
{
    if (m.circle)
        return tr("M=%1kN*m").arg(forceText(m.M));
    return tr("M=%1/-%2kN*m").arg(forceText(m.M), forceText(m.MOther));
}

QString steelAreas(const MemberDesign &m)
{
    if (m.circle)
        return tr("As=%1mm²").arg(steelText(m.As));
    QString text = tr("As=%1/%2mm²").arg(steelText(m.As), steelText(m.AsOther));
    // The flag covers both faces together, so a face that needs no compression steel shows 0 here.
    if (m.doubly)
        text += tr("(双筋, As'=%1/%2mm²)")
                    .arg(steelText(m.AsCompression), steelText(m.AsCompressionOther));
    return text;
}

QString checkText(const DesignCheck &c)
{
    if (c.notChecked)
        return tr("%1 %2").arg(c.title, c.noRatio);
    const QString ratio = c.ratio ? ratioText(*c.ratio) : c.noRatio;
    // A crack width in hundredths of a millimetre.
    const auto figure = [&](double v) {
        return c.name == QLatin1String("crackWidth") ? QString::number(v, 'f', 2) : forceText(v);
    };
    const QString text =
        tr("%1 %2/%3%4=%5").arg(c.title, figure(c.demand), figure(c.limit), c.unit, ratio);
    return c.loadCase.isEmpty() ? text : tr("%1[%2]").arg(text, c.loadCase);
}

// "(M: 天然, V: 暴雨)": the load cases of the design forces; empty without
// cases.
QString forceCases(const MemberDesign &m)
{
    if (m.caseM.isEmpty())
        return QString();
    const QString moment =
        m.circle || m.caseMOther == m.caseM ? m.caseM : tr("%1/%2").arg(m.caseM, m.caseMOther);
    return tr("(M: %1, V: %2)").arg(moment, m.caseV);
}

// Titles keep the order of the checks. Stirrups that are too dense are a flag and not an entry in
// the list, so they are added separately; otherwise a member could fail with no cause named.
QString failedChecks(const MemberDesign &m)
{
    QStringList failed;
    for (const DesignCheck &c : m.checks) {
        if (!c.ok)
            failed << c.title;
    }
    if (m.stirrupsTooDense)
        failed << tr("箍筋间距不足10mm");
    return failed.join(tr("、"));
}

QString steelLine(const MemberDesign &m)
{
    return tr("%1 %2: %3, V=%4kN%5; 纵筋%6, 配%7 %8; 箍筋%9 %10%11")
        .arg(kPrefix, m.name, momentText(m), forceText(m.V), forceCases(m), steelAreas(m),
             barsText(m), QLatin1String(steelGradeName(m.barGrade)), stirrupText(m),
             QLatin1String(steelGradeName(m.stirrupGrade)), stirrupChangeText(m));
}

QString checksLine(const MemberDesign &m)
{
    QStringList parts;
    for (const DesignCheck &c : m.checks) {
        QString part = checkText(c);
        if (c.name == QLatin1String("sigmaH"))
            part += QStringLiteral("(%1)").arg(elevationText(m.sigmaH.elevation));
        parts << part;
    }
    if (m.alphaTCapped)
        parts << tr("αt取1");
    if (m.toe.H)
        parts << toeText(m.toe);
    QString verdict = verdictText(m);
    if (!m.ok)
        verdict += QStringLiteral("(%1)").arg(failedChecks(m));
    return tr("%1 %2验算: %3; %4").arg(kPrefix, m.name, parts.join(tr(", ")), verdict);
}

QString metres(double value)
{
    return QString::number(value, 'f', 2);
}

QString anchorSteelLine(const AnchorDesign &a)
{
    const QString strength =
        a.cable ? tr("fpy=%1MPa").arg(QString::number(a.f, 'g', 6))
                : tr("%1 fy=%2MPa")
                      .arg(QLatin1String(steelGradeName(a.barGrade)), QString::number(a.f, 'g', 6));
    const QString unit = a.cable ? tr("束") : tr("根");
    return tr("%1 %2(标准组合): Htk=%3kN, α=%4°, Nak=%5kN; 筋体As=%6mm²(Kb=%7, %8), 需%9%10Φ%11/"
              "现%12%10; 锚固段 %13/%14m, 取%15m/现%16m; 自由段 需%17m/现%18m")
        .arg(kPrefix, a.name, forceText(a.Htk), forceText(a.angle), forceText(a.Nak),
             steelText(a.AsRequired), ratioText(a.Kb), strength)
        .arg(a.nRequired)
        .arg(unit, QString::number(a.d, 'g', 6))
        .arg(a.n)
        .arg(metres(a.lBondGround), metres(a.lBondTendon), metres(a.lBondRequired), metres(a.lBond),
             a.lFreeRequired ? metres(*a.lFreeRequired) : tr("不到滑面"), metres(a.lFree));
}

QString anchorChecksLine(const AnchorDesign &a)
{
    QStringList parts;
    QStringList failed;
    for (const DesignCheck &c : a.checks) {
        parts << checkText(c);
        if (!c.ok)
            failed << c.title;
    }
    QString verdict = a.ok ? tr("满足") : tr("不满足(%1)").arg(failed.join(tr("、")));
    if (!a.warnings.isEmpty())
        verdict += tr("; 注意: %1").arg(a.warnings.join(tr("; ")));
    return tr("%1 %2验算: %3; %4").arg(kPrefix, a.name, parts.join(tr(", ")), verdict);
}

void anchorLines(std::vector<LogEntry> &entries, const AnchorDesign &a)
{
    if (!a.acts) {
        entries.push_back(designEntry(tr("%1 %2: %3").arg(kPrefix, a.name, a.idle)));
    } else if (!a.done) {
        entries.push_back(designEntry(
            tr("%1 %2: %3, 未进行设计").arg(kPrefix, a.name, a.problems.join(tr("; ")))));
    } else {
        entries.push_back(designEntry(anchorSteelLine(a)));
        entries.push_back(designEntry(anchorChecksLine(a), !a.ok));
    }
}

// The stirrups of each zone from the head down.
QString stirrupZonesText(const MemberDesign &m)
{
    QStringList stirrups;
    for (const StirrupZone &z : m.stirrupZones)
        stirrups << tr("%1~%2m %3")
                        .arg(QString::number(z.from, 'f', 2), QString::number(z.to, 'f', 2),
                             stirrupText(z.steps, m.circle));
    return stirrups.join(tr(", "));
}

// The zones of the bars along the pile and the steel they take.
QString zonesLine(const MemberDesign &m)
{
    QStringList zones;
    for (const BarZone &z : m.zones)
        zones << tr("%1%2~%3m %4Φ%5")
                     .arg(m.circle      ? QString()
                          : z.otherFace ? tr("负侧")
                                        : tr("正侧"),
                          QString::number(z.from, 'f', 2), QString::number(z.to, 'f', 2))
                     .arg(z.bars)
                     .arg(QString::number(m.barDiameter, 'g', 6));
    const QString stirrupPart =
        m.stirrupZones.empty() ? QString() : tr("; 箍筋%1").arg(stirrupZonesText(m));
    const double saved = m.steelMassFull > 0 ? (1 - m.steelMass / m.steelMassFull) * 100 : 0;
    return tr("%1 %2分段配筋: %3%4; 钢筋%5kg(纵筋通长时%6kg, 节省%7%)")
        .arg(kPrefix, m.name, zones.join(tr(", ")), stirrupPart,
             QString::number(m.steelMass, 'f', 0), QString::number(m.steelMassFull, 'f', 0),
             QString::number(saved, 'f', 1));
}

void memberLines(std::vector<LogEntry> &entries, const MemberDesign &m)
{
    if (!m.done) {
        entries.push_back(designEntry(
            tr("%1 %2: %3, 未进行设计").arg(kPrefix, m.name, m.problems.join(tr("; ")))));
        return;
    }
    entries.push_back(designEntry(steelLine(m)));
    entries.push_back(designEntry(checksLine(m), !m.ok));
    if (!m.zones.empty() && m.member != DesignMember::LinkBeam)
        entries.push_back(designEntry(zonesLine(m)));
}

} // namespace

QString forceText(double value)
{
    return QString::number(value, 'f', 1);
}

QString steelText(double value)
{
    return QString::number(value, 'f', 0);
}

QString ratioText(double value)
{
    return QString::number(value, 'f', 2);
}

QString millimetreText(double value)
{
    return QString::number(value, 'f', 1);
}

QString barsText(const MemberDesign &m)
{
    // The 'g' format drops trailing zeros: 28 prints as 28, 22.5 as 22.5.
    const QString diameter = QString::number(m.barDiameter, 'g', 6);
    if (m.circle)
        return QStringLiteral("%1Φ%2").arg(m.bars).arg(diameter);
    // Each chained arg replaces every occurrence of the lowest marker left, so one diameter fills
    // both %2 places before the second count fills %3.
    return QStringLiteral("%1Φ%2/%3Φ%2").arg(m.bars).arg(diameter).arg(m.barsOther);
}

QString stirrupText(const ShearSteps &s, bool circle)
{
    if (!s.sectionOk)
        return tr("截面不足");
    if (!s.spacing)
        return tr("间距不足10mm");
    const QString legs = circle || s.legs == 2 ? QString() : tr("%1肢").arg(s.legs);
    return QStringLiteral("%1Φ%2@%3")
        .arg(legs, QString::number(s.stirrupDiameter, 'g', 6), QString::number(*s.spacing, 'f', 0));
}

QString stirrupText(const MemberDesign &m)
{
    return stirrupText(m.shear, m.circle);
}

QString stirrupChangeText(const MemberDesign &m)
{
    if (!m.shearAsGiven)
        return QString();
    return tr("(%1小于最小箍筋间距%2mm, 改配)")
        .arg(stirrupText(*m.shearAsGiven, m.circle), g6(m.minStirrupSpacing));
}

QString toeText(const ToeReaction &toe)
{
    QString text = tr("桩底支座反力 H=%1kN").arg(forceText(toe.H.value_or(0)));
    if (toe.M)
        text += tr(", M=%1kN*m").arg(forceText(*toe.M));
    return text + tr("(计算值)");
}

QString anchorVerdictText(const AnchorDesign &a)
{
    if (!a.acts)
        return tr("不受力");
    if (!a.done)
        return tr("未设计");
    return a.ok ? tr("满足") : tr("不满足");
}

QString verdictText(const MemberDesign &m)
{
    if (!m.done)
        return tr("未设计");
    return m.ok ? tr("满足") : tr("不满足");
}

std::vector<LogEntry> designEntries(const DesignResult &result)
{
    std::vector<LogEntry> entries;
    if (!result.done) {
        entries.push_back(
            designEntry(tr("%1: %2, 未进行设计").arg(kPrefix, result.problems.join(tr("; ")))));
    } else {
        entries.push_back(designEntry(
            tr("%1(%2; 桩按受弯构件设计, 不计轴力):").arg(kPrefix, factorsText(result))));
        for (const MemberDesign &m : result.piles)
            memberLines(entries, m);
        if (result.linkBeam)
            memberLines(entries, *result.linkBeam);
        for (const AnchorDesign &a : result.anchors)
            anchorLines(entries, a);
    }
    entries.push_back(designEntry(
        tr("%1结论: %2").arg(kPrefix, result.ok ? tr("满足") : tr("不满足")), !result.ok));
    entries.push_back(designEntry(QStringLiteral("---------------")));
    return entries;
}

QVector<QPair<QString, QString>> designRows(const DesignResult &result)
{
    QVector<QPair<QString, QString>> rows;
    rows.append({tr("设计系数"), factorsText(result)});
    std::vector<const MemberDesign *> members;
    for (const MemberDesign &m : result.piles)
        members.push_back(&m);
    if (result.linkBeam)
        members.push_back(&*result.linkBeam);
    for (const MemberDesign *m : members) {
        if (!m->done) {
            rows.append(
                {tr("%1设计").arg(m->name), tr("未设计: %1").arg(m->problems.join(tr("; ")))});
            continue;
        }
        rows.append({tr("%1内力").arg(m->name),
                     tr("%1, V=%2kN%3").arg(momentText(*m), forceText(m->V), forceCases(*m))});
        rows.append({tr("%1纵筋").arg(m->name), tr("%1, %2").arg(steelAreas(*m), barsText(*m))});
        rows.append({tr("%1箍筋").arg(m->name), stirrupText(*m) + stirrupChangeText(*m)});
        if (!m->stirrupZones.empty())
            rows.append({tr("%1箍筋分段").arg(m->name), stirrupZonesText(*m)});
        if (m->member != DesignMember::LinkBeam) {
            if (m->sigmaHRatio)
                rows.append({tr("%1嵌固段").arg(m->name),
                             tr("p/[σH]=%1(%2)")
                                 .arg(ratioText(*m->sigmaHRatio), elevationText(*m->sigmaHDepth))});
            if (m->dSlide)
                rows.append(
                    {tr("%1滑面位移").arg(m->name), tr("%1mm").arg(millimetreText(*m->dSlide))});
            rows.append({tr("%1桩顶位移").arg(m->name), tr("%1mm").arg(millimetreText(m->dHead))});
            rows.append({tr("%1裂缝宽度").arg(m->name),
                         m->crack ? tr("wmax=%1mm(限值%2mm)")
                                        .arg(QString::number(m->crack->wmax, 'f', 3),
                                             QString::number(m->crack->wlim, 'g', 6))
                                  : tr("未验算(圆形截面)")});
            rows.append(
                {tr("%1嵌固深度").arg(m->name),
                 tr("%1(最小%2)").arg(elevationText(m->embedded), elevationText(m->embedMinimum))});
            if (m->toe.H)
                rows.append({tr("%1桩底反力").arg(m->name), toeText(m->toe)});
        }
        rows.append({tr("%1结论").arg(m->name), verdictText(*m)});
    }
    for (const AnchorDesign &a : result.anchors) {
        QString text;
        if (!a.acts)
            text = a.idle;
        else if (!a.done)
            text = tr("未设计: %1").arg(a.problems.join(tr("; ")));
        else
            text = tr("Nak=%1kN, 需%2/现%3%4, 锚固段需%5m/现%6m, 自由段需%7m/现%8m")
                       .arg(forceText(a.Nak))
                       .arg(a.nRequired)
                       .arg(a.n)
                       .arg(a.cable ? tr("束") : tr("根"), metres(a.lBondRequired), metres(a.lBond),
                            a.lFreeRequired ? metres(*a.lFreeRequired) : tr("不到滑面"),
                            metres(a.lFree));
        rows.append({tr("%1设计").arg(a.name), text});
        rows.append({tr("%1结论").arg(a.name), anchorVerdictText(a)});
    }
    rows.append({tr("设计结论"), result.ok ? tr("满足") : tr("不满足")});
    return rows;
}
