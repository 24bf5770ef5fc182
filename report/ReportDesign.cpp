#include "report/ReportDesign.h"

#include <cmath>
#include <memory>

#include "design/AnchorDesign.h"
#include "design/DesignText.h"
#include "design/Materials.h"
#include "model/Constants.h"
#include "model/AnalysedProject.h"
#include "report/ReportText.h"

// The design parts of the calculation report: the design parameters and the
// codes in the design basis, and the section 设计与验算 with the checks table
// first and then, member by member, each formula with its numbers
// substituted and its result, as a hand calculation shows it.

namespace {

using ReportText::tr;

// Gives the rule in symbols for the parameter table, while sigmaHLines prints it with numbers. In
// both, a value that is neither the rock nor the given rule falls through to the soil formula, so
// a new rule needs a branch in each.
QString ruleText(short rule)
{
    if (rule == RockSigmaH)
        return tr("岩层 [σH] = KH·η·R");
    if (rule == GivenSigmaH)
        return tr("给定值");
    return tr("土层 [σH] = (4/cosφ)[(γ1·h1 + γ2·y)tanφ + c]");
}

// ---------------------------------------------------------------- formulas

QStringList rectangleLines(const QString &face, const RectangleBendingSteps &s)
{
    QStringList lines;
    // The multi-argument arg fills its markers in one pass: a marker may be repeated, as %4 is for
    // h, and inserted text is not searched for further markers.
    lines << tr("%1：M = %2 kN·m，b = %3 mm，h = %4 mm，h0 = h − as = %4 − %5 = %6 mm，fc = %7 "
                "MPa，fy = %8 MPa，ξb = %9。")
                 .arg(face, decimals(s.M, 1), g6(s.b), g6(s.h), g6(s.as), g6(s.h0), g6(s.fc),
                      g6(s.fy), decimals(s.xiB, 3));
    // The factor 10⁶ turns kN·m into N·mm, to go with MPa and mm. For M = 500, fc = 14.3, b = 1000
    // and h0 = 900, αs = 500×10⁶/(14.3×1000×900²) = 0.0432 and ξ = 1 − √(1 − 0.0863) = 0.0441.
    lines
        << tr("αs = M/(α1·fc·b·h0²) = %1×10⁶/(1.0×%2×%3×%4²) = %5；ξ = 1 − √(1 − 2αs) = %6 %7 ξb。")
               .arg(decimals(s.M, 1), g6(s.fc), g6(s.b), g6(s.h0), decimals(s.alphaS, 4),
                    decimals(s.xi, 4), s.doubly ? QStringLiteral(">") : QStringLiteral("≤"));
    if (!s.doubly) {
        // With fy = 360 the same example gives As = 14.3×1000×0.0441×900/360 = 1577 mm². The
        // singly reinforced case ends here, before the lines on compression steel.
        lines << tr("As = α1·fc·b·ξ·h0/fy = 1.0×%1×%2×%3×%4/%5 = %6 mm²。")
                     .arg(g6(s.fc), g6(s.b), decimals(s.xi, 4), g6(s.h0), g6(s.fy),
                          decimals(s.As, 0));
        return lines;
    }
    // The compression steel carries the moment beyond Mu1. With M = 900, Mu1 = 800, fy' = 360, h0
    // = 900 and as' = 60, As' = 100×10⁶/(360×840) = 331 mm².
    lines << tr("ξ > ξb，按双筋截面取 ξ = ξb：Mu1 = α1·fc·b·h0²·ξb(1 − 0.5ξb) = %1 kN·m；"
                "As' = (M − Mu1)/(fy'·(h0 − as')) = (%2 − %1)×10⁶/(%3×(%4 − %5)) = %6 mm²；"
                "As = (α1·fc·b·ξb·h0 + fy'·As')/fy = %7 mm²。")
                 .arg(decimals(s.MuMax, 1), decimals(s.M, 1), g6(s.fyc), g6(s.h0), g6(s.asc),
                      decimals(s.AsCompression, 0), decimals(s.As, 0));
    return lines;
}

QStringList circleLines(const CircleBendingSteps &s)
{
    QStringList lines;
    lines << tr("圆形截面，纵筋沿周边均匀布置，按受弯构件 N = 0 计算（GB 50010-2010 附录 E.0.4）："
                "M = %1 kN·m，r = %2 mm，rs = %3 mm，A = %4 mm²，fc = %5 MPa，fy = %6 MPa。")
                 .arg(decimals(s.M, 1), g6(s.r), g6(s.rs), decimals(s.A, 0), g6(s.fc), g6(s.fy));
    // The two equations have no closed solution, so the text states them and gives the α found. αt
    // reaches 1 at α = 0.125: α = 0.3 gives 0.65, while α = 0.1 would give 1.05 and is held at 1,
    // which the note in %3 explains.
    lines << tr("由 α·α1·fc·A(1 − sin2πα/(2πα)) = (αt − α)·fy·As 与 "
                "M = (2/3)α1·fc·A·r·sin³πα/π + fy·As·rs(sinπα + sinπαt)/π 求得 α = %1，αt = 1.25 − "
                "2α = %2%3。")
                 .arg(decimals(s.alpha, 4), decimals(s.alphaT, 4),
                      s.alphaTCapped ? tr("（α < 0.125，αt 取 1）") : QString());
    // Concrete and steel moments are added here so that the reader can compare their sum with the
    // M printed in the first line.
    lines << tr("As = α·α1·fc·A(1 − sin2πα/(2πα))/((αt − α)·fy) = %1 mm²；"
                "校核 M = %2 + %3 = %4 kN·m。")
                 .arg(decimals(s.As, 0), decimals(s.concreteTerm, 1), decimals(s.steelTerm, 1),
                      decimals(s.concreteTerm + s.steelTerm, 1));
    return lines;
}

QStringList shearLines(const MemberDesign &m)
{
    const ShearSteps &s = m.shear;
    QStringList lines;
    lines << tr("受剪：V = %1 kN，b = %2 mm，h0 = %3 mm%4，ft = %5 MPa，fyv = %6 MPa。")
                 .arg(decimals(s.V, 1), decimals(s.b, 0), decimals(s.h0, 0),
                      m.circle ? tr("（圆形截面取 b = 1.76r，h0 = 1.6r）") : QString(), g6(s.ft),
                      g6(s.fyv));
    lines << tr("截面限值（§6.3.1）：%1·βc·fc·b·h0 = %1×1.0×%2×%3×%4/1000 = %5 kN，V %6 限值，%7。")
                 .arg(decimals(s.limitFactor, 3), g6(s.fc), decimals(s.b, 0), decimals(s.h0, 0),
                      decimals(s.sectionLimit, 1),
                      s.sectionOk ? QStringLiteral("≤") : QStringLiteral(">"),
                      s.sectionOk ? tr("满足") : tr("不满足"));
    lines << tr("αcv·ft·b·h0 = %1×%2×%3×%4/1000 = %5 kN；Asv/s = (V − αcv·ft·b·h0)/(fyv·h0) = %6 "
                "mm²/mm，"
                "最小配箍 0.24·ft/fyv·b = %7 mm²/mm，取 %8 mm²/mm；箍筋 %9（最大间距 %10 mm）。")
                 .arg(decimals(s.alphaCv, 2), g6(s.ft), decimals(s.b, 0), decimals(s.h0, 0),
                      decimals(s.concreteShare, 1), decimals(s.AsvPerS, 3),
                      decimals(s.AsvPerSMin, 3), decimals(s.governing, 3), stirrupText(m),
                      decimals(s.maxSpacing, 0));
    lines << tr("最小箍筋间距 %1 mm%2。")
                 .arg(g6(m.minStirrupSpacing), m.shearAsGiven ? stirrupChangeText(m) : QString());
    return lines;
}

// The stirrups a zone needs: Asv/s from the shear, or where the concrete
// alone carries it "构造配箍" (the note under the table gives the rule).
QString stirrupNeedText(const ShearSteps &s)
{
    return s.stirrupsNeeded ? decimals(s.governing, 3) : tr("构造配箍");
}

// The rule of the zones whose shear the concrete alone carries, or empty.
QString detailingNote(const MemberDesign &m)
{
    for (const StirrupZone &z : m.stirrupZones) {
        if (!z.steps.stirrupsNeeded)
            return tr("注：构造配箍段 V ≤ αcv·ft·b·h0 = %1 kN，混凝土即可承担剪力，不需计算箍筋；"
                      "箍筋按构造，间距不大于 %2 mm（GB 50010-2010 表9.2.9，V ≤ 0.7ftbh0 栏）。")
                .arg(decimals(z.steps.concreteShare, 1), decimals(z.steps.maxSpacing, 0));
    }
    return QString();
}

QStringList sigmaHLines(const MemberDesign &m)
{
    // Without a ratio there is no governing node, so the steps in sigmaH must not be read.
    if (!m.sigmaHRatio)
        return {tr("嵌固段：无滑面以下的节点，不验算侧向压应力。")};
    const SigmaHSteps &s = m.sigmaH;
    QString rule;
    // R is in MPa, and ×1000 makes the result kPa: 0.5×0.3×30×1000 = 4500 kPa. In the soil branch
    // below, φ = 30°, γ1 = 20, h1 = 10, a sum Σγ·Δy of 50 and c = 10 give (4/0.866)×(250×0.577 +
    // 10) = 712.9 kPa.
    if (s.rule == RockSigmaH)
        rule = tr("[σH] = KH·η·R = %1×%2×%3×1000 = %4 kPa")
                   .arg(g6(s.KH), g6(s.eta), g6(s.R), decimals(s.sigmaH, 1));
    else if (s.rule == GivenSigmaH)
        rule = tr("[σH] 取给定值 %1 kPa").arg(decimals(s.sigmaH, 1));
    else
        rule =
            tr("[σH] = (4/cosφ)[(γ1·h1 + Σγ·Δy)tanφ + c] = (4/cos%1°)[(%2×%3 + %4)×tan%1° + %5] = "
               "%6 kPa")
                .arg(g6(s.phi), decimals(s.gamma1, 2), decimals(s.h1, 2), decimals(s.below, 1),
                     g6(s.c), decimals(s.sigmaH, 1));
    // The node number is filled first as %1; the second call then takes the remaining markers %2
    // to %7 in order.
    return {tr("嵌固段侧向压应力：最不利节点 %1（标高 %2 m，%3%4），p = %5 kPa；%6；p/[σH] = %7。")
                .arg(s.node)
                .arg(decimals(s.elevation, 2), s.layerName,
                     s.frontSide ? tr("，桩前侧") : tr("，桩后侧"), decimals(s.p, 1), rule,
                     ratioText(s.ratio))};
}

QString embedRuleText(const DesignData &d)
{
    if (!(d.Embed_ratio > 0))
        return tr("不验算");
    if (d.defaultEmbedRule())
        return tr("桩长的 1/3（程序默认规则，应按工程所用规范确定）");
    return tr("桩长的 %1 倍").arg(g6(d.Embed_ratio));
}

QStringList crackLines(const MemberDesign &m);

// The bars in zones along the pile with the rule of their cut points, and
// the bar schedule with the steel saved against full-length bars.
QVector<ReportBlock> zoneBlocks(const MemberDesign &m, const AnalysedProject &analysed, int &figure)
{
    const DesignData &d = analysed.project.designData;
    QVector<ReportBlock> blocks;
    const QString dia = g6(m.barDiameter);
    if (!d.Cut_enabled || d.Cut_zones < 2)
        blocks << paragraphBlock(tr("纵筋分段：按设计参数，纵筋通长布置。"));
    else
        blocks << paragraphBlock(
            tr("纵筋分段（GB 50010-2010 §9.2.3、§8.3）：截断后各区段只保留满足最小配筋率的钢筋；"
               "理论截断点为设计弯矩包络等于保留钢筋抗弯承载力处，钢筋在受拉区内自理论截断点伸出 "
               "max(1.3h0, 20d) = %1 mm，且自充分利用截面（最大弯矩处）伸出 1.2la + 1.7h0 = %2 mm"
               "（la = ζa·α·fy/ft·d = %3 mm），截断点自桩顶按 0.5 m 取整，并距滑面及岩土层分界面"
               "不小于 %1 mm。")
                .arg(decimals(m.cutPast, 1), decimals(m.cutFromPeak, 1),
                     decimals(m.cutAnchorage, 1)));
    QVector<QStringList> zones;
    for (const BarZone &z : m.zones)
        zones << QStringList{m.circle      ? tr("沿周边")
                             : z.otherFace ? tr("负弯矩侧")
                                           : tr("正弯矩侧"),
                             decimals(z.from, 2),
                             decimals(z.to, 2),
                             QStringLiteral("%1Φ%2").arg(z.bars).arg(dia),
                             decimals(z.As, 0),
                             decimals(z.Mu, 1)};
    blocks << tableBlock(
        {tr("位置"), tr("自标高(m)"), tr("至标高(m)"), tr("纵筋"), tr("As(mm²)"), tr("Mu(kN·m)")},
        zones, {1, 1, 1, 1, 1, 1});
    if (!m.stirrupZones.empty()) {
        blocks << paragraphBlock(
            tr("箍筋分段：沿桩长至多三段，剪力最大处一段按桩的最大设计剪力配箍，向桩顶与桩底各一段"
               "按段内最大设计剪力（单元内按直线取值）配箍，规则同上（GB 50010-2010 §6.3.4、"
               "§9.2.9，最小箍筋间距 %1 mm）；分段点自桩顶按 0.5 m 取整，取箍筋用量最少者。"
               "Vu = αcv·ft·b·h0 + fyv·Asv/s·h0。")
                .arg(g6(m.minStirrupSpacing)));
        QVector<QStringList> rows;
        for (const StirrupZone &z : m.stirrupZones)
            rows << QStringList{decimals(z.from, 2),
                                decimals(z.to, 2),
                                stirrupText(z.steps, m.circle),
                                stirrupNeedText(z.steps),
                                decimals(z.V, 1),
                                decimals(z.Vu, 1),
                                ratioText(z.Vu > 0 ? z.V / z.Vu : 0)};
        blocks << tableBlock({tr("自标高(m)"), tr("至标高(m)"), tr("箍筋"), tr("需Asv/s(mm²/mm)"),
                              tr("V(kN)"), tr("Vu(kN)"), tr("V/Vu")},
                             rows, {0.9, 0.9, 1.1, 1.2, 0.9, 0.9, 0.7});
        const QString note = detailingNote(m);
        if (!note.isEmpty())
            blocks << paragraphBlock(note);
    }
    QVector<QStringList> marks;
    const QString none = QStringLiteral("-");
    for (const BarMark &b : m.schedule)
        marks << QStringList{b.mark,
                             b.what,
                             tr("Φ%1").arg(g6(b.diameter)),
                             b.legs > 0 ? QString::number(b.legs) : none,
                             b.legs > 0 ? decimals(b.spacing, 0) : none,
                             QString::number(b.number),
                             decimals(b.length, 2),
                             decimals(b.mass, 1)};
    blocks << tableBlock({tr("编号"), tr("钢筋"), tr("直径"), tr("肢数"), tr("间距(mm)"),
                          tr("根数"), tr("单根长(m)"), tr("质量(kg)")},
                         marks, {0.6, 1.8, 0.6, 0.5, 0.7, 0.6, 0.8, 0.8});
    const double saved = m.steelMassFull - m.steelMass;
    QString total =
        tr("钢筋合计 %1 kg；纵筋全部通长时为 %2 kg，节省 %3 kg（%4%）。")
            .arg(decimals(m.steelMass, 1), decimals(m.steelMassFull, 1), decimals(saved, 1),
                 decimals(m.steelMassFull > 0 ? saved / m.steelMassFull * 100 : 0, 1));
    if (!m.stirrupZones.empty())
        total += tr("其中箍筋 %1 kg（全长按最大剪力配箍时 %2 kg），每组按钢筋中心线长度计。")
                     .arg(decimals(m.stirrupMass, 1), decimals(m.stirrupMassUniform, 1));
    blocks << paragraphBlock(total);
    ReportBlock picture;
    picture.kind = ReportBlock::Figure;
    picture.figure.caption =
        tr("图%1 %2分段：弯矩包络与各段纵筋 Mu，剪力包络与各段箍筋 Vu").arg(figure++).arg(m.name);
    picture.figure.notes << tr("设计包络为各单元两端的 γ0·γF×计算值%1；红色阶梯线为各段抗力，"
                               "处处位于包络之外即各段满足。")
                                .arg(m.circle ? tr("（圆形截面取 |M|）")
                                              : tr("（正弯矩在右，负弯矩在左）"));
    picture.figure.zones = std::make_shared<const MemberDesign>(m);
    picture.figure.slide = analysed.project.baseData.SlideDepth_yg;
    blocks << picture;
    return blocks;
}

QStringList memberLines(const DesignResult &design, const MemberDesign &m, const DesignData &data)
{
    QStringList lines;
    if (design.byEnvelope)
        lines << tr("设计内力取各工况 γ0·γF·计算值 的最大值（γ0 = %1，γF 见工况表）：M = %2 kN·m"
                    "（工况%3）%4，V = %5 kN（工况%6）；混凝土 C%7。")
                     .arg(decimals(design.gamma0, 2), decimals(m.M, 1), m.caseM,
                          m.circle ? QString()
                                   : tr("（另一侧 %1 kN·m，工况%2）")
                                         .arg(decimals(m.MOther, 1), m.caseMOther),
                          decimals(m.V, 1), m.caseV)
                     .arg(m.concreteGrade);
    else
        lines
            << tr("设计内力 = γ0·γF·计算值 = %1×%2×计算值：M = %3 kN·m%4，V = %5 kN；混凝土 C%6。")
                   .arg(decimals(design.gamma0, 2), decimals(design.gammaF, 2), decimals(m.M, 1),
                        m.circle ? QString() : tr("（另一侧 %1 kN·m）").arg(decimals(m.MOther, 1)),
                        decimals(m.V, 1))
                   .arg(m.concreteGrade);
    if (m.circle) {
        lines << circleLines(m.ring);
    } else {
        lines << rectangleLines(tr("受拉侧（正弯矩）"), m.positive);
        lines << rectangleLines(tr("另一侧（负弯矩）"), m.negative);
    }
    lines << tr("最小配筋率 ρmin = max(0.20%, 45ft/fy%) = %1%，As,min = %2 mm²（GB 50010-2010 "
                "§8.5.1）。")
                 .arg(decimals(m.rhoMin * 100, 3), decimals(m.AsMin, 0));
    lines << tr("纵筋 %1 %2，实配 %3 mm²%4；钢筋净距 %5 mm。")
                 .arg(QLatin1String(steelGradeName(m.barGrade)), barsText(m),
                      decimals(m.AsProvided, 0),
                      m.circle ? QString() : tr("/%1 mm²").arg(decimals(m.AsProvidedOther, 0)),
                      decimals(m.clearSpacing, 0));
    lines << shearLines(m);
    if (m.member != DesignMember::LinkBeam) {
        lines << sigmaHLines(m);
        QString d = m.dSlide ? tr("滑面处位移 %1 mm（限值 %2 mm）")
                                   .arg(millimetreText(*m.dSlide), g6(data.Limit_slide))
                             : tr("滑面处无节点");
        d += tr("；桩顶位移 %1 mm").arg(millimetreText(m.dHead));
        if (data.Limit_head > 0)
            d += tr("（限值 %1 mm）").arg(g6(data.Limit_head));
        else
            d += tr("（未设限值，不验算）");
        lines << d + QStringLiteral("。");
        QString embed = tr("嵌固深度 %1 m（滑面以下）").arg(decimals(m.embedded, 2));
        if (data.Embed_ratio > 0)
            embed += tr("，最小嵌固深度 %1 m（%2）")
                         .arg(decimals(m.embedMinimum, 2), embedRuleText(data));
        if (m.toe.H)
            embed += tr("；%1，标高 %2 m").arg(toeText(m.toe), decimals(m.toe.elevation, 2));
        lines << embed + QStringLiteral("。");
    }
    if (m.member != DesignMember::LinkBeam)
        lines << crackLines(m);
    lines << tr("结论：%1。").arg(verdictText(m));
    return lines;
}

QString verdict(bool ok)
{
    return ok ? tr("满足") : tr("不满足");
}

QString clamped(double given, double used, int places)
{
    return given == used ? decimals(used, places)
                         : tr("%1（取 %2）").arg(decimals(given, places), decimals(used, places));
}

// The crack width as GB 50010-2010 §7.1.2 works it out, with its clamps.
QStringList crackLines(const MemberDesign &m)
{
    if (!m.crack)
        return {tr("裂缝宽度：%1。").arg(m.crackReason)};
    const CrackSteps &c = *m.crack;
    QStringList lines;
    lines << tr("裂缝宽度（GB 50010-2010 §7.1.2，荷载准永久组合，受弯构件 αcr = 1.9）：%1，"
                "Mq = ψq·Mk = %2×%3 = %4 kN·m（分析值，不计荷载分项系数），As = %5 mm²，"
                "b = %6 mm，h = %7 mm，h0 = %8 mm，ftk = %9 MPa，Es = %10 MPa，deq = %11 mm。")
                 .arg(c.otherFace ? tr("负弯矩一侧控制") : tr("正弯矩一侧控制"),
                      decimals(c.psiQ, 2), decimals(c.psiQ > 0 ? c.Mq / c.psiQ : 0, 1),
                      decimals(c.Mq, 1), decimals(c.As, 0), g6(c.b), g6(c.h), g6(c.h0), g6(c.ftk))
                 .arg(g6(c.Es), g6(c.deq));
    lines << tr("ρte = As/(0.5·b·h) = %1（不小于 0.01）；σsq = Mq/(0.87·h0·As) = %2 MPa；"
                "ψ = 1.1 − 0.65·ftk/(ρte·σsq) = %3（0.2~1.0）；cs = %4 mm（20~65 mm）。")
                 .arg(clamped(c.rhoTeGiven, c.rhoTe, 4), decimals(c.sigmaSq, 2),
                      clamped(c.psiGiven, c.psi, 3), clamped(c.csGiven, c.cs, 1));
    lines << tr("wmax = αcr·ψ·σsq/Es·(1.9cs + 0.08deq/ρte) = 1.9×%1×%2/%3×(1.9×%4 + 0.08×%5/%6) "
                "= %7 mm，限值 wlim = %8 mm，%9。")
                 .arg(decimals(c.psi, 3), decimals(c.sigmaSq, 2), g6(c.Es), decimals(c.cs, 1),
                      g6(c.deq), decimals(c.rhoTe, 4), decimals(c.wmax, 4), g6(c.wlim),
                      verdict(c.ok));
    return lines;
}

QString checkVerdict(const AnchorDesign &a, const char *name)
{
    for (const DesignCheck &c : a.checks)
        if (c.name == QLatin1String(name))
            return verdict(c.ok);
    return QString();
}

// The design of one anchor as a hand calculation writes it.
QStringList anchorLines(const AnchorDesign &a)
{
    QStringList lines;
    const double cosA = std::cos(a.angle * kPi / 180);
    lines << tr("轴向拉力（荷载标准组合，不计荷载分项系数）：Nak = Htk/cosα = %1/cos%2° = %1/%3 = "
                "%4 kN。")
                 .arg(decimals(a.Htk, 1), g6(a.angle), decimals(cosA, 4), decimals(a.Nak, 1));
    const QString tendon = a.cable
                               ? tr("钢绞线 fpy")
                               : tr("%1 钢筋 fy").arg(QLatin1String(steelGradeName(a.barGrade)));
    const QString unit = a.cable ? tr("束") : tr("根");
    lines << tr("筋体截面积：As ≥ Kb·Nak/f = %1×%2×10³/%3 = %4 mm²（Kb = %1，%5 = %3 MPa）；"
                "单根Φ%6 截面积 %7 mm²，需 %8 %9，现 %10 %9，As = %11 mm²，%12。")
                 .arg(decimals(a.Kb, 2), decimals(a.Nak, 1), g6(a.f), decimals(a.AsRequired, 1),
                      tendon, g6(a.d), decimals(a.tendonArea, 1))
                 .arg(a.nRequired)
                 .arg(unit)
                 .arg(a.n)
                 .arg(decimals(a.AsProvided, 1), checkVerdict(a, "anchorTendon"));
    lines << tr("锚固体与岩土层粘结：la ≥ K·Nak/(π·D·frbk) = %1×%2/(π×%3×%4) = %5 m"
                "（K = %1，锚固体直径 D = %3 m，%6 frbk = %4 kPa，为输入值）。")
                 .arg(decimals(a.K, 2), decimals(a.Nak, 1), g6(a.D), g6(a.frbk),
                      decimals(a.lBondGround, 3), a.rock ? tr("岩层") : tr("土层"));
    lines << tr("筋体与锚固砂浆粘结：la ≥ K·Nak/(n·π·d·fb) = %1×%2×10³/(%3×π×%4×%5) = %6 m"
                "（M%7 注浆体，%8 fb = %5 MPa）。")
                 .arg(decimals(a.K, 2), decimals(a.Nak, 1))
                 .arg(a.n)
                 .arg(g6(a.d), g6(a.fb), decimals(a.lBondTendon, 3))
                 .arg(a.groutGrade)
                 .arg(a.cable ? tr("钢绞线") : tr("钢筋"));
    QString bond =
        tr("锚固段长度取两者较大值，且%1不小于 %2 m：需 %3 m，现 %4 m，%5")
            .arg(a.rock ? tr("岩层中") : tr("土层中"), decimals(a.lBondLeast, 1),
                 decimals(a.lBondRequired, 2), decimals(a.lBond, 2), checkVerdict(a, "anchorBond"));
    bond += tr("；宜不大于 %1 m").arg(decimals(a.lBondMost, 2));
    if (a.rock)
        bond += a.cable ? tr("（55D 与 8.0 m 的较小值）") : tr("（45D 与 6.5 m 的较小值）");
    lines << bond + QStringLiteral("。");
    for (const QString &w : a.warnings)
        lines << tr("注意：%1。").arg(w);
    QString free = tr("自由段：锚头在滑面以上 %1 m（滑面取桩处高程的水平线）")
                       .arg(decimals(a.headAboveSlide, 2));
    if (a.headAboveSlide > 0 && a.lToSlide)
        free += tr("，沿锚杆至滑面 %1/sin%2° = %3 m")
                    .arg(decimals(a.headAboveSlide, 2), g6(a.angle), decimals(*a.lToSlide, 2));
    if (a.lFreeRequired)
        free += tr("；需 max(%1, %2 + %3) = %4 m，现 %5 m，%6。")
                    .arg(decimals(a.lFreeLeast, 1), decimals(a.lToSlide.value_or(0), 2),
                         decimals(a.lPastSlide, 1), decimals(*a.lFreeRequired, 2),
                         decimals(a.lFree, 2), checkVerdict(a, "anchorFree"));
    else
        free += tr("；锚杆不向下穿过滑面，自由段无法伸过滑面 %1 m，不满足。")
                    .arg(decimals(a.lPastSlide, 1));
    lines << free;
    lines << tr("构造：倾角 %1°（%2°~%3°），%4；筋体面积占孔面积 %5/(π×%6²/4) = %7%（不大于 "
                "%8%），%9。")
                 .arg(g6(a.angle), g6(kAngleLeast), g6(kAngleMost), checkVerdict(a, "anchorAngle"),
                      decimals(a.AsProvided, 1), g6(a.D * 1000), decimals(a.holeShare, 2),
                      g6(kHoleShareMost), checkVerdict(a, "anchorHole"));
    lines << tr("结论：%1。").arg(anchorVerdictText(a));
    return lines;
}

// The load factor the design uses: the project's, or with load cases each
// case's (the project's own beside them, which its own analysis is given).
QString gammaFText(const Project &project)
{
    const QString own = g6(project.designData.Factor_gammaF);
    if (project.loadCases.empty())
        return own;
    QStringList each;
    for (const LoadCase &c : project.loadCases)
        each << QStringLiteral("%1 %2").arg(c.name, g6(c.gammaF));
    return tr("按工况：%1（项目本身 %2）").arg(each.join(tr("，")), own);
}

} // namespace

