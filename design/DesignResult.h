#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The reinforcement design of an analysed project and the checks of its
// embedded part, as plain records: what the output lines, the overview tree,
// the 配筋 view, the command line and the calculation report show. Every
// intermediate number of a formula is kept, so that a report can print the
// calculation with the numbers substituted.
//
// Units: forces kN, moments kN·m, lengths of sections and bars mm, areas mm²,
// stirrup areas per spacing mm²/mm, strengths MPa, pressures kPa,
// displacements mm, elevations m. Design forces are γ0·γF times the analysed
// values; displacements are the analysed values. A value that does not exist
// (no spacing for a section over its limit, no node on the slide surface) is
// an empty optional, never a number that is none.

enum class DesignMember { Front, Back, LinkBeam, Anchor };

// "front", "back", "linkBeam": the member's key in JSON and in the checks;
// an anchor's checks are keyed by the anchor's name.
QString memberKey(DesignMember member);

// A rectangular section in bending, one face in tension (GB 50010 §6.2.10).
struct RectangleBendingSteps {
    double M = 0;   // design moment on this face (kN·m, magnitude)
    double b = 0;   // width (mm)
    double h = 0;   // depth (mm)
    double as = 0;  // face to the centroid of the tension bars (mm)
    double asc = 0; // face to the centroid of the compression bars as' (mm)
    double h0 = 0;  // h − as (mm)
    double fc = 0;
    double fy = 0;
    double fyc = 0;    // fy'
    double xiB = 0;    // ξb
    double alphaS = 0; // αs = M / (α1·fc·b·h0²)
    double xi = 0;     // ξ = 1 − √(1 − 2αs); 1 when 2αs > 1 (no singly reinforced section)
    double MuMax = 0; // Mu1 = α1·fc·b·h0²·ξb·(1 − 0.5ξb), the singly reinforced limit (kN·m)
    bool doubly = false;      // ξ > ξb: compression steel with ξ = ξb
    double AsCompression = 0; // As' = (M − Mu1)/(fy'·(h0 − as'))
    double As = 0;            // α1·fc·b·ξ·h0/fy, or (α1·fc·b·ξb·h0 + fy'·As')/fy
};

// A circular section with the bars evenly round the perimeter, N = 0
// (GB 50010 Appendix E.0.4).
struct CircleBendingSteps {
    double M = 0;  // design moment (kN·m, magnitude)
    double r = 0;  // section radius (mm)
    double rs = 0; // radius of the bar circle, r − as (mm)
    double A = 0;  // section area (mm²)
    double fc = 0;
    double fy = 0;
    double alpha = 0;          // compressed-zone angle / 2π
    double alphaT = 0;         // αt = 1.25 − 2α, at most 1
    bool alphaTCapped = false; // α < 0.125: the formula's αt exceeds 1, 1 is used
    double concreteTerm = 0;   // (2/3)·α1·fc·A·r·sin³πα/π (kN·m)
    double steelTerm = 0;      // fy·As·rs·(sinπα + sinπαt)/π (kN·m)
    double As = 0; // total steel: α·α1·fc·A·(1 − sin2πα/(2πα)) / ((αt − α)·fy)
};

// Shear with stirrups (GB 50010 §6.3.1, §6.3.4, §6.3.15, §9.2.9).
struct ShearSteps {
    double V = 0;  // design shear (kN, magnitude)
    double b = 0;  // width (mm); 1.76r for a circle
    double h0 = 0; // effective depth (mm); 1.6r for a circle
    double hw = 0; // web depth (mm), h0
    double h = 0;  // section depth of the spacing table (mm)
    double fc = 0;
    double ft = 0;
    double fyv = 0;              // min(fy of the stirrups, 360)
    double alphaCv = 0.7;        // αcv
    double limitFactor = 0;      // 0.25·βc for hw/b ≤ 4, 0.20·βc for ≥ 6, linear between
    double sectionLimit = 0;     // limitFactor·fc·b·h0 (kN)
    double concreteShare = 0;    // αcv·ft·b·h0 (kN)
    bool sectionOk = false;      // V ≤ sectionLimit
    bool stirrupsNeeded = false; // V > concreteShare
    double AsvPerS = 0;          // max(0, (V − αcv·ft·b·h0)/(fyv·h0)) (mm²/mm)
    double AsvPerSMin = 0;       // 0.24·ft/fyv·b (mm²/mm)
    double governing = 0;        // max of the two where stirrups are needed, else AsvPerS
    int legs = 2;
    double stirrupDiameter = 0; // mm
    double legArea = 0;         // area of one leg (mm²)
    double maxSpacing = 0;      // Table 9.2.9 (mm)
    // legs·legArea/governing rounded down to 10 mm, at most maxSpacing;
    // none when the section is over its limit or the stirrups would stand
    // closer than 10 mm.
    std::optional<double> spacing;
};

