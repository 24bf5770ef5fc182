#include <algorithm>
#include <cmath>

#include "model/Derive.h"

#include "model/Constants.h"
#include "model/RecordTexts.h"
#include "model/Tables.h"

namespace {

struct GradeModulus {
    int grade;
    double ec;
};

// GB 50010 table 4.1.5 (10⁴ N/mm² = 10⁷ kPa), the grades the design's
// strength table knows.
constexpr GradeModulus kConcreteModuli[] = {
    {20, 2.55e7}, {25, 2.80e7}, {30, 3.00e7}, {35, 3.15e7},
    {40, 3.25e7}, {45, 3.35e7}, {50, 3.45e7},
};

struct StrandSize {
    double diameter;
    double area;
};

constexpr StrandSize kStrands[] = {
    {10.8, 58.9}, {12.7, 98.7}, {12.9, 84.8}, {15.2, 140}, {17.8, 191}, {21.6, 285},
};

double degrees(double angle)
{
    return angle * kPi / 180.0;
}

// A point below the bottom of a pile is moved up to the bottom.
void raiseToBottom(double &y, const PileData &pile)
{
    if (y < pile.Bottom_yg + kTolerance)
        y = pile.Bottom_yg;
}

// A point beyond the right end of the link beam is moved back to that end.
void limitToRightEnd(double &x, const LinkBeamData &beam)
{
    if (x > beam.Right_xg - kTolerance)
        x = beam.Right_xg;
}

// Point 1 of a load or the head of an anchor on a pile, `distance` below its
// top and no lower than its bottom.
void placeOnPile(double &x, double &y, const PileData &pile, double distance)
{
    x = pile.Top_xg;
    y = pile.Top_yg - distance;
    raiseToBottom(y, pile);
}

// The far end of a distributed load along a pile stays on the pile.
void endOnPile(AddForce &force, const PileData &pile)
{
    raiseToBottom(force.Position_y2g, pile);
}

// A distributed load whose two ends met at the member's end has no stretch
// left to act on: the model carries nothing of it, while the values the user
// typed stay in the record (the input check refuses such a position).
bool collapsed(const AddForce &force)
{
    return std::fabs(force.Position_x1g - force.Position_x2g) < kTolerance
           && std::fabs(force.Position_y1g - force.Position_y2g) < kTolerance;
}

} // namespace

bool concreteModulus(int grade, double &ec)
{
    for (const GradeModulus &g : kConcreteModuli) {
        if (g.grade == grade) {
            ec = g.ec;
            return true;
        }
    }
    return false;
}

double strandArea(double diameter)
{
    for (const StrandSize &s : kStrands) {
        if (std::fabs(s.diameter - diameter) < kTolerance)
            return s.area;
    }
    return 0;
}

Project derive(const Project &input)
{
    Project p = input;
    derivePiles(p);
    deriveBaseForces(p);
    deriveSoils(p);
    deriveAddForces(p);
    deriveAnchors(p);
    return p;
}

void derivePile(PileData &pile, const BaseData &baseData, double x)
{
    pile.Top_yg = pile.Top_elevation;
    pile.Top_xg = x;
    pile.Bottom_xg = x;
    pile.Bottom_yg = pile.Top_elevation - pile.Size_length;
    pile.Shape_space = baseData.Position_space;

    if (pile.Shape_shp == Circle) {
        const double d = pile.Size_diameter;
        pile.Size_area = kPi * d * d / 4;
        pile.Proprety_I = kPi * std::pow(d, 4) / 64;
        // Calculation width of a round pile, JGJ 94-2008 5.7.5 (d in m).
        pile.Shape_b0 = d > 1 ? 0.9 * (d + 1) : 0.9 * (1.5 * d + 0.5);
    } else {
        const double h = pile.Size_height;
        const double w = pile.Size_width;
        pile.Size_area = h * w;
        pile.Proprety_I = h * h * h * w / 12;
        // Calculation width of a rectangular pile, JGJ 94-2008 5.7.5 (w in m).
        pile.Shape_b0 = w > 1 ? w + 1 : 1.5 * w + 0.5;
    }

    // From the grade alone, never from the modulus the record held: a grade
    // outside the table has none, and the input check refuses it by name.
    double ec = 0;
    concreteModulus(pile.Proprety_grade, ec);
    pile.Proprety_E = ec * double(baseData.Setting_reduceE);
}

void derivePiles(Project &p)
{
    derivePile(p.pileData, p.baseData, 0);
    if (!isDoubleRow(p.baseData.PileForm))
        return;
    derivePile(p.pileBackData, p.baseData, p.baseData.Position_row);
    deriveLinkBeam(p);
}

