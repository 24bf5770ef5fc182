/*
 * Finds layers and sums soil weight by elevation, and evaluates [σH] for soil and rock; the layers
 * must be listed from the top down.
 */
#include "design/EmbeddedPart.h"

#include <algorithm>
#include <cmath>

#include "model/Constants.h"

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
