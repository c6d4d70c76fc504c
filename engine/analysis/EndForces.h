// Member-end forces: the fixed-end forces of each load shape and the
// combination end forces of a member with its end conditions applied.
//
// The six member-end forces are, in order: axial force, shear and moment at
// the left end, then the same at the right end. Forces are positive along the
// member's local axes (x along the member, y upward), moments positive
// counterclockwise. The beam's internal forces follow: at the left end the
// shear is V1 and the bending moment -M1; at the right end the shear is -V2
// and the bending moment M2 (sagging positive).
#pragma once

#include <array>
#include <vector>

#include "engine/analysis/BeamModel.h"

namespace kelvara::engine {

struct EndForces {
    double axialLeft = 0.0, shearLeft = 0.0, momentLeft = 0.0;
    double axialRight = 0.0, shearRight = 0.0, momentRight = 0.0;

    EndForces& operator+=(const EndForces& o);
    EndForces operator*(double f) const;
};

// Fixed-end forces of a member of length L fixed at both ends, exact for each
// load shape. A downward force P at a (b = L - a) gives the upward reactions
// P b^2 (3a + b) / L^3 and P a^2 (a + 3b) / L^3 and the hogging end moments
// P a b^2 / L^2 and P a^2 b / L^2; an upward force reverses every sign.
EndForces FixedEndForces(double length, const MemberLoad& load);

// The load factors one pass applies: [combination][case], for the
// combinations and cases in use.
struct CombinationMatrix {
    int combinationCount = 0;
    int caseCount = 0;
    std::array<std::array<double, kCaseSlots>, kCombinationSlots> factor{};
};

// The service pass counts every case of a combination once, unfactored; the
// factored pass applies the load factors.
CombinationMatrix ServiceMatrix(const BeamModel& model);
CombinationMatrix FactoredMatrix(const BeamModel& model);

// End forces per combination (empty entries for combinations not in use) of
// every member in one pass. Members run right cantilever, left cantilever,
// then main span, whose pinned ends take the cantilevers' support moments or
// the cases' end moments.
std::array<std::vector<EndForces>, kSpanCount> CombinationEndForces(const BeamModel& model,
                                                                   const CombinationMatrix& matrix);

}  // namespace kelvara::engine
