// Units of measure: the unit table shared by the program and the engine, the
// names shown in dialogs and files, and the conversion of each kind of
// quantity between internal units (inches, pounds) and the user's units.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "Records.h"

namespace kelvara {

using UnitCode = int;

struct UnitTableRow {
    std::string_view longName;
    std::string_view shortName;  // keeps its trailing blank ("M ", "K ")
    double factor;               // internal value = value in the unit x factor
};

inline constexpr int kUnitTableSize = 22;
inline constexpr UnitCode kFirstLengthUnit = 0;
inline constexpr UnitCode kLastLengthUnit = 4;
inline constexpr UnitCode kFirstForceUnit = 5;
inline constexpr UnitCode kLastForceUnit = 11;

extern const std::array<UnitTableRow, kUnitTableSize> UnitTable;

// Factor of a unit code; codes outside the table give 1 so that a damaged
// record never indexes beyond the table.
double UnitFactor(UnitCode code);

bool IsLengthUnit(UnitCode code);
bool IsForceUnit(UnitCode code);

// "In", "Ft", "mm", "cm" exact; "m" in any case; anything else inches (0).
UnitCode ParseLengthUnit(std::u16string_view name);
// "Lb", "K", "T", "kgf", "N", "MT" exact; "kN" in any case; anything else pounds (5).
UnitCode ParseForceUnit(std::u16string_view name);

// The name shown and saved for a length (0..4) or force (5..11) code, or
// nothing for a code outside that range.
std::optional<std::u16string_view> LengthUnitName(UnitCode code);
std::optional<std::u16string_view> ForceUnitName(UnitCode code);

// Brings every unit field into its range: lengths outside 0..4 become inches,
// forces outside 5..11 pounds. Reading and clearing call it, so no writer ever
// meets a code without a name.
void NormaliseUnitCodes(UnitsRecord& units);

// The kinds of quantity, each with its own conversion rule.
enum class Quantity {
    SpanLength,        // span lengths, load distances, haunch start locations
    SectionDimension,  // support widths, covers, section dimensions
    ConcentratedLoad,
    DistributedLoad,   // uniform, linear and triangular load magnitudes
    EndMoment,
    Stress,            // concrete strength, steel yields, tensile strength
    Density,           // concrete density
    Ratio,             // deflection ratios, load factors: no unit
    Deflection,        // results
    ResultForce,       // shears in results
    ResultMoment,      // moments in results
    ResultStress,      // stresses in results
};

// Internal value from a value in the user's units, and back. The factors are
// applied one at a time, in a fixed order, so the same value always converts
// to the same bits.
double ToInternal(const UnitsRecord& units, Quantity quantity, double shown);
double ToShown(const UnitsRecord& units, Quantity quantity, double internal);

// The unit text of a quantity as an engineer reads it ("Ft", "K/Ft", "K-Ft",
// "Lb/In^2", "Lb/Ft^3"), for summaries and reports.
std::u16string UnitLabel(const UnitsRecord& units, Quantity quantity);

}  // namespace kelvara
