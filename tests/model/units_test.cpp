#include "model/Units.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kelvara {
namespace {

UnitsRecord MakeUnits(int length, int force) {
    UnitsRecord u{};
    u.spanLoadsLengthUnit = u.yieldStressLengthUnit = u.weightDensityLengthUnit = u.widthDepthLengthUnit =
        u.displacementLengthUnit = u.shearMomentLengthUnit = u.stressesLengthUnit = static_cast<int16_t>(length);
    u.spanLoadsForceUnit = u.yieldStressForceUnit = u.weightDensityForceUnit = u.shearMomentForceUnit =
        u.stressesForceUnit = static_cast<int16_t>(force);
    return u;
}

TEST(Units, ConvertsTheWorkedValues) {
    UnitsRecord feetKips = MakeUnits(1, 6);
    EXPECT_DOUBLE_EQ(ToInternal(feetKips, Quantity::SpanLength, 10.0), 120.0);
    EXPECT_DOUBLE_EQ(ToShown(feetKips, Quantity::SpanLength, 120.0), 10.0);
    EXPECT_DOUBLE_EQ(ToInternal(feetKips, Quantity::DistributedLoad, 2.0), 2.0 * 1000.0 / 12.0);
    EXPECT_DOUBLE_EQ(ToInternal(feetKips, Quantity::EndMoment, 1.0), 12000.0);

    UnitsRecord psi = MakeUnits(0, 5);
    EXPECT_DOUBLE_EQ(ToInternal(psi, Quantity::Stress, 4000.0), 4000.0);
    UnitsRecord ksi = MakeUnits(0, 6);
    EXPECT_DOUBLE_EQ(ToShown(ksi, Quantity::Stress, 4000.0), 4.0);

    UnitsRecord pcf = MakeUnits(1, 5);
    EXPECT_DOUBLE_EQ(ToInternal(pcf, Quantity::Density, 150.0), 150.0 / 1728.0);
    EXPECT_DOUBLE_EQ(ToInternal(pcf, Quantity::Ratio, 360.0), 360.0);
}

TEST(Units, EveryQuantityRoundTripsInEveryUnitChoice) {
    const Quantity all[] = {Quantity::SpanLength, Quantity::SectionDimension, Quantity::ConcentratedLoad,
                            Quantity::DistributedLoad, Quantity::EndMoment, Quantity::Stress, Quantity::Density,
                            Quantity::Ratio, Quantity::Deflection, Quantity::ResultForce, Quantity::ResultMoment,
                            Quantity::ResultStress};
    for (int length = kFirstLengthUnit; length <= kLastLengthUnit; ++length)
        for (int force = kFirstForceUnit; force <= kLastForceUnit; ++force)
            for (Quantity q : all) {
                const UnitsRecord u = MakeUnits(length, force);
                EXPECT_NEAR(ToShown(u, q, ToInternal(u, q, 123.456)), 123.456, 1e-10)
                    << "length " << length << " force " << force << " quantity " << static_cast<int>(q);
            }
}

TEST(Units, ParsesNamesAsTheFilesWriteThem) {
    struct Case {
        std::u16string_view name;
        int length;
        int force;
    };
    const Case cases[] = {
        {u"In", 0, 5},  {u"Ft", 1, 5},  {u"mm", 2, 5},  {u"cm", 3, 5},   {u"m", 4, 5},   {u"M", 4, 5},
        {u"MM", 0, 5},  {u"Lb", 0, 5},  {u"lb", 0, 5},  {u"K", 0, 6},    {u"k", 0, 5},   {u"T", 0, 7},
        {u"kgf", 0, 8}, {u"N", 0, 9},   {u"kN", 0, 10}, {u"KN", 0, 10},  {u"kn", 0, 10}, {u"MT", 0, 11},
        {u"mt", 0, 5},  {u"", 0, 5},    {u"In ", 0, 5}, {u"feet", 0, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseLengthUnit(c.name), c.length) << std::string(c.name.begin(), c.name.end());
        EXPECT_EQ(ParseForceUnit(c.name), c.force) << std::string(c.name.begin(), c.name.end());
    }
}

TEST(Units, NamesOnlyCodesInTheirRange) {
    EXPECT_EQ(LengthUnitName(4), std::u16string_view(u"m"));
    EXPECT_EQ(ForceUnitName(10), std::u16string_view(u"kN"));
    EXPECT_FALSE(LengthUnitName(5).has_value());
    EXPECT_FALSE(LengthUnitName(-1).has_value());
    EXPECT_FALSE(ForceUnitName(4).has_value());
    EXPECT_FALSE(ForceUnitName(12).has_value());
    for (int code = 0; code < 12; ++code) {
        const auto name = code <= 4 ? LengthUnitName(code) : ForceUnitName(code);
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(code <= 4 ? ParseLengthUnit(*name) : ParseForceUnit(*name), code);
    }
}

TEST(Units, NormalisingBringsDamagedCodesIntoRange) {
    UnitsRecord u{};  // a zero-filled record: force code 0 names no force unit
    u.widthDepthLengthUnit = 9;
    u.displacementLengthUnit = 3;
    u.shearMomentForceUnit = 10;
    u.stressesForceUnit = -7;
    NormaliseUnitCodes(u);
    EXPECT_EQ(u.spanLoadsForceUnit, 5);
    EXPECT_EQ(u.stressesForceUnit, 5);
    EXPECT_EQ(u.shearMomentForceUnit, 10);
    EXPECT_EQ(u.widthDepthLengthUnit, 0);
    EXPECT_EQ(u.displacementLengthUnit, 3);
    // A code beyond the table never indexes past it.
    EXPECT_EQ(UnitFactor(1000), 1.0);
    EXPECT_EQ(UnitFactor(-1), 1.0);
}

TEST(Units, TableKeepsItsShortNamesAndFactors) {
    EXPECT_EQ(UnitTable[4].shortName, "M ");
    EXPECT_EQ(UnitTable[20].shortName, "Yds ");
    EXPECT_EQ(UnitTable[21].shortName, "MN ");
    EXPECT_EQ(UnitTable[13].longName, "Degress");
    EXPECT_DOUBLE_EQ(UnitTable[10].factor, 224.809);
    EXPECT_EQ(UnitLabel(MakeUnits(1, 6), Quantity::DistributedLoad), u"K/Ft");
    EXPECT_EQ(UnitLabel(MakeUnits(4, 10), Quantity::ResultMoment), u"kN-m");
}

}  // namespace
}  // namespace kelvara
