#pragma once

struct AnalysedProject;
struct Project;
struct Analysis;

// The kinds of failure of an analysis, for callers that tell them apart (the
// outcome's code, a failure's `code`): the input check's refusals 1 to 8, 10
// and 11, the solver's 13 and 17, the model checks after generation 14 to
// 16, the trial iteration 21. Each failure carries its own line.
enum AnalysisCode : int {
    CodeOk = 0,
    CodeSoilTooShallow = 1,
    CodeBottomAboveSlide = 2,
    CodeBottomAboveCut = 3,
    CodeRowsNoOverlap = 4,
    CodePileTooShort = 5,
    CodeRowsTooClose = 6,
    CodeBottomAboveGround = 7,
    CodeCutAboveTop = 8,
    CodeValueOutOfRange = 10,
    CodePositionOffMember = 11,
    CodeSolverFailed = 13,
    CodeTooManyNodes = 14,
    CodeVerticalMechanism = 15,
    CodeHorizontalMechanism = 16,
    CodeMechanism = 17,
    CodeTrialsFailed = 21
};

// The most nodes a model may have: the guard against a model far larger than
// any the dialogs can make (a hand-made file), whose analysis would take
// time and memory for nothing.
constexpr int kMaxNodes = 1000;

// Shortest pile the analysis accepts (m).
constexpr double kMinPileLength = 2.0;

// Clearance added to the two section sizes when checking the row distance (m).
constexpr double kRowClearance = 0.2;

class QString;
class QStringList;

// What the analysis makes of an input the check lets pass but which the user
// may not have meant: an excavation deeper than the slide surface leaves no
// ground in front of the pile between the two, so the soil in front and the
// embedded part's resistance there start at the excavation. One "提示："
// message each (without the output's mark); none for an ordinary project.
QStringList inputNoteMessages(const Project &project);
