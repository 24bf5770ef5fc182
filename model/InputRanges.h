#pragma once

// The one description of an input's range: the input dialogs make their
// validator (dialogs/RowLayout.h: `typed(InputRanges::Depth)`) and the hint
// shown while editing from it, and the input check holds a project read from
// a file to the same range (engine/InputValues.cpp: `check.inRange`; the
// design parameters in model/DesignValues.cpp, the slope blocks in
// slope/TransferCoefficient.cpp), so that it analyses only what the dialogs
// could have shown. A new input adds its range here and names it in both
// places. Each range is in the unit the dialogs show (a soil's m in MN/m⁴
// where the record holds kN/m⁴).
struct InputRange {
    double least;
    double most;
    // A section size or a spacing must also stay above zero: the least value
    // typed is then one unit of the last decimal.
    bool positive;
    // Decimals the dialogs admit.
    int decimals = 1;
    // The unit the dialogs label the input with; empty for a pure number.
    const char *unit = "";
    // Zeros ahead of the first digit ("012.5") are taken as typed, up to as
    // many digits as the largest value's whole part, as the force, strength
    // and modulus cells always took them.
    bool leadingZeros = false;
    // A bound that is a whole number is typed without decimals ("90", never
    // "90.0"), as the block table's angles always were.
    bool wholeBounds = false;
    // The most itself is not admitted ("below 1"): the largest value typed
    // is then one unit of the last decimal below it, as `positive` makes
    // the least one unit above zero.
    bool belowMost = false;
};

namespace InputRanges {

// The large values of the base and soil tables: 0 to 99999.9, one decimal.
constexpr InputRange upTo99999(const char *unit)
{
    return {0, 99999.9, false, 1, unit, true};
}

constexpr InputRange Depth{0, 100, false, 1, "m"};           // slide and excavation depth
constexpr InputRange PileLength{0.1, 100, false, 1, "m"};    // pile length
constexpr InputRange TopElevation{-100, 100, false, 1, "m"}; // pile top above the ground
constexpr InputRange SectionSize{0, 10, true, 1, "m"};       // diameter, height, width
constexpr InputRange Spacing{0, 20, true, 1, "m"};           // pile spacing along the slope
constexpr InputRange RowDistance{0, 20, false, 1, "m"};      // distance of the two rows
constexpr InputRange Thrust = upTo99999("kN/m");             // thrust and resistance at the pile
constexpr InputRange DistributionRatio{0, 2, false, 1, ""};  // q1/q2 of a trapezoid
constexpr InputRange StiffnessReduction{70, 100, false, 0, "%"}; // pile stiffness kept
} // namespace InputRanges

// A soil layer as the base dialog's layer table admits it.
namespace InputRanges {
constexpr InputRange LayerThickness{0.1, 100, false, 1, "m"};
constexpr InputRange UnitWeight{0.1, 100, false, 1, "kN/m³"};
constexpr InputRange Cohesion = upTo99999("kPa");
constexpr InputRange SoilFriction{0, 50, false, 1, "°"};
// A file's φ may be steeper than the table admits: the input check takes it
// up to 90° (the soil's [σH] rule names a layer of 90° itself, a rock or a
// given [σH] does not read it) and refuses a negative one, which no soil has
// and which turns the empirical m = (0.2φ² − φ + c)/Δ upwards.
constexpr InputRange FileSoilFriction{0, 90, false, 1, "°"};
constexpr InputRange MCoefficient = upTo99999("MN/m⁴"); // m of the m method
constexpr InputRange KCoefficient = upTo99999("MN/m³"); // k of the k method
constexpr InputRange SoilModulus = upTo99999("MPa");    // compression modulus Es
} // namespace InputRanges

