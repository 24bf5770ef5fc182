#include "slope/TransferCoefficient.h"

#include <QCoreApplication>
#include <cmath>

#include "model/Constants.h"
#include "model/ValueFault.h"

namespace {

// Samples of the residual thrust over the search range, spaced evenly on a
// logarithmic scale, before the bracketed root is bisected.
constexpr int kFsSamples = 400;
constexpr int kMaxBisections = 200;
constexpr double kFsTolerance = 1e-10;

QString tr(const char *text)
{
    return QCoreApplication::translate("SlopeThrust", text);
}

double radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// The driving part of a block along its base, W·sinβ + αw·W·cosβ: the
// seismic force αw·W acts horizontally out of the slope.
double drivingForce(const SlopeBlock &b, double alphaW)
{
    const double beta = radians(b.beta);
    return b.W * std::sin(beta) + alphaW * b.W * std::cos(beta);
}

// The force normal to the base, W·cosβ − αw·W·sinβ − U.
double normalForce(const SlopeBlock &b, double alphaW)
{
    const double beta = radians(b.beta);
    return b.W * std::cos(beta) - alphaW * b.W * std::sin(beta) - b.U;
}

// The strength along the base, c·l + N·tanφ.
double resistingForce(const SlopeBlock &b, double alphaW)
{
    return b.c * b.length + normalForce(b, alphaW) * std::tan(radians(b.phi));
}

// ψ of the thrust from block `above` onto block `b`, with tanφ of b divided
// by the stability factor (1 for the design thrust).
double transferCoefficient(const SlopeBlock &above, const SlopeBlock &b, double Fs)
{
    const double turn = radians(above.beta - b.beta);
    return std::cos(turn) - std::sin(turn) * std::tan(radians(b.phi)) / Fs;
}

// What the next block takes of a thrust under the rule for negative ones.
double passedOn(double thrust, short negative)
{
    return negative == CutNegative && thrust < 0 ? 0 : thrust;
}

// The parts of a block in the implicit form that do not depend on Fs: the
// driving part T, the strength R, and ψ = cosTurn − sinTurnTanPhi / Fs.
struct ImplicitTerms {
    double driving;
    double resisting;
    double cosTurn;
    double sinTurnTanPhi;
};

std::vector<ImplicitTerms> implicitTerms(const std::vector<SlopeBlock> &blocks, double alphaW)
{
    std::vector<ImplicitTerms> terms(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const double turn = i > 0 ? radians(blocks[i - 1].beta - blocks[i].beta) : 0;
        terms[i] = {drivingForce(blocks[i], alphaW), resistingForce(blocks[i], alphaW),
                    std::cos(turn), std::sin(turn) * std::tan(radians(blocks[i].phi))};
    }
    return terms;
}

// Pn at stability factor Fs: Pi = P(i−1)·ψi + Ti − Ri/Fs.
double residual(const std::vector<ImplicitTerms> &terms, double Fs, short negative)
{
    double thrust = 0;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const ImplicitTerms &t = terms[i];
        const double above = i > 0 ? passedOn(thrust, negative) : 0;
        thrust = above * (t.cosTurn - t.sinTurnTanPhi / Fs) + t.driving - t.resisting / Fs;
    }
    return thrust;
}

} // namespace

QString blockColumnName(int column)
{
    static const char *const names[] = {"W", "β", "l", "c", "φ", "U"};
    return column >= 0 && column < BlockColumns ? QString::fromUtf8(names[column]) : QString();
}

Expected<void> checkBlockValue(int column, double value)
{
    if (!std::isfinite(value))
        return fail(tr("不是有限的数"));
    QString below;
    switch (column) {
    case ColumnBeta:
        if (value < -90 || value > 90)
            return fail(tr("底面倾角须在-90°~90°之间"));
        break;
    case ColumnPhi:
        if (value < 0 || value >= 90)
            return fail(tr("内摩擦角须在0°~90°之间(不含90°)"));
        break;
    case ColumnW: below = tr("重量不能为负"); break;
    case ColumnLength: below = tr("底面长度不能为负"); break;
    case ColumnC: below = tr("粘聚力不能为负"); break;
    case ColumnU: below = tr("孔隙水压力不能为负"); break;
    default: return success();
    }
    // The angles may be negative within their own limits above.
    if (value < 0 && !below.isEmpty())
        return fail(below);
    // The largest value the block table admits.
    const InputRange &range = blockRange(column);
    if (value > range.most)
        return fail(tr("%1大于允许的%2").arg(faultNumber(value), faultNumber(range.most)));
    return success();
}

const InputRange &blockRange(int column)
{
    static const InputRange ranges[BlockColumns] = {
        InputRanges::BlockWeight,   InputRanges::BlockAngle,    InputRanges::BlockLength,
        InputRanges::BlockCohesion, InputRanges::BlockFriction, InputRanges::BlockWeight};
    return ranges[column >= 0 && column < BlockColumns ? column : 0];
}

