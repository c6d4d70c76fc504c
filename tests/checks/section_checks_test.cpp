#include "checks/SectionChecks.h"

#include <functional>

#include "CheckTesting.h"

namespace kelvara::checks {
namespace {

class Sections : public ::testing::Test {
protected:
    Sections() {
        ClearProjectData(project);
        project.units.spanLoadsLengthUnit = 1;   // feet
        project.units.widthDepthLengthUnit = 0;  // inches
        project.beam.mainSpanLength = 240.0;
        project.design.leftSupportWidth = 12.0;
        project.design.rightSupportWidth = 12.0;
        DesignRecord& d = project.design;
        d.depthAtMidSpan = d.depthAtLeftSupport = d.depthAtRightSupport = 24.0;
        d.topWidth = d.bottomWidthAtMidSpan = d.bottomWidthAtLeftSupport = d.bottomWidthAtRightSupport = 12.0;
    }

    CheckResult<BeamSectionValues> Check(const std::function<void(BeamSectionFields&)>& edit) {
        BeamSectionFields f = BeamSectionFieldsFrom(project, state);
        edit(f);
        return CheckBeamSection(f, project);
    }

    ProjectData project;
    SectionState state{};
};

TEST_F(Sections, DepthAndWidthsLieWithinTheirBounds) {
    EXPECT_EQ(Passed(Check([](auto& f) { f.totalDepth = u"2"; })).depthAtMidSpan, 2.0);
    EXPECT_EQ(Passed(Check([](auto& f) { f.totalDepth = u"240"; })).depthAtMidSpan, 240.0);
    EXPECT_TRUE(FailsWith(Check([](auto& f) { f.totalDepth = u"1.99"; }),
                          u"Total Depth (at Mid-Span) is out of range:\nAcceptable values are between 2 and 240",
                          kTotalDepthEdit));
    project.units.widthDepthLengthUnit = 1;  // feet: the bounds read 0.17 and 20
    EXPECT_TRUE(FailsWith(Check([](auto& f) { f.totalDepth = u"0.1"; }),
                          u"Total Depth (at Mid-Span) is out of range:\nAcceptable values are between 0.17 and 20",
                          kTotalDepthEdit));
    project.units.widthDepthLengthUnit = 0;

    const std::tuple<std::function<void(BeamSectionFields&)>, std::u16string_view, int> cases[] = {
        {[](auto& f) { f.totalDepth = u""; }, u"Total Depth (at Mid-Span) value cannot be blank!", kTotalDepthEdit},
        {[](auto& f) { f.totalDepth = u"2 4"; }, u"Invalid Total Depth (at Mid-Span) value!", kTotalDepthEdit},
        {[](auto& f) { f.topWidth = u"0"; }, u"Top Width (at Mid-Span) value cannot be negative or zero!",
         kTopWidthEdit},
        {[](auto& f) { f.topWidth = u"3"; },
         u"Top Width (at Mid-Span) is out of range:\nAcceptable values are between 4 and 240", kTopWidthEdit},
        {[](auto& f) {
             f.rectangular = false;
             f.bottomWidth = u"-1";
         },
         u"Bottom Width (at Mid-Span) value cannot be negative!", kBottomWidthEdit},
    };
    for (const auto& [edit, message, control] : cases)
        EXPECT_TRUE(FailsWith(Check(edit), message, control)) << Utf16ToUtf8(message);

    const auto rectangle = Passed(Check([](auto& f) { f.topWidth = u"14"; }));
    EXPECT_EQ(rectangle.bottomWidthAtMidSpan, 14.0);  // a rectangle's bottom width is its top width
    EXPECT_EQ(rectangle.flangeHeight, 0.0);
    EXPECT_EQ(rectangle.state.beamType, 0);
}

TEST_F(Sections, FlangesBelongToTeesAndLedgers) {
    const auto tee = [](std::u16string bottom, std::u16string flange) {
        return [=](BeamSectionFields& f) {
            f.rectangular = false;
            f.topWidth = u"48";
            f.bottomWidth = bottom;
            f.flangeHeight = flange;
        };
    };
    const auto passed = Passed(Check(tee(u"12", u"5")));
    EXPECT_EQ(passed.state.beamType, 1);
    EXPECT_EQ(passed.flangeHeight, 5.0);
    EXPECT_EQ(passed.bottomWidthAtMidSpan, 12.0);
    EXPECT_EQ(Passed(Check(tee(u"", u""))).bottomWidthAtMidSpan, 48.0);  // blank takes the top width

    EXPECT_TRUE(FailsWith(Check(tee(u"12", u"0")), u"You must enter a positive Flange Height value!",
                          kFlangeHeightEdit));
    EXPECT_TRUE(FailsWith(Check(tee(u"48", u"5")), u"Flange Height not applicable if Bottom Width = Top Width!",
                          kFlangeHeightEdit));
    EXPECT_TRUE(FailsWith(Check(tee(u"12", u"")), u"You must enter a Flange Height (at Mid-Span)!",
                          kFlangeHeightEdit));
    EXPECT_TRUE(FailsWith(Check(tee(u"12", u"25")),
                          u"Flange Height (at Mid-Span) is out of range:\nAcceptable values are between 2 and 24",
                          kFlangeHeightEdit));
}

TEST_F(Sections, HaunchesStartNearTheirSupports) {
    const auto left = [](std::u16string start, std::u16string depth = u"30", std::u16string width = u"12") {
        return [=](BeamSectionFields& f) { f.left = {true, start, depth, width}; };
    };
    const auto right = [](std::u16string start, std::u16string depth = u"30", std::u16string width = u"12") {
        return [=](BeamSectionFields& f) { f.right = {true, start, depth, width}; };
    };
    // Half the 12 in support is 0.5 ft; 0.4 of the 20 ft span is 8 ft.
    EXPECT_TRUE(FailsWith(Check(left(u"0.5")),
                          u"The Start Location (at Left Support) is out of range:\nAcceptable values are between "
                          u"0.5 and 8",
                          kLeftStartEdit));
    const auto haunched = Passed(Check(left(u"8", u"72", u"108")));
    EXPECT_EQ(haunched.leftHaunchStart, 96.0);
    EXPECT_EQ(haunched.depthAtLeftSupport, 72.0);  // 24 + 96 / 2
    EXPECT_EQ(haunched.bottomWidthAtLeftSupport, 108.0);  // 12 + 96
    EXPECT_EQ(haunched.state.leftHaunch, 1);
    EXPECT_TRUE(FailsWith(Check(left(u"8", u"72.01")),
                          u"The Total Depth (at Left Support) is out of range:\nAcceptable values are between 24 "
                          u"and 72",
                          kLeftDepthEdit));
    EXPECT_TRUE(FailsWith(Check(left(u"8", u"30", u"11")),
                          u"The Bottom Width (at Left Support) is out of range:\nAcceptable values are between 12 "
                          u"and 108",
                          kLeftWidthEdit));
    EXPECT_TRUE(FailsWith(Check(left(u"")), u"Start Location (at Left Support) value cannot be blank!",
                          kLeftStartEdit));

    // 0.6 of the span is 12 ft; the right face is at 19.5 ft.
    EXPECT_EQ(Passed(Check(right(u"12"))).rightHaunchStart, 144.0);
    EXPECT_TRUE(FailsWith(Check(right(u"19.5")),
                          u"The Start Location (at Right Support) is out of range:\nAcceptable values are between "
                          u"12 and 19.5",
                          kRightStartEdit));
    EXPECT_TRUE(FailsWith(Check(right(u"18", u"")), u"Total Depth (at Right Support) value cannot be blank!",
                          kRightDepthEdit));

    // Without haunches the supports take the mid-span section.
    const auto plain = Passed(Check([](auto& f) { f.totalDepth = u"20"; }));
    EXPECT_EQ(plain.leftHaunchStart, 0.0);
    EXPECT_EQ(plain.rightHaunchStart, 240.0);
    EXPECT_EQ(plain.depthAtLeftSupport, 20.0);
    EXPECT_EQ(plain.depthAtRightSupport, 20.0);
    EXPECT_EQ(plain.bottomWidthAtRightSupport, 12.0);
}

TEST_F(Sections, CantileverTipsTaperToAThirdOfTheSupport) {
    project.beam.leftCantileverLength = 60.0;
    project.beam.rightCantileverLength = -1.0;  // fixed: no tip to define
    project.design.leftCantileverTipDepth = 12.0;
    project.design.leftCantileverTipBottomWidth = 12.0;
    CantileverSectionFields f = CantileverSectionFieldsFrom(project, state);
    EXPECT_TRUE(f.left.enabled);
    EXPECT_FALSE(f.right.enabled);
    EXPECT_EQ(f.left.totalDepth, u"12");

    f.left.totalDepth = u"8";  // a third of the 24 in support depth
    const auto v = Passed(CheckCantileverSection(f, project));
    EXPECT_EQ(v.leftCantileverTipDepth, 8.0);
    EXPECT_EQ(v.rightCantileverTipDepth, 0.0);

    f.left.totalDepth = u"7.9";
    EXPECT_TRUE(FailsWith(CheckCantileverSection(f, project),
                          u"Total Depth (at tip of Left Cantilever) is out of range:\nAcceptable values are between 8 "
                          u"and 24",
                          kLeftTipDepthEdit));
    f.left.totalDepth = u"10";
    f.left.bottomWidth = u"";
    EXPECT_TRUE(FailsWith(CheckCantileverSection(f, project),
                          u"Bottom Width (at tip of Left Cantilever) value cannot be blank!", kLeftTipWidthEdit));
}

}  // namespace
}  // namespace kelvara::checks
