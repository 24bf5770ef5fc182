#pragma once

#include <cmath>
#include <vector>

#include "model/AnchorFactors.h"

// The design parameters of a project (设计参数): load factors, the steel of
// the piles and the link beam, the rule of the lateral allowable bearing
// capacity [σH] of each soil layer and the displacement limits. Fields are
// named by their path in design.xml, as the other records are in data.xml.

// Steel grades by their nominal strength.
enum SteelGrade : short { HPB300 = 300, HRB335 = 335, HRB400 = 400, HRB500 = 500 };

// How [σH] of a layer is found: from the layer's γ, c and φ, from the rock's
// compressive strength, or as a value given by the engineer.
enum SigmaHRule : short { SoilSigmaH = 151, RockSigmaH = 152, GivenSigmaH = 153 };

// The [σH] rule of one soil layer, matched to the layers by position.
struct LayerDesign {
    short Rule_type = SoilSigmaH;
    double Rock_KH = 0.75;    // conversion of the compressive strength to the horizontal
    double Rock_eta = 0.35;   // reduction for fissures and weathering
    double Rock_R = 10;       // uniaxial compressive strength (MPa)
    double Given_value = 300; // [σH] (kPa)

    bool operator==(const LayerDesign &o) const
    {
        return Rule_type == o.Rule_type && Rock_KH == o.Rock_KH && Rock_eta == o.Rock_eta
               && Rock_R == o.Rock_R && Given_value == o.Given_value;
    }
};

// The program's own rule for the least embedment below the slide surface, as a
// fraction of the pile length, until the project sets it from its code.
constexpr double kDefaultEmbedRatio = 1.0 / 3;

struct DesignData {
    double Factor_gamma0 = 1.0;  // importance factor γ0
    double Factor_gammaF = 1.35; // load factor γF of the basic combination
    short Bar_grade = HRB400;    // longitudinal bars
    double Bar_diameter = 28;    // mm
    short Stirrup_grade = HRB400;
    double Stirrup_diameter = 12; // mm
    int Stirrup_legs = 2;         // legs of a rectangular section; a circular hoop counts 2
    // The closest stirrup spacing that can still be built (mm): below it the
    // next stirrup size is taken, or more legs of a rectangle.
    double Stirrup_minSpacing = 100;
    double Cover_as = 70;    // face to bar centroid (mm)
    double Limit_slide = 10; // displacement limit at the slide surface (mm)
    double Limit_head = 0;   // displacement limit at the pile head (mm), 0 = not checked
    // Least embedment below the slide surface as a fraction of the pile length,
    // 0 = not checked.
    double Embed_ratio = kDefaultEmbedRatio;
    // Anchors: the slope's safety grade and the service pick Kb and K from the
    // table; both stay editable. fpy of the strands, the grade of the bars.
    short Anchor_grade = GradeOne;
    short Anchor_service = PermanentAnchor;
    double Anchor_Kb = anchorSafety(GradeOne, PermanentAnchor).Kb;
    double Anchor_K = anchorSafety(GradeOne, PermanentAnchor).K;
    double Anchor_fpy = 1320; // 1×7 strands of fptk 1860 MPa
    short Anchor_barGrade = HRB400;
    // Crack width of rectangular piles: ψq of the thrust (its quasi-permanent
    // part) and the limit wlim (mm) of a pile in soil or water (class 二a).
    double Crack_psiQ = 1.0;
    double Crack_limit = 0.20;
    // Bars cut off along the pile: whether, and into how many zones along a
    // face (1: full bars over the length; 2: reduced towards the toe only;
    // 3: towards head and toe).
    short Cut_enabled = 1;
    int Cut_zones = 3;
    std::vector<LayerDesign> layers;

    // The rule of layer n; a layer beyond the list takes the default rule.
    LayerDesign layer(std::size_t n) const { return n < layers.size() ? layers[n] : LayerDesign(); }

    // The file keeps six significant digits: a ratio read back as 0.333333
    // is still the program's rule.
    bool defaultEmbedRule() const { return std::abs(Embed_ratio - kDefaultEmbedRatio) < 1e-6; }

    // True when every parameter is the default; layers with the default rule
    // count as absent. A project with default parameters stores no design.xml.
    bool isDefault() const
    {
        const DesignData d;
        for (const LayerDesign &l : layers) {
            if (!(l == LayerDesign()))
                return false;
        }
        return Factor_gamma0 == d.Factor_gamma0 && Factor_gammaF == d.Factor_gammaF
               && Bar_grade == d.Bar_grade && Bar_diameter == d.Bar_diameter
               && Stirrup_grade == d.Stirrup_grade && Stirrup_diameter == d.Stirrup_diameter
               && Stirrup_legs == d.Stirrup_legs && Stirrup_minSpacing == d.Stirrup_minSpacing
               && Cover_as == d.Cover_as && Limit_slide == d.Limit_slide
               && Limit_head == d.Limit_head && defaultEmbedRule() && Anchor_grade == d.Anchor_grade
               && Anchor_service == d.Anchor_service && Anchor_Kb == d.Anchor_Kb
               && Anchor_K == d.Anchor_K && Anchor_fpy == d.Anchor_fpy
               && Anchor_barGrade == d.Anchor_barGrade && Crack_psiQ == d.Crack_psiQ
               && Crack_limit == d.Crack_limit && Cut_enabled == d.Cut_enabled
               && Cut_zones == d.Cut_zones;
    }
};
