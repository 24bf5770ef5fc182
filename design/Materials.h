#pragma once

// Design strengths of GB 50010-2010 (2015 edition) used by the section
// design: concrete of grades C20 to C50 and the four bar grades. Strengths
// in MPa (N/mm²).

struct ConcreteStrength {
    int grade = 0;
    double fc = 0; // axial compressive design strength (Table 4.1.4)
    double ft = 0; // tensile design strength
};

struct SteelStrength {
    int grade = 0;
    double fy = 0;  // tensile design strength (Table 4.2.3-1)
    double fyc = 0; // compressive design strength fy'
    double Es = 0;  // modulus (Table 4.2.5)
};

// Equivalent stress block up to C50 (§6.2.6) and the ultimate compressive
// strain εcu.
constexpr double kAlpha1 = 1.0;
constexpr double kBeta1 = 0.8;
constexpr double kEpsilonCu = 0.0033;
// Concrete strength factor βc of the shear section limit, up to C50.
constexpr double kBetaC = 1.0;
// Largest stirrup strength counted in shear (§6.3.4).
constexpr double kMaxStirrupStrength = 360;

// Characteristic tensile strength ftk (Table 4.1.3), MPa; 0 outside C15–C50.
double concreteTensileCharacteristic(int grade);

// False for a grade outside the tables, leaving the record empty.
bool concreteStrength(int grade, ConcreteStrength &strength);
bool steelStrength(int grade, SteelStrength &strength);

// Relative depth of the compressed zone at balanced failure,
// ξb = β1 / (1 + fy / (Es·εcu)).
double balancedDepth(const SteelStrength &steel);

// Least tension steel ratio of a member in bending (§8.5.1):
// max(0.20 %, 45·ft/fy %).
double minimumSteelRatio(const ConcreteStrength &concrete, const SteelStrength &steel);

// "HRB400" for a grade code.
const char *steelGradeName(int grade);
