// The Deflection Check dialog's marks: for which load cases the deflections
// are checked against the limits. Dead load is always checked.
#pragma once

#include <array>
#include <string_view>

#include "model/Records.h"

namespace kelvara::checks {

enum DeflectionCheckControl : int {
    kDeadLoadYesRadio = 1233,
    kDeadLoadNoRadio = 1234,
    kFirstCaseYesRadio = 1235,  // case n: Yes 1233 + 2n, No 1234 + 2n
};

// One row per load case after dead load: Live, Wind, Earthquake, Roof.
inline constexpr std::size_t kDeflectionCaseRows = 4;
using DeflectionCheckRows = std::array<bool, kDeflectionCaseRows>;

// Each row is checked when its case's mark is Y.
DeflectionCheckRows DeflectionCheckRowsFrom(const BeamRecord& beam);

// Writes Y for dead load and Y or N for each row; true when any mark changed.
bool StoreDeflectionCheck(const DeflectionCheckRows& rows, BeamRecord& beam);

}  // namespace kelvara::checks
