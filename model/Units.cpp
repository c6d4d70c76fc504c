#include "Units.h"

#include <string>

#include "Text.h"

namespace kelvara {

const std::array<UnitTableRow, kUnitTableSize> UnitTable = {{
    {"Inches", "In", 1.0},
    {"Feet", "Ft", 12.0},
    {"Millimeters", "mm", 0.03937007874015748},
    {"Centimeters", "cm", 0.39370078740157477},
    {"Meters", "M ", 39.37007874015748},
    {"Pounds", "Lb", 1.0},
    {"Kips", "K ", 1000.0},
    {"Tons", "T ", 2000.0},
    {"Kilograms", "kgf", 2.204622},
    {"Newtons", "N ", 0.224809},
    {"Kilonewtons", "KN", 224.809},
    {"Metric Tons", "MT", 2204.622},
    {"Radians", "Rad", 1.0},
    {"Degress", "Deg", 0.01745329252},
    {"Fahrenheit", "F ", 1.0},
    {"Celsius", "C ", 0.5555555555555556},
    {"Pounds", "Lb", 1.0},
    {"Kilograms", "kgf", 2.204622},
    {"Miles per Hour", "mph", 63360.0},
    {"Kilometers per Hour", "kph", 39370.07874015748},
    {"Yards", "Yds ", 36.0},
    {"MegaNewtons", "MN ", 224809.0},
}};

namespace {

constexpr std::array<std::u16string_view, 12> kUnitNames = {
    u"In", u"Ft", u"mm", u"cm", u"m", u"Lb", u"K", u"T", u"kgf", u"N", u"kN", u"MT"};

}  // namespace

double UnitFactor(UnitCode code) {
    if (code < 0 || code >= kUnitTableSize) return 1.0;
    return UnitTable[static_cast<std::size_t>(code)].factor;
}

bool IsLengthUnit(UnitCode code) { return code >= kFirstLengthUnit && code <= kLastLengthUnit; }
bool IsForceUnit(UnitCode code) { return code >= kFirstForceUnit && code <= kLastForceUnit; }

UnitCode ParseLengthUnit(std::u16string_view name) {
    if (name == u"In") return 0;
    if (name == u"Ft") return 1;
    if (name == u"mm") return 2;
    if (name == u"cm") return 3;
    if (EqualsIgnoringCase(name, u"m")) return 4;
    return 0;
}

UnitCode ParseForceUnit(std::u16string_view name) {
    if (name == u"Lb") return 5;
    if (name == u"K") return 6;
    if (name == u"T") return 7;
    if (name == u"kgf") return 8;
    if (name == u"N") return 9;
    if (EqualsIgnoringCase(name, u"kN")) return 10;
    if (name == u"MT") return 11;
    return 5;
}

std::optional<std::u16string_view> LengthUnitName(UnitCode code) {
    if (!IsLengthUnit(code)) return std::nullopt;
    return kUnitNames[static_cast<std::size_t>(code)];
}

std::optional<std::u16string_view> ForceUnitName(UnitCode code) {
    if (!IsForceUnit(code)) return std::nullopt;
    return kUnitNames[static_cast<std::size_t>(code)];
}

void NormaliseUnitCodes(UnitsRecord& u) {
    for (int16_t* f : {&u.spanLoadsLengthUnit, &u.yieldStressLengthUnit, &u.weightDensityLengthUnit,
                       &u.widthDepthLengthUnit, &u.displacementLengthUnit, &u.shearMomentLengthUnit,
                       &u.stressesLengthUnit})
        if (!IsLengthUnit(*f)) *f = 0;
    for (int16_t* f : {&u.spanLoadsForceUnit, &u.yieldStressForceUnit, &u.weightDensityForceUnit,
                       &u.shearMomentForceUnit, &u.stressesForceUnit})
        if (!IsForceUnit(*f)) *f = 5;
}

double ToInternal(const UnitsRecord& u, Quantity q, double v) {
    switch (q) {
    case Quantity::SpanLength: return v * UnitFactor(u.spanLoadsLengthUnit);
    case Quantity::SectionDimension: return v * UnitFactor(u.widthDepthLengthUnit);
    case Quantity::ConcentratedLoad: return v * UnitFactor(u.spanLoadsForceUnit);
    case Quantity::DistributedLoad:
        return v * UnitFactor(u.spanLoadsForceUnit) / UnitFactor(u.spanLoadsLengthUnit);
    case Quantity::EndMoment:
        return v * UnitFactor(u.spanLoadsForceUnit) * UnitFactor(u.spanLoadsLengthUnit);
    case Quantity::Stress: {
        const double sl = UnitFactor(u.yieldStressLengthUnit);
        return v * UnitFactor(u.yieldStressForceUnit) / sl / sl;
    }
    case Quantity::Density: {
        const double dl = UnitFactor(u.weightDensityLengthUnit);
        return v * UnitFactor(u.weightDensityForceUnit) / dl / dl / dl;
    }
    case Quantity::Ratio: return v;
    case Quantity::Deflection: return v * UnitFactor(u.displacementLengthUnit);
    case Quantity::ResultForce: return v * UnitFactor(u.shearMomentForceUnit);
    case Quantity::ResultMoment:
        return v * UnitFactor(u.shearMomentForceUnit) * UnitFactor(u.shearMomentLengthUnit);
    case Quantity::ResultStress: {
        const double sl = UnitFactor(u.stressesLengthUnit);
        return v * UnitFactor(u.stressesForceUnit) / sl / sl;
    }
    }
    return v;
}

double ToShown(const UnitsRecord& u, Quantity q, double x) {
    switch (q) {
    case Quantity::SpanLength: return x / UnitFactor(u.spanLoadsLengthUnit);
    case Quantity::SectionDimension: return x / UnitFactor(u.widthDepthLengthUnit);
    case Quantity::ConcentratedLoad: return x / UnitFactor(u.spanLoadsForceUnit);
    case Quantity::DistributedLoad:
        return x / UnitFactor(u.spanLoadsForceUnit) * UnitFactor(u.spanLoadsLengthUnit);
    case Quantity::EndMoment:
        return x / UnitFactor(u.spanLoadsForceUnit) / UnitFactor(u.spanLoadsLengthUnit);
    case Quantity::Stress: {
        const double sl = UnitFactor(u.yieldStressLengthUnit);
        return x / UnitFactor(u.yieldStressForceUnit) * sl * sl;
    }
    case Quantity::Density: {
        const double dl = UnitFactor(u.weightDensityLengthUnit);
        return x / UnitFactor(u.weightDensityForceUnit) * dl * dl * dl;
    }
    case Quantity::Ratio: return x;
    case Quantity::Deflection: return x / UnitFactor(u.displacementLengthUnit);
    case Quantity::ResultForce: return x / UnitFactor(u.shearMomentForceUnit);
    case Quantity::ResultMoment:
        return x / UnitFactor(u.shearMomentForceUnit) / UnitFactor(u.shearMomentLengthUnit);
    case Quantity::ResultStress: {
        const double sl = UnitFactor(u.stressesLengthUnit);
        return x / UnitFactor(u.stressesForceUnit) * sl * sl;
    }
    }
    return x;
}

namespace {

std::u16string LengthName(int code) { return std::u16string(LengthUnitName(code).value_or(u"In")); }
std::u16string ForceName(int code) { return std::u16string(ForceUnitName(code).value_or(u"Lb")); }

}  // namespace

std::u16string UnitLabel(const UnitsRecord& u, Quantity q) {
    switch (q) {
    case Quantity::SpanLength: return LengthName(u.spanLoadsLengthUnit);
    case Quantity::SectionDimension: return LengthName(u.widthDepthLengthUnit);
    case Quantity::ConcentratedLoad: return ForceName(u.spanLoadsForceUnit);
    case Quantity::DistributedLoad:
        return ForceName(u.spanLoadsForceUnit) + u"/" + LengthName(u.spanLoadsLengthUnit);
    case Quantity::EndMoment:
        return ForceName(u.spanLoadsForceUnit) + u"-" + LengthName(u.spanLoadsLengthUnit);
    case Quantity::Stress:
        return ForceName(u.yieldStressForceUnit) + u"/" + LengthName(u.yieldStressLengthUnit) + u"^2";
    case Quantity::Density:
        return ForceName(u.weightDensityForceUnit) + u"/" + LengthName(u.weightDensityLengthUnit) + u"^3";
    case Quantity::Ratio: return {};
    case Quantity::Deflection: return LengthName(u.displacementLengthUnit);
    case Quantity::ResultForce: return ForceName(u.shearMomentForceUnit);
    case Quantity::ResultMoment:
        return ForceName(u.shearMomentForceUnit) + u"-" + LengthName(u.shearMomentLengthUnit);
    case Quantity::ResultStress:
        return ForceName(u.stressesForceUnit) + u"/" + LengthName(u.stressesLengthUnit) + u"^2";
    }
    return {};
}

}  // namespace kelvara