// An anchor and an additional force as the modify dialog admits them.
namespace InputRanges {
constexpr InputRange AnchorLength{0.1, 100, false, 1, "m"}; // free and bond length
constexpr InputRange AnchorTendons{1, 16, false, 0};        // strands or bars of one anchor
constexpr int AnchorTendonsMost = int(AnchorTendons.most);
constexpr InputRange GroutDiameter{1, 500, false, 0, "mm"};             // grout body diameter
constexpr InputRange Prestress{0, 999.9, false, 1, "kN", true};         // prestressing force
constexpr InputRange MemberDistance{0, 100, false, 1, "m"};             // L from the pile top
constexpr InputRange AnchorAngle{0, 89.9, false, 1, "°"};               // below the horizontal
constexpr InputRange ForceValue{-999.9, 999.9, false, 1, "kN/m", true}; // F, q1 and q2
constexpr InputRange MomentValue{-999.9, 999.9, false, 1, "kN*m/m", true};
constexpr InputRange LoadWidth{0.1, 100, false, 1, "m"}; // width of a distributed force
} // namespace InputRanges

// The design parameters (设计参数) as the design dialog admits them; the
// steel grades and the bar and stirrup diameters are the dialog's choices
// (model/DesignValues.h).
namespace InputRanges {
constexpr InputRange LoadFactor{1, 2, false, 2};                        // γ0 and γF
constexpr InputRange StirrupLegs{2, 8, false, 0};                       // of a rectangle
constexpr InputRange StirrupSpacing{0, 999.9, false, 1, "mm", true};    // least practical
constexpr InputRange CoverToBar{0, 999.9, true, 1, "mm", true};         // as
constexpr InputRange DisplacementLimit{0, 999.9, false, 1, "mm", true}; // 0: head not checked
constexpr InputRange RockFactor{0, 1, true, 2};                         // KH and η
constexpr InputRange RockStrength{0, 999.9, true, 1, "MPa", true};      // R
constexpr InputRange GivenSigmaH{0, 99999.9, true, 1, "kPa", true};     // [σH]
constexpr InputRange EmbedRatio{0, 0.999999, false, 6};                 // embedment / length
constexpr InputRange AnchorSafety{1, 3, false, 2};                      // Kb and K
constexpr InputRange StrandStrength{400, 1500, false, 0, "MPa"};        // fpy of the strands
constexpr InputRange BondStrength{10, 2000, false, 1, "kPa"};           // frbk of the ground
constexpr InputRange QuasiPermanent{0, 1, true, 2};                     // ψq of the thrust
constexpr InputRange CrackLimit{0, 1, true, 2, "mm"};                   // wlim
constexpr InputRange CutZones{1, 3, false, 0};                          // zones along a face
} // namespace InputRanges

// The slope section as the 滑坡推力 dialog admits it.
namespace InputRanges {
constexpr InputRange BlockWeight{0, 999999.99, false, 2, "kN/m", true}; // W and U
constexpr InputRange BlockAngle{-90, 90, false, 2, "°", false, true};   // β
constexpr InputRange BlockLength{0, 9999.99, false, 2, "m", true};      // l
constexpr InputRange BlockCohesion{0, 9999.99, false, 2, "kPa", true};  // c
constexpr InputRange BlockFriction{0, 89.99, false, 2, "°"};            // φ
constexpr InputRange ThrustFactor{1, 2, false, 2};                      // K
} // namespace InputRanges

// A load case (工况) as the 工况 dialog admits it: its thrust, resistance,
// ratio, K and γF in the ranges of the base, slope and design dialogs
// (Thrust, DistributionRatio, ThrustFactor, LoadFactor), and the combined
// horizontal seismic coefficient αw from 0 to below 1.
namespace InputRanges {
constexpr InputRange SeismicCoefficient{0, 1, false, 3, "", false, false, true}; // αw
} // namespace InputRanges

// The ranges of the search for the cheapest pile (自动选桩) as its dialog and
// search.xml admit them: start, end and step of each above zero, the end at
// most `most`. They reach past the pile's own ranges; a candidate beyond
// those is refused by the input check like any pile.
namespace InputRanges {
constexpr InputRange SearchLength{0, 200, true, 2, "m"}; // pile lengths
constexpr InputRange SearchSection{0, 10, true, 2, "m"}; // diameters, widths, heights
constexpr InputRange SearchSpacing{0, 50, true, 2, "m"}; // pile spacings
constexpr InputRange SearchBar{6, 50, false, 0, "mm"};   // bar diameters
} // namespace InputRanges
