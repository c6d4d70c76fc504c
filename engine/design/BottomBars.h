// The bottom-bar stage: the positive-moment reinforcement of the main span,
// designed once for every bar size after the stirrup size, with the bars that
// continue into each support and where the others are cut off; then the
// layout the engineer chose.
//
// Internal units: inches, square inches, psi, lb-in; the choice rows are in
// the engineer's units. Positions 0 left support face, 1 mid-span, 2 right
// support face.
#pragma once

#include <array>
#include <cstdint>

#include "engine/analysis/Analysis.h"
#include "model/DesignOutcome.h"
#include "model/RebarTable.h"
#include "model/Records.h"

namespace kelvara::design {

// What the stage reads. The analysis must be that of the records (the
// factored pass of the main span is read).
struct BottomBarStageInput {
    const UnitsRecord& units;
    const DesignRecord& design;
    const BeamRecord& beam;
    const engine::Analysis& analysis;
    const RebarTableRecord& rebar;
};

// What the stage proposes: the accepted candidates in table order, one choice
// row for each (row i shows candidate i), and the row with the least steel
// provided at mid-span.
struct BottomBarTables {
    std::array<BarCandidate, kMaxBarCandidates> candidates{};
    int32_t candidateCount = 0;
    std::array<BottomBarChoiceRow, kMaxBarCandidates> rows{};
    int32_t rowCount = 0;
    int32_t recommended = 0;
};

// Stage codes of the bottom-bar stage.
inline constexpr int32_t kBottomBarsDesigned = 1;
inline constexpr int32_t kBottomBarsStirrupNotFound = 100;
inline constexpr int32_t kBottomBarsNoLayout = 101;  // also: no analysis to design for
inline constexpr int32_t kBottomBarNotFound = -1;

// Designs every candidate and fills the tables (cleared first). 1, 100 when
// the stirrup size is not in the bar table, 101 when no candidate is accepted
// or there is no analysis of a main span.
int32_t DesignBottomBars(const BottomBarStageInput& input, BottomBarTables& tables);

// The chosen row's bar size, matched by name without regard to case among
// the accepted candidates: the first match is copied into `selected` with its
// 4/3 flag recomputed for the steel provided. -1, leaving `selected` as it
// was, when the row is outside the table or no candidate has its name.
int32_t SelectBottomBars(const BottomBarStageInput& input, const BottomBarTables& tables, int32_t row,
                         BarCandidate& selected);

}  // namespace kelvara::design
