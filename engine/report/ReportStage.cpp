#include "engine/report/ReportStage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kelvara::report {

ReportInputs InputsOf(const engine::Engine& e, const JobInfoRecord& job, const SectionState& section) {
    const engine::EngineRecords& r = e.records();
    return {r.units, r.design, r.beam, e.analysis(), e.rebarTable(), e.outcome(), e.deflectionCheck(), job, section};
}

std::array<double, 4> DiagramScale(const ReportInputs& in) {
    // The scale always takes in zero: a beam that only sags still has its
    // axis on the diagram.
    double minMoment = 0.0, maxMoment = 0.0, minShear = 0.0, maxShear = 0.0;
    for (const engine::StationTable& t : in.analysis.tables[engine::kFactoredPass]) {
        for (int c = 0; c < t.combinationCount; ++c) {
            const int stations = std::min(t.stationCount[static_cast<std::size_t>(c)], t.stationCapacity);
            for (int s = 0; s < stations; ++s) {
                const std::size_t i = t.Index(s, c);
                for (double m : {t.momentEnd[i], t.momentStart[i]}) {
                    if (!std::isfinite(m)) continue;
                    minMoment = std::min(minMoment, m);
                    maxMoment = std::max(maxMoment, m);
                }
                for (double v : {t.shearEnd[i], t.shearStart[i]}) {
                    if (!std::isfinite(v)) continue;
                    minShear = std::min(minShear, v);
                    maxShear = std::max(maxShear, v);
                }
            }
        }
    }
    maxMoment = std::max(maxMoment, PositiveStrength(in));
    for (int p = 0; p < kPositionCount; ++p) minMoment = std::min(minMoment, -NegativeStrength(in, p));
    return {minMoment, maxMoment, 1.5 * minShear, 1.5 * maxShear};
}

namespace {

// The column of a result group in a station table.
const std::vector<double>* Column(const engine::StationTable& t, int group) {
    switch (group) {
    case kStationPosition: return &t.position;
    case kLoadIntensityEnd: return &t.loadEnd;
    case kLoadIntensityStart: return &t.loadStart;
    case kMomentEnd: return &t.momentEnd;
    case kMomentStart: return &t.momentStart;
    case kAxialForceEnd: return &t.axialForceEnd;
    case kShearEnd: return &t.shearEnd;
    case kCoupleIntensityEnd: return &t.coupleEnd;
    case kAxialForceStart: return &t.axialForceStart;
    case kShearStart: return &t.shearStart;
    case kCoupleIntensityStart: return &t.coupleStart;
    case kAxialIntensityEnd: return &t.axialLoadEnd;
    case kAxialIntensityStart: return &t.axialLoadStart;
    default: return nullptr;
    }
}

template <class T>
void CopyOut(const std::vector<T>& from, int32_t count, void* to) {
    if (to == nullptr || count <= 0) return;
    const std::size_t n = std::min(static_cast<std::size_t>(count), from.size());
    if (n > 0) std::memcpy(to, from.data(), n * sizeof(T));
}

}  // namespace

void CopyResultArrays(const engine::Analysis& a, const ResultRecord& result) {
    for (int group = 0; group < kResultGroupCount; ++group) {
        const ResultGroupRecord g = result.groups[group];
        for (int slot = 0; slot < kResultSlotCount; ++slot) {
            const engine::StationTable& t = a.tables[slot / kSpanCount][slot % kSpanCount];
            if (group == kStationCountGroup) {
                CopyOut(t.stationCount, g.count[slot], g.data[slot]);
            } else if (const std::vector<double>* column = Column(t, group)) {
                CopyOut(*column, g.count[slot], g.data[slot]);
            }
        }
    }
    int32_t* const flags = result.combinationInUse;
    CopyOut(a.combinationInUse, a.loadCombinationCount, flags);
}

}  // namespace kelvara::report
