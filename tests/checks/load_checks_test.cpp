#include "checks/LoadChecks.h"

#include <span>

#include "CheckTesting.h"
#include "model/Text.h"
#include "model/Units.h"

namespace kelvara::checks {
namespace {

// A 240 in (20 ft) main span with a 60 in (5 ft) right cantilever and a
// pinned left end; lengths in feet, forces in kips.
class LoadChecks : public ::testing::Test {
protected:
    LoadChecks() {
        ClearProjectData(project);
        project.units.spanLoadsLengthUnit = 1;  // ft
        project.units.spanLoadsForceUnit = 6;   // K
        project.beam.mainSpanLength = 240.0;
        project.beam.rightCantileverLength = 60.0;
    }
    LoadFields Fields(int type, int span, std::initializer_list<std::u16string_view> values) const {
        LoadFields f;
        f.base.loadType = type;
        f.base.spanNumber = span;
        f.base.loadNumber = 1;
        CopyToField(std::span(f.base.loadCase), std::u16string_view(u"Dead"));
        std::size_t i = 0;
        for (auto v : values) f.values[i++] = std::u16string(v);
        return f;
    }
    LoadResult Check(int type, int span, std::initializer_list<std::u16string_view> values) const {
        return CheckLoad(Fields(type, span, values), project);
    }
    ProjectData project;
};

// Each editor's checks in its order: one row per message, with the fields
// that reach it. Distances in feet on the 20 ft main span (span 0) or the
// 5 ft right cantilever (span 2).
TEST_F(LoadChecks, EachEditorStopsAtItsFirstFailureWithItsMessage) {
    struct Case {
        int type;
        int span;
        std::initializer_list<std::u16string_view> values;
        std::u16string_view message;
        int control;
    };
    const Case cases[] = {
        // Uniform: empties first, for all fields, then each field in turn.
        {kUniformLoad, 0, {u"", u"x", u""}, u"You must enter a distance to begin value!", kDistToBeginEdit},
        {kUniformLoad, 0, {u"x", u" ", u""}, u"You must enter a distance to end value!", kDistToEndEdit},
        {kUniformLoad, 0, {u"x", u"x", u""}, u"You must enter a load value!", kUniformLoadEdit},
        {kUniformLoad, 0, {u"1,5", u"x", u"x"}, u"Invalid value for distance to begin!", kDistToBeginEdit},
        {kUniformLoad, 0, {u"-0.01", u"x", u"x"}, u"Distance to begin cannot be negative!", kDistToBeginEdit},
        {kUniformLoad, 0, {u"21", u"x", u"x"}, u"Distance to begin cannot be greater than the main span length!",
         kDistToBeginEdit},
        {kUniformLoad, 0, {u"2", u"nan", u"x"}, u"Invalid value for distance to end!", kDistToEndEdit},
        {kUniformLoad, 0, {u"2", u"-1", u"x"}, u"Distance to end cannot be negative!", kDistToEndEdit},
        {kUniformLoad, 0, {u"2", u"1e9", u"x"}, u"Distance to end cannot be greater than the main span length!",
         kDistToEndEdit},
        {kUniformLoad, 2, {u"2", u"6", u"x"},
         u"Distance to end cannot be greater than the right cantilever length!", kDistToEndEdit},
        {kUniformLoad, 0, {u"20", u"4", u"x"}, u"Distance to end must be greater than distance to begin!",
         kDistToEndEdit},
        {kUniformLoad, 0, {u"4", u"4", u"x"}, u"Distance to end must be greater than distance to begin!",
         kDistToEndEdit},
        {kUniformLoad, 0, {u"4", u"20", u"abc"}, u"Invalid value for uniform load!", kUniformLoadEdit},
        // Concentrated.
        {kConcentratedLoad, 0, {u"", u""}, u"You must enter a distance to load value!", kDistToLoadEdit},
        {kConcentratedLoad, 0, {u"3", u""}, u"You must enter a load value!", kConcentratedLoadEdit},
        {kConcentratedLoad, 0, {u"3a", u"1"}, u"Invalid value for distance to load!", kDistToLoadEdit},
        {kConcentratedLoad, 0, {u"-3", u"1"}, u"Distance to load cannot be negative!", kDistToLoadEdit},
        {kConcentratedLoad, 0, {u"20.1", u"1"}, u"Distance to load cannot be greater than the main span length!",
         kDistToLoadEdit},
        {kConcentratedLoad, 0, {u"3", u"--1"}, u"Invalid value for the concentrated load!", kConcentratedLoadEdit},
        // Linear.
        {kLinearLoad, 0, {u"1", u"2", u"", u""}, u"You must enter a load at begin value!", kLoadAtBeginEdit},
        {kLinearLoad, 0, {u"1", u"2", u"3", u""}, u"You must enter a load at end value!", kLoadAtEndEdit},
        {kLinearLoad, 0, {u"5", u"2", u"3", u"4"}, u"Distance to end must be greater than distance to begin!",
         kDistToEndEdit},
        {kLinearLoad, 0, {u"1", u"2", u"x", u"4"}, u"Invalid value for load at begin!", kLoadAtBeginEdit},
        {kLinearLoad, 0, {u"1", u"2", u"3", u"y"}, u"Invalid value for load at end!", kLoadAtEndEdit},
        // Triangular.
        {kTriangularLoad, 0, {u"1", u"2", u"", u""}, u"You must enter a distance to peak value!", kDistToPeakEdit},
        {kTriangularLoad, 0, {u"1", u"2", u"1.5", u""}, u"You must enter a peak load value!", kPeakLoadEdit},
        {kTriangularLoad, 0, {u"1", u"8", u"p", u"1"}, u"Invalid value for distance to peak!", kDistToPeakEdit},
        {kTriangularLoad, 0, {u"1", u"8", u"-2", u"1"}, u"Distance to peak cannot be negative!", kDistToPeakEdit},
        {kTriangularLoad, 2, {u"1", u"4", u"5.5", u"1"},
         u"Distance to peak cannot be greater than the right cantilever length!", kDistToPeakEdit},
        {kTriangularLoad, 0, {u"2", u"8", u"1", u"1"},
         u"Distance to peak must be between distance to begin and distance to end!", kDistToPeakEdit},
        {kTriangularLoad, 0, {u"2", u"8", u"9", u"1"},
         u"Distance to peak must be between distance to begin and distance to end!", kDistToPeakEdit},
        {kTriangularLoad, 0, {u"2", u"8", u"8", u"q"}, u"Invalid value for peak load!", kPeakLoadEdit},
        // End moment: the left end is pinned, the right carries a cantilever,
        // so only the left field is checked.
        {kEndMomentLoad, 0, {u"", u"x"}, u"You must enter a left moment load value!", kLeftMomentEdit},
        {kEndMomentLoad, 0, {u"1..", u"x"}, u"Invalid value for left end moment!", kLeftMomentEdit},
        {kEndMomentLoad, 0, {u"0.00001", u"x"}, u"Left end moment value must be non-zero!", kLeftMomentEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.message));
        EXPECT_TRUE(FailsWith(Check(c.type, c.span, c.values), c.message, c.control));
    }
}

// Values are stored in inches and pounds; a distance within 0.0001 in of its
// limit passes, and a triangular peak may sit at its begin.
TEST_F(LoadChecks, AcceptedLoadsAreStoredInInternalUnits) {
    const LoadInfoStructType uniform = Passed(Check(kUniformLoad, 0, {u" 0 ", u"20", u"-1.5"}));
    EXPECT_EQ(uniform.uniformDistToBegin, 0.0);
    EXPECT_DOUBLE_EQ(uniform.uniformDistToEnd, 240.0);
    EXPECT_DOUBLE_EQ(uniform.uniformLoad, -1.5 * 1000.0 / 12.0);
    EXPECT_EQ(FieldText(std::span(uniform.loadCase)), u"Dead");

    project.units.spanLoadsLengthUnit = 0;  // in
    Passed(Check(kUniformLoad, 0, {u"0", u"240.00005", u"1"}));
    EXPECT_TRUE(FailsWith(Check(kUniformLoad, 0, {u"0", u"240.001", u"1"}),
                          u"Distance to end cannot be greater than the main span length!", kDistToEndEdit));
    Passed(Check(kTriangularLoad, 0, {u"10", u"100", u"10", u"-2"}));

    // Both ends pinned: one end moment may be 0, not both.
    project.beam.rightCantileverLength = 0.0;
    const LoadInfoStructType moment = Passed(Check(kEndMomentLoad, 0, {u"0", u"5"}));
    EXPECT_DOUBLE_EQ(moment.endMomentRight, 5.0 * 1000.0);
    EXPECT_TRUE(FailsWith(Check(kEndMomentLoad, 0, {u"0", u"0"}), u"Both end moments cannot be zero!",
                          kLeftMomentEdit));
    // Only the right end pinned: the left field is not checked and stores 0.
    project.beam.leftCantileverLength = kFixedEndMarker;
    EXPECT_TRUE(FailsWith(Check(kEndMomentLoad, 0, {u"", u"0"}), u"Right end moment value must be non-zero!",
                          kRightMomentEdit));
    EXPECT_EQ(Passed(Check(kEndMomentLoad, 0, {u"", u"-3"})).endMomentLeft, 0.0);
}

// A stored load is checked at full precision, through the fields its editor
// would show: what the file holds is what is tested.
TEST_F(LoadChecks, StoredLoadsAreCheckedAtFullPrecision) {
    LoadInfoStructType load{};
    load.loadType = kUniformLoad;
    load.loadNumber = 2;
    CopyToField(std::span(load.loadCase), std::u16string_view(u"Live"));
    CopyToField(std::span(load.description), std::u16string_view(u"roof edge"));
    load.uniformDistToBegin = 1.0 / 3.0;  // shown as 0.03 ft
    load.uniformDistToEnd = 240.0;
    load.uniformLoad = -10.0;
    const LoadInfoStructType stored = Passed(CheckLoad(LoadFieldsFrom(load, project.units), project));
    EXPECT_EQ(stored.uniformDistToBegin, 1.0 / 3.0);
    EXPECT_EQ(stored.uniformLoad, -10.0);
    EXPECT_EQ(FieldText(std::span(stored.description)), u"roof edge");

    load.uniformDistToEnd = 12e9;  // 1e9 ft
    EXPECT_TRUE(FailsWith(CheckLoad(LoadFieldsFrom(load, project.units), project),
                          u"Distance to end cannot be greater than the main span length!", kDistToEndEdit));
    load.uniformDistToBegin = 240.0;
    load.uniformDistToEnd = 48.0;  // begin 20 ft, end 4 ft
    EXPECT_TRUE(FailsWith(CheckLoad(LoadFieldsFrom(load, project.units), project),
                          u"Distance to end must be greater than distance to begin!", kDistToEndEdit));
    EXPECT_EQ(LoadName(load), u"uniform load 2 of the Live case on the main span (\"roof edge\")");
}

}  // namespace
}  // namespace kelvara::checks
