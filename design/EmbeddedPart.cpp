#include "design/EmbeddedPart.h"

#include <algorithm>
#include <cmath>

#include "model/Constants.h"
#include "model/Project.h"

int layerAt(const std::vector<SoilData> &soils, double y)
{
    const int count = int(soils.size());
    for (int k = 0; k < count; ++k) {
        // With bottoms at -3 and -8, y = -3 gives layer 1, y = -8 also 1, and y = -9 gives -1.
        const double bottom = soils[std::size_t(k)].Position_bottomY;
        if (y > bottom + kTolerance)
            return k;
        if (std::abs(y - bottom) <= kTolerance)
            return k + 1 < count ? k + 1 : k;
    }
    return -1;
}

double overburden(const std::vector<SoilData> &soils, double from, double to)
{
    double sum = 0;
    double top = 0;
    for (const SoilData &soil : soils) {
        const double bottom = soil.Position_bottomY;
        // Clips the layer to the range; nothing above elevation 0 counts.
        const double upper = std::min(top, to);
        const double lower = std::max(bottom, from);
        if (upper > lower)
            sum += soil.Coefficient_r * (upper - lower);
        top = std::min(top, bottom);
    }
    return sum;
}

double soilSigmaH(double sigmaV, double phi, double c)
{
    const double angle = phi * kPi / 180;
    return 4 / std::cos(angle) * (sigmaV * std::tan(angle) + c);
}

double rockSigmaH(double KH, double eta, double R)
{
    // The factor 1000 turns MPa into kPa.
    return KH * eta * R * 1000;
}

std::optional<SigmaHRange> layerSigmaH(const Project &project, const LayerDesign &rule, int layer)
{
    const std::vector<SoilData> &soils = project.soilDatas;
    if (layer < 0 || layer >= int(soils.size()))
        return std::nullopt;
    const BaseData &base = project.baseData;
    double deepest = project.pileData.Bottom_yg;
    if (isDoubleRow(project))
        deepest = std::min(deepest, project.pileBackData.Bottom_yg);
    const double top = layer == 0 ? 0 : soils[std::size_t(layer - 1)].Position_bottomY;
    const double upper = std::min(top, base.SlideDepth_yg);
    const double lower = std::max(soils[std::size_t(layer)].Position_bottomY, deepest);
    if (!(upper - lower > kTolerance))
        return std::nullopt;
    SigmaHRange range;
    switch (rule.Rule_type) {
    case SoilSigmaH: {
        const SoilData &soil = soils[std::size_t(layer)];
        if (!(soil.Coefficient_fi >= 0 && soil.Coefficient_fi < 90))
            return std::nullopt;
        const double surface = std::min(0.0, base.CutDepth_yg);
        range.lowest =
            soilSigmaH(overburden(soils, upper, surface), soil.Coefficient_fi, soil.Coefficient_c);
        range.highest =
            soilSigmaH(overburden(soils, lower, 0), soil.Coefficient_fi, soil.Coefficient_c);
        break;
    }
    case RockSigmaH:
        range.lowest = range.highest = rockSigmaH(rule.Rock_KH, rule.Rock_eta, rule.Rock_R);
        break;
    case GivenSigmaH: range.lowest = range.highest = rule.Given_value; break;
    default: return std::nullopt;
    }
    if (!std::isfinite(range.lowest) || !std::isfinite(range.highest))
        return std::nullopt;
    return range;
}
