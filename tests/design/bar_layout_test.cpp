#include "engine/design/BarLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvara::design {
namespace {

TEST(BarsPerLayer, CountsBarsWithTheirClearSpacing) {
    struct Case {
        MemberType member;
        double width;
        int legs;
        double db;
        int bars;
    } cases[] = {
        // trunc((12 - 3 - 0.75 - 1)/(1 + 1)) + 1 = 4.
        {MemberType::kBeam, 12, 2, 1.0, 4},
        // No stirrup allowance without 2 legs: trunc((12 - 3 - 1)/2) + 1 = 5.
        {MemberType::kBeam, 12, 0, 1.0, 5},
        // #4: clear spacing 1 in: trunc((12 - 3 - 0.75 - 0.5)/1.5) + 1 = 6.
        {MemberType::kBeam, 12, 2, 0.5, 6},
        // #11: clear spacing db = 1.41: trunc((12 - 3 - 0.75 - 1.41)/2.82) + 1 = 3.
        {MemberType::kBeam, 12, 2, 1.41, 3},
        // Too narrow for a second bar: a beam still takes 2, a joist 1.
        {MemberType::kBeam, 5, 2, 1.0, 2},
        {MemberType::kJoist, 5, 2, 1.0, 1},
        {MemberType::kOneWaySlab, -40, 0, 1.0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BarsPerLayer(c.member, c.width, 1.5, c.legs, 0.375, c.db), c.bars) << c.width << " " << c.db;
    }
    EXPECT_EQ(BarsPerLayer(MemberType::kBeam, 1e300, 1.5, 2, 0.375, 1.0), 10000);
    EXPECT_EQ(BarsPerLayer(MemberType::kBeam, std::nan(""), 1.5, 2, 0.375, 1.0), 2);
}

TEST(CrackControlBars, SpacingLimitOfAci10_6_4) {
    // fy = 60000: fs = 40000, s = min(15 - 2.5 cc, 12) = 10 for cc = 2.
    // Width 36: (36 - 4 - 0.75 - 1)/10 = 3.03 spaces: ceil + 1 = 5 bars at
    // 7.56 in (4 bars would be 10.08 in apart, above the limit); width 12:
    // 0.63 spaces, 2 bars.
    EXPECT_EQ(CrackControlBars({60000, 36, 2.0, 2, 0.375, 1.0}), 5);
    EXPECT_EQ(CrackControlBars({60000, 12, 2.0, 2, 0.375, 1.0}), 2);
    // Exactly 3 spaces of 10 in: 4 bars meet the limit.
    EXPECT_EQ(CrackControlBars({60000, 35.75, 2.0, 2, 0.375, 1.0}), 4);
    // fy = 40000: fs = 26667, 40000/fs = 1.5, s = min(22.5 - 5, 18) = 17.5:
    // (60 - 4 - 1)/17.5 = 3.14 spaces: 5 bars (no stirrup allowance with 1 leg).
    EXPECT_EQ(CrackControlBars({40000, 60, 2.0, 1, 0.375, 1.0}), 5);
    // fy = 100000: 40000/fs = 0.6, s = 9 - 2.5*4 < 0 for cc = 4: the limit
    // cannot be met with any number of bars.
    EXPECT_FALSE(CrackControlBars({100000, 36, 4.0, 2, 0.375, 1.0}));
    EXPECT_FALSE(CrackControlBars({0, 36, 2.0, 2, 0.375, 1.0}));
}

TEST(SlabBars, SpacingLimitOfAci7_6_5) {
    EXPECT_EQ(SlabBars(12, 6), 1);    // max(12/18, 12/18) = 0.67 -> 1
    EXPECT_EQ(SlabBars(120, 4), 10);  // max(120/12, 120/18) = 10
    EXPECT_EQ(SlabBars(120, 8), 7);   // max(5, 6.67) -> 7
    EXPECT_EQ(SlabBars(45, 0), 3);    // no depth: 45/18 = 2.5 -> 3
    EXPECT_EQ(SlabBars(39.37, 13.4), 3);  // 2.19 -> 3: two bars would be 19.7 in apart
    EXPECT_EQ(SlabBars(36, 4), 3);    // exactly 3 h = 12 in apart
}

// #8 bars (db = 1.0) in a 12 x 24 beam, 3 in the layer, 1.5 in covers,
// #3 stirrups with 2 legs, f'c = 4000, fy = 60000, uncoated, normal weight.
// Clear spacing s = (12 - 3 - 0.75 - 3)/2 = 2.625; cb = min(0.5 + 1.5 +
// 0.375, (1 + 2.625)/2, ...) = 1.8125. Base: 0.075*60000/sqrt(4000) = 71.151.
DevelopmentInput BottomBars() {
    DevelopmentInput in;
    in.stirrupLegs = 2;
    in.barsInLayer = 3;
    in.width = 12;
    in.db = 1.0;
    in.ds = 0.375;
    in.cover = 1.5;
    in.sideCover = 1.5;
    in.fc = 4000;
    in.fy = 60000;
    in.v = 1.875;  // cover + stirrup below the bars
    in.h = 24;
    return in;
}

TEST(DevelopmentLength, TensionBarsMatchAci12_2_3) {
    DevelopmentInput top = BottomBars();
    top.v = 24 - 2.375 - 0.5;  // 21.125 in of concrete below: psi_t = 1.3
    DevelopmentInput epoxyTop = top;
    epoxyTop.epoxyCoated = true;  // cover 1.5 < 3 db: psi_e = 1.5, psi_t psi_e = 1.95 -> 1.7
    DevelopmentInput lightweight = BottomBars();
    lightweight.lightweight = true;  // fct not given: lambda = 0.75
    // Two #4 bars (psi_s = 0.8), epoxy with 2 in cover = 4 db and clear
    // spacing 12 - 3 - 0.75 - 1 = 7.25 >= 6 db: psi_e = 1.2; cb = 0.25 + 1.5 +
    // 0.375 = 2.125, cb/db = 4.25 -> 2.5: 71.151*1.2*0.8*0.5/2.5 = 13.66.
    DevelopmentInput smallEpoxy = BottomBars();
    smallEpoxy.epoxyCoated = true;
    smallEpoxy.db = 0.5;
    smallEpoxy.barsInLayer = 2;
    smallEpoxy.cover = 2.0;
    smallEpoxy.v = 2.375;
    // #3 bars, same: 71.151*0.8*0.375/2.5 = 8.5 -> at least 12 in.
    DevelopmentInput shortBars = smallEpoxy;
    shortBars.epoxyCoated = false;
    shortBars.db = 0.375;
    struct Case {
        const char* what;
        DevelopmentInput in;
        double ld;
    } cases[] = {
        {"bottom bars", BottomBars(), 71.151247 / 1.8125},         // 39.26
        {"top bars", top, 71.151247 * 1.3 / 1.8125},               // 51.03
        {"epoxy top bars", epoxyTop, 71.151247 * 1.7 / 1.8125},    // 66.73
        {"lightweight", lightweight, 71.151247 / 0.75 / 1.8125},   // 52.34
        {"small epoxy bars", smallEpoxy, 71.151247 * 1.2 * 0.8 * 0.5 / 2.5},
        {"at least 12 in", shortBars, 12.0},
    };
    for (const Case& c : cases) {
        const auto ld = DevelopmentLength(c.in);
        ASSERT_TRUE(ld) << c.what;
        EXPECT_NEAR(*ld, c.ld, 1e-4) << c.what;
    }
}

TEST(DevelopmentLength, CompressionBarsMatchAci12_3_2) {
    DevelopmentInput in = BottomBars();
    in.kind = BarKind::kCompression;
    // max(0.02*60000/63.246, 0.0003*60000) * 1.0 = max(18.97, 18) = 18.97.
    EXPECT_NEAR(*DevelopmentLength(in), 1200 / std::sqrt(4000.0), 1e-9);
    // f'c = 9000: max(12.65, 18) = 18: the steel term governs.
    in.fc = 9000;
    EXPECT_NEAR(*DevelopmentLength(in), 18.0, 1e-9);
    // #3: 0.375*18.97 = 7.1 -> at least 8 in.
    in.fc = 4000;
    in.db = 0.375;
    EXPECT_NEAR(*DevelopmentLength(in), 8.0, 1e-12);
}

TEST(DevelopmentLength, NothingForBarsThatDoNotFit) {
    DevelopmentInput crowded = BottomBars();
    crowded.barsInLayer = 9;  // 9 bars of 1 in in 12 - 3.75: overlapping
    EXPECT_FALSE(DevelopmentLength(crowded));
    DevelopmentInput noBar = BottomBars();
    noBar.db = 0;
    EXPECT_FALSE(DevelopmentLength(noBar));
}

}  // namespace
}  // namespace kelvara::design
