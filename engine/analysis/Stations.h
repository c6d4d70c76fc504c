// The stations of one member for one load combination: where the loads
// start, stop and act, with the loads and internal forces on both sides of
// each station (the "end side" just left of it, the "start side" just right
// of it). Sign conventions are those of engine/calc/Segment.h.
#pragma once

#include <span>
#include <vector>

#include "engine/analysis/BeamModel.h"
#include "engine/analysis/EndForces.h"
#include "calc/Segment.h"

namespace kelvara::engine {

struct Station {
    double x = 0.0;  // inches from the member's left end
    // Concentrated actions applied at the station.
    double pointAxial = 0.0;
    double pointForce = 0.0;  // lb, upward positive
    double pointCouple = 0.0;
    // Distributed loads on each side.
    double loadEnd = 0.0, loadStart = 0.0;  // lb/in, upward positive
    double coupleEnd = 0.0, coupleStart = 0.0;
    double axialLoadEnd = 0.0, axialLoadStart = 0.0;
    // Internal forces on each side.
    double axialEnd = 0.0, axialStart = 0.0;
    double shearEnd = 0.0, shearStart = 0.0;
    double momentEnd = 0.0, momentStart = 0.0;  // lb-in, sagging positive
};

// The segment from station s to station s + 1.
calc::Segment SegmentAfter(std::span<const Station> stations, std::size_t s);

// One load of a member scaled by its combination factor.
struct FactoredLoad {
    const MemberLoad* load;
    double factor;
};

// Reusable working storage, so that building many tables allocates little.
struct StationWorkspace {
    struct Mark {
        double x;
        int order;  // insertion order
        int station;
    };
    std::vector<Mark> marks;
    std::vector<int> sorted;
    std::vector<double> created;
    std::vector<int> createdIds;
    std::vector<int> stationOfId;
    std::vector<Station> scratch;
};

// Builds the stations of a member of length L (> 0) for one combination:
//  1. stations at 0 and L;
//  2. every load in the given order: a point load at its position kept at
//     least 0.001 from either end, a distributed piece at its two ends; a
//     position within 0.0001 of an earlier station uses that station;
//  3. distributed intensities added at the stations they cover, each by its
//     linear value there;
//  4. a station wherever the vertical or the couple intensity changes sign
//     inside a segment, with that intensity zero on both of its sides;
//  5. internal forces from the member-end forces at the first station, then
//     walked along the segments by exact integration; the last station's end
//     side takes the member-end forces at the right end. Nothing lies
//     outside the member: the first station's end side and the last one's
//     start side stay zero.
void BuildStations(double length, std::span<const FactoredLoad> loads, const EndForces& ends,
                   StationWorkspace& workspace, std::vector<Station>& stations);

}  // namespace kelvara::engine
