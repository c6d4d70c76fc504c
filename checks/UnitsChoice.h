// The choices of the Define I/O Units dialog: twelve lists of unit names, one
// per unit field of the UnitsRecord, the U.S. and metric presets, and what OK
// stores. Changing units never changes a stored value: the records hold
// internal units.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"

namespace kelvara::checks {

enum UnitsControl : int {
    kSpanLoadsLengthList = 1049,
    kSpanLoadsForceList = 1050,
    kYieldStressLengthList = 1051,
    kYieldStressForceList = 1052,
    kWeightDensityForceList = 1053,
    kWeightDensityLengthList = 1054,
    kWidthDepthLengthList = 1055,
    kDisplacementLengthList = 1056,
    kShearMomentForceList = 1057,
    kShearMomentLengthList = 1058,
    kStressesForceList = 1059,
    kStressesLengthList = 1060,
    kUsUnitsButton = 1388,
    kMetricUnitsButton = 1390,
};

inline constexpr std::size_t kUnitListCount = 12;

// One list of the dialog, in the dialog's order.
struct UnitList {
    int control;
    std::u16string_view label;  // with its mnemonic
    bool output;                // in "Output Units", else "Input Units"
    bool length;                // a list of lengths, else of forces
    std::u16string_view us;     // the entry the "U.S." button selects
    std::u16string_view metric; // the entry the "Metric" button selects
};
extern const std::array<UnitList, kUnitListCount> kUnitLists;

// The entries of a length list ("In", "Ft", "mm", "cm", "m") or of a force
// list ("Lb", "K", "T", "kgf", "N", "kN", "MT").
const std::vector<std::u16string>& UnitEntries(bool length);

// The index of the entry whose text equals `name`, else 0 (the first entry);
// -1 for an empty list.
int SelectByName(const std::vector<std::u16string>& entries, std::u16string_view name);

// The selected entry of each list, by index into its entries (-1: none).
using UnitsSelection = std::array<int, kUnitListCount>;

// Each list selects the name of its field's unit, or its first entry.
UnitsSelection UnitsSelectionFrom(const UnitsRecord& units);

enum class UnitsPreset { US, Metric };
// Selects the preset's entry in every list that holds it; a list that does
// not keeps its selection. Nothing is stored.
void ApplyPreset(UnitsPreset preset, UnitsSelection& selection);

// Stores the selected entry of each list in its field, parsed by name; a
// list without a selection leaves its field as it was.
void StoreUnits(const UnitsSelection& selection, UnitsRecord& units);

}  // namespace kelvara::checks