// [σH] and the pressure on the pile at one node of the embedded part.
struct SigmaHSteps {
    int node = -1;
    double elevation = 0; // m
    int layer = -1;       // index of the node's layer (a boundary takes the layer below)
    QString layerName;
    short rule = 0; // SigmaHRule
    double p = 0;   // the larger of the soil-spring reaction and the between-pile pressure (kPa)
    bool frontSide = false; // the reaction acts on the excavation side of the front pile
    double surface = 0;     // elevation of the soil surface on that side (m)
    double h1 = 0;          // soil above the slide surface on that side (m)
    double gamma1 = 0;      // its thickness-weighted unit weight (kN/m³)
    double below =
        0; // Σγ·Δy from the slide surface (or that side's surface) down to the node (kPa)
    double sigmaV = 0; // γ1·h1 + Σγ·Δy (kPa)
    double phi = 0;    // degrees
    double c = 0;      // kPa
    double KH = 0;
    double eta = 0;
    double R = 0;      // MPa
    double sigmaH = 0; // [σH] (kPa)
    double ratio = 0;  // p/[σH]
};

// The crack width of a rectangular pile's face (GB 50010-2010 §7.1.2), every
// number of the formula with the values before their clamps.
struct CrackSteps {
    bool otherFace = false; // the face of the negative moment
    double Mq = 0;          // ψq × the analysed moment (kN·m)
    double psiQ = 0;        // ψq of the thrust
    double As = 0;          // tension bars provided on the face (mm²)
    double b = 0;
    double h = 0;
    double h0 = 0;
    double csGiven = 0; // as − d/2 (mm)
    double cs = 0;      // held to 20 … 65 mm
    double deq = 0;
    double ftk = 0;
    double Es = 0;
    double rhoTeGiven = 0; // As/(0.5·b·h)
    double rhoTe = 0;      // at least 0.01
    double sigmaSq = 0;    // MPa
    double psiGiven = 0;
    double psi = 0;  // held to 0.2 … 1.0
    double wmax = 0; // mm
    double wlim = 0; // mm
    bool ok = false;
};

// One check of a member: demand against limit, ok when ratio ≤ 1.
struct DesignCheck {
    DesignMember member = DesignMember::Front;
    int anchor = -1; // the anchor's index from 0 in the project, for DesignMember::Anchor
    QString name;    // shearSection, sigmaH, embedment, dSlide, dHead, barSpacing
    QString title;   // the check in the words of the output lines
    QString clause;  // where the rule comes from
    QString unit;    // of demand and limit
    double demand = 0;
    double limit = 0;
    std::optional<double> ratio; // none when the bars do not fit at all, no part is embedded,
                                 // or an anchor misses the slide surface
    QString noRatio;             // what is shown instead of a ratio that does not exist
    // Listed but not carried out (the code has no rule for the case): shown
    // as such with noRatio as the reason, never as a pass, and failing
    // nothing.
    bool notChecked = false;
    bool ok = false;
    // The load case that governs the check; empty for a project without cases.
    QString loadCase;
};

// The reaction of a pile's toe support (analysed values, not factored): the
// horizontal force of a hinged or fixed toe and the moment of a fixed one.
// A free toe has neither.
struct ToeReaction {
    short support = 0; // PileSupport
    int node = -1;
    double elevation = 0;    // m
    std::optional<double> H; // kN, magnitude
    std::optional<double> M; // kN·m, magnitude
};

// The required tension steel at the two ends of one element, in the sign of
// the moment diagram (a negative moment asks for the steel of the other face).
struct SteelSegment {
    int i = -1;
    int j = -1;
    double xi = 0; // world coordinates of the ends (m)
    double yi = 0;
    double xj = 0;
    double yj = 0;
    double Mi = 0; // design moments (kN·m)
    double Mj = 0;
    double Asi = 0; // required tension steel (mm²)
    double Asj = 0;
};

// The design moment a face's bars carry at a point of a pile (kN·m, ≥ 0).
struct MomentPoint {
    double y = 0; // elevation (m)
    double M = 0;
};

