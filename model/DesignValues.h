#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "model/DesignRecords.h"
#include "model/Expected.h"
#include "model/InputRanges.h"
#include "model/ProjectRecords.h"

// The design parameters as the 设计参数 dialog offers them, and the check of
// parameters read from a file against it. The check is a table of the fields
// in the dialog's order; a new parameter adds its row there.

// One value of the dialog, as the input check names it: its label, how it
// is read, and its range or, for a drop-down, its choices; how the dialog
// stores it and, where the dialog's label adds a note, that label.
template <class R>
struct ValueRow {
    const char *label;
    std::function<double(const R &)> value;
    InputRange range;
    const std::vector<double> *choices;
    std::function<void(R &, double)> store = {};
    const char *shownLabel = nullptr;
};

// The parameters that are not a layer's (γ0 to the bar zones) in the
// dialog's order: the dialog's rows are made from them.
const std::vector<ValueRow<DesignData>> &designParameterRows();
// A layer's [σH] rule and its values, in the order of the dialog's columns.
const std::vector<ValueRow<LayerDesign>> &designLayerRows();

// The drop-down choices of the dialog.
const std::vector<double> &steelGradeChoices();
const std::vector<double> &barDiameterChoices();     // mm
const std::vector<double> &stirrupDiameterChoices(); // mm
const std::vector<double> &sigmaHRuleChoices();
const std::vector<double> &switchChoices();        // 0 off, 1 on
const std::vector<double> &slopeGradeChoices();    // 一级, 二级, 三级
const std::vector<double> &anchorServiceChoices(); // permanent, temporary
const std::vector<double> &groutGradeChoices();    // M25, M30, M35

// The first design value of an anchor (frbk, grout grade) that is no finite
// number, lies outside its row's range or is none of its choices, named
// after the anchor (the failure's field); success when all keep them.
Expected<void> anchorDesignFault(const std::vector<Anchor> &anchors);

// The first of the parameters that are not a layer's (γ0 to the displacement
// limits) that is no finite number, lies outside the dialog's range or is
// none of its choices; success when all keep them.
Expected<void> designParameterFault(const DesignData &design);

// The first design parameter that is no finite number, lies outside the
// dialog's range or is none of its choices, named as the dialog labels it
// with its value and the rule (the field also as the failure's); success
// when all keep them. The layers' rules are named after the soil layers they
// belong to.
Expected<void> designValueFault(const DesignData &design, const std::vector<SoilData> &soils);
