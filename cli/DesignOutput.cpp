#include "cli/DesignOutput.h"

#include <QJsonArray>
#include <QJsonValue>

#include "model/Codes.h"

namespace {

QJsonValue optional(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// The keys every section has, pile or link beam.
void addSectionKeys(QJsonObject &o, const MemberDesign &m)
{
    o.insert("shape", m.circle ? "circle" : "rectangle");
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
    o.insert("ok", m.ok);
    return o;
}

QJsonObject checkJson(const DesignCheck &c)
{
    return {
        {"member", memberKey(c.member)}, {"name", c.name}, {"demand", c.demand}, {"limit", c.limit},
        {"ratio", optional(c.ratio)},    {"ok", c.ok}};
}

} // namespace

QJsonObject designJson(const DesignResult &design)
{
    QJsonArray piles;
    for (const MemberDesign &m : design.piles)
        piles.append(pileJson(m));
    QJsonArray checks;
    for (const DesignCheck &c : design.checks())
        checks.append(checkJson(c));
    QJsonObject o{
        {"gamma0", design.gamma0}, {"gammaF", design.gammaF}, {"piles", piles}, {"checks", checks}};
    if (design.linkBeam) {
        QJsonObject beam;
        addSectionKeys(beam, *design.linkBeam);
        beam.insert("ok", design.linkBeam->ok);
        o.insert("linkBeam", beam);
    }
    return o;
}
