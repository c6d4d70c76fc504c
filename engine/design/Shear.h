// The stirrup stage: vertical stirrups for the factored shears of the beam,
// as zones of constant spacing on each side of the main span (from each
// support face towards the point where the shear envelope stops falling) and
// on each cantilever (from the support towards the tip), with the texts the
// stirrup spacings dialog shows and the zones the report and the views read.
//
// No torsion is designed: the torsion columns stay 0. Internal units: inches,
// square inches, pounds, psi, lb-in; positions on a side are measured from
// that side's support centreline.
#pragma once

#include <array>
#include <cstdint>

#include "engine/analysis/Analysis.h"
#include "model/DesignOutcome.h"
#include "model/RebarTable.h"
#include "model/Records.h"
#include "model/StirrupTable.h"
#include "vantrel/vantrel.h"

namespace kelvara::design {

// Stage codes of the stirrup stage (the public header defines them).
inline constexpr int32_t kStirrupsDesigned = VANTREL_SUCCESS;
inline constexpr int32_t kStirrupsCannotDesign = VANTREL_SHEAR_CANNOT_DESIGN;     // a spacing of 0 or less was required
inline constexpr int32_t kStirrupsTooManyZones = VANTREL_SHEAR_TOO_MANY_ZONES;    // a cantilever needs 30 zones or more
inline constexpr int32_t kStirrupsDeepBeamLoad = VANTREL_SHEAR_DEEP_BEAM_LOAD;    // ACI 318-11 11.7.1: load within 2h of a support
inline constexpr int32_t kStirrupsBracketLoad = VANTREL_SHEAR_BRACKET_LOAD;       // ACI 318-11 11.8.1: cantilever load within 2d
inline constexpr int32_t kStirrupsSectionTooWeak = VANTREL_SHEAR_SECTION_TOO_WEAK; // Vs above 8 sqrt(f'c) bw d
inline constexpr int32_t kStirrupsDeepBeamSpan = VANTREL_SHEAR_DEEP_BEAM_SPAN;    // Ln / d below 4

// What the stage reads. The analysis must be that of the records (the
// factored pass of every span is read); the selected bottom and top layouts
// and the tension-zone cut-off extremes come from the design outcome block.
struct StirrupStageInput {
    const UnitsRecord& units;
    const DesignRecord& design;
    const BeamRecord& beam;
    const engine::Analysis& analysis;
    const RebarTableRecord& rebar;
};

// The four tables the stage returns, in the order of StirrupSide, each with
// the number of its entries that describe a zone needing stirrups.
struct StirrupTables {
    std::array<StirrupSpacingTable, kStirrupSides> tables{};
    std::array<int32_t, kStirrupSides> counts{};
};

// Where the main span is divided between the left-side and the right-side
// design: the first point, searched from the left in steps of span/100 and
// then refined to 0.01 in, where the shear envelope stops falling; 0 when
// that is within span/100 of the left support.
double MainSpanSplitPoint(const StirrupStageInput& in);

// Designs the stirrups of every side (103 without an analysis of the main
// span or without selected bottom bars). On success (1) the tables are cleared
// and rebuilt and the zone arrays of `outcome` written; on a stop code (103
// to 108) neither the tables nor `outcome` are touched.
int32_t DesignStirrups(const StirrupStageInput& in, StirrupTables& tables, DesignOutcomeBlock& outcome);

}  // namespace kelvara::design
