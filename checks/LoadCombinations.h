// The load combinations as the Load Combinations dialog edits them: a list
// of records built from the design's loadFactor table and written back to
// it, the formula of each row, the list's limits, and the check of the Load
// Factors dialog.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "checks/FieldChecks.h"
#include "model/Records.h"

namespace kelvara::checks {

enum LoadFactorControl : int {
    kDeadFactorEdit = 1250,
    kLiveFactorEdit = 1251,
    kWindFactorEdit = 1252,
    kEarthquakeFactorEdit = 1253,
    kRoofFactorEdit = 1254,
};
inline constexpr std::array<int, kLoadCaseCount> kLoadFactorControls = {
    kDeadFactorEdit, kLiveFactorEdit, kWindFactorEdit, kEarthquakeFactorEdit, kRoofFactorEdit};

// The dead-load combination (row 0 of the table, a Dead factor only) or an
// ordinary one (rows 1 to 14, factors D, L, W, E, R).
enum class CombinationKind : int32_t { Ordinary = 0, DeadLoad = 1 };

struct LoadCombStructType {
    CombinationKind kind = CombinationKind::Ordinary;
    std::array<double, kLoadCaseCount> factor{};  // D, L, W, E, R
};

// At most 15 combinations: the dead-load one and 14 ordinary ones.
inline constexpr int kMaxCombinations = kCombinationSlots;
inline constexpr int kMaxOrdinaryCombinations = kCombinationSlots - 1;

// The formula a row shows: "1.4D", "1.2D + 1.6L - 0.5W" (two decimals,
// trailing zeros removed; a dead-load record shows its Dead factor only).
std::u16string CombinationText(const LoadCombStructType& record);

// A combination of the table as the command line prints it, e.g.
// "1.2D + 1.6L - 0.5W" with up to four decimals and "1.0L" for whole
// factors; empty when every factor is 0. Combination 0 uses only its Dead
// factor.
std::string CombinationFormula(const BeamRecord& beam, int combination);

class CombinationList {
public:
    CombinationList() = default;
    // The dead-load record first when the table's Dead factor is not 0, then
    // every non-empty row 1 to 14 in order.
    explicit CombinationList(const BeamRecord& beam);

    const std::vector<LoadCombStructType>& Records() const { return records_; }
    int Count() const { return static_cast<int>(records_.size()); }
    std::vector<std::u16string> Rows() const;
    bool IsDeadLoad(int row) const;

    // The refusal of each command, or nothing when it may go ahead. `row` is
    // the selected row, -1 for none.
    std::optional<std::u16string> RefuseNew() const;
    std::optional<std::u16string> RefuseEdit(int row) const;
    std::optional<std::u16string> RefuseCopy(int row) const;
    std::optional<std::u16string> RefuseDelete(int row) const;

    // Each returns the row to select afterwards (-1: none). Add and Copy
    // append; a copy of the dead-load record is an ordinary combination.
    int Add(const LoadCombStructType& record);
    int Replace(int row, const LoadCombStructType& record);
    int Copy(int row);
    int Delete(int row);

    // Clears the whole table, then the dead-load record writes row 0 (its
    // Dead factor) and the ordinary records rows 1 to 14 in list order.
    void Store(BeamRecord& beam) const;

private:
    int OrdinaryCount() const;
    bool Valid(int row) const { return row >= 0 && row < Count(); }
    std::vector<LoadCombStructType> records_;
};

// The Load Factors dialog's five texts (D, L, W, E, R) and what it edits.
struct LoadFactorFields {
    std::array<std::u16string, kLoadCaseCount> texts;
    // The dead-load record: only the Dead field is enabled and stored.
    bool deadLoad = false;
};

// The fields for a new record ("0" everywhere) or for a record to modify;
// `stored` remembers the values shown so that an untouched field keeps its
// value at full precision.
LoadFactorFields NewLoadFactorFields();
LoadFactorFields LoadFactorFieldsFrom(const LoadCombStructType& record, StoredValues& stored);

// Blanks first (Dead, then the four others when enabled), then each value
// in field order. Dead must be above 0; the others may be negative or 0.
CheckResult<LoadCombStructType> CheckLoadFactors(const LoadFactorFields& fields, const StoredValues& stored);

}  // namespace kelvara::checks
