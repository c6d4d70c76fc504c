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
