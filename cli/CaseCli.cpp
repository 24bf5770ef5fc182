#include "cli/CaseCli.h"

#include <QJsonArray>
#include <QSet>
#include <utility>

#include "model/Project.h"

namespace {

QJsonObject rangeJson(const ResultRange &range)
{
    return {{"D", range.D}, {"M", range.M}, {"Q", range.Q}, {"R", range.R}};
}

bool number(const QString &text, double *value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok;
}

// One definition into a case; the refusal of its first bad part.
Expected<void> parseDefinition(const QString &definition, const Project &project, LoadCase &c)
{
    // A fresh case swapped in (a move-assignment of the temporary trips a
    // false "may be used uninitialized" of GCC 12 under the sanitizers).
    LoadCase fresh;
    std::swap(c, fresh);
    c.name.clear();
    c.shape = project.baseData.ActiveForce.DistSize_shape;
    c.ratio = project.baseData.ActiveForce.DistSize_ratio;
    c.resistance = project.baseData.PassiveForce.PntLoad_F;
    c.gammaF = project.designData.Factor_gammaF;
    if (project.slopeSection)
        c.factor = project.slopeSection->factor;
    bool thrustGiven = false;
    bool fromSlope = false;
    bool slopeOnly = false;
    QSet<QString> seen;
    for (const QString &rawPart : definition.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString part = rawPart.trimmed();
        const int eq = part.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? part : part.left(eq)).trimmed();
        const QString value = eq < 0 ? QString() : part.mid(eq + 1).trimmed();
        const auto refuse = [&](const QString &rule) {
            return fail(QStringLiteral("part \"%1\": %2").arg(part, rule));
        };
        if (seen.contains(key))
            return refuse(QStringLiteral("%1 is given twice").arg(key));
        seen.insert(key);
        if (key == QLatin1String("slope")) {
            if (eq >= 0)
                return refuse(QStringLiteral("slope takes no value"));
            fromSlope = true;
            continue;
        }
        if (eq < 0)
            return refuse(QStringLiteral("expected key=value or slope"));
        double v = 0;
        const auto numeric = [&](const char *unit) {
            return number(value, &v)
                       ? success()
                       : refuse(
                           QStringLiteral("%1 must be a number%2").arg(key, QLatin1String(unit)));
        };
        Expected<void> problem;
        if (key == QLatin1String("name")) {
            if (value.isEmpty())
                return refuse(QStringLiteral("the name must not be empty"));
            c.name = value;
        } else if (key == QLatin1String("kind")) {
            const QStringList kinds = {"persistent", "transient", "accidental"};
            const int k = int(kinds.indexOf(value));
            if (k < 0)
                return refuse(QStringLiteral("kind must be persistent, transient or accidental"));
            c.kind = short(k);
        } else if (key == QLatin1String("thrust")) {
            problem = numeric(" (kN/m)");
            c.thrust = v;
            thrustGiven = true;
        } else if (key == QLatin1String("shape")) {
            const QStringList shapes = {"triangle", "rectangle", "trapezoid"};
            const int k = int(shapes.indexOf(value));
            if (k < 0)
                return refuse(QStringLiteral("shape must be triangle, rectangle or trapezoid"));
            c.shape = short(Triangle + k);
        } else if (key == QLatin1String("ratio")) {
            problem = numeric("");
            c.ratio = v;
        } else if (key == QLatin1String("resistance")) {
            problem = numeric(" (kN/m)");
            c.resistance = v;
        } else if (key == QLatin1String("gammaF")) {
            problem = numeric("");
            c.gammaF = v;
        } else if (key == QLatin1String("K")) {
            problem = numeric("");
            c.factor = v;
            slopeOnly = true;
        } else if (key == QLatin1String("alphaW")) {
            problem = numeric("");
            c.alphaW = v;
            slopeOnly = true;
        } else {
            return refuse(QStringLiteral("unknown key \"%1\" (name, kind, thrust, shape, ratio, "
                                         "resistance, gammaF, slope, K, alphaW)")
                              .arg(key));
        }
        if (!problem)
            return problem;
    }
    if (c.name.isEmpty())
        return fail(QStringLiteral("name=… is missing"));
    if (thrustGiven == fromSlope)
        return fail(QStringLiteral("give either thrust=… or slope"));
    if (slopeOnly && !fromSlope)
        return fail(
            QStringLiteral("K and alphaW belong to a thrust from the slope section (slope)"));
    c.source = fromSlope ? SlopeSectionThrust : GivenThrust;
    return checkLoadCase(c);
}

} // namespace

