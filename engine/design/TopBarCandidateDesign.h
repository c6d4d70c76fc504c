// The design of one top-bar candidate (one bar size) for the top-bar stage:
// the steel at the support faces and along the span, its layout, the
// development lengths and the cut-offs with the bars that run on.
//
// Units: inches, square inches, psi, lb-in (sagging positive).
#pragma once

#include <array>
#include <utility>
#include <vector>

#include <optional>

#include "engine/design/DesignInputs.h"
#include "engine/design/SteelDesign.h"
#include "engine/design/TopBars.h"

namespace kelvara::design {

// Where the main span hogs. Index 0 is the left end, 1 the right end.
struct NegativeRegions {
    double faceMoment[2] = {0.0, 0.0};  // most negative at the support faces, <= 0
    double endMoment[2] = {0.0, 0.0};   // most negative at x = 0 and x = span, <= 0
    double spanMoment = 0.0;            // most negative between the faces, <= 0
    bool continuous[2] = {false, false};
    double x0 = 0.0;  // the left region ends here
    double xR = 0.0;  // the right region starts here
    bool acrossSpan = false;  // the regions meet: one layout along the whole span

    bool NeedsLeft() const { return continuous[0] && !acrossSpan; }
    bool NeedsRight() const { return continuous[1] && !acrossSpan; }
};

// Calls f(combination counted from 1, its moments) for each combination in use.
template <typename F>
void ForEachCombination(const TopBarStageInput& in, F&& f) {
    for (std::size_t i = 0; i < in.combinations.size(); ++i)
        if (in.combinations[i].inUse) f(static_cast<int>(i) + 1, in.combinations[i]);
}

struct CandidateContext {
    const TopBarStageInput& in;
    DesignOptions options;
    SectionGeometry geometry;
    NegativeRegions regions;
    double ds = 0.0;  // stirrup allowance in the distances to the steel
    FourThirdsRule rule = FourThirdsRule::kNotAvailable;  // the selected bottom layout's
    // Along each support's region (left, right): positions from the face to
    // the region's end and the most negative moment there over the
    // combinations (<= 0); the same for every bar size.
    std::array<std::vector<std::pair<double, double>>, 2> regionMoments;
};

// The positions along a support's negative region (side 0 left, 1 right)
// at which its bars are checked, with the most negative moment there.
std::vector<std::pair<double, double>> RegionMoments(const TopBarStageInput& in, const SectionGeometry& g,
                                                     const NegativeRegions& regions, int side);

// The candidate of rebar table entry `bar`, or nothing when the bar size
// cannot be used: a section that cannot carry its moment, bars that do not
// fit, a development length longer than the span or cantilever allows.
std::optional<TopBarCandidate> DesignCandidate(const CandidateContext& context, int bar);

}  // namespace kelvara::design
