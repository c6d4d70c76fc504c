// Searches of the bending moment of one load combination along a station
// table: the most negative moment over a stretch of the span and the places
// where the moment crosses a given level.
//
// Positions are inches from the span's left end; moments are lb-in, sagging
// positive. Combinations are counted from 1, as the point evaluation counts
// them. Every search visits each segment once, so it ends for any table.
#pragma once

#include <optional>
#include <vector>

#include "calc/StationTable.h"

namespace kelvara::design {

// The section computations the design stages are written in.
using namespace calc;

// The most negative bending moment of a combination on [from, to]: at both
// ends of the stretch and at the stations inside it (the smaller side of
// each), and wherever the moment peaks inside a segment (dM/dx = 0). 0 when
// the combination has no stations there or the moment is nowhere negative.
double MostNegativeMoment(const calc::StationTableView& table, int combination, double from, double to);

// The same search, with where the most negative moment lies: the point
// nearest `from` among equal moments. Moment 0 and x = from when the moment
// is nowhere negative on [from, to].
struct MomentPoint {
    double x = 0.0;
    double moment = 0.0;
};
MomentPoint MostNegativePoint(const calc::StationTableView& table, int combination, double from, double to);

// Where the combination's moment crosses `level` on the open stretch
// (from, to), from < to: the roots of M(x) - level inside segments and the
// stations whose two sides lie on either side of the level. Seen from the
// given support, the crossing farthest from it (the largest x seen from the
// left, the smallest seen from the right); nothing when there is none.
enum class SearchFrom { kLeft, kRight };

// Every place on the open stretch (from, to) where the moment crosses
// `level`, in increasing x.
std::vector<double> Crossings(const calc::StationTableView& table, int combination, double from, double to,
                              double level);

std::optional<double> LastCrossing(const calc::StationTableView& table, int combination, double from, double to,
                                   double level, SearchFrom side);

}  // namespace kelvara::design
