// The top-bar stage: the negative-moment (top) reinforcement of the main
// span at each continuous support, with the bars that are cut and those that
// run on, and, where the negative moment reaches across the whole span, the
// top bars along the span. The stage proposes one layout per bar size; the
// engineer then picks a row at each support (or one for the span).
//
// Units: inches, square inches, psi, lb-in; moments sagging positive, so the
// design moments of top bars are negative. Cut-off distances are measured
// from the centreline of their own support. Positions are 0 left support
// face, 1 mid-span, 2 right support face.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "calc/StationTable.h"
#include "model/DesignOutcome.h"
#include "model/RebarTable.h"
#include "model/Records.h"

namespace kelvara::design {

// The section computations the design stages are written in.
using namespace calc;

// What the stage reads of one load combination's factored analysis of the
// main span.
struct CombinationMoments {
    bool inUse = false;
    double saggingMoment = 0.0;   // the largest sagging moment, lb-in; 0 when none
    double saggingX = 0.0;        // where it is
    double inflectionLeft = 0.0;  // the analysis's points of zero moment
    double inflectionRight = 0.0;
    // The moment of each cantilever at its support face (left, right); 0
    // where there is no cantilever. The support's top bars carry the larger
    // of the two face moments.
    double cantileverFaceMoment[2] = {0.0, 0.0};
};

// The engine state the stage works on. The records are the engine's copies
// (read only here); `moments` is the factored station table of the main span.
struct TopBarStageInput {
    const UnitsRecord& units;
    const DesignRecord& design;
    const BeamRecord& beam;
    const RebarTableRecord& rebar;
    calc::StationTableView moments;
    std::span<const CombinationMoments> combinations;  // indexed from 0
};

// One choice table as the program shows it, in display units.
struct TopBarTable {
    std::array<TopBarChoiceRow, kMaxBarCandidates> rows{};
    int32_t count = 0;
    int32_t recommended = 0;
};

enum TablePosition : int { kLeftTable = 0, kSpanTable = 1, kRightTable = 2 };

// The candidates of the last design and their tables. Only the first
// `candidateCount` candidates were accepted; the rows of every table list
// them in the same order.
struct TopBarStage {
    bool designed = false;  // the last design succeeded (with or without tables)
    std::array<TopBarCandidate, kMaxBarCandidates> candidates{};
    int32_t candidateCount = 0;
    std::array<TopBarTable, kPositionCount> tables{};
};

enum class TopBarOutcome {
    kDesigned,         // also when no top bars are needed (every table empty)
    kStirrupNotFound,  // the stirrup size is not in the rebar table
    kCannotDesign,     // top bars are needed and no bar size gives a layout
};

// Designs the top bars. Reads the selected bottom layout in `outcome` (its
// 4/3 flag). When no top bars are needed, records the tension-zone cut-off
// extremes in `outcome` as ChooseTopBars does.
TopBarOutcome DesignTopBars(const TopBarStageInput& in, TopBarStage& stage, DesignOutcomeBlock& outcome);

// The rows (from 0) the engineer chose in each table; a row of an empty table
// is not read.
struct TopBarChoice {
    int32_t left = 0;
    int32_t span = 0;
    int32_t right = 0;
};

// Makes the chosen layouts the selected top reinforcement in `outcome`: one
// candidate whole when only the span table is filled, else the left support
// of the left choice and the right support of the right choice (their bar
// sizes may differ). Then records the tension-zone cut-off extremes. False,
// with nothing changed, when the last design did not succeed, or a chosen row
// is not in its table or its bar size is not among the candidates.
bool ChooseTopBars(const TopBarStageInput& in, const TopBarStage& stage, TopBarChoice choice,
                   DesignOutcomeBlock& outcome);

// Where bars end inside a tension zone, for the stirrup design (ACI 318-11
// 12.10.5): the least and largest such cut-off from each support centreline
// over the combinations, from the selected top and bottom layouts. Only when
// cuts in the tension zone are allowed; the extremes otherwise stay at their
// start values (minimum the span length, maximum 0).
void RecordTensionZoneCutoffs(const TopBarStageInput& in, DesignOutcomeBlock& outcome);

}  // namespace kelvara::design