void deriveLinkBeam(Project &p)
{
    const PileData &pileData = p.pileData;
    const PileData &pileBackData = p.pileBackData;
    LinkBeamData &beam = p.linkBeamData;
    beam.Left_xg = pileData.Top_xg;
    beam.Left_yg = beam.Right_yg = std::min(pileData.Top_yg, pileBackData.Top_yg);
    beam.Right_xg = pileBackData.Top_xg;
    beam.Size_area = beam.Size_height * beam.Size_width;
    beam.Proprety_I = beam.Size_height * beam.Size_height * beam.Size_height * beam.Size_width / 12;
    beam.Size_length = p.baseData.Position_row;
    beam.Proprety_E = 0;
    concreteModulus(beam.Proprety_grade, beam.Proprety_E);
}

void deriveBaseForces(Project &p)
{
    const PileData &pileData = p.pileData;
    const PileData &pileBackData = p.pileBackData;
    BaseData &base = p.baseData;
    base.SlideDepth_yg = -base.SlideDepth_h;
    base.CutDepth_yg = -base.CutDepth_h;

    // The thrust acts on the pile behind the other from the ground surface
    // down to the slide surface.
    AddForce &active = base.ActiveForce;
    const bool doubleRow = isDoubleRow(base.PileForm);
    active.DistSize_length = base.SlideDepth_h;
    active.Proprety_object = doubleRow ? BackPile : FrontPile;
    active.Position_distance = (doubleRow ? pileBackData : pileData).Top_elevation;

    // The resistance acts on the front pile from the excavation surface down
    // to the slide surface.
    AddForce &passive = base.PassiveForce;
    passive.DistSize_length = base.SlideDepth_h - base.CutDepth_h;
    if (passive.DistSize_length < 0.1)
        passive.DistSize_length = 0;
    passive.Position_distance = pileData.Top_yg + base.CutDepth_h;

    distributeForce(active);
    distributeForce(passive);
    placeForce(p, active);
    placeForce(p, passive);
}

void distributeForce(AddForce &force)
{
    const double length = force.DistSize_length;
    const double total = force.PntLoad_F;
    if (length < kTolerance) {
        force.PntLoad_F = 0;
        force.DistSize_length = 0;
        force.DistLoad_q1 = force.DistLoad_q2 = 0;
        return;
    }
    switch (force.DistSize_shape) {
    case Triangle:
        force.DistLoad_q1 = 0;
        force.DistLoad_q2 = 2 * total / length;
        break;
    case RectangleDist: force.DistLoad_q1 = force.DistLoad_q2 = total / length; break;
    case Trapezoid:
        force.DistLoad_q2 = 2 * total / (length * (force.DistSize_ratio + 1));
        force.DistLoad_q1 = force.DistSize_ratio * force.DistLoad_q2;
        break;
    default: break;
    }
}

void placeForce(const Project &p, AddForce &force)
{
    const PileData &pileData = p.pileData;
    const PileData &pileBackData = p.pileBackData;
    const bool distributed = force.Proprety_type == Distributed;
    force.Position_x1g = pileData.Top_xg;
    force.Position_y1g = pileData.Top_yg - force.Position_distance;
    if (distributed) {
        force.Position_x2g = force.Position_x1g;
        force.Position_y2g = force.Position_y1g - force.DistSize_length;
    }

    switch (force.Proprety_object) {
    case FrontPile:
        raiseToBottom(force.Position_y1g, pileData);
        if (distributed)
            endOnPile(force, pileData);
        break;
    case BackPile:
        placeOnPile(force.Position_x1g, force.Position_y1g, pileBackData, force.Position_distance);
        if (distributed) {
            force.Position_x2g = force.Position_x1g;
            force.Position_y2g = force.Position_y1g - force.DistSize_length;
            endOnPile(force, pileBackData);
        }
        break;
    case LinkBeam: {
        const LinkBeamData &beam = p.linkBeamData;
        force.Position_x1g = beam.Left_xg + force.Position_distance;
        force.Position_y1g = beam.Left_yg;
        limitToRightEnd(force.Position_x1g, beam);
        if (distributed) {
            force.Position_y2g = beam.Left_yg;
            force.Position_x2g = force.Position_x1g + force.DistSize_length;
            limitToRightEnd(force.Position_x2g, beam);
        }
        break;
    }
    default: break;
    }

    // Loads of the project are per metre of slope width; the model carries
    // them per pile.
    const double spacing = pileData.Shape_space;
    switch (force.Proprety_type) {
    case Point: force.PntLoad_Fg = spacing * force.PntLoad_F; break;
    case Distributed: {
        const double acting = collapsed(force) ? 0.0 : spacing;
        force.DistLoad_q1g = acting * force.DistLoad_q1;
        force.DistLoad_q2g = acting * force.DistLoad_q2;
        break;
    }
    case Moment: force.MomLoad_Mg = spacing * force.MomLoad_M; break;
    default: break;
    }
}

