// Where the two sides of the main span's stirrup design meet. The design
// outcome block holds each side's zones from its own support but not the
// point where the sides meet; the design checks and the diagrams read it
// alike from here.
#pragma once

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

}  // namespace kelvara::calc
