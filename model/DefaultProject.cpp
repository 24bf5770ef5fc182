#include "model/DefaultProject.h"

#include "model/Derive.h"

Project defaultProject()
{
    Project p;
    BaseData &base = p.baseData;
    base.ProjectName = QStringLiteral("某工程抗滑桩项目");
    base.PileForm = SingleRow;
    base.SlideDepth_h = 8;
    base.CutDepth_h = 4;
    base.Position_space = 3.5;
    base.Position_row = 4;

    SoilData upper;
    upper.id = 1;
    upper.Name = QStringLiteral("岩土层1");
    upper.Position_thickness = 12;
    upper.Resistance_m = 7500;
    p.soilDatas.push_back(upper);

    SoilData lower;
    lower.id = 2;
    lower.Name = QStringLiteral("岩土层2");
    lower.Position_thickness = 6;
    lower.Coefficient_r = 20;
    lower.Coefficient_c = 20;
    lower.Coefficient_fi = 25;
    lower.Resistance_m = 17500;
    p.soilDatas.push_back(lower);

    p.pileData.id = 0;
    p.pileData.Top_elevation = 0;
    p.pileData.Shape_shp = Circle;
    p.pileData.Size_diameter = 1.2;
    p.pileData.Proprety_grade = 35;
    p.pileData.Shape_space = 3.5;
    p.pileData.Size_length = 16;
    p.pileData.Proprety_support = Hinged;
    p.pileBackData = p.pileData;
    p.pileBackData.id = 1;

    p.linkBeamData.id = 3;
    p.linkBeamData.Size_height = 0.8;
    p.linkBeamData.Size_width = 1.4;
    p.linkBeamData.Size_length = 4;
    p.linkBeamData.Proprety_grade = 35;

    AddForce &active = base.ActiveForce;
    active.id = 0;
    active.Proprety_type = Distributed;
    active.PntLoad_F = -480;
    active.Proprety_dirction = Horizontal;
    active.Proprety_object = FrontPile;
    active.DistSize_shape = RectangleDist;
    active.Position_distance = 0;

    AddForce &passive = base.PassiveForce;
    passive.id = 1;
    passive.Proprety_type = Distributed;
    passive.PntLoad_F = 0;
    passive.Proprety_dirction = Horizontal;
    passive.DistSize_shape = RectangleDist;

    p.anchors.resize(1);
    for (size_t i = 0; i < p.anchors.size(); ++i)
        p.anchors[i].Position_distance = double(i);

    return derive(p);
}

AnalysisModel defaultAnalysisModel()
{
    AnalysisModel model;
    model.dl = 0.5;
    model.frontSupport = -1;
    model.backSupport = -1;
    return model;
}
