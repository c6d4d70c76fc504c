// The Job Information check, the units dialog's choices and the Deflection
// Check marks.
#include <cstring>
#include <span>

#include "CheckTesting.h"
#include "checks/DeflectionCheckMarks.h"
#include "checks/JobInfoCheck.h"
#include "checks/UnitsChoice.h"
#include "model/ProjectData.h"
#include "model/Units.h"

namespace kelvara::checks {
namespace {

JobInfoFields Texts(std::u16string_view id) { return {std::u16string(id), u"B-1", u"Roof beam", u"A. Engineer"}; }

TEST(JobInfo, AllFourTextsAreCheckedBeforeAnyIsStored) {
    const std::u16string max(200, u'x');
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string message;  // empty: accepted
        std::string stored;
    };
    const Case cases[] = {
        {"200 characters", max, u"", std::string(200, 'x')},
        {"201 characters", max + u"y", u"Length of Job ID cannot exceed 200 characters!", ""},
        {"200 inside blanks", u"  " + max + u"\t ", u"", std::string(200, 'x')},
        {"blanks only", u"   ", u"", ""},
        {"Windows-1252 beyond ASCII", u"\u00c9mile \u2014 \u20ac5", u"", "\xc9mile \x97 \x80" "5"},
        {"outside Windows-1252", u"Beam \u2192 B2",
         u"Job ID cannot hold the character \"\u2192\" (U+2192).\nPlease type another character in its place.", ""},
        {"a pair outside the plane", u"B\U0001F600",
         u"Job ID cannot hold the character \"\U0001F600\" (U+1F600).\nPlease type another character in its place.",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = CheckJobInfo(Texts(c.text));
        if (c.message.empty()) {
            const JobInfoValues v = Passed(result);
            EXPECT_EQ(v[0], c.stored);
            EXPECT_EQ(v[3], "A. Engineer");
        } else {
            EXPECT_TRUE(FailsWith(result, c.message, kJobIdEdit));
        }
    }

    // The last text failing stops the check as the first does, naming its field.
    JobInfoFields late = Texts(u"J-1");
    late[2] = std::u16string(201, u'd');
    EXPECT_TRUE(FailsWith(CheckJobInfo(late), u"Length of Beam Description cannot exceed 200 characters!",
                          kBeamDescriptionEdit));
    late[2] = u"ok";
    late[3] = u"\u3042";
    EXPECT_TRUE(FailsWith(CheckJobInfo(late),
                          u"Designed By cannot hold the character \"\u3042\" (U+3042).\nPlease type another "
                          u"character in its place.",
                          kDesignedByEdit));
}

TEST(JobInfo, StoresTheTextsAndShowsThemAgain) {
    JobInfoRecord job{};
    std::fill(std::begin(job.designedBy), std::end(job.designedBy), 'z');  // a field with no NUL
    JobInfoFields texts = Texts(std::u16string(200, u'\u00e9'));
    StoreJobInfo(Passed(CheckJobInfo(texts)), job);
    EXPECT_EQ(job.jobId[199], '\xe9');
    EXPECT_EQ(job.jobId[200], '\0');
    EXPECT_EQ(JobInfoFieldsFrom(job), texts);
}

TEST(Units, ListsSelectTheStoredUnitByName) {
    EXPECT_EQ(UnitEntries(true), (std::vector<std::u16string>{u"In", u"Ft", u"mm", u"cm", u"m"}));
    EXPECT_EQ(UnitEntries(false), (std::vector<std::u16string>{u"Lb", u"K", u"T", u"kgf", u"N", u"kN", u"MT"}));
    const std::pair<std::u16string_view, int> byName[] = {{u"cm", 3}, {u"m", 4}, {u"M", 0}, {u"", 0}, {u"In ", 0}};
    for (const auto& [name, index] : byName) EXPECT_EQ(SelectByName(UnitEntries(true), name), index);
    EXPECT_EQ(SelectByName({}, u"In"), -1);

    UnitsRecord u{};
    NormaliseUnitCodes(u);
    u.weightDensityForceUnit = 11;  // MT
    u.widthDepthLengthUnit = 3;     // cm
    u.stressesLengthUnit = 99;      // a damaged code: the first entry
    const UnitsSelection s = UnitsSelectionFrom(u);
    EXPECT_EQ(s[4], 6);
    EXPECT_EQ(s[6], 3);
    EXPECT_EQ(s[11], 0);
    EXPECT_EQ(s[0], 0);
    EXPECT_EQ(s[1], 0);
}

TEST(Units, PresetsSelectEveryListAndStoreOnlyWhenAsked) {
    struct Expected {
        UnitsPreset preset;
        std::array<int16_t, kUnitListCount> codes;  // in the order of the lists
    };
    // Lengths: In 0, Ft 1, mm 2, cm 3, m 4. Forces: Lb 5, K 6, T 7, kgf 8, N 9, kN 10, MT 11.
    const Expected presets[] = {
        {UnitsPreset::US, {1, 6, 0, 6, 5, 1, 0, 0, 6, 1, 6, 0}},
        {UnitsPreset::Metric, {4, 10, 4, 10, 10, 4, 3, 3, 10, 4, 10, 4}},
    };
    for (const Expected& e : presets) {
        UnitsRecord u{};
        NormaliseUnitCodes(u);
        const UnitsRecord before = u;
        UnitsSelection s = UnitsSelectionFrom(u);
        ApplyPreset(e.preset, s);
        EXPECT_EQ(std::memcmp(&u, &before, sizeof u), 0);  // nothing stored until OK
        StoreUnits(s, u);
        const UnitsSelection back = UnitsSelectionFrom(u);
        EXPECT_EQ(back, s);
        const int16_t stored[] = {u.spanLoadsLengthUnit, u.spanLoadsForceUnit, u.yieldStressLengthUnit,
                                  u.yieldStressForceUnit, u.weightDensityForceUnit, u.weightDensityLengthUnit,
                                  u.widthDepthLengthUnit, u.displacementLengthUnit, u.shearMomentForceUnit,
                                  u.shearMomentLengthUnit, u.stressesForceUnit, u.stressesLengthUnit};
        for (std::size_t i = 0; i < kUnitListCount; ++i) EXPECT_EQ(stored[i], e.codes[i]) << i;
    }

    // A list without a selection leaves its field as it was.
    UnitsRecord u{};
    NormaliseUnitCodes(u);
    u.spanLoadsLengthUnit = 2;
    UnitsSelection none{};
    none.fill(-1);
    StoreUnits(none, u);
    const int16_t kept = u.spanLoadsLengthUnit;  // packed: read by value
    EXPECT_EQ(kept, 2);
}

// After "U.S." a concrete strength of 4000 psi shows as 4 (K/In^2) and a
// density of 150 lb/ft3 as 150 (Lb/Ft^3).
TEST(Units, TheUsPresetShowsKipsPerSquareInchAndPoundsPerCubicFoot) {
    UnitsRecord u{};
    NormaliseUnitCodes(u);
    UnitsSelection s = UnitsSelectionFrom(u);
    ApplyPreset(UnitsPreset::US, s);
    StoreUnits(s, u);
    EXPECT_EQ(ShowNumber(ToShown(u, Quantity::Stress, 4000.0)), u"4");
    EXPECT_EQ(ShowNumber(ToShown(u, Quantity::Density, 150.0 / 1728.0)), u"150");
}

TEST(DeflectionCheck, RowsFollowTheMarksAndDeadLoadIsAlwaysChecked) {
    BeamRecord beam{};
    beam.deflectionCheck[1][0] = 'Y';
    beam.deflectionCheck[3][0] = 'y';  // only Y is yes
    beam.deflectionCheck[5][0] = 'Z';  // beyond the rows: never touched
    EXPECT_EQ(DeflectionCheckRowsFrom(beam), (DeflectionCheckRows{true, false, false, false}));

    EXPECT_TRUE(StoreDeflectionCheck({true, false, true, false}, beam));
    const char expected[] = {'Y', 'Y', 'N', 'Y', 'N', 'Z'};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const char mark = beam.deflectionCheck[i][0];
        EXPECT_EQ(mark, expected[i]) << i;
    }
    // The same rows again change nothing, so the project stays unmodified.
    EXPECT_FALSE(StoreDeflectionCheck({true, false, true, false}, beam));
    EXPECT_TRUE(StoreDeflectionCheck({true, false, true, true}, beam));
}

}  // namespace
}  // namespace kelvara::checks
