#include "design/Materials.h"

#include <algorithm>

#include "model/DesignRecords.h"

namespace {

constexpr ConcreteStrength kConcretes[] = {
    {20, 9.6, 1.10},  {25, 11.9, 1.27}, {30, 14.3, 1.43}, {35, 16.7, 1.57},
    {40, 19.1, 1.71}, {45, 21.1, 1.80}, {50, 23.1, 1.89},
};

constexpr SteelStrength kSteels[] = {
    {HPB300, 270, 270, 2.1e5},
    {HRB335, 300, 300, 2.0e5},
    {HRB400, 360, 360, 2.0e5},
    {HRB500, 435, 410, 2.0e5},
};

struct TensileStrength {
    int grade;
    double ftk;
};

constexpr TensileStrength kTensiles[] = {
    {15, 1.27}, {20, 1.54}, {25, 1.78}, {30, 2.01}, {35, 2.20}, {40, 2.39}, {45, 2.51}, {50, 2.64},
};

} // namespace

double concreteTensileCharacteristic(int grade)
{
    for (const TensileStrength &t : kTensiles) {
        if (t.grade == grade)
            return t.ftk;
    }
    return 0;
}

bool concreteStrength(int grade, ConcreteStrength &strength)
{
    for (const ConcreteStrength &c : kConcretes) {
        if (c.grade == grade) {
            strength = c;
            return true;
        }
    }
    strength = ConcreteStrength();
    return false;
}

bool steelStrength(int grade, SteelStrength &strength)
{
    for (const SteelStrength &s : kSteels) {
        if (s.grade == grade) {
            strength = s;
            return true;
        }
    }
    strength = SteelStrength();
    return false;
}

double balancedDepth(const SteelStrength &steel)
{
    // For HRB400, 360 / (200000·0.0033) = 0.545, so ξb = 0.8 / 1.545 = 0.518.
    return kBeta1 / (1 + steel.fy / (steel.Es * kEpsilonCu));
}

double minimumSteelRatio(const ConcreteStrength &concrete, const SteelStrength &steel)
{
    // C30 with HRB400 gives 0.45·1.43/360 = 0.0018, so 0.002 governs; with HPB300 it is 0.0024,
    // which governs itself.
    return std::max(0.002, 0.45 * concrete.ft / steel.fy);
}

const char *steelGradeName(int grade)
{
    switch (grade) {
    case HPB300: return "HPB300";
    case HRB335: return "HRB335";
    case HRB400: return "HRB400";
    case HRB500: return "HRB500";
    default: return "?";
    }
}
