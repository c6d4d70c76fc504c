#include "model/ProjectData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace kelvara {
namespace {

TEST(ProjectData, LoadArraysAreIndexedSpanLoadCase) {
    BeamRecord beam{};
    const double* base = &beam.uniformLoad[0][0][0];
    EXPECT_EQ(&beam.uniformLoad[2][9][4] - base, 439);  // right cantilever, load 10, Roof
    EXPECT_EQ(&beam.linearLoadAtBegin[1][4][3] - &beam.linearLoadAtBegin[0][0][0], 1 * 75 + 4 * 15 + 3);
}

TEST(ProjectData, ClearingEmptiesEverythingAndLeavesValidUnits) {
    ProjectData p;
    p.loads.resize(3);
    std::memset(&p.beam, 0x7f, sizeof p.beam);
    std::memset(&p.design, 0x7f, sizeof p.design);
    std::memset(&p.job, 'x', sizeof p.job);
    p.units.spanLoadsForceUnit = 99;
    p.section.beamType = 1;
    p.sectionState.leftHaunch = 1;
    ClearProjectData(p);
    EXPECT_TRUE(p.loads.empty());
    EXPECT_EQ(+p.beam.mainSpanLength, 0.0);
    EXPECT_EQ(p.design.designMethod, '\0');
    EXPECT_EQ(p.design.rebarFilePath[0], '\0');
    EXPECT_EQ(p.job.designedBy[0], '\0');
    EXPECT_EQ(p.section.beamType, 0);
    EXPECT_EQ(p.sectionState.leftHaunch, 0);
    EXPECT_EQ(+p.units.spanLoadsLengthUnit, 0);
    EXPECT_EQ(+p.units.spanLoadsForceUnit, 5);
    EXPECT_EQ(+p.units.stressesForceUnit, 5);
}

TEST(ProjectData, RebarPathIsNeverCutToAWrongPath) {
    DesignRecord d{};
    EXPECT_TRUE(SetRebarFilePath(d, "/opt/kelvara/Rebar.dat"));
    EXPECT_STREQ(d.rebarFilePath, "/opt/kelvara/Rebar.dat");
    const std::string longest(53, 'a');
    EXPECT_TRUE(SetRebarFilePath(d, longest));
    EXPECT_EQ(std::string(d.rebarFilePath), longest);
    EXPECT_FALSE(SetRebarFilePath(d, longest + "b"));
    EXPECT_EQ(d.rebarFilePath[0], '\0');
}

TEST(ProjectData, CaseNames) {
    EXPECT_EQ(LoadCaseName(3), u"Earthquake");
    EXPECT_EQ(LoadCaseName(5), u"");
    EXPECT_EQ(LoadCaseIndex(u"rOOF"), 4);
    EXPECT_EQ(LoadCaseIndex(u"Snow"), -1);
}

TEST(ProjectData, ResultArraysFollowTheCounts) {
    ResultRecord r{};
    r.groups[kStationPosition].count[0] = 40;
    r.groups[kStationCount].count[3] = 4;
    r.groups[kShearStart].count[5] = 12;
    ASSERT_TRUE(AllocateResultArrays(r, 4));
    ASSERT_NE(r.groups[kStationPosition].data[0], nullptr);
    EXPECT_EQ(r.groups[kStationPosition].data[1], nullptr);
    EXPECT_EQ(static_cast<double*>(r.groups[kStationPosition].data[0])[39], 0.0);
    EXPECT_EQ(static_cast<int32_t*>(r.groups[kStationCount].data[3])[3], 0);
    EXPECT_EQ(static_cast<double*>(r.groups[kShearStart].data[5])[11], 0.0);
    ASSERT_NE(r.combinationInUse, nullptr);
    EXPECT_EQ(r.combinationInUse[3], 0);
    FreeResultArrays(r);
    EXPECT_EQ(r.groups[kStationPosition].data[0], nullptr);
    EXPECT_EQ(r.combinationInUse, nullptr);
    FreeResultArrays(r);  // twice is harmless
}

TEST(ProjectData, ResultArraysOfARecordAtAnOddAddress) {
    // The record is packed and may sit anywhere, as inside another record.
    alignas(8) unsigned char storage[sizeof(ResultRecord) + 1];
    auto* r = new (storage + 1) ResultRecord{};
    r->groups[kMomentEnd].count[2] = 8;
    ASSERT_TRUE(AllocateResultArrays(*r, 2));
    EXPECT_NE(+r->groups[kMomentEnd].data[2], nullptr);
    FreeResultArrays(*r);
    EXPECT_EQ(+r->groups[kMomentEnd].data[2], nullptr);
}

}  // namespace
}  // namespace kelvara
