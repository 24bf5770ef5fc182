#pragma once

#include <QString>
#include <vector>

struct AnalysedProject;
struct DiagramOverlay;

// The scale of one member's result diagram: the value drawn per metre of
// drawing length (displacements in millimetres, forces in kN and kN·m, soil
// reactions in kPa).
struct MemberScale {
    short member = 0; // FrontPile, BackPile or LinkBeam
    double valuePerMetre = 0;
};

// The share of the distance of two rows that a pile's diagram may take on
// the side of the other pile, and the link beam's on either side of it:
// together the two piles' diagrams leave a fifth of the gap free.
constexpr double kRowShare = 0.4;

// Each member's scale of a diagram, fitted to the member's own free space:
// its largest value on either side is drawn at most 2 m (displacement, soil
// reaction) or 3 m (forces) from the axis, in a double row at most
// kRowShare of the row distance on the side of the other pile and on either
// side of the link beam. The single row has its pile only; the double row
// the front pile, the back pile and, for the forces, the link beam. The
// displacement is the frame's deformed shape and keeps one scale for every
// member (the tighter of the two piles'). The curves drawn beside the
// diagram (overlay) share its scales. Empty without results or for another
// bit.
std::vector<MemberScale> diagramScales(const AnalysedProject &analysed, int diagramBit,
                                       const DiagramOverlay *overlay = nullptr);

// The value per metre of a member in the scales, 0 when it has none.
double memberValuePerMetre(const std::vector<MemberScale> &scales, short member);

// A value of a scale in four digits, large ones without an exponent.
QString scaleNumber(double value);

// The name of a member as the scale notes write it.
QString memberName(const AnalysedProject &analysed, short member);

// "1 cm = x unit" of one scale (or of members drawn alike, which it names
// in brackets), else "1 cm：前桩 x unit，后桩 y unit，连梁 z unit"; length is
// the drawing length written ("1 cm") and metres what it measures in the
// structure's metres.
QString diagramScaleText(const AnalysedProject &analysed, const std::vector<MemberScale> &scales,
                         const QString &length, double metres, const QString &unit);
