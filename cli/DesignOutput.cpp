#include "cli/DesignOutput.h"

#include <QJsonArray>
#include <QJsonValue>

#include "model/Codes.h"

namespace {

// Tests for presence, not for the number: a stored 0 is written as 0, and only an empty optional
// becomes null.
QJsonValue optional(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// The keys every section has, pile or link beam.
void addSectionKeys(QJsonObject &o, const MemberDesign &m)
{
    o.insert("shape", m.circle ? "circle" : "rectangle");
    // Keeps the key but writes null while the member's design is not done. The shape above
    // bypasses this and is written either way.
    const auto put = [&](const char *key, const QJsonValue &value) {
        o.insert(QLatin1String(key), m.done ? value : QJsonValue(QJsonValue::Null));
    };
    put("M", m.M);
    put("MOther", m.MOther);
    put("V", m.V);
    put("As", m.As);
    put("AsOther", m.AsOther);
    put("AsCompression", m.AsCompression);
    put("AsCompressionOther", m.AsCompressionOther);
    put("AsMin", m.AsMin);
    put("bars", m.bars);
    put("barsOther", m.barsOther);
    put("AsvPerS", m.AsvPerS);
    put("AsvPerSMin", m.AsvPerSMin);
    put("spacing", optional(m.spacing));
}

QJsonObject toeJson(const ToeReaction &toe)
{
    const char *support = toe.support == Fixed    ? "fixed"
                          : toe.support == Hinged ? "hinged"
                                                  : "free";
    return {{"support", QLatin1String(support)}, {"H", optional(toe.H)}, {"M", optional(toe.M)}};
}

QJsonValue crackJson(const MemberDesign &m)
{
    if (!m.crack)
        return QJsonValue(QJsonValue::Null);
    const CrackSteps &c = *m.crack;
    return QJsonObject{{"face", c.otherFace ? "negative" : "positive"},
                       {"Mq", c.Mq},
                       {"psiQ", c.psiQ},
                       {"As", c.As},
                       {"b", c.b},
                       {"h", c.h},
                       {"h0", c.h0},
                       {"cs", c.cs},
                       {"deq", c.deq},
                       {"ftk", c.ftk},
                       {"rhoTe", c.rhoTe},
                       {"sigmaSq", c.sigmaSq},
                       {"psi", c.psi},
                       {"wmax", c.wmax},
                       {"wlim", c.wlim},
                       {"ok", c.ok}};
}

QJsonObject pileJson(const MemberDesign &m)
{
    QJsonObject o{{"pile", memberKey(m.member)}};
    addSectionKeys(o, m);
    const QJsonValue none(QJsonValue::Null);
    o.insert("sigmaHRatio", m.done ? optional(m.sigmaHRatio) : none);
    o.insert("sigmaHDepth", m.done ? optional(m.sigmaHDepth) : none);
    o.insert("dSlide", m.done ? optional(m.dSlide) : none);
    o.insert("dHead", m.done ? QJsonValue(m.dHead) : none);
    o.insert("embedded", m.done ? QJsonValue(m.embedded) : none);
    o.insert("embedMinimum", m.done ? QJsonValue(m.embedMinimum) : none);
    if (m.done)
        o.insert("toe", toeJson(m.toe));
    o.insert("crack", m.done ? crackJson(m) : none);
    QJsonArray zones;
    for (const BarZone &z : m.zones)
        zones.append(QJsonObject{{"face", z.otherFace ? "negative" : "positive"},
                                 {"from", z.from},
                                 {"to", z.to},
                                 {"bars", z.bars},
                                 {"As", z.As},
                                 {"Mu", z.Mu}});
    QJsonArray stirrupZones;
    for (const StirrupZone &z : m.stirrupZones)
        stirrupZones.append(QJsonObject{{"from", z.from},
                                        {"to", z.to},
                                        {"diameter", z.diameter},
                                        {"legs", z.legs},
                                        {"spacing", z.spacing},
                                        {"sets", z.sets},
                                        {"V", z.V},
                                        {"Vu", z.Vu},
                                        {"AsvPerS", z.steps.governing},
                                        {"detailing", !z.steps.stirrupsNeeded}});
    QJsonArray schedule;
    for (const BarMark &b : m.schedule) {
        QJsonObject row{{"mark", b.mark},     {"what", b.what},     {"diameter", b.diameter},
                        {"number", b.number}, {"length", b.length}, {"mass", b.mass}};
        // A stirrup row: the legs of a set and their spacing.
        if (b.legs > 0) {
            row.insert("legs", b.legs);
            row.insert("spacing", b.spacing);
        }
        schedule.append(row);
    }
    o.insert("zones", zones);
    o.insert("stirrupZones", stirrupZones);
    o.insert("schedule", schedule);
    o.insert("steelMass", m.done ? QJsonValue(m.steelMass) : none);
    o.insert("steelMassFull", m.done ? QJsonValue(m.steelMassFull) : none);
    o.insert("stirrupMass", m.done ? QJsonValue(m.stirrupMass) : none);
    o.insert("stirrupMassUniform", m.done ? QJsonValue(m.stirrupMassUniform) : none);
    o.insert("crackReason", m.done && !m.crack ? QJsonValue(m.crackReason) : none);
    o.insert("ok", m.ok);
    return o;
}

QJsonObject checkJson(const DesignResult &design, const DesignCheck &c)
{
    const QString member =
        c.member == DesignMember::Anchor ? design.memberName(c) : memberKey(c.member);
    // A check not carried out is neither a pass nor a failure.
    const QJsonValue ok = c.notChecked ? QJsonValue(QJsonValue::Null) : QJsonValue(c.ok);
    QJsonObject o{{"member", member},           {"name", c.name},
                  {"demand", c.demand},         {"limit", c.limit},
                  {"ratio", optional(c.ratio)}, {"ok", ok}};
    // The governing load case, for a project with cases.
    if (!c.loadCase.isEmpty())
        o.insert("case", c.loadCase);
    return o;
}

QJsonObject anchorJson(const AnchorDesign &a)
{
    QJsonObject o{{"index", a.index},
                  {"member", a.name},
                  {"type", a.cable ? "cable" : "bar"},
                  {"ground", a.rock ? "rock" : "soil"},
                  {"Htk", a.Htk},
                  {"acts", a.acts}};
    if (!a.acts) {
        o.insert("reason", a.idle);
        o.insert("ok", a.ok);
        return o;
    }
    if (!a.done) {
        o.insert("reason", a.problems.join(QStringLiteral("; ")));
        o.insert("ok", false);
        return o;
    }
    o.insert("Nak", a.Nak);
    o.insert("angle", a.angle);
    o.insert("Kb", a.Kb);
    o.insert("K", a.K);
    o.insert("f", a.f);
    o.insert("D", a.D);
    o.insert("frbk", a.frbk);
    o.insert("fb", a.fb);
    o.insert("grout", QStringLiteral("M%1").arg(a.groutGrade));
    o.insert("n", a.n);
    o.insert("d", a.d);
    o.insert("AsRequired", a.AsRequired);
    o.insert("AsProvided", a.AsProvided);
    o.insert(a.cable ? "strands" : "bar", a.nRequired);
    o.insert("lBondGround", a.lBondGround);
    o.insert("lBondTendon", a.lBondTendon);
    o.insert("lBondRequired", a.lBondRequired);
    o.insert("lBond", a.lBond);
    o.insert("lFree", a.lFree);
    o.insert("lFreeRequired", optional(a.lFreeRequired));
    o.insert("warnings", QJsonArray::fromStringList(a.warnings));
    o.insert("ok", a.ok);
    return o;
}

} // namespace

QJsonObject designJson(const DesignResult &design)
{
    QJsonArray piles;
    for (const MemberDesign &m : design.piles)
        piles.append(pileJson(m));
    QJsonArray checks;
    for (const DesignCheck &c : design.checks())
        checks.append(checkJson(design, c));
    QJsonArray anchors;
    for (const AnchorDesign &a : design.anchors)
        anchors.append(anchorJson(a));
    QJsonObject o{{"gamma0", design.gamma0},
                  {"gammaF", design.gammaF},
                  {"piles", piles},
                  {"anchors", anchors},
                  {"checks", checks}};
    if (design.linkBeam) {
        QJsonObject beam;
        addSectionKeys(beam, *design.linkBeam);
        beam.insert("ok", design.linkBeam->ok);
        o.insert("linkBeam", beam);
    }
    return o;
}