QString axialNote()
{
    return tr("锚索（杆）力按水平力作用于桩身，其竖向分力不计入计算模型；"
              "桩按受弯构件设计（N = 0），配筋不计轴力。");
}

QVector<ReportBlock> designBasisBlocks(const AnalysedProject &analysed)
{
    const DesignData &d = analysed.project.designData;
    QVector<ReportBlock> blocks;
    blocks << headingBlock(tr("2. 设计规范与参数"));
    blocks << paragraphBlock(tr("《建筑边坡工程技术规范》GB "
                                "50330-2013：截面、内力与配筋按荷载基本组合，γ0·S ≤ R（§3.3.2），"
                                "设计内力取计算值乘以 γ0·γF；"
                                "《混凝土结构设计规范》GB 50010-2010（2015 年版）：矩形截面受弯 "
                                "§6.2.10，圆形截面附录 E.0.4，"
                                "受剪 §6.3，最小配筋率 §8.5.1，纵筋净距 "
                                "§9.3.1。嵌固段岩土侧向压应力 p 不大于侧向容许承载力 [σH]；"
                                "位移按计算值与限值比较。"));
    blocks << paragraphBlock(axialNote());
    blocks << tableBlock(
        {tr("参数"), tr("数值")},
        {{tr("结构重要性系数 γ0"), g6(d.Factor_gamma0)},
         {tr("荷载分项系数 γF"), gammaFText(analysed.project)},
         {tr("纵筋"),
          tr("%1，直径 %2 mm").arg(QLatin1String(steelGradeName(d.Bar_grade)), g6(d.Bar_diameter))},
         {tr("箍筋"),
          tr("%1，直径 %2 mm，%3 肢")
              .arg(QLatin1String(steelGradeName(d.Stirrup_grade)), g6(d.Stirrup_diameter))
              .arg(d.Stirrup_legs)},
         {tr("最小箍筋间距 (mm)"), g6(d.Stirrup_minSpacing)},
         {tr("受拉钢筋合力点至截面边缘 as (mm)"), g6(d.Cover_as)},
         {tr("滑面处位移限值 (mm)"), g6(d.Limit_slide)},
         {tr("桩顶位移限值 (mm)"), d.Limit_head > 0 ? g6(d.Limit_head) : tr("不验算")},
         {tr("最小嵌固深度（滑面以下）"), embedRuleText(d)},
         {tr("锚杆：边坡工程安全等级、使用年限"),
          tr("%1级，%2")
              .arg(d.Anchor_grade == GradeOne   ? tr("一")
                   : d.Anchor_grade == GradeTwo ? tr("二")
                                                : tr("三"),
                   d.Anchor_service == TemporaryAnchor ? tr("临时性锚杆") : tr("永久性锚杆"))},
         {tr("锚杆筋体抗拉安全系数 Kb"), g6(d.Anchor_Kb)},
         {tr("锚杆抗拔安全系数 K"), g6(d.Anchor_K)},
         {tr("钢绞线抗拉强度设计值 fpy (MPa)"), g6(d.Anchor_fpy)},
         {tr("锚杆钢筋"), QLatin1String(steelGradeName(d.Anchor_barGrade))},
         {tr("裂缝宽度：推力准永久值系数 ψq"), g6(d.Crack_psiQ)},
         {tr("裂缝宽度限值 wlim (mm)（土中或水中桩，二a类环境）"), g6(d.Crack_limit)},
         {tr("纵筋分段"), d.Cut_enabled && d.Cut_zones > 1
                              ? tr("截断，每侧至多 %1 段").arg(d.Cut_zones)
                              : tr("通长")}},
        {1.4, 1});
    blocks << paragraphBlock(
        tr("锚杆（锚索）按《建筑边坡工程技术规范》GB 50330-2013 第8章以荷载标准组合设计："
           "筋体截面积 As ≥ Kb·Nak/f，锚固体与岩土层粘结 la ≥ K·Nak/(π·D·frbk)，"
           "筋体与锚固砂浆粘结 la ≥ K·Nak/(n·π·d·fb)，自由段不小于 5.0 m 且伸过滑面不小于 "
           "1.5 m，锚固段岩层中不小于 3.0 m、土层中不小于 4.0 m，倾角 10°~35°，"
           "筋体面积不大于孔面积的 20%。Kb、K 的默认值按安全等级与使用年限取常用值"
           "（永久性一至三级 Kb 2.2/2.0/2.0、K 2.6/2.4/2.2，临时性 Kb 1.8/1.6/1.6、"
           "K 2.0/1.8/1.6），fb 按注浆体强度等级取常用值（M25/M30/M35：钢筋 2.10/2.40/2.70，"
           "钢绞线 2.75/2.95/3.40 MPa），frbk 为各锚杆的输入值（新锚杆默认土层 %1 kPa、岩层 %2 "
           "kPa）；以上取值均须按工程所依规范及勘察资料核定。")
            .arg(g6(kDefaultSoilFrbk), g6(kDefaultRockFrbk)));
    QVector<QStringList> layers;
    for (std::size_t k = 0; k < analysed.project.soilDatas.size(); ++k) {
        const LayerDesign l = d.layer(k);
        layers << QStringList{analysed.project.soilDatas[k].Name,
                              ruleText(l.Rule_type),
                              l.Rule_type == RockSigmaH ? g6(l.Rock_KH) : QStringLiteral("-"),
                              l.Rule_type == RockSigmaH ? g6(l.Rock_eta) : QStringLiteral("-"),
                              l.Rule_type == RockSigmaH ? g6(l.Rock_R) : QStringLiteral("-"),
                              l.Rule_type == GivenSigmaH ? g6(l.Given_value) : QStringLiteral("-")};
    }
    blocks << paragraphBlock(
        tr("各岩土层侧向容许承载力 [σH] 的取值规则（h1 为滑面以上岩土厚度，γ1 为其加权重度，"
           "y 为计算点在滑面以下的深度）："));
    blocks << tableBlock(
        {tr("岩土层"), tr("[σH] 规则"), tr("KH"), tr("η"), tr("R(MPa)"), tr("给定值(kPa)")}, layers,
        {1.1, 3.2, 0.6, 0.6, 0.8, 1});
    return blocks;
}

