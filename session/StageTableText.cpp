#include "StageTableText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

#include "model/DeflectionTable.h"
#include "model/Numbers.h"
#include "model/StirrupTable.h"
#include "model/Text.h"
#include "model/Units.h"

namespace kelvara::session {

namespace {

constexpr double kBlankTolerance = 0.0001;  // a value this close to 0 is left empty

std::string Count(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d", value);
    return text;
}

}  // namespace

std::string ShortUnitName(int code) {
    if (code < 0 || code >= kUnitTableSize) return "?";
    std::string name(UnitTable[static_cast<std::size_t>(code)].shortName);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

StageUnitNames StageUnitNamesOf(const UnitsRecord& u) {
    return {ShortUnitName(u.shearMomentForceUnit) + "-" + ShortUnitName(u.shearMomentLengthUnit),
            ShortUnitName(u.widthDepthLengthUnit) + "^2", ShortUnitName(u.displacementLengthUnit),
            ShortUnitName(u.widthDepthLengthUnit), ShortUnitName(u.spanLoadsLengthUnit)};
}

std::string StageNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return FormatFixed(value, 2);
}

std::string StageNumberOrBlank(double value) {
    return std::fabs(value) < kBlankTolerance ? std::string() : StageNumber(value);
}

std::string StagePercent(int32_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%3d%%", value);
    return text;
}

std::string StageText(const char* field, std::size_t size) {
    return Utf16ToUtf8(Cp1252ToUtf16(FieldText(std::span(field, size))));
}

std::vector<StageColumn> BottomBarColumns(const UnitsRecord& units) {
    const StageUnitNames u = StageUnitNamesOf(units);
    return {{"Design Moment (" + u.moment + ")", 0.18, false},
            {"As Required (" + u.area + ")", 0.16, false},
            {"As Provided (" + u.area + ")", 0.16, false},
            {"Bar Size", 0.07, true},
            {"# of Bars", 0.08, false},
            {"# of Layers", 0.1, false},
            {"Left Support", 0.11, false},
            {"Right Support", 0.12, false}};
}

StageRow BottomBarCells(const BottomBarChoiceRow& row) {
    // Packed fields are read by value.
    const double moment = row.designMoment, required = row.asRequired, provided = row.asProvided;
    const int32_t bars = row.bars, layers = row.layers, left = row.percentIntoLeftSupport,
                  right = row.percentIntoRightSupport;
    return {StageNumber(moment), StageNumber(required), StageNumber(provided), StageText(row.barName),
            Count(bars),         Count(layers),         StagePercent(left),    StagePercent(right)};
}

std::vector<StageColumn> TopBarColumns(const UnitsRecord& units) {
    const StageUnitNames u = StageUnitNamesOf(units);
    return {{"Bar Size", 0.12, true},
            {"Design Moment (" + u.moment + ")", 0.29, false},
            {"As Required (" + u.area + ")", 0.25, false},
            {"# of Bars", 0.14, false},
            {"# of Layers", 0.16, false}};
}

StageRow TopBarCells(const TopBarChoiceRow& row) {
    const double moment = row.designMoment, required = row.asRequired;
    const int32_t bars = row.bars, layers = row.layers;
    return {StageText(row.barName), StageNumber(moment), StageNumber(required), Count(bars), Count(layers)};
}

namespace {

template <typename Table>
std::optional<std::string> Recommended(const Table& table) {
    const int32_t count = std::clamp(table.count, 0, static_cast<int32_t>(table.rows.size()));
    if (table.recommended < 0 || table.recommended >= count) return std::nullopt;
    return StageText(table.rows[static_cast<std::size_t>(table.recommended)].barName);
}

}  // namespace

std::optional<std::string> RecommendedBarSize(const BottomBarTable& table) { return Recommended(table); }
std::optional<std::string> RecommendedBarSize(const TopBarTable& table) { return Recommended(table); }

UpperTopBarList UpperListOf(const TopBarTables& tables) {
    if (tables.leftSupport.count <= 0 && tables.midSpan.count > 0) return {"Mid-Span", true};
    return {"Left Support", false};
}

std::vector<StageColumn> DeflectionColumns(const UnitsRecord& units) {
    const std::string unit = " (" + StageUnitNamesOf(units).deflection + ")";
    return {{"Span", 0.07, true},
            {"Load Comb", 0.1, true},
            {"Short Total" + unit, 0.13, false},
            {"Long Total" + unit, 0.13, false},
            {"Max Allow" + unit, 0.13, false},
            {"Status", 0.07, true},
            {"Short Live Load" + unit, 0.16, false},
            {"Max Allow" + unit, 0.13, false},
            {"Status", 0.07, true}};
}

std::vector<StageRow> DeflectionRows(const DeflectionTable& table) {
    kelvara::DeflectionTable rows;
    static_assert(sizeof rows == kDeflectionTableSize);
    std::memcpy(&rows, table.bytes.data(), sizeof rows);
    const int count = std::clamp(table.count, 0, kDeflectionRows);
    std::vector<StageRow> shown;
    for (int i = 0; i < count; ++i) {
        const DeflectionRow r = rows.rows[i];
        shown.push_back({StageText(r.spanName), StageText(r.combination), StageNumberOrBlank(r.shortTermTotal),
                         StageNumberOrBlank(r.longTermTotal), StageNumberOrBlank(r.allowedTotal),
                         StageText(r.totalStatus), StageNumberOrBlank(r.shortTermLive),
                         StageNumberOrBlank(r.allowedLive), StageText(r.liveStatus)});
    }
    return shown;
}

std::vector<StageColumn> StirrupColumns(const UnitsRecord& units) {
    return {{"Number @ Spacing", 0.61, true}, {"Al (" + StageUnitNamesOf(units).area + ")", 0.37, false}};
}

StirrupZones ZonesOf(const StirrupTables& tables, int side) {
    StirrupZones z;
    if (side < 0 || side >= kStirrupTableCount) return z;
    StirrupSpacingTable t;
    static_assert(sizeof t == kStirrupTableSize);
    std::memcpy(&t, tables.bytes[static_cast<std::size_t>(side)].data(), sizeof t);
    z.firstStirrup = StageText(t.entries[0].firstStirrup);
    const int count = std::clamp(tables.counts[static_cast<std::size_t>(side)], 0, kStirrupTableEntries);
    for (int i = 0; i < count; ++i) {
        const double al = t.entries[i].al;
        z.zones.emplace_back(StageText(t.entries[i].zone), al);
    }
    for (const StirrupSpacingEntry& e : t.entries)
        if (e.noneRequired[0] != '\0') z.noneRequired = StageText(e.noneRequired);
    return z;
}

StirrupDialogText StirrupDialogTextOf(StirrupDialogMode mode) {
    if (mode == StirrupDialogMode::MainSpan)
        return {"Main Span Shear Design - Possible Stirrup Spacings", "Left Side", "Right Side", kMainSpanLeftSide,
                kMainSpanRightSide};
    return {"Cantilever Shear Design - Possible Stirrup Spacings", "Left Cantilever", "Right Cantilever",
            kLeftCantileverSide, kRightCantileverSide};
}

bool StirrupSideExists(const BeamRecord& beam, int side) {
    if (side == kLeftCantileverSide) return beam.leftCantileverLength > kSpanExistsTolerance;
    if (side == kRightCantileverSide) return beam.rightCantileverLength > kSpanExistsTolerance;
    return true;
}

}  // namespace kelvara::session