QString blockValueError(int row, int column, const QString &problem)
{
    return tr("第%1行第%2列(%3)：%4")
        .arg(row)
        .arg(column + 1)
        .arg(blockColumnName(column), problem);
}

Expected<void> checkSlopeSection(const SlopeSection &section)
{
    if (section.blocks.empty())
        return fail(tr("滑块表为空"));
    for (std::size_t i = 0; i < section.blocks.size(); ++i) {
        const SlopeBlock &b = section.blocks[i];
        const double values[BlockColumns] = {b.W, b.beta, b.length, b.c, b.phi, b.U};
        for (int column = 0; column < BlockColumns; ++column) {
            if (const Expected<void> value = checkBlockValue(column, values[column]); !value)
                return fail(blockValueError(int(i) + 1, column, value.message()));
        }
    }
    if (!std::isfinite(section.factor) || section.factor <= 0)
        return fail(tr("推力安全系数K须大于0"));
    const InputRange &factor = InputRanges::ThrustFactor;
    if (section.factor < factor.least || section.factor > factor.most)
        return fail(tr("推力安全系数K为%1，超出允许范围%2~%3")
                        .arg(faultNumber(section.factor), faultNumber(factor.least),
                             faultNumber(factor.most)));
    if (!keepsRange(section.alphaW, InputRanges::SeismicCoefficient))
        return fail(tr("综合水平地震系数αw") + rangeRule(InputRanges::SeismicCoefficient));
    if (section.pileBlock < -1 || section.pileBlock >= int(section.blocks.size()))
        return fail(
            tr("桩位所在块号%1不在1~%2之间").arg(section.pileBlock + 1).arg(section.blocks.size()));
    if (section.negative != CutNegative && section.negative != CarryNegative)
        return fail(tr("负推力的处理方式%1未知").arg(section.negative));
    return success();
}

std::vector<BlockThrust> transferThrust(const std::vector<SlopeBlock> &blocks, double factor,
                                        short negative, double alphaW)
{
    std::vector<BlockThrust> result(blocks.size());
    double above = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        BlockThrust &t = result[i];
        t.psi = i > 0 ? transferCoefficient(blocks[i - 1], blocks[i], 1) : 1;
        t.sliding = factor * drivingForce(blocks[i], alphaW);
        t.resisting = resistingForce(blocks[i], alphaW);
        t.thrust = above * t.psi + t.sliding - t.resisting;
        t.cut = negative == CutNegative && t.thrust < 0 && i + 1 < blocks.size();
        above = passedOn(t.thrust, negative);
    }
    return result;
}

std::optional<double> stabilityFactor(const std::vector<SlopeBlock> &blocks, short negative,
                                      double alphaW)
{
    // The terms that do not depend on Fs are worked out once for the whole
    // search.
    const std::vector<ImplicitTerms> terms = implicitTerms(blocks, alphaW);
    const double step = std::log(kFsHighest / kFsLowest) / kFsSamples;
    double lo = kFsLowest;
    double pLo = residual(terms, lo, negative);
    for (int k = 1; k <= kFsSamples; ++k) {
        const double hi = k == kFsSamples ? kFsHighest : kFsLowest * std::exp(step * k);
        const double pHi = residual(terms, hi, negative);
        // A thrust rising through zero brackets the root; samples that are
        // no numbers bracket nothing.
        if (pLo < 0 && pHi >= 0) {
            double a = lo;
            double b = hi;
            for (int n = 0; n < kMaxBisections && b - a > kFsTolerance * a; ++n) {
                const double mid = 0.5 * (a + b);
                if (residual(terms, mid, negative) < 0)
                    a = mid;
                else
                    b = mid;
            }
            return 0.5 * (a + b);
        }
        lo = hi;
        pLo = pHi;
    }
    return std::nullopt;
}

Expected<SlopeThrust> calculateThrust(const SlopeSection &section)
{
    if (Expected<void> check = checkSlopeSection(section); !check)
        return check.failure();
    SlopeThrust result;
    result.negative = section.negative;
    result.blocks =
        transferThrust(section.blocks, section.factor, section.negative, section.alphaW);
    for (const BlockThrust &t : result.blocks) {
        if (!std::isfinite(t.psi) || !std::isfinite(t.thrust))
            return fail(tr("推力超出数值范围，无法计算"));
    }
    result.pileIndex = section.pileIndex();
    result.pileThrust = result.blocks[std::size_t(result.pileIndex)].thrust;
    result.stable = result.pileThrust <= 0;
    result.designThrust = result.stable ? 0 : result.pileThrust;
    result.Fs = stabilityFactor(section.blocks, section.negative, section.alphaW);
    return result;
}
