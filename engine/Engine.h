// The engine's state for one design run and the stages that work on it.
//
// The entry-point layer copies the caller's records into records() before a
// stage and copies them back after it; the stages work on these copies only.
// One Engine lives inside the engine library; tests and the command line use
// their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/analysis/Analysis.h"
#include "engine/design/BottomBars.h"
#include "engine/design/TopBars.h"
#include "engine/design/Shear.h"
#include "model/DesignOutcome.h"
#include "engine/analysis/Deflection.h"
#include "engine/report/Clock.h"
#include "model/RebarTable.h"
#include "model/Records.h"
#include "vantrel/vantrel.h"

namespace kelvara::engine {

// Stage codes the program understands (any other value is success); the
// public header defines them.
inline constexpr int32_t kStageSuccess = VANTREL_SUCCESS;
inline constexpr int32_t kStageBarNotFound = VANTREL_BAR_NOT_FOUND;
inline constexpr int32_t kStageStirrupNotFound = VANTREL_STIRRUP_NOT_FOUND;
inline constexpr int32_t kStageCannotDesign = VANTREL_CANNOT_DESIGN;
inline constexpr int32_t kStageCrackedInertiaError = VANTREL_CRACKED_INERTIA_ERROR;
inline constexpr int32_t kStageDeflectionBeyondLimit = VANTREL_DEFLECTION_BEYOND_LIMIT;
inline constexpr int32_t kStageCannotDesignShear = VANTREL_SHEAR_CANNOT_DESIGN;

inline constexpr std::size_t kMaxFooterLength = 255;

struct EngineRecords {
    UnitsRecord units{};
    DesignRecord design{};
    BeamRecord beam{};
    ResultRecord result{};
};

// The row counts of the stage tables that the section set-up clears; the
// tables themselves belong to the design stages.
struct StageTableCounts {
    int32_t bottomBarRows = 0;
    int32_t bottomBarRecommended = 0;
    int32_t candidateCount = 0;
    int32_t topBarRows[3] = {0, 0, 0};
    int32_t topBarRecommended[3] = {0, 0, 0};
    int32_t deflectionRows = 0;
    int32_t stirrupEntries[4] = {0, 0, 0, 0};
};

enum class MemberType { Beam, OneWaySlab, Joist };

class Engine {
public:
    EngineRecords& records() { return records_; }
    const EngineRecords& records() const { return records_; }

    // Forgets everything of an earlier run.
    void Reset();

    // The analysis stage: resets, analyses the records, writes the counts
    // into the UnitsRecord and the ResultRecord, and reads the rebar table.
    void RunAnalysis(std::string_view footer);

    // The main-span section set-up: clears the stage table counts, makes the
    // main span's factored table current and completes the section data.
    // kStageCannotDesign when there is no analysis of a main span.
    int32_t SetUpSections();
    // The cantilever section set-up: the sections were completed by
    // SetUpSections, so it changes nothing.
    int32_t SetUpCantileverSections() const;

    // The deflection check of the chosen bottom and top bars: makes the main
    // span's service table current and fills the deflection table. 1, -1
    // when a deflection is beyond its limit, 102 when the cracked inertia
    // cannot be computed (also without an analysis of a main span).
    int32_t CheckDeflections(const BarCandidate& bottom, const TopBarCandidate& top);
    const DeflectionCheck& deflectionCheck() const { return deflection_; }

    // The bottom-bar stage: clears the design outcome block, then proposes a
    // layout for every bar size after the stirrup size (stage codes 1, 100,
    // 101; 101 also without an analysis).
    int32_t DesignBottomBars();
    // Makes the layout of the chosen choice row the selected bottom
    // reinforcement; kStageBarNotFound when the row or its bar size is not
    // among the proposed layouts.
    int32_t SelectBottomBars(int32_t row);
    const design::BottomBarTables& bottomBars() const { return bottomBars_; }
    const DesignOutcomeBlock& outcome() const { return outcome_; }
    // The stages write their choices here; tests may set a selected layout.
    DesignOutcomeBlock& outcome() { return outcome_; }

    // The top-bar stage: proposes top-bar layouts for the continuous
    // supports, or for a span that hogs throughout, with the selected bottom
    // layout known (stage codes 1, 100, 101; 101 also without an analysis).
    int32_t DesignTopBars();
    // Makes the chosen rows the selected top reinforcement and records the
    // tension-zone cut-offs; kStageBarNotFound when a chosen row or its bar
    // size is not among the proposed layouts (or there is no analysis).
    int32_t SelectTopBars(int32_t leftRow, int32_t spanRow, int32_t rightRow);
    const design::TopBarStage& topBars() const { return topBars_; }

    // The stirrup stage: designs the stirrups of every side with the selected
    // layouts of the outcome block, rebuilds the four spacing tables and their
    // counts and writes the zones into the outcome block; a stop code (103 to
    // 108, 103 also without an analysis) leaves all of them as they were.
    int32_t DesignStirrups();
    const design::StirrupTables& stirrupTables() const { return stirrups_; }

    // True when the last analysis produced station tables of the main span,
    // which every design stage needs.
    bool HasMainSpanAnalysis() const;

    const Analysis& analysis() const { return analysis_; }
    const std::string& footer() const { return footer_; }
    const RebarTableRecord& rebarTable() const { return rebarTable_; }
    bool stirrupFound() const { return stirrupFound_; }
    const StageTableCounts& stageCounts() const { return stageCounts_; }
    MemberType memberType() const { return memberType_; }
    bool lightweight() const { return lightweight_; }
    bool epoxyCoated() const { return epoxyCoated_; }
    // The station table the design stages evaluate, or nothing.
    const StationTable* currentTable() const;

    // The clock that dates the report; the local time unless a test pins it.
    void SetClock(report::Clock clock) { clock_ = std::move(clock); }
    report::ReportTime Now() const { return clock_ ? clock_() : report::LocalTime(); }
    // Releases the analysis's station tables and results, the report stage's
    // last step; the design state stays until the next analysis.
    void ReleaseAnalysis();

private:
    void WriteResultCounts();
    void ReadRebarData();

    EngineRecords records_;
    Analysis analysis_;
    std::string footer_;
    RebarTableRecord rebarTable_{};
    bool stirrupFound_ = false;
    double stirrupDiameter_ = 0.0;
    double stirrupArea_ = 0.0;
    bool strengthDesign_ = true;
    MemberType memberType_ = MemberType::Beam;
    bool lightweight_ = false;
    bool epoxyCoated_ = false;
    StageTableCounts stageCounts_;
    design::BottomBarTables bottomBars_;
    DesignOutcomeBlock outcome_{};
    design::TopBarStage topBars_;
    DeflectionCheck deflection_;
    design::StirrupTables stirrups_;
    std::optional<std::pair<Pass, int>> current_;  // pass and span
    report::Clock clock_;
};

}  // namespace kelvara::engine
