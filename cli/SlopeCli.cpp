#include "cli/SlopeCli.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>
#include <cstdio>

#include "model/AnalysedProject.h"
#include "slope/BlockTable.h"
#include "slope/TransferCoefficient.h"

namespace {

constexpr int kExitOk = 0;
// Also returned for an unreadable block table and for a calculation that fails, not just for wrong
// options.
constexpr int kExitUsage = 2;

void printLine(const QString &text, std::FILE *stream)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stream);
}

// The calculation as the JSON object: ψ, thrust and cut per block (ψ of the
// first block, which takes no thrust, is null), the design thrust per metre
// at the pile row, Fs or null, and the rule for a negative thrust.
QJsonObject thrustJson(const Expected<SlopeThrust> &calculated)
{
    if (!calculated)
        return {{"error", calculated.message()}};
    const SlopeThrust &t = *calculated;
    QJsonArray psi;
    QJsonArray thrust;
    QJsonArray cut;
    for (std::size_t i = 0; i < t.blocks.size(); ++i) {
        psi.append(i == 0 ? QJsonValue() : QJsonValue(t.blocks[i].psi));
        thrust.append(t.blocks[i].thrust);
        if (t.blocks[i].cut)
            cut.append(int(i));
    }
    return {{"psi", psi},
            {"thrust", thrust},
            {"cut", cut},
            {"pileBlock", t.pileIndex},
            {"designThrust", t.designThrust},
            {"stable", t.stable},
            {"Fs", t.Fs ? QJsonValue(*t.Fs) : QJsonValue()},
            {"rule", t.negative == CutNegative ? "cut" : "carried"}};
}

} // namespace

SlopeOptions::SlopeOptions()
    : thrust(QStringLiteral("thrust"),
             QStringLiteral("Work out the landslide thrust of the blocks in BLOCKS.csv (W, beta, "
                            "l, c, phi[, U] a line, "
                            "from the top of the slide down) and print one JSON object (psi, "
                            "thrust, cut, pileBlock, "
                            "designThrust, stable, Fs, rule)."),
             QStringLiteral("BLOCKS.csv")),
      factor(QStringLiteral("factor"),
             QStringLiteral("Thrust safety factor K of --thrust (default 1.25)."),
             QStringLiteral("K")),
      carryNegative(QStringLiteral("carry-negative"),
                    QStringLiteral("With --thrust, carry a negative thrust on to the next block "
                                   "instead of cutting it to zero."))
{ }

void SlopeOptions::addTo(QCommandLineParser &parser) const
{
    parser.addOptions({thrust, factor, carryNegative});
}

bool SlopeOptions::requested(const QCommandLineParser &parser) const
{
    // Counts --factor and --carry-negative on their own too, so that run() is reached and can say
    // that they need --thrust.
    return parser.isSet(thrust) || parser.isSet(factor) || parser.isSet(carryNegative);
}

int SlopeOptions::run(const QCommandLineParser &parser, const QStringList &files) const
{
    if (!parser.isSet(thrust)) {
        printLine(QStringLiteral("--factor and --carry-negative need --thrust"), stderr);
        return kExitUsage;
    }
    if (!files.isEmpty()) {
        printLine(QStringLiteral("--thrust takes no project file"), stderr);
        return kExitUsage;
    }
    SlopeSection section;
    if (parser.isSet(factor)) {
        bool ok = false;
        section.factor = QLocale::c().toDouble(parser.value(factor), &ok);
        if (!ok || !std::isfinite(section.factor) || section.factor <= 0) {
            printLine(
                QStringLiteral("factor \"%1\" is not a positive number").arg(parser.value(factor)),
                stderr);
            return kExitUsage;
        }
    }
    section.negative = parser.isSet(carryNegative) ? CarryNegative : CutNegative;
    Expected<std::vector<SlopeBlock>> blocks = readBlockCsv(parser.value(thrust));
    if (!blocks) {
        printLine(blocks.message(), stderr);
        return kExitUsage;
    }
    section.blocks = std::move(blocks).value();
    const Expected<SlopeThrust> result = calculateThrust(section);
    if (!result) {
        printLine(result.message(), stderr);
        return kExitUsage;
    }
    std::fputs(QJsonDocument(thrustJson(result)).toJson().constData(), stdout);
    return kExitOk;
}

void addSlopeJson(QJsonObject &json, const AnalysedProject &analysed)
{
    if (analysed.project.slopeSection)
        json.insert(QStringLiteral("slope"),
                    thrustJson(calculateThrust(*analysed.project.slopeSection)));
}
