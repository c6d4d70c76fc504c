#include "UnitsChoice.h"

#include "model/Units.h"

namespace kelvara::checks {

const std::array<UnitList, kUnitListCount> kUnitLists = {{
    {kSpanLoadsLengthList, u"&Span && Loads Length Units:", false, true, u"Ft", u"m"},
    {kSpanLoadsForceList, u"S&pan && Loads Force Units:", false, false, u"K", u"kN"},
    {kYieldStressLengthList, u"&Yield Stress Length Units:", false, true, u"In", u"m"},
    {kYieldStressForceList, u"Yie&ld Stress Force Units:", false, false, u"K", u"kN"},
    {kWeightDensityForceList, u"&Weight Density Force Units:", false, false, u"Lb", u"kN"},
    {kWeightDensityLengthList, u"Wei&ght Density Length Units:", false, true, u"Ft", u"m"},
    {kWidthDepthLengthList, u"Width && &Depth Units:", false, true, u"In", u"cm"},
    {kDisplacementLengthList, u"Displa&cement Length Units:", true, true, u"In", u"cm"},
    {kShearMomentForceList, u"Shea&r && Moment Force Units:", true, false, u"K", u"kN"},
    {kShearMomentLengthList, u"Shear && &Moment Length Units:", true, true, u"Ft", u"m"},
    {kStressesForceList, u"Stresses &Force Units:", true, false, u"K", u"kN"},
    {kStressesLengthList, u"Stresses Length &Units:", true, true, u"In", u"m"},
}};

namespace {

// The record's unit fields in the order of kUnitLists. The record is packed:
// its fields are read and written by value.
int16_t FieldOf(const UnitsRecord& u, std::size_t i) {
    switch (i) {
    case 0: return u.spanLoadsLengthUnit;
    case 1: return u.spanLoadsForceUnit;
    case 2: return u.yieldStressLengthUnit;
    case 3: return u.yieldStressForceUnit;
    case 4: return u.weightDensityForceUnit;
    case 5: return u.weightDensityLengthUnit;
    case 6: return u.widthDepthLengthUnit;
    case 7: return u.displacementLengthUnit;
    case 8: return u.shearMomentForceUnit;
    case 9: return u.shearMomentLengthUnit;
    case 10: return u.stressesForceUnit;
    default: return u.stressesLengthUnit;
    }
}

void SetField(UnitsRecord& u, std::size_t i, int16_t code) {
    switch (i) {
    case 0: u.spanLoadsLengthUnit = code; break;
    case 1: u.spanLoadsForceUnit = code; break;
    case 2: u.yieldStressLengthUnit = code; break;
    case 3: u.yieldStressForceUnit = code; break;
    case 4: u.weightDensityForceUnit = code; break;
    case 5: u.weightDensityLengthUnit = code; break;
    case 6: u.widthDepthLengthUnit = code; break;
    case 7: u.displacementLengthUnit = code; break;
    case 8: u.shearMomentForceUnit = code; break;
    case 9: u.shearMomentLengthUnit = code; break;
    case 10: u.stressesForceUnit = code; break;
    default: u.stressesLengthUnit = code; break;
    }
}

std::vector<std::u16string> Names(UnitCode first, UnitCode last, bool length) {
    std::vector<std::u16string> names;
    for (UnitCode c = first; c <= last; ++c)
        names.emplace_back(length ? LengthUnitName(c).value_or(u"") : ForceUnitName(c).value_or(u""));
    return names;
}

}  // namespace

const std::vector<std::u16string>& UnitEntries(bool length) {
    static const std::vector<std::u16string> lengths = Names(kFirstLengthUnit, kLastLengthUnit, true);
    static const std::vector<std::u16string> forces = Names(kFirstForceUnit, kLastForceUnit, false);
    return length ? lengths : forces;
}

int SelectByName(const std::vector<std::u16string>& entries, std::u16string_view name) {
    if (entries.empty()) return -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == name) return static_cast<int>(i);
    return 0;
}

UnitsSelection UnitsSelectionFrom(const UnitsRecord& units) {
    UnitsSelection selection{};
    for (std::size_t i = 0; i < kUnitListCount; ++i) {
        const UnitList& list = kUnitLists[i];
        const UnitCode code = FieldOf(units, i);
        const auto name = list.length ? LengthUnitName(code) : ForceUnitName(code);
        selection[i] = SelectByName(UnitEntries(list.length), name.value_or(u""));
    }
    return selection;
}

void ApplyPreset(UnitsPreset preset, UnitsSelection& selection) {
    for (std::size_t i = 0; i < kUnitListCount; ++i) {
        const UnitList& list = kUnitLists[i];
        const std::u16string_view name = preset == UnitsPreset::US ? list.us : list.metric;
        const auto& entries = UnitEntries(list.length);
        for (std::size_t e = 0; e < entries.size(); ++e)
            if (entries[e] == name) selection[i] = static_cast<int>(e);
    }
}

void StoreUnits(const UnitsSelection& selection, UnitsRecord& units) {
    for (std::size_t i = 0; i < kUnitListCount; ++i) {
        const UnitList& list = kUnitLists[i];
        const auto& entries = UnitEntries(list.length);
        const int s = selection[i];
        if (s < 0 || static_cast<std::size_t>(s) >= entries.size()) continue;
        const std::u16string& name = entries[static_cast<std::size_t>(s)];
        SetField(units, i, static_cast<int16_t>(list.length ? ParseLengthUnit(name) : ParseForceUnit(name)));
    }
}

}  // namespace kelvara::checks
