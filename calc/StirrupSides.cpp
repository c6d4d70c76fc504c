#include "calc/StirrupSides.h"

#include <algorithm>
#include <cmath>

namespace kelvara::calc {
namespace {

double LastStirrupStart(const DesignOutcomeBlock& o, int side) {
    double last = 0.0;
    for (int z = 0; z < kMaxStirrupZones && ZoneHasStirrups(o.stirrupZoneSpacing[side][z]); ++z) {
        const double start = o.stirrupZoneStart[side][z];
        if (std::isfinite(start)) last = std::max(last, start);
    }
    return last;
}

// No zone at all, not even one that needs no stirrups.
bool SideEmpty(const DesignOutcomeBlock& o, int side) {
    const double s = o.stirrupZoneSpacing[side][0];
    return !ZoneHasStirrups(s) && !(std::isfinite(s) && s >= kStirrupsNeededBelow);
}

}  // namespace

bool ZoneHasStirrups(double spacing) {
    return std::isfinite(spacing) && spacing >= kSmallestStirrupSpacing && spacing < kStirrupsNeededBelow;
}

double MainSpanSideEnd(const DesignOutcomeBlock& outcome, int side, double spanLength) {
    const int other = 1 - side;
    if (SideEmpty(outcome, other)) return spanLength;
    if (SideEmpty(outcome, side)) return 0.0;
    return (LastStirrupStart(outcome, side) + spanLength - LastStirrupStart(outcome, other)) / 2;
}

}  // namespace kelvara::calc
