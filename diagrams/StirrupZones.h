// The stirrup zones of the design outcome block laid out along the drawing:
// for each side (main span left and right, left and right cantilever) the
// stretches of constant spacing that carry stirrups, in drawing positions.
#pragma once

#include <optional>
#include <vector>

#include "calc/StirrupSides.h"
#include "diagrams/DiagramInput.h"

namespace kelvara::diagrams {

struct ZoneStretch {
    double from = 0.0;     // drawing x where the stretch begins (its end nearer the support)
    double to = 0.0;       // drawing x where it ends
    double spacing = 0.0;  // inches, > 0
};

struct SideZones {
    int side = 0;           // 0 main left, 1 main right, 2 left cantilever, 3 right cantilever
    int span = 0;           // span index of the side
    double direction = 1;   // +1 when the side runs to the right of its support
    double centreline = 0;  // drawing x of the support centreline
    double face = 0;        // distance of the support face from the centreline
    double end = 0;         // distance of the side's end from the centreline
    std::vector<ZoneStretch> stretches;  // in order away from the support
    // Beyond the last stretch with stirrups, where the first zone that needs
    // none begins, to the side's end: the concrete alone carries the shear.
    // Its spacing is kNoStirrupSpacing; absent when the side has no such zone.
    std::optional<ZoneStretch> concreteOnly;
};

// A spacing at or above this (999 in.) means no stirrups; below the
// smallest stirrup spacing of the zones' reading (0 included) is no zone.
inline constexpr double kNoStirrupSpacing = calc::kStirrupsNeededBelow;

// The stretches of one side, up to its first zone without stirrups, and
// that zone as the concrete-only stretch. A zone
// ends where the next one starts; the last zone of a side ends at the side's
// end: a cantilever's tip, or, on the main span, where the two sides meet
// (halfway between the last zone starts of the two sides, at most the other
// support's face). Zone starts that do not increase end the side.
SideZones ZonesOfSide(const DiagramInput& input, int side);

}  // namespace kelvara::diagrams