Expected<std::vector<LoadCase>> parseCaseDefinitions(const QStringList &definitions,
                                                     const Project &project)
{
    if (definitions.size() > kMaxLoadCases)
        return fail(QStringLiteral("at most %1 --case options").arg(kMaxLoadCases));
    std::vector<LoadCase> read;
    QSet<QString> names;
    for (const QString &definition : definitions) {
        // Read in place: a case copied into the list made the optimiser of a
        // sanitizer build see its block table as possibly unset.
        LoadCase &c = read.emplace_back();
        Expected<void> problem = parseDefinition(definition, project, c);
        if (problem && names.contains(c.name))
            problem = fail(QStringLiteral("the name \"%1\" is given to another case").arg(c.name));
        if (!problem)
            return fail(QStringLiteral("--case \"%1\": %2").arg(definition, problem.message()));
        names.insert(c.name);
    }
    return read;
}

Expected<void> checkDrawnCase(const QStringList &names, const Project &project, bool resultPicture)
{
    const QString &name = names.first();
    const auto refuse = [](const QString &value, const QString &rule) {
        return fail(QStringLiteral("--case \"%1\": %2").arg(value, rule));
    };
    if (names.size() > 1)
        return refuse(names[1],
                      QStringLiteral("one case is drawn, and \"%1\" is chosen already").arg(name));
    if (!resultPicture)
        return refuse(name, QStringLiteral("a case name chooses the results --png or --svg draw; "
                                           "it needs one of them with a result --view"));
    if (project.loadCases.empty())
        return refuse(name, QStringLiteral("the project has no load cases; a case of this run is "
                                           "name=…;thrust=… or name=…;slope"));
    if (caseIndexOf(project.loadCases, name) < -1) {
        QStringList known;
        for (const LoadCase &c : project.loadCases)
            known << c.name;
        known << QStringLiteral("包络");
        return refuse(
            name,
            QStringLiteral("no load case of that name (%1)").arg(known.join(QStringLiteral(", "))));
    }
    return success();
}

QJsonObject maxAndMinJson(const MaxAndMin &t)
{
    return {{"Max1", rangeJson(t.Max1)},
            {"Min1", rangeJson(t.Min1)},
            {"Max2", rangeJson(t.Max2)},
            {"Min2", rangeJson(t.Min2)}};
}

void addCasesJson(QJsonObject &json, const CasesRun &run)
{
    if (run.analysis.cases.empty())
        return;
    QJsonArray cases;
    for (const CaseResult &r : run.analysis.cases) {
        const LoadCase &c = r.loadCase;
        const bool slope = c.source == SlopeSectionThrust;
        const QJsonValue none(QJsonValue::Null);
        QJsonObject o{{"name", c.name},
                      {"kind", caseKindKey(c.kind)},
                      {"thrust", r.thrust.ok() ? QJsonValue(r.thrust->thrust) : none},
                      {"K", slope ? QJsonValue(c.factor) : none},
                      {"alphaW", slope ? QJsonValue(c.alphaW) : none},
                      {"resistance", c.resistance},
                      {"gammaF", c.gammaF},
                      {"ok", r.ok()}};
        o.insert("maxAndMin", r.ok() ? QJsonValue(maxAndMinJson(r.model.maxAndMin)) : none);
        if (!r.thrust.ok())
            o.insert("error", r.thrust.message());
        else if (!r.outcome.ok())
            o.insert("error", r.failure);
        cases.append(o);
    }
    json.insert("cases", cases);
    if (run.analysis.ok())
        json.insert("envelope",
                    QJsonObject{{"maxAndMin", maxAndMinJson(run.analysis.envelope.maxAndMin)}});
}