ReportSection checksSection(const DesignResult &design)
{
    ReportSection s;
    s.title = tr("验算汇总");
    s.blocks << headingBlock(s.title);
    if (!design.done) {
        s.blocks << paragraphBlock(tr("未进行设计：%1。").arg(design.problems.join(tr("；"))));
        return s;
    }
    QVector<QStringList> rows;
    const DesignCheck *governing = nullptr;
    for (const DesignCheck &c : design.checks()) {
        // A crack width has two decimals of a millimetre to show.
        const int places = c.name == QLatin1String("crackWidth") ? 3 : 1;
        const QString none = QStringLiteral("-");
        QStringList row{design.memberName(c),
                        c.title,
                        c.clause,
                        c.notChecked ? none
                                     : decimals(c.demand, places) + QLatin1Char(' ') + c.unit,
                        decimals(c.limit, places) + QLatin1Char(' ') + c.unit,
                        c.ratio ? ratioText(*c.ratio) : c.noRatio,
                        c.notChecked ? tr("未验算")
                        : c.ok       ? tr("满足")
                                     : tr("不满足")};
        // By the envelope of load cases: the case that governs each check.
        if (design.byEnvelope)
            row.insert(6, c.loadCase);
        rows << row;
    }
    // The check that governs: bars that do not fit at all, else the largest
    // ratio of demand to limit.
    const std::vector<DesignCheck> checks = design.checks();
    for (const DesignCheck &c : checks) {
        if (c.notChecked)
            continue;
        if (!governing || (!c.ratio && governing->ratio)
            || (c.ratio && governing->ratio && *c.ratio > *governing->ratio))
            governing = &c;
    }
    if (design.byEnvelope)
        s.blocks << tableBlock({tr("构件"), tr("验算项目"), tr("依据"), tr("作用值"),
                                tr("抗力或限值"), tr("比值"), tr("控制工况"), tr("结论")},
                               rows, {0.8, 1.4, 1.5, 1.1, 1.1, 0.6, 0.8, 0.7});
    else
        s.blocks << tableBlock({tr("构件"), tr("验算项目"), tr("依据"), tr("作用值"),
                                tr("抗力或限值"), tr("比值"), tr("结论")},
                               rows, {0.8, 1.4, 1.6, 1.1, 1.1, 0.7, 0.8});
    QString verdict =
        design.ok ? tr("结论：全部验算满足。") : tr("结论：有验算不满足，设计不成立。");
    if (governing)
        verdict +=
            tr("控制验算：%1%2%3，比值 %4（%5）。")
                .arg(design.memberName(*governing), governing->title,
                     governing->loadCase.isEmpty() ? QString()
                                                   : tr("（工况%1）").arg(governing->loadCase),
                     governing->ratio ? ratioText(*governing->ratio) : governing->noRatio,
                     governing->ok ? tr("满足") : tr("不满足"));
    s.blocks << paragraphBlock(verdict);
    // What the toe supports hold, so that a hinged or fixed toe is seen
    // beside the checks as the resistance it gives.
    QStringList toes;
    for (const MemberDesign &m : design.piles) {
        if (m.done && m.toe.H)
            toes << tr("%1 %2").arg(m.name, toeText(m.toe));
    }
    if (!toes.isEmpty())
        s.blocks << paragraphBlock(toes.join(tr("；")) + tr("。"));
    s.blocks << paragraphBlock(tr("各项验算的推导见“设计与验算”一节。"));
    return s;
}

