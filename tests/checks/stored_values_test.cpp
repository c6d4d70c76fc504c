// A field whose text is still the one the dialog filled it with keeps its
// stored value at full precision; an edited field is read from its text.
#include <span>

#include "CheckTesting.h"
#include "checks/DesignParametersCheck.h"
#include "checks/SectionChecks.h"
#include "checks/SpanDataCheck.h"

namespace kelvara::checks {
namespace {

constexpr int kMetres = 4;

class StoredValuesTest : public ::testing::Test {
protected:
    StoredValuesTest() {
        ClearProjectData(project);
        project.units.spanLoadsLengthUnit = kMetres;
        project.units.widthDepthLengthUnit = kMetres;
        project.units.weightDensityLengthUnit = 1;  // lb/ft3
        project.beam.mainSpanLength = 240.04;  // shows as 6.1 m
        project.beam.rightCantileverLength = 30.003;
        DesignRecord& d = project.design;
        d.leftSupportWidth = d.rightSupportWidth = 12.0;
        d.liveLoadDeflectionRatio = 360;
        d.totalLoadDeflectionRatio = 240;
        d.clearCoverTop = d.clearCoverBottom = d.clearCoverSide = 1.5;  // shows as 0.04 m, reads back as 1.575 in
        d.memberType[0] = 'B';
        CopyToField(std::span(d.stirrupSize), "#3");
        d.stirrupLegs = 2;
        d.concreteStrength = 4000;
        d.flexSteelYield = d.shearSteelYield = 60000;
        d.tensileStrength = 424;
        d.concreteDensity = 150.0 / 1728.0;
        d.lightweightConcrete[0] = 'N';
        d.depthAtMidSpan = d.depthAtLeftSupport = d.depthAtRightSupport = 24.0;
        d.topWidth = d.bottomWidthAtMidSpan = d.bottomWidthAtLeftSupport = d.bottomWidthAtRightSupport = 14.0;
        d.rightCantileverTipDepth = 16.0;
        d.rightCantileverTipBottomWidth = 14.0;
    }

    ProjectData project;
};

TEST_F(StoredValuesTest, UnchangedFieldsKeepTheirStoredValuesExactly) {
    const SpanDataValues span = Passed(CheckSpanData(SpanDataFieldsFrom(project), project));
    EXPECT_EQ(span.mainSpanLength, 240.04);
    EXPECT_EQ(span.rightCantileverLength, 30.003);
    EXPECT_EQ(span.leftSupportWidth, 12.0);

    const auto parameters =
        CheckDesignParameters(DesignParameterFieldsFrom(project, {"#3"}), project.units, nullptr);
    const DesignParameterValues& p = Passed(parameters);
    EXPECT_EQ(p.clearCoverTop, 1.5);
    EXPECT_EQ(p.clearCoverSide, 1.5);
    EXPECT_EQ(p.concreteDensity, 150.0 / 1728.0);

    const BeamSectionValues& section =
        Passed(CheckBeamSection(BeamSectionFieldsFrom(project, project.sectionState), project));
    EXPECT_EQ(section.topWidth, 14.0);
    EXPECT_EQ(section.depthAtMidSpan, 24.0);
    EXPECT_EQ(section.rightHaunchStart, 240.04);

    const CantileverSectionValues& tips =
        Passed(CheckCantileverSection(CantileverSectionFieldsFrom(project, project.sectionState), project));
    EXPECT_EQ(tips.rightCantileverTipDepth, 16.0);
}

TEST_F(StoredValuesTest, AnEditedFieldIsReadFromItsText) {
    DesignParameterFields f = DesignParameterFieldsFrom(project, {"#3"});
    EXPECT_EQ(f.topCover, u"0.04");
    f.topCover = u"0.050";
    const DesignParameterValues& p = Passed(CheckDesignParameters(f, project.units, nullptr));
    EXPECT_DOUBLE_EQ(p.clearCoverTop, 0.05 * 39.37007874015748);
    EXPECT_EQ(p.clearCoverBottom, 1.5);

    BeamSectionFields s = BeamSectionFieldsFrom(project, project.sectionState);
    s.topWidth = u"0.4";
    EXPECT_DOUBLE_EQ(Passed(CheckBeamSection(s, project)).topWidth, 0.4 * 39.37007874015748);
}

// The stored value is what is checked: a value just outside a bound that
// the two-decimal display would round into range is refused.
TEST_F(StoredValuesTest, BoundsAreCheckedAgainstTheStoredValue) {
    project.design.concreteStrength = 2499.996;  // shows as 2500 psi
    project.units.yieldStressForceUnit = 5;      // lb
    project.units.yieldStressLengthUnit = 0;     // in
    const DesignParameterFields f = DesignParameterFieldsFrom(project, {"#3"});
    EXPECT_EQ(f.concreteStrength, u"2500");
    EXPECT_TRUE(FailsWith(CheckDesignParameters(f, project.units, nullptr),
                          u"Concrete strength is out of range:\nAcceptable values are between 2500 and 10000",
                          kConcreteStrengthEdit));

    project.design.depthAtMidSpan = 0.00005;  // shown blank: the blank text is read as the dialog reads it
    EXPECT_TRUE(FailsWith(CheckBeamSection(BeamSectionFieldsFrom(project, project.sectionState), project),
                          u"Total Depth (at Mid-Span) value cannot be blank!", kTotalDepthEdit));
}

}  // namespace
}  // namespace kelvara::checks