void deriveAddForces(Project &p)
{
    for (AddForce &force : p.addForces)
        placeForce(p, force);
}

void deriveSoils(Project &p)
{
    std::vector<SoilData> &soilDatas = p.soilDatas;
    double depth = 0;
    for (size_t i = 0; i < soilDatas.size(); ++i) {
        depth += soilDatas[i].Position_thickness;
        soilDatas[i].id = short(i);
        soilDatas[i].Position_bottomY = -depth;
    }
}

void deriveAnchors(Project &p)
{
    const PileData &pileData = p.pileData;
    const PileData &pileBackData = p.pileBackData;
    const LinkBeamData &linkBeamData = p.linkBeamData;
    for (Anchor &anchor : p.anchors) {
        anchor.updateProperties();

        switch (anchor.Proprety_object) {
        case BackPile:
            placeOnPile(anchor.Position_x1g, anchor.Position_y1g, pileBackData,
                        anchor.Position_distance);
            break;
        case LinkBeam:
            anchor.Position_x1g = anchor.Position_distance + linkBeamData.Left_xg;
            anchor.Position_y1g = linkBeamData.Left_yg;
            limitToRightEnd(anchor.Position_x1g, linkBeamData);
            break;
        case FrontPile:
            placeOnPile(anchor.Position_x1g, anchor.Position_y1g, pileData,
                        anchor.Position_distance);
            break;
        default:
            anchor.Position_x1g = pileData.Top_xg;
            anchor.Position_y1g = pileData.Top_yg - anchor.Position_distance;
            break;
        }

        // Free length first, then the bonded length, both along the anchor's
        // inclination below the horizontal into the slope.
        const double alpha = degrees(anchor.Size_angle);
        anchor.Position_x2g = anchor.Position_x1g + anchor.Size_lf * std::cos(alpha);
        anchor.Position_y2g = anchor.Position_y1g - anchor.Size_lf * std::sin(alpha);
        anchor.Position_x3g = anchor.Position_x2g + anchor.Size_la * std::cos(alpha);
        anchor.Position_y3g = anchor.Position_y2g - anchor.Size_la * std::sin(alpha);
    }
}

void Anchor::updateProperties()
{
    double area;
    double es;
    if (Type_anchor == Cable) {
        area = Cable_num * strandArea(Cable_diam) * 1e-6;
        es = 1.95e8;
    } else {
        area = Rod_num * kPi / 4 * Rod_diam * Rod_diam * 1e-6;
        es = 2.0e8;
    }
    Bar_A = area;
    Bar_Es = es;

    // Composite modulus of steel and grout over the grout body; without a
    // grout body there is nothing to combine and the grout's own modulus
    // stands.
    Cement_Ac = kPi / 4 * Cement_Dc * Cement_Dc;
    Cement_Ec =
        Cement_Ac > 0 ? ((Cement_Ac - area) * Cement_Em + es * area) / Cement_Ac : Cement_Em;

    // Horizontal stiffness. In rock only the free length stretches; in soil
    // the bonded length yields as well. Without a grout body or a free
    // length the anchor carries nothing.
    const double cos2 = std::pow(std::cos(degrees(Size_angle)), 2);
    if (Cement_Ac <= 0 || Size_lf == 0) {
        Proprety_k = 0;
    } else if (Type_soil == Rock) {
        Proprety_k = es * area * cos2 / Size_lf;
    } else {
        const double stiff = 3 * Size_lf * Cement_Ec * Cement_Ac + es * area * Size_la;
        Proprety_k = stiff != 0 ? 3 * area * es * Cement_Ec * Cement_Ac * cos2 / stiff : 0;
    }
}

