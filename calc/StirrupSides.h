// Where the two sides of the main span's stirrup design meet. The design
// outcome block holds each side's zones from its own support but not the
// point where the sides meet; the design checks and the diagrams read it
// alike from here.
#pragma once

#include <vector>

#include "calc/ShearStrength.h"
#include "model/DesignOutcome.h"

namespace kelvara::calc {

// A zone spacing below this is no zone (the stage works in quarter inches
// at least); from kStirrupsNeededBelow up the zone needs no stirrups.
inline constexpr double kSmallestStirrupSpacing = 0.1;

bool ZoneHasStirrups(double spacing);

// The distance from side `side`'s support centreline (0 left, 1 right) to
// where that side ends on a main span of `spanLength`: halfway between the
// last zone starts with stirrups of the two sides. A side without any zone
// (the design gave the whole span to the other side) ends at its support,
// and the other side then reaches to the far support.
double MainSpanSideEnd(const DesignOutcomeBlock& outcome, int side, double spanLength);

// One side of the stirrup table as it is laid out, distances from the side's
// support centreline.
struct StirrupSideFrame {
    double face = 0.0;    // the support face
    double limit = 0.0;   // no stirrup nearer the support than this
    double end = 0.0;     // where the side ends
    bool cantilever = false;
};

// Where the stirrups of a side's table stand, in order from the support:
// the first one (with the half-spaced one where it fits), then each zone's
// "n @ s" from the last stirrup, and a closing zone at its spacing to the
// side's end; nothing past a zone that needs no stirrups, nor past the end.
// The same reading of the zones as the calculation report's table.
std::vector<double> TableStirrupPositions(const DesignOutcomeBlock& outcome, int side, const StirrupSideFrame& frame);

}  // namespace kelvara::calc
