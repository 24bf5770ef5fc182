#pragma once

// Integer codes stored in the project records and the project file.

enum PileForm : int { SingleRow = 1, DoubleRow = 2 };

// A front and a back pile joined at their tops by a link beam; any other form
// code is a single row.
constexpr bool isDoubleRow(int pileForm)
{
    return pileForm == DoubleRow;
}

enum ForceType : short { Distributed = 61, Point = 62, Moment = 63 };

enum ForceDirection : short { Horizontal = 64, Vertical = 65 };

// The member a force or an anchor acts on; also the element kind of the
// analysis model, which adds SoilBetween.
enum LoadObject : short { FrontPile = 81, BackPile = 82, LinkBeam = 83, SoilBetween = 84 };

enum DistShape : short { Triangle = 51, RectangleDist = 52, Trapezoid = 53 };

enum SectionShape : short { RectangleSection = 21, Circle = 22 };

enum PileSupport : short { Hinged = 41, Free = 42, Fixed = 43 };

enum SoilMethod : short { MMethod = 11, KMethod = 12 };

enum SoilInteraction : short { EsInteraction = 101, KIndependent = 102 };

enum AnchorType : short { Cable = 701, Rod = 702 };

enum AnchorGround : short { Rock = 711, Soil = 712 };

// State of the soil springs of a node during the trial calculation.
enum SpringState : int { Undecided = 120, NoSpring = 121, RightSpring = 122, LeftSpring = 123 };

// State of a soil element between the two piles.
enum EsState : int { EsInitial = 120, EsOff = 121, EsOn = 124 };

// Bits of the display status word of a document.
enum StatusBit : int {
    StatusInput = 1,
    StatusAnalysed = 2,
    StatusLabels = 4,
    StatusDisplace = 8,
    StatusMoment = 16,
    StatusShear = 32,
    StatusAxial = 64,
    StatusReact = 128,
    StatusRebar = 256
};

// Geometric tolerance for coordinates and small values.
constexpr double kTolerance = 1e-5;