ReportSection designSection(const AnalysedProject &analysed, const DesignResult &design, int figure)
{
    ReportSection s;
    s.title = tr("五、设计与验算");
    s.blocks << headingBlock(s.title);
    if (!design.done) {
        s.blocks << paragraphBlock(tr("未进行设计：%1。").arg(design.problems.join(tr("；"))));
        return s;
    }
    s.blocks << paragraphBlock(tr("各项验算的作用值、限值与结论汇总于报告开头的“验算汇总”。"));

    std::vector<const MemberDesign *> members;
    for (const MemberDesign &m : design.piles)
        members.push_back(&m);
    if (design.linkBeam)
        members.push_back(&*design.linkBeam);
    int item = 1;
    for (const MemberDesign *m : members) {
        s.blocks << headingBlock(tr("%1. %2截面设计").arg(item++).arg(m->name));
        if (!m->done) {
            s.blocks << paragraphBlock(tr("未进行设计：%1。").arg(m->problems.join(tr("；"))));
            continue;
        }
        for (const QString &line : memberLines(design, *m, analysed.project.designData))
            s.blocks << paragraphBlock(line);
        if (m->member != DesignMember::LinkBeam && !m->zones.empty())
            s.blocks << zoneBlocks(*m, analysed, figure);
    }
    for (const AnchorDesign &a : design.anchors) {
        s.blocks << headingBlock(tr("%1. %2设计").arg(item++).arg(a.name));
        if (!a.acts)
            s.blocks << paragraphBlock(tr("%1，不进行设计。").arg(a.idle));
        else if (!a.done)
            s.blocks << paragraphBlock(tr("未进行设计：%1。").arg(a.problems.join(tr("；"))));
        else
            for (const QString &line : anchorLines(a))
                s.blocks << paragraphBlock(line);
    }
    return s;
}
