// The engine library as the program loads it: by file name, with dlopen,
// through its C entry points.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "BeamFixture.h"
#include "engine/Engine.h"
#include "vantrel/vantrel.h"
#include "tests/engine/EngineTesting.h"

namespace kelvara::test {
namespace {

using engine::kLeftCantilever;
using engine::kMainSpan;

const std::string kLibrary = std::string(KELVARA_BIN_DIR) + "/libvantrel.so";

TEST(EntryPoints, TheLibraryExportsExactlyTheTenEntryPoints) {
    FILE* pipe = popen(("nm -D --defined-only " + kLibrary).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        char address[64], type[8], name[400];
        if (std::sscanf(line, "%63s %7s %399s", address, type, name) == 3) names.insert(name);
    }
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(names, (std::set<std::string>{"SolveEntryPoint", "SolveEntryPoint1", "SolveEntryPoint2",
                                            "SolveEntryPoint3", "SolveEntryPoint3a", "SolveEntryPoint4",
                                            "SolveEntryPoint4a", "SolveEntryPoint5", "SolveEntryPoint6",
                                            "SolveEntryPoint7"}));
}

TEST(EntryPoints, TheFirstThreeStagesRunThroughTheLoadedLibrary) {
    testing::EngineLibrary lib;
    ASSERT_TRUE(lib.loaded()) << dlerror();
    auto* solve = lib.Bind<decltype(SolveEntryPoint)>("SolveEntryPoint");
    auto* solve1 = lib.Bind<decltype(SolveEntryPoint1)>("SolveEntryPoint1");
    auto* solve2 = lib.Bind<decltype(SolveEntryPoint2)>("SolveEntryPoint2");
    ASSERT_TRUE(solve && solve1 && solve2);

    const testing::RebarFile rebar("#3, 0.375, 0.11\n#4, 0.500, 0.20\n#5, 0.625, 0.31\n");
    Beam b(300, 36, 0);
    b.Uniform(kMainSpan, kDead, -10, 0, 300).Point(kLeftCantilever, kLive, -500, 10);
    b.Factor(0, kDead, 1.4).Factor(1, kDead, 1.2).Factor(1, kLive, 1.6);
    std::strcpy(b.design.rebarFilePath, rebar.path().c_str());
    std::strcpy(b.design.stirrupSize, "#4");
    b.design.topWidth = 24;
    b.design.depthAtMidSpan = 30;
    b.design.leftSupportWidth = 12;
    b.design.rightSupportWidth = 12;
    b.design.leftHaunchStart = 5;
    b.design.rightHaunchStart = 296;
    b.design.flangeHeight = 6;
    b.beam.deflectionCheck[0][0] = 'N';
    UnitsRecord units{};
    units.engineFlag6 = 7;
    ResultRecord result{};
    std::memset(&result, 0xAB, sizeof result);

    solve(&units, &b.design, &b.beam, std::string(300, 'f').c_str(), &result);
    EXPECT_EQ(units.loadCaseCount, 2);
    EXPECT_EQ(units.loadCombinationCount, 2);
    EXPECT_EQ(units.engineFlag6, 0);
    EXPECT_EQ(+b.design.sustainedLiveLoadPercent, 50.0);
    EXPECT_EQ(+b.beam.deflectionCheck[0][0], 'Y');
    // Counts: service and factored main span and left cantilever; none for
    // the right cantilever, which does not exist.
    const engine::Analysis expected = b.Analyse();
    for (int pass = 0; pass < 2; ++pass)
        for (int span = 0; span < 3; ++span) {
            const int slot = pass * 3 + span;
            const int capacity = expected.tables[pass][span].stationCapacity;
            EXPECT_EQ(result.groups[kStationPosition].count[slot], capacity * 2);
            EXPECT_EQ(result.groups[kStationCount].count[slot], span == 2 ? 0 : 2);
            EXPECT_EQ(result.groups[kMomentEnd].count[slot], capacity * 2);
            EXPECT_EQ(result.groups[kShearStart].count[slot], capacity * 2);
            EXPECT_EQ(result.groups[kMomentEnd].data[slot], nullptr);
        }
    EXPECT_GT(result.groups[kStationPosition].count[1], 0);
    EXPECT_EQ(result.stirrupBarDiameter, 0.5);
    EXPECT_EQ(result.stirrupBarArea, 0.2);
    EXPECT_EQ(result.combinationInUse, nullptr);

    // Section set-up completes the section data.
    EXPECT_EQ(solve1(&units, &b.design, &b.beam), 1);
    EXPECT_EQ(+b.design.bottomWidthAtMidSpan, 24);
    EXPECT_EQ(+b.design.flangeHeight, 0);
    EXPECT_EQ(+b.design.depthAtLeftSupport, 30);
    EXPECT_EQ(+b.design.bottomWidthAtRightSupport, 24);
    EXPECT_EQ(+b.design.leftHaunchStart, 0);
    EXPECT_EQ(+b.design.rightHaunchStart, 300);
    EXPECT_EQ(+b.design.leftCantileverTipDepth, 30);
    // The cantilever stage changes nothing.
    const Beam before = b;
    const UnitsRecord unitsBefore = units;
    EXPECT_EQ(solve2(&units, &b.design, &b.beam), 1);
    EXPECT_EQ(std::memcmp(&before.design, &b.design, sizeof b.design), 0);
    EXPECT_EQ(std::memcmp(&before.beam, &b.beam, sizeof b.beam), 0);
    EXPECT_EQ(std::memcmp(&unitsBefore, &units, sizeof units), 0);
}

TEST(EntryPoints, NothingInUseEndsEarlyAndTheStagesStop) {
    testing::EngineLibrary lib;
    ASSERT_TRUE(lib.loaded()) << dlerror();
    auto* solve = lib.Bind<decltype(SolveEntryPoint)>("SolveEntryPoint");
    auto* solve1 = lib.Bind<decltype(SolveEntryPoint1)>("SolveEntryPoint1");
    auto* solve2 = lib.Bind<decltype(SolveEntryPoint2)>("SolveEntryPoint2");
    // Loads without a combination, and a combination without loads.
    Beam loadsOnly(240), factorsOnly(240);
    loadsOnly.Uniform(kMainSpan, kDead, -10, 0, 240);
    factorsOnly.Factor(0, kDead, 1.4);
    for (Beam b : {loadsOnly, factorsOnly}) {
        UnitsRecord units{};
        ResultRecord result{};
        std::memset(&result, 0xAB, sizeof result);
        solve(&units, &b.design, &b.beam, nullptr, &result);
        EXPECT_EQ(units.loadCombinationCount, 0);
        const ResultRecord zero{};
        EXPECT_EQ(std::memcmp(&result, &zero, sizeof result), 0);
        EXPECT_EQ(solve1(&units, &b.design, &b.beam), engine::kStageCannotDesign);
        EXPECT_EQ(solve2(&units, &b.design, &b.beam), engine::kStageCannotDesign);
    }
    // Missing records do not crash.
    ResultRecord result{};
    solve(nullptr, nullptr, nullptr, nullptr, &result);
    solve(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(solve1(nullptr, nullptr, nullptr), engine::kStageCannotDesign);
}

TEST(EntryPoints, StagesNotYetBuiltNeverReportSuccess) {
    testing::EngineLibrary lib;
    ASSERT_TRUE(lib.loaded()) << dlerror();
    Beam b(240);
    b.Uniform(kMainSpan, kDead, -10, 0, 240).Factor(0, kDead, 1.4);
    UnitsRecord u{};
    ResultRecord r{};
    lib.Bind<decltype(SolveEntryPoint)>("SolveEntryPoint")(&u, &b.design, &b.beam, "", &r);
    unsigned char table[8880] = {};
    int32_t count = 0, row = 0;
    double scale[4] = {};
    void* stream = &count;
    const std::set<int32_t> failures = {-1, 100, 101, 102, 103, 104, 105, 106, 107, 108};
    EXPECT_TRUE(failures.count(lib.Bind<decltype(SolveEntryPoint3)>("SolveEntryPoint3")(&u, &b.design, &b.beam,
                                                                                       table, &count, &row)));
    EXPECT_TRUE(failures.count(lib.Bind<decltype(SolveEntryPoint3a)>("SolveEntryPoint3a")(&u, &b.design, &b.beam, 0)));
    EXPECT_TRUE(failures.count(lib.Bind<decltype(SolveEntryPoint4)>("SolveEntryPoint4")(
        &u, &b.design, &b.beam, table, &count, &row, table, &count, &row, table, &count, &row)));
    EXPECT_TRUE(
        failures.count(lib.Bind<decltype(SolveEntryPoint4a)>("SolveEntryPoint4a")(&u, &b.design, &b.beam, 0, 0, 0)));
    EXPECT_TRUE(
        failures.count(lib.Bind<decltype(SolveEntryPoint5)>("SolveEntryPoint5")(&u, &b.design, &b.beam, table, &count)));
    EXPECT_TRUE(failures.count(lib.Bind<decltype(SolveEntryPoint6)>("SolveEntryPoint6")(
        &u, &b.design, &b.beam, table, &count, table, &count, table, &count, table, &count)));
    const int32_t report = lib.Bind<decltype(SolveEntryPoint7)>("SolveEntryPoint7")(
        &u, &b.design, &b.beam, "/tmp/x.rtf", nullptr, nullptr, scale, &r, table, nullptr, &stream);
    EXPECT_EQ(report, 0);  // the report stage has no failure code
    EXPECT_EQ(stream, nullptr);
}

}  // namespace
}  // namespace kelvara::test