namespace {

template <class R>
struct DerivedField {
    const char *name;
    double R::*member;
};

// The derived fields the project file stores, named by their path in it.
constexpr DerivedField<PileData> kPileFields[] = {
    {"Top xg", &PileData::Top_xg},         {"Top yg", &PileData::Top_yg},
    {"Bottom xg", &PileData::Bottom_xg},   {"Bottom yg", &PileData::Bottom_yg},
    {"Size area", &PileData::Size_area},   {"Proprety I", &PileData::Proprety_I},
    {"Proprety E", &PileData::Proprety_E}, {"Shape space", &PileData::Shape_space},
    {"Shape b0", &PileData::Shape_b0},
};

constexpr DerivedField<LinkBeamData> kBeamFields[] = {
    {"Size length", &LinkBeamData::Size_length}, {"Left xg", &LinkBeamData::Left_xg},
    {"Left yg", &LinkBeamData::Left_yg},         {"Right xg", &LinkBeamData::Right_xg},
    {"Right yg", &LinkBeamData::Right_yg},       {"Size area", &LinkBeamData::Size_area},
    {"Proprety I", &LinkBeamData::Proprety_I},   {"Proprety E", &LinkBeamData::Proprety_E},
};

constexpr DerivedField<AddForce> kForceFields[] = {
    {"PntLoad Fg", &AddForce::PntLoad_Fg},     {"MomLoad Mg", &AddForce::MomLoad_Mg},
    {"DistLoad q1g", &AddForce::DistLoad_q1g}, {"DistLoad q2g", &AddForce::DistLoad_q2g},
    {"Position x1g", &AddForce::Position_x1g}, {"Position y1g", &AddForce::Position_y1g},
    {"Position x2g", &AddForce::Position_x2g}, {"Position y2g", &AddForce::Position_y2g},
};

// The base forces' reach and distribution come from the base data as well.
constexpr DerivedField<AddForce> kBaseForceFields[] = {
    {"DistSize length", &AddForce::DistSize_length},
    {"Position distance", &AddForce::Position_distance},
    {"DistLoad q1", &AddForce::DistLoad_q1},
    {"DistLoad q2", &AddForce::DistLoad_q2},
};

constexpr DerivedField<Anchor> kAnchorFields[] = {
    {"Bar A", &Anchor::Bar_A},
    {"Bar Es", &Anchor::Bar_Es},
    {"Cement Ac", &Anchor::Cement_Ac},
    {"Cement Ec", &Anchor::Cement_Ec},
    {"Proprety k", &Anchor::Proprety_k},
    {"Position x1g", &Anchor::Position_x1g},
    {"Position y1g", &Anchor::Position_y1g},
    {"Position x2g", &Anchor::Position_x2g},
    {"Position y2g", &Anchor::Position_y2g},
    {"Position x3g", &Anchor::Position_x3g},
    {"Position y3g", &Anchor::Position_y3g},
};

// Six significant digits as the file writes them, and a coordinate written
// as 0 for one a rounding error away from it.
bool differs(double stored, double derived)
{
    const double scale = std::max(std::fabs(stored), std::fabs(derived));
    return std::fabs(stored - derived) > 1e-5 * scale + 1e-9;
}

template <class R, std::size_t N>
void compare(const DerivedField<R> (&fields)[N], const QString &record, const R &stored,
             const R &derived, std::vector<Recomputed> &out)
{
    for (const DerivedField<R> &f : fields) {
        if (differs(stored.*f.member, derived.*f.member))
            out.push_back({record + QLatin1Char(' ') + QLatin1String(f.name), stored.*f.member,
                           derived.*f.member});
    }
}

} // namespace

std::vector<Recomputed> recomputedValues(const Project &stored, const Project &derived)
{
    std::vector<Recomputed> out;
    const bool doubleRow = isDoubleRow(derived);
    compare(kPileFields, memberText(doubleRow, FrontPile), stored.pileData, derived.pileData, out);
    if (doubleRow) {
        compare(kPileFields, memberText(true, BackPile), stored.pileBackData, derived.pileBackData,
                out);
        compare(kBeamFields, memberText(true, LinkBeam), stored.linkBeamData, derived.linkBeamData,
                out);
    }
    const QString active = QStringLiteral("ActiveForce");
    const QString passive = QStringLiteral("PassiveForce");
    compare(kBaseForceFields, active, stored.baseData.ActiveForce, derived.baseData.ActiveForce,
            out);
    compare(kForceFields, active, stored.baseData.ActiveForce, derived.baseData.ActiveForce, out);
    compare(kBaseForceFields, passive, stored.baseData.PassiveForce, derived.baseData.PassiveForce,
            out);
    compare(kForceFields, passive, stored.baseData.PassiveForce, derived.baseData.PassiveForce,
            out);
    for (std::size_t i = 0; i < stored.addForces.size() && i < derived.addForces.size(); ++i)
        compare(kForceFields, QStringLiteral("AddForces %1").arg(i + 1), stored.addForces[i],
                derived.addForces[i], out);
    for (std::size_t i = 0; i < stored.anchors.size() && i < derived.anchors.size(); ++i)
        compare(kAnchorFields, QStringLiteral("Anchors %1").arg(i + 1), stored.anchors[i],
                derived.anchors[i], out);
    for (std::size_t i = 0; i < stored.soilDatas.size() && i < derived.soilDatas.size(); ++i) {
        if (differs(stored.soilDatas[i].Position_bottomY, derived.soilDatas[i].Position_bottomY))
            out.push_back({stored.soilDatas[i].Name + QStringLiteral(" Position bottomY"),
                           stored.soilDatas[i].Position_bottomY,
                           derived.soilDatas[i].Position_bottomY});
    }
    return out;
}