// One zone of a pile's longitudinal bars on one face (a circle has one
// face): elevations in m, from above to below.
struct BarZone {
    bool otherFace = false; // the face of the negative moment
    double from = 0;
    double to = 0;
    int bars = 0;
    double As = 0; // mm²
    double Mu = 0; // resisting moment of the zone's bars (kN·m)
};

// The design shear a pile carries at a point (kN, ≥ 0).
struct ShearPoint {
    double y = 0; // elevation (m)
    double V = 0;
};

// One zone of a pile's stirrups, elevations in m from above to below: the
// stirrups of the largest design shear in it, by the design's stirrup rules.
struct StirrupZone {
    double from = 0;
    double to = 0;
    double V = 0;        // the largest design shear in the zone (kN)
    double diameter = 0; // mm
    int legs = 2;
    double spacing = 0; // mm
    double Vu = 0;      // αcv·ft·b·h0 + fyv·(legs·area/s)·h0 of the stirrups provided (kN)
    int sets = 0;       // stirrups (a circle's hoops, a rectangle's sets of legs) in the zone
    ShearSteps steps;   // the design of the zone's stirrups
};

// One line of the bar schedule.
struct BarMark {
    QString mark;        // N1, N2, ...
    QString what;        // 通长筋, 截断筋 (正弯矩侧 / 负弯矩侧), 箍筋 with its zone
    double diameter = 0; // mm
    int number = 0;
    double length = 0; // m, each
    double mass = 0;   // kg, all
    // Stirrups: legs of a set and their spacing (mm); 0 for longitudinal bars.
    int legs = 0;
    double spacing = 0;
};

struct MemberDesign {
    DesignMember member = DesignMember::Front;
    QString name;         // 抗滑桩, 前桩, 后桩, 连梁
    bool done = false;    // false: an input made the design impossible (see problems)
    QStringList problems; // the causes, each naming what is wrong
    bool circle = false;
    int concreteGrade = 0;
    // Design forces.
    double M = 0;      // circle: largest |M|; rectangle: largest positive moment
    double MOther = 0; // rectangle: magnitude of the largest negative moment; circle: M
    double V = 0;      // largest |V|
    // The load cases the design forces come from (empty without cases).
    QString caseM;
    QString caseMOther;
    QString caseV;
    // Longitudinal steel.
    double As = 0;
    double AsOther = 0;
    double AsCompression = 0;
    double AsCompressionOther = 0;
    double rhoMin = 0;
    double AsMin = 0; // per face for a rectangle, total for a circle
    int barGrade = 0; // SteelGrade of the longitudinal bars
    double barDiameter = 0;
    double barArea = 0;
    int bars = 0; // bars provided on the face of As (circle: all bars)
    int barsOther = 0;
    double AsProvided = 0;
    double AsProvidedOther = 0;
    RectangleBendingSteps positive; // rectangle, face of M
    RectangleBendingSteps negative; // rectangle, face of MOther
    CircleBendingSteps ring;        // circle
    // Shear.
    int stirrupGrade = 0;
    ShearSteps shear; // of the stirrups provided
    // The stirrups of the design parameters when they would stand closer
    // than the least practical spacing and a larger size or more legs were
    // provided instead.
    std::optional<ShearSteps> shearAsGiven;
    double minStirrupSpacing = 0; // the least practical spacing (mm)
    double AsvPerS = 0;
    double AsvPerSMin = 0;
    std::optional<double> spacing;
    // Piles only: embedded part and displacements.
    std::optional<double> sigmaHRatio;
    std::optional<double> sigmaHDepth;
    SigmaHSteps sigmaH; // at the node of the largest ratio
    std::optional<double> dSlide;
    double dHead = 0;
    double clearSpacing = 0; // clear spacing of the bars provided (mm)
    double embedded = 0;     // length below the slide surface (m)
    double embedMinimum = 0; // least embedment the design parameters ask for (m)
    ToeReaction toe;
    // Rectangular piles: the crack width of the face that governs; a circle
    // has none, and crackReason says why it is not checked.
    // Piles: the bars in zones along each face with their schedule, the
    // steel mass of the longitudinal bars as scheduled and with every bar
    // over the whole length (kg), and the extensions used (mm).
    std::vector<MomentPoint> demandPositive; // at both ends of every element, top down; a
    std::vector<MomentPoint> demandNegative; // circle has |M| in the first, none in the other
    std::vector<BarZone> zones;
    // The design shear at both ends of every element, top down, and the
    // stirrups in zones along the pile (at most three, the heaviest round
    // the largest shear); none when the section is over its shear limit.
    std::vector<ShearPoint> demandShear;
    std::vector<StirrupZone> stirrupZones;
    std::vector<BarMark> schedule;
    double steelMass = 0;
    double steelMassFull = 0;
    double stirrupMass = 0;        // kg of the stirrups by zone, in both masses above
    double stirrupMassUniform = 0; // kg the stirrups of the largest shear would take over the pile
    double cutAnchorage = 0;       // la
    double cutPast = 0;            // max(1.3·h0, 20d)
    double cutFromPeak = 0;        // 1.2·la + 1.7·h0
    std::optional<CrackSteps> crack;
    QString crackReason;
    double Mk = 0;      // rectangles: the analysed moments of the two faces (kN·m,
    double MkOther = 0; // no load factors), which the crack width takes
    // Flags that are reported but do not fail.
    bool doubly = false;           // some face needs compression steel
    bool alphaTCapped = false;     // circle with αt taken as 1
    bool stirrupsTooDense = false; // fails: spacing would be below 10 mm
    std::vector<DesignCheck> checks;
    std::vector<SteelSegment> along; // piles: every element; link beam: its two member ends
    bool ok = false;
};

