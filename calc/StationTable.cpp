#include "calc/StationTable.h"

#include <algorithm>
#include <cmath>

namespace kelvara::calc {

bool StationTableView::IsConsistent() const {
    if (combinationCount < 0 || stationCapacity < 0) return false;
    const std::size_t size = static_cast<std::size_t>(combinationCount) * static_cast<std::size_t>(stationCapacity);
    if (stationCount.size() < static_cast<std::size_t>(combinationCount)) return false;
    for (const std::span<const double>* column :
         {&position, &loadEnd, &loadStart, &coupleEnd, &coupleStart, &axialLoadEnd, &axialLoadStart, &axialForceEnd,
          &axialForceStart, &shearEnd, &shearStart, &momentEnd, &momentStart})
        if (column->size() < size) return false;
    return true;
}

int StationTableView::StationsInUse(int combination) const {
    return std::clamp<int>(stationCount[static_cast<std::size_t>(combination)], 0, stationCapacity);
}

Segment StationTableView::SegmentAfter(int station, int combination) const {
    const std::size_t i = Index(station, combination);
    const std::size_t j = Index(station + 1, combination);
    Segment s;
    s.length = position[j] - position[i];
    s.axialForce = axialForceStart[i];
    s.shear = shearStart[i];
    s.moment = momentStart[i];
    s.load = loadStart[i];
    s.couple = coupleStart[i];
    s.axialLoad = axialLoadStart[i];
    s.loadChange = loadEnd[j] - loadStart[i];
    s.coupleChange = coupleEnd[j] - coupleStart[i];
    s.axialLoadChange = axialLoadEnd[j] - axialLoadStart[i];
    return s;
}

namespace {

double Pick(double end, double start, SideRule rule) {
    switch (rule) {
        case SideRule::EndSide: return end;
        case SideRule::StartSide: return start;
        case SideRule::Larger: return std::max(end, start);
        case SideRule::Smaller: return std::min(end, start);
        case SideRule::LargerMagnitude: return std::fabs(start) > std::fabs(end) ? start : end;
    }
    return end;
}

}  // namespace

ForcesAtPoint EvaluateAt(const StationTableView& table, int combination, double x, SideRule rule) {
    if (combination < 1 || combination > table.combinationCount || !std::isfinite(x) || !table.IsConsistent())
        return {};
    const int c = combination - 1;
    const int count = table.StationsInUse(c);
    if (count == 0) return {};
    const auto positionOf = [&](int s) { return table.position[table.Index(s, c)]; };

    // First station not left of x - tolerance; the stations are sorted.
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (positionOf(mid) < x - kStationTolerance) lo = mid + 1;
        else hi = mid;
    }
    if (lo < count && positionOf(lo) <= x + kStationTolerance) {
        const std::size_t i = table.Index(lo, c);
        return {Pick(table.axialForceEnd[i], table.axialForceStart[i], rule),
                Pick(table.shearEnd[i], table.shearStart[i], rule),
                Pick(table.momentEnd[i], table.momentStart[i], rule),
                Pick(table.loadEnd[i], table.loadStart[i], rule),
                Pick(table.coupleEnd[i], table.coupleStart[i], rule)};
    }
    if (lo == 0 || lo == count) return {};  // before the first or beyond the last station
    const Segment segment = table.SegmentAfter(lo - 1, c);
    if (!(segment.length > 0.0)) return {};
    const double b = x - positionOf(lo - 1);
    return {segment.AxialForceAt(b), segment.ShearAt(b), segment.MomentAt(b), segment.LoadAt(b),
            segment.CoupleAt(b)};
}

}  // namespace kelvara::calc
