#include "engine/design/MomentSearch.h"

#include <algorithm>
#include <cmath>

#include "calc/Polynomial.h"

namespace kelvara::design {

namespace {

using calc::SideRule;

// The part of a segment [x, x + g] inside [from, to], as distances b from the
// segment's left station; nothing when they do not overlap.
struct Overlap {
    double lo, hi;
};
std::optional<Overlap> OverlapOf(double x, double g, double from, double to) {
    const double lo = std::max(from, x) - x;
    const double hi = std::min(to, x + g) - x;
    if (!(lo <= hi)) return std::nullopt;
    return Overlap{lo, hi};
}

bool Usable(const calc::StationTableView& table, int combination) {
    return combination >= 1 && combination <= table.combinationCount && table.IsConsistent();
}

}  // namespace

MomentPoint MostNegativePoint(const calc::StationTableView& table, int combination, double from, double to) {
    MomentPoint least{from, 0.0};
    if (!Usable(table, combination) || !(from <= to)) return least;
    const int c = combination - 1;
    const auto consider = [&least](double x, double m) {
        if (std::isfinite(m) && m < least.moment) least = {x, m};
    };
    consider(from, calc::EvaluateAt(table, combination, from, SideRule::Smaller).moment);
    const int count = table.StationsInUse(c);
    for (int s = 0; s < count; ++s) {
        const std::size_t i = table.Index(s, c);
        const double x = table.position[i];
        if (x >= to) break;  // the stations are sorted: nothing more inside
        if (x > from) consider(x, std::min(table.momentEnd[i], table.momentStart[i]));
        if (s + 1 >= count) break;
        if (table.position[table.Index(s + 1, c)] <= from) continue;  // the segment lies before the stretch
        const calc::Segment segment = table.SegmentAfter(s, c);
        const std::optional<Overlap> part = OverlapOf(x, segment.length, from, to);
        if (!part || !(segment.length > 0)) continue;
        // Peaks inside the segment: the zeros of dM/dx.
        for (double b : calc::RealRoots(segment.MomentPolynomial().Derivative(), part->lo, part->hi))
            consider(x + b, segment.MomentAt(b));
    }
    consider(to, calc::EvaluateAt(table, combination, to, SideRule::Smaller).moment);
    return least;
}

double MostNegativeMoment(const calc::StationTableView& table, int combination, double from, double to) {
    return MostNegativePoint(table, combination, from, to).moment;
}

std::vector<double> Crossings(const calc::StationTableView& table, int combination, double from, double to,
                              double level) {
    std::vector<double> found;
    if (!Usable(table, combination) || !(from < to) || !std::isfinite(level)) return found;
    const int c = combination - 1;
    const auto keep = [&](double x) {
        if (x > from && x < to) found.push_back(x);
    };
    const int count = table.StationsInUse(c);
    for (int s = 0; s < count; ++s) {
        const std::size_t i = table.Index(s, c);
        const double x = table.position[i];
        if (x >= to) break;  // the stations are sorted: nothing more inside
        // A point couple makes the moment jump across the level.
        const double end = table.momentEnd[i] - level;
        const double start = table.momentStart[i] - level;
        if (s > 0 && s + 1 < count && ((end < 0 && start > 0) || (end > 0 && start < 0))) keep(x);
        if (s + 1 >= count) break;
        // The segment's length as SegmentAfter measures it: a segment outside
        // the stretch is passed over before its polynomial is built.
        const double length = table.position[table.Index(s + 1, c)] - x;
        const std::optional<Overlap> part = OverlapOf(x, length, from, to);
        if (!part || !(length > 0)) continue;
        const calc::Segment segment = table.SegmentAfter(s, c);
        calc::Polynomial p = segment.MomentPolynomial();
        p.c[0] -= level;
        for (double b : calc::RealRoots(p, part->lo, part->hi)) keep(x + b);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<double> LastCrossing(const calc::StationTableView& table, int combination, double from, double to,
                                   double level, SearchFrom side) {
    const std::vector<double> all = Crossings(table, combination, from, to, level);
    if (all.empty()) return std::nullopt;
    return side == SearchFrom::kLeft ? all.back() : all.front();
}

}  // namespace kelvara::design
