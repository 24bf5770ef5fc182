#pragma once

#include <QString>

#include "model/AnchorFactors.h"
#include "model/Codes.h"

// Plain value records of the project input, fields in declaration order.
// A field is named by its path in the project file with the point written as
// an underscore: SlideDepth_h is attribute h of element SlideDepth.

struct AddForce {
    short id = 0;
    short Proprety_type = Point;
    double PntLoad_F = 0;
    double PntLoad_Fg = 0;
    double MomLoad_M = 0;
    double MomLoad_Mg = 0;
    double DistLoad_q1 = 0;
    double DistLoad_q2 = 0;
    double DistLoad_q1g = 0;
    double DistLoad_q2g = 0;
    double DistSize_length = 1.0;
    short DistSize_shape = Triangle;
    double DistSize_ratio = 1.0;
    short Proprety_dirction = Horizontal;
    short Proprety_object = FrontPile;
    double Position_distance = 0;
    double Position_x1g = 0;
    double Position_y1g = 0;
    double Position_x2g = 0;
    double Position_y2g = 0;
};

struct BaseData {
    QString ProjectName = QStringLiteral("某工程抗滑桩项目");
    int PileForm = SingleRow;
    double SlideDepth_h = 6.0;
    double SlideDepth_yg = 6.0;
    double CutDepth_h = 6.0;
    double CutDepth_yg = -6.0;
    AddForce ActiveForce;
    AddForce PassiveForce;
    double Position_space = 3.5;
    double Position_row = 4.0;
    short Setting_interact = EsInteraction;
    float Setting_reduceE = 1.0f;
};

struct SoilData {
    short id = 1;
    QString Name = QStringLiteral("岩土层1");
    double Coefficient_r = 18;
    double Coefficient_c = 15;
    double Coefficient_fi = 20;
    double Coefficient_Es = 10000;
    double Position_thickness = 10;
    double Position_bottomY = 0;
    short Resistance_type = MMethod;
    double Resistance_m = 5000;
    double Resistance_k = 12000;
};

struct PileData {
    short id = 1;
    double Size_length = 15;
    double Top_elevation = 0;
    double Top_xg = 0;
    double Top_yg = 0;
    double Bottom_xg = 0;
    double Bottom_yg = 0;
    short Shape_shp = Circle;
    double Size_diameter = 1.2;
    double Size_height = 1.5;
    double Size_width = 1.0;
    double Size_area = 1.13;
    double Proprety_I = 0.203;
    short Proprety_grade = 35;
    double Proprety_E = 3.0e7;
    short Proprety_support = Hinged;
    double Shape_space = 3.5;
    double Shape_b0 = 1.98;
};

// The depth of a pile's section in the plane of the frame: the height of a
// rectangle, the diameter otherwise.
inline double sectionDepth(const PileData &pile)
{
    return pile.Shape_shp == RectangleSection ? pile.Size_height : pile.Size_diameter;
}

struct LinkBeamData {
    short id = 1;
    double Size_length = 4.0;
    double Left_xg = 0;
    double Left_yg = 0;
    double Right_xg = 0;
    double Right_yg = 0;
    double Size_height = 0.8;
    double Size_width = 1.4;
    double Size_area = 1.12;
    double Proprety_I = 0.203;
    short Proprety_grade = 35;
    double Proprety_E = 3.15e7;
};

struct Anchor {
    short id = 1;
    short Type_anchor = Cable;
    short Type_soil = Soil;
    int Cable_num = 6;
    int Rod_num = 2;
    double Cable_diam = 15.2;
    double Rod_diam = 25;
    double Bar_A = 0.001088;
    double Cement_Dc = 0.15;
    double Cement_Ac = 0.01766;
    double Bar_Es = 1.95e8;
    double Cement_Em = 3.0e7;
    double Cement_Ec = 4.0e7;
    double Size_lf = 15;
    double Size_la = 8;
    double Proprety_preforce = 0;
    double Size_angle = 25;
    short Proprety_object = FrontPile;
    double Proprety_k = 6250;
    double Position_distance = 0;
    double Position_x1g = 0;
    double Position_y1g = 0;
    double Position_x2g = 0;
    double Position_y2g = 0;
    double Position_x3g = 0;
    double Position_y3g = 0;
    double Result_forceH = 0;
    // Design values of the anchor, kept in design.xml (not in data.xml): the
    // ultimate bond strength of its ground frbk (kPa) and the grout grade M.
    double Design_frbk = defaultBondStrength(Soil);
    short Design_grout = kDefaultGroutGrade;

    // True when the design values are those a new anchor in its ground
    // starts with; such an anchor needs no entry in design.xml.
    bool hasDefaultDesign() const
    {
        return Design_frbk == defaultBondStrength(Type_soil) && Design_grout == kDefaultGroutGrade;
    }

    // Steel area, moduli and horizontal stiffness from the other fields.
    void updateProperties();
};
