#pragma once

// Projects that each make the analysis refuse them with one code of the
// input check, of the model checks or of the solver: the default new project with a few
// fields changed. The fuzz targets start from them, so that even short runs
// pass every branch that refuses a project; a test holds each to its code.

#include <QVector>
#include <functional>
#include <limits>
#include <vector>

#include "engine/Engine.h"
#include "engine/InputCheck.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "tests/support/Forces.h"

struct ErrorProject {
    int code;
    const char *name;
    // The line the analysis ends with.
    const char *line;
    std::function<void(Analysis &)> change;
};

namespace errorprojects {

// Pile tops and lengths, slide and excavation depths, the row distance and
// the layer thicknesses of a project of the given form.
inline void shape(Analysis &dc, int form, double frontTop, double frontLength, double backTop,
                  double backLength, double slide, double cut, double row,
                  const QVector<double> &layers)
{
    dc.project.baseData.PileForm = form;
    dc.project.pileData.Top_elevation = frontTop;
    dc.project.pileData.Size_length = frontLength;
    dc.project.pileBackData.Top_elevation = backTop;
    dc.project.pileBackData.Size_length = backLength;
    dc.project.baseData.SlideDepth_h = slide;
    dc.project.baseData.CutDepth_h = cut;
    dc.project.baseData.Position_row = row;
    dc.project.soilDatas.clear();
    for (double thickness : layers) {
        SoilData layer;
        layer.Position_thickness = thickness;
        dc.project.soilDatas.push_back(layer);
    }
    dc.project = derive(dc.project);
}

} // namespace errorprojects

inline const std::vector<ErrorProject> &errorProjects()
{
    using namespace errorprojects;
    const QVector<double> soil{12, 6};
    static const std::vector<ErrorProject> projects{
        {CodeSoilTooShallow, "layers-end-above-the-bottom", ">>错误：土层深度不够",
         [=](Analysis &dc) {
             shape(dc, SingleRow, 0, 16, 0, 16, 8, 4, 4, {12, 3.9});
         }},
        {CodeBottomAboveSlide, "bottom-above-the-slide-surface", ">>错误：桩底高于滑面",
         [=](Analysis &dc) { shape(dc, SingleRow, 0, 7.99, 0, 16, 8, 4, 4, soil); }},
        {CodeBottomAboveCut, "bottom-above-the-excavation", ">>错误：桩底高于开挖面",
         [=](Analysis &dc) { shape(dc, SingleRow, 0, 8, 0, 16, 6, 10, 4, soil); }},
        {CodeRowsNoOverlap, "rows-without-overlap", ">>错误：前后排桩上下无重叠区域",
         [=](Analysis &dc) { shape(dc, DoubleRow, 0, 16, -17, 1, 8, 4, 4, soil); }},
        {CodePileTooShort, "pile-shorter-than-2-m", ">>错误：桩长小于2m",
         [=](Analysis &dc) { shape(dc, SingleRow, 0, 1.99, 0, 16, 1, 1, 4, soil); }},
        {CodeRowsTooClose, "rows-too-close", ">>错误：前后排桩间距太小",
         [=](Analysis &dc) { shape(dc, DoubleRow, 0, 16, 0, 16, 8, 4, 1.29, soil); }},
        {CodeBottomAboveGround, "bottom-above-the-ground", ">>错误：桩底高于地面",
         [=](Analysis &dc) { shape(dc, SingleRow, 3, 2, 0, 16, -5, -5, 4, soil); }},
        {CodeCutAboveTop, "excavation-above-the-pile-top", ">>错误：开挖面高于桩顶",
         [=](Analysis &dc) {
             shape(dc, SingleRow, -5, 16, 0, 16, 8, 4, 4, {12, 10});
         }},
        {CodeValueOutOfRange, "thrust-that-is-no-number", ">>错误：桩后下滑力(kN/m)不是有限的数值",
         [](Analysis &dc) {
             dc.project = derive(dc.project);
             dc.project.baseData.ActiveForce.PntLoad_F = std::numeric_limits<double>::quiet_NaN();
         }},
        {CodePositionOffMember, "point-force-below-the-toe",
         ">>错误：额外作用力1(集中力)的位置L=20m超出抗滑桩(桩长16m)",
         [](Analysis &dc) {
             dc.project.addForces = {makeForce(Point, Horizontal, FrontPile, 20, 100)};
             dc.project = derive(dc.project);
         }},
        {CodeSolverFailed, "back-pile-abscissa-no-number", ">>错误：过程求解失败",
         [](Analysis &dc) {
             dc.project.baseData.PileForm = DoubleRow;
             dc.project = derive(dc.project);
             dc.project.pileBackData.Top_xg = std::numeric_limits<double>::quiet_NaN();
         }},
        {CodeTooManyNodes, "layers-of-1.5-cm", ">>错误：计算模型节点过多",
         [](Analysis &dc) {
             dc.project.baseData.PileForm = DoubleRow;
             SoilData thin = dc.project.soilDatas.front();
             thin.Position_thickness = 0.015;
             dc.project.soilDatas.assign(1100, thin);
             dc.project = derive(dc.project);
         }},
        {CodeVerticalMechanism, "free-bottoms-under-a-vertical-load",
         ">>错误：桩底均为自由且有竖向荷载，结构竖向可动",
         [](Analysis &dc) {
             dc.project.baseData.PileForm = DoubleRow;
             dc.project.pileData.Proprety_support = Free;
             dc.project.pileBackData.Proprety_support = Free;
             dc.project.addForces = {makeForce(Point, Vertical, FrontPile, 0, -50)};
             dc.project = derive(dc.project);
         }},
        {CodeHorizontalMechanism, "free-pile-without-soil",
         ">>错误：桩身无土弹簧且桩底约束不足，结构水平可动",
         [](Analysis &dc) {
             dc.project.pileData.Proprety_support = Free;
             for (SoilData &layer : dc.project.soilDatas)
                 layer.Resistance_m = 0;
             dc.project.anchors.clear();
             dc.project.baseData.ActiveForce.PntLoad_F = -480;
             dc.project = derive(dc.project);
         }},
        {CodeMechanism, "free-pile-held-by-its-anchor-only",
         ">>错误：结构的转动或平移无约束，结构可动",
         [](Analysis &dc) {
             dc.project.pileData.Proprety_support = Free;
             for (SoilData &layer : dc.project.soilDatas)
                 layer.Resistance_m = 0;
             dc.project = derive(dc.project);
         }},
    };
    return projects;
}

// The project of the table, built from the default new project.
inline Analysis errorProject(const ErrorProject &project)
{
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    project.change(dc);
    return dc;
}

// Whether one analysis of the project, or of what a file made of it held,
// reports its code.
inline bool reachesItsCode(const ErrorProject &project, Analysis dc)
{
    const int lines = dc.lines().size();
    calculate(dc);
    return dc.lines().mid(lines).contains(QString::fromUtf8(project.line));
}
