#pragma once

// The ranges the input dialogs accept for the lengths, elevations and depths,
// section sizes and spacings of a project. The input check holds a project
// read from a file to the same ranges, so that it analyses only what the
// dialogs could have shown.
struct InputRange {
    double least;
    double most;
    // A section size or a spacing must also stay above zero.
    bool positive;
};

namespace InputRanges {
constexpr InputRange Depth{0, 100, false};           // slide and excavation depth (m)
constexpr InputRange PileLength{0.1, 100, false};    // pile length (m)
constexpr InputRange TopElevation{-100, 100, false}; // pile top above the ground (m)
constexpr InputRange SectionSize{0, 10, true};       // diameter, height, width (m)
constexpr InputRange Spacing{0, 20, true};           // pile spacing along the slope (m)
constexpr InputRange RowDistance{0, 20, false};      // distance of the two rows (m)
} // namespace InputRanges
