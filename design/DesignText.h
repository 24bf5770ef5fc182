#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include "design/DesignResult.h"
#include "model/LogEntry.h"

// The texts of a design: the output lines after the analysis summary and the
// rows of the overview tree, from the same number texts so both show the same
// figures.

// The "配筋设计..." output entries: the factors, one line of steel and one of
// checks per member (or the causes of a design not done), the overall
// 满足/不满足 and a closing rule. A line whose check or conclusion fails
// (不满足) is an error entry, so that the output pane shows it red.
std::vector<LogEntry> designEntries(const DesignResult &result);

// Label and value of every row of the tree group 设计结果.
QVector<QPair<QString, QString>> designRows(const DesignResult &result);

// Number texts: forces with one decimal, steel areas in whole mm², ratios with
// two decimals, displacements with one decimal.
QString forceText(double value);
QString steelText(double value);
QString ratioText(double value);
QString millimetreText(double value);
// "21Φ28"; "8Φ28/6Φ28" for the two faces of a rectangle.
QString barsText(const MemberDesign &m);
// "Φ12@150", "4肢Φ12@150" for other than two legs, "截面不足" over the limit.
QString stirrupText(const MemberDesign &m);
QString stirrupText(const ShearSteps &s, bool circle);
// "(Φ12@60小于最小箍筋间距100mm, 改配)" when the stirrups of the design
// parameters stood too close and others were provided; empty otherwise.
QString stirrupChangeText(const MemberDesign &m);
// "桩底支座反力 H=…kN, M=…kN*m(计算值)": the toe support's share.
QString toeText(const ToeReaction &toe);
// "满足", "不满足", "未设计".
QString verdictText(const MemberDesign &m);
// "满足", "不满足", "未设计", "不受力".
QString anchorVerdictText(const AnchorDesign &a);
