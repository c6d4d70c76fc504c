#include "checks/SpanDataCheck.h"

#include <functional>

#include "CheckTesting.h"
#include "model/Units.h"

namespace kelvara::checks {
namespace {

::testing::AssertionResult FailsWith(const SpanDataResult& result, std::u16string_view message, int control,
                                     SpanDataRestore restore = SpanDataRestore::None) {
    const auto* f = std::get_if<SpanDataFailure>(&result);
    auto outcome = IsFailure(f ? &f->failure : nullptr, message, control);
    if (outcome && f->restore != restore) return ::testing::AssertionFailure() << "wrong control restored";
    return outcome;
}

class SpanData : public ::testing::Test {
protected:
    SpanData() {
        ClearProjectData(project);
        project.units.spanLoadsLengthUnit = 1;   // feet
        project.units.widthDepthLengthUnit = 0;  // inches
        project.beam.mainSpanLength = 240.0;
        project.design.leftSupportWidth = 12.0;
        project.design.rightSupportWidth = 12.0;
    }
    SpanDataResult Check(const std::function<void(SpanDataFields&)>& edit) {
        SpanDataFields f = SpanDataFieldsFrom(project);
        edit(f);
        return CheckSpanData(f, project);
    }
    void AddLoad(LoadType type, int span, double left = 0.0, double right = 0.0) {
        LoadInfoStructType l{};
        l.loadType = type;
        l.spanNumber = span;
        l.loadNumber = 1;
        l.endMomentLeft = left;
        l.endMomentRight = right;
        project.loads.push_back(l);
    }
    ProjectData project;
};

TEST_F(SpanData, MainSpanLiesBetweenATenthAndTwoThousandFourHundredInches) {
    const auto tooShort = Check([](auto& f) { f.mainSpan = u"0.005"; });
    EXPECT_TRUE(FailsWith(tooShort, u"Main span width is out of range:\nAcceptable values are between 0.01 and 200",
                          kMainSpanEdit));
    EXPECT_TRUE(std::get<SpanDataFailure>(tooShort).failure.outOfRange);
    EXPECT_EQ(Passed(Check([](auto& f) { f.mainSpan = u" 200 "; })).mainSpanLength, 2400.0);
    EXPECT_TRUE(FailsWith(Check([](auto& f) { f.mainSpan = u"200.01"; }),
                          u"Main span width is out of range:\nAcceptable values are between 0.01 and 200",
                          kMainSpanEdit));

    const std::pair<std::u16string_view, std::u16string_view> bad[] = {
        {u"", u"You must enter a main span width!"},
        {u"  ", u"You must enter a main span width!"},
        {u"20 ft", u"Invalid value for main span width!"},
        {u"inf", u"Invalid value for main span width!"},
        {u"0", u"Main span width must be greater than zero!"},
        {u"0.00005", u"Main span width must be greater than zero!"},
        {u"-20", u"Main span width must be greater than zero!"},
    };
    for (const auto& [text, message] : bad)
        EXPECT_TRUE(FailsWith(Check([&](auto& f) { f.mainSpan = text; }), message, kMainSpanEdit))
            << Utf16ToUtf8(text);
}

TEST_F(SpanData, EndConditionsAreEncodedInTheCantileverLength) {
    const auto fixed = Passed(Check([](auto& f) { f.left.support = SupportChoice::Fixed; }));
    EXPECT_EQ(fixed.leftCantileverLength, -1.0);
    EXPECT_EQ(fixed.rightCantileverLength, 0.0);

    const auto cantilever = Passed(Check([](auto& f) {
        f.right.supportChosen = false;
        f.right.cantileverLength = u"6";
    }));
    EXPECT_EQ(cantilever.rightCantileverLength, 72.0);

    // A cantilever of length 0 is a pinned end, and opens as one.
    const auto zero = Passed(Check([](auto& f) {
        f.left.supportChosen = false;
        f.left.cantileverLength = u"0";
    }));
    EXPECT_EQ(zero.leftCantileverLength, 0.0);
    project.beam.leftCantileverLength = zero.leftCantileverLength;
    EXPECT_TRUE(SpanDataFieldsFrom(project).left.supportChosen);
    EXPECT_EQ(SpanDataFieldsFrom(project).left.support, SupportChoice::Pinned);

    EXPECT_TRUE(FailsWith(Check([](auto& f) { f.right.support = SupportChoice::None; }),
                          u"You must select a valid right end support!", kRightSupportList));
    EXPECT_TRUE(FailsWith(Check([](auto& f) {
                              f.left.supportChosen = false;
                              f.left.cantileverLength = u"-2";
                          }),
                          u"Left cantilever length must be greater than or equal to zero!", kLeftCantileverEdit));
    EXPECT_TRUE(FailsWith(Check([](auto& f) {
                              f.right.supportChosen = false;
                              f.right.cantileverLength = u"";
                          }),
                          u"You must enter a value for right cantilever length!", kRightCantileverEdit));
}

TEST_F(SpanData, LoadsGuardTheEndConditions) {
    project.beam.leftCantileverLength = 72.0;
    AddLoad(kUniformLoad, 1);
    EXPECT_TRUE(FailsWith(Check([](auto& f) { f.left.supportChosen = true; }),
                          u"One (or more) loads already exist upon the left cantilever.\nYou cannot delete the left "
                          u"cantilever unless you delete\nall loads that act upon it first!",
                          kLeftCantileverEdit, SpanDataRestore::LeftCantileverRadio));

    project.loads.clear();
    project.beam.leftCantileverLength = 0.0;
    AddLoad(kEndMomentLoad, 0, 0.0, 500.0);
    EXPECT_TRUE(FailsWith(Check([](auto& f) { f.right.support = SupportChoice::Fixed; }),
                          u"A right end moment already exists.\nYou cannot change the right end support to "
                          u"Fixed\nunless deleting all right end moments first!",
                          kRightSupportList, SpanDataRestore::RightPinned));
    EXPECT_TRUE(FailsWith(Check([](auto& f) {
                              f.right.supportChosen = false;
                              f.right.cantileverLength = u"4";
                          }),
                          u"A right end moment already exists.\nYou cannot add a right cantilever "
                          u"unless\ndeleting all right end moments first!",
                          kRightCantileverEdit));
    // The left end carries no moment, so it may become fixed.
    EXPECT_EQ(Passed(Check([](auto& f) { f.left.support = SupportChoice::Fixed; })).leftCantileverLength, -1.0);
}

TEST_F(SpanData, ACantileverLengthOfZeroIsASupportAndIsGuardedAsOne) {
    project.beam.leftCantileverLength = 72.0;
    const auto toLength = [this](std::u16string_view length) {
        return Check([&](auto& f) { f.left.cantileverLength = length; });
    };
    // Without loads: a (nearly) zero length makes the end a pinned support.
    for (std::u16string_view zero : {u"0", u"0.000005", u" 0.00 "})
        EXPECT_EQ(Passed(toLength(zero)).leftCantileverLength, 0.0) << Utf16ToUtf8(zero);

    // A loaded cantilever is not removed by its length either.
    AddLoad(kConcentratedLoad, 1);
    for (std::u16string_view zero : {u"0", u"0.000005"})
        EXPECT_TRUE(FailsWith(toLength(zero),
                              u"One (or more) loads already exist upon the left cantilever.\nYou cannot delete the "
                              u"left cantilever unless you delete\nall loads that act upon it first!",
                              kLeftCantileverEdit))
            << Utf16ToUtf8(zero);
}

// The analysis cuts a load at its span's end: a uniform load over 0-240 in
// on a span cut to 120 in would lose half of itself without a word.
TEST_F(SpanData, ASpanIsNotShortenedBelowItsLoads) {
    project.beam.leftCantileverLength = 72.0;
    project.beam.rightCantileverLength = 60.0;
    struct Case {
        const char* name;
        LoadType type;
        int span;
        double reach;  // inches from the span's left end
    };
    const Case cases[] = {
        {"uniform on the main span", kUniformLoad, 0, 240.0},
        {"concentrated on the main span", kConcentratedLoad, 0, 180.0},
        {"triangular on the main span", kTriangularLoad, 0, 204.0},
        {"linear on the main span", kLinearLoad, 0, 216.0},
        {"uniform on the left cantilever", kUniformLoad, 1, 72.0},
        {"concentrated on the right cantilever", kConcentratedLoad, 2, 54.0},
        {"triangular on the right cantilever", kTriangularLoad, 2, 60.0},
    };
    const int controls[] = {kMainSpanEdit, kLeftCantileverEdit, kRightCantileverEdit};
    const char16_t* names[] = {u"main span", u"left cantilever", u"right cantilever"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.loads.clear();
        LoadInfoStructType l{};
        l.loadType = c.type;
        l.spanNumber = c.span;
        l.loadNumber = 1;
        l.uniformDistToEnd = c.type == kUniformLoad ? c.reach : 0.0;
        l.concentratedDistToLoad = c.type == kConcentratedLoad ? c.reach : 0.0;
        l.linearDistToEnd = c.type == kLinearLoad ? c.reach : 0.0;
        l.triangularDistToEnd = c.type == kTriangularLoad ? c.reach : 0.0;
        project.loads.push_back(l);
        const auto setLength = [&](std::u16string_view feet) {
            return Check([&](SpanDataFields& f) {
                if (c.span == 0) f.mainSpan = feet;
                else (c.span == 1 ? f.left : f.right).cantileverLength = feet;
            });
        };
        // Shortened to just reach the load: accepted; any shorter: refused.
        const std::u16string reachFeet = ShowNumber(c.reach / 12.0);
        Passed(setLength(reachFeet));
        const std::u16string name = names[c.span];
        EXPECT_TRUE(FailsWith(setLength(ShowNumber(c.reach / 12.0 - 0.5)),
                              u"One (or more) loads on the " + name + u" reach " + reachFeet +
                                  u" Ft from its left end.\nYou cannot make the " + name +
                                  u" shorter than that unless you move\nor delete those loads first!",
                              controls[c.span]));
    }
    // A load already beyond an unchanged span is not this dialog's to refuse.
    project.loads.clear();
    AddLoad(kUniformLoad, 0);
    project.loads.back().uniformDistToEnd = 300.0;
    Passed(Check([](auto&) {}));
}

TEST_F(SpanData, SupportWidthsMustFitTheSpans) {
    EXPECT_EQ(Passed(Check([](auto& f) { f.leftSupportWidth = u""; })).leftSupportWidth, 0.0);
    EXPECT_TRUE(FailsWith(Check([](auto& f) { f.rightSupportWidth = u"-1"; }),
                          u"Right support width must be greater than or equal to zero!", kRightSupportWidthEdit));

    project.units.widthDepthLengthUnit = 1;  // feet
    EXPECT_TRUE(FailsWith(Check([](auto& f) {
                              f.mainSpan = u"1";
                              f.leftSupportWidth = u"2";
                              f.rightSupportWidth = u"2";
                          }),
                          u"Support widths are inconsistent with main span length!", kLeftSupportWidthEdit));
    EXPECT_TRUE(FailsWith(Check([](auto& f) {
                              f.left.supportChosen = false;
                              f.left.cantileverLength = u"1";
                              f.leftSupportWidth = u"3";
                          }),
                          u"Left support width is inconsistent with left cantilever length!", kLeftSupportWidthEdit));
    // A cantilever exactly half its support width long projects nowhere.
    EXPECT_TRUE(FailsWith(Check([](auto& f) {
                              f.right.supportChosen = false;
                              f.right.cantileverLength = u"1";
                              f.rightSupportWidth = u"2";
                          }),
                          u"Right support width is inconsistent with right cantilever length!",
                          kRightSupportWidthEdit));
    const auto projecting = Passed(Check([](auto& f) {
        f.right.supportChosen = false;
        f.right.cantileverLength = u"1";
        f.rightSupportWidth = u"1.99";
    }));
    EXPECT_EQ(projecting.rightCantileverLength, 12.0);
}

}  // namespace
}  // namespace kelvara::checks