// The design of one anchor (GB 50330-2013 chapter 8) from its characteristic
// axial force. Lengths of the anchor in m, its tendon diameter d in mm, the
// grout body diameter D in m, frbk in kPa.
struct AnchorDesign {
    int index = -1; // in the project's anchors, from 0
    QString name;   // 锚索N or 锚杆N, N = index + 1
    bool cable = true;
    bool rock = false; // bonded in rock, else in soil
    // False: the anchor takes no tension (it stands on the compression side,
    // or on a member the pile form leaves out); idle says why.
    bool acts = false;
    QString idle;
    bool done = false;    // false: an input made the design impossible (see problems)
    QStringList problems; // the causes, each naming what is wrong
    double Htk = 0;       // horizontal force of the analysis (kN)
    double angle = 0;     // inclination below the horizontal (°)
    double Nak = 0;       // Htk / cos α (kN)
    // Tendon: As ≥ Kb·Nak/f.
    double Kb = 0;
    double f = 0;          // fpy of the strands or fy of the bars (MPa)
    int barGrade = 0;      // bars: SteelGrade
    int n = 0;             // tendons as entered
    double d = 0;          // their diameter (mm)
    double tendonArea = 0; // one tendon (mm²)
    double AsRequired = 0;
    int nRequired = 0; // tendons of the entered diameter the area asks for
    double AsProvided = 0;
    // Bond: grout body to ground K·Nak/(π·D·frbk), tendon to grout
    // K·Nak/(n·π·d·fb), the larger and at least the least length.
    double K = 0;
    double D = 0;
    double frbk = 0;
    short groutGrade = 0;
    double fb = 0; // MPa
    double lBondGround = 0;
    double lBondTendon = 0;
    double lBondLeast = 0;    // 3.0 m in rock, 4.0 m in soil
    double lBondMost = 0;     // the preferred upper limit (a warning, not a failure)
    double lBondRequired = 0; // max(lBondGround, lBondTendon, lBondLeast)
    double lBond = 0;         // as entered
    // Free length: at least 5.0 m and 1.5 m past the slide surface along the anchor.
    double lFree = 0;
    double lFreeLeast = 0;               // 5.0 m
    double lPastSlide = 0;               // 1.5 m
    double headAboveSlide = 0;           // elevation of the head above the slide surface (m)
    std::optional<double> lToSlide;      // along the anchor from the head to the slide surface
    std::optional<double> lFreeRequired; // none when the anchor never reaches the slide surface
    double holeShare = 0;                // tendon area / hole area (%)
    QStringList warnings;                // preferred limits exceeded
    std::vector<DesignCheck> checks;
    bool ok = false; // an idle anchor is ok: it has nothing to carry
};

struct DesignResult {
    double gamma0 = 0;
    double gammaF = 0;
    bool done = false;               // false when a design parameter made every design impossible
    QStringList problems;            // of the design parameters
    std::vector<MemberDesign> piles; // front (or only), then back
    std::optional<MemberDesign> linkBeam; // double rows only
    std::vector<AnchorDesign> anchors;    // every anchor of the project, in its order
    bool ok = false;
    // Designed by the envelope of load cases, each with its own γF (gammaF is
    // then that of the case the figures other than the forces come from).
    bool byEnvelope = false;

    // Every check of every member in the order piles, link beam, anchors.
    std::vector<DesignCheck> checks() const;
    // The name of the member a check belongs to: 抗滑桩, 连梁, 锚索1, ...
    QString memberName(const DesignCheck &check) const;
};
