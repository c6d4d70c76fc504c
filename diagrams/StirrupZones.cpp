#include "diagrams/StirrupZones.h"

#include <algorithm>
#include <cmath>

#include "calc/StirrupSides.h"

namespace kelvara::diagrams {
namespace {

double Positive(double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; }

}  // namespace

SideZones ZonesOfSide(const DiagramInput& in, int side) {
    SideZones zones;
    zones.side = side;
    const double length = in.SpanLength(0);
    const double bL = Positive(in.design.leftSupportWidth), bR = Positive(in.design.rightSupportWidth);
    const double xM = in.SpanStart(0);
    double end = 0.0;  // distance of the side's end from its centreline
    switch (side) {
        case 0:
        case 1: {
            zones.span = 0;
            zones.direction = side == 0 ? 1.0 : -1.0;
            zones.centreline = side == 0 ? xM : xM + length;
            zones.face = side == 0 ? bL / 2 : bR / 2;
            const double other = side == 0 ? bR / 2 : bL / 2;
            const double meet = calc::MainSpanSideEnd(in.outcome, side, length);
            end = std::clamp(meet, 0.0, std::max(length - other, 0.0));
            if (!in.SpanExists(0)) return zones;
            break;
        }
        default: {
            const int span = side == 2 ? 1 : 2;
            zones.span = span;
            zones.direction = side == 2 ? -1.0 : 1.0;
            zones.centreline = side == 2 ? xM : xM + length;
            zones.face = side == 2 ? bL / 2 : bR / 2;
            end = in.SpanLength(span);
            if (!in.SpanExists(span)) return zones;
            break;
        }
    }
    zones.end = end;
    for (int z = 0; z < kMaxStirrupZones; ++z) {
        const double s = in.outcome.stirrupZoneSpacing[side][z];
        const double start = std::max(Positive(in.outcome.stirrupZoneStart[side][z]), zones.face);
        if (!calc::ZoneHasStirrups(s)) {
            // 1000: the zone needs none; 0 or anything else: no zone.
            if (s >= kNoStirrupSpacing && std::isfinite(s) && end > start &&
                (zones.stretches.empty() || zones.direction * (zones.centreline + zones.direction * start -
                                                                zones.stretches.back().to) >= -0.0001))
                zones.concreteOnly = ZoneStretch{zones.centreline + zones.direction * start,
                                                 zones.centreline + zones.direction * end, kNoStirrupSpacing};
            break;
        }
        double stop = end;
        if (z + 1 < kMaxStirrupZones) {
            const double next = in.outcome.stirrupZoneStart[side][z + 1];
            if (std::isfinite(next) && next > start) stop = std::min(next, end);
        }
        if (!(stop > start)) break;
        zones.stretches.push_back({zones.centreline + zones.direction * start,
                                   zones.centreline + zones.direction * stop, s});
    }
    return zones;
}

}  // namespace kelvara::diagrams
