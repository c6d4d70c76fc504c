// The layout design (one or two layers of one bar size), which the bottom
// and the top bar stages share.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/design/LayoutDesign.h"

namespace kelvara::design {
namespace {

// A 12 x 24 in rectangular beam with No. 8 bars (db 1.0, Ab 0.79), No. 3
// stirrups, 1.5 in covers: trunc((12 - 3 - 1)/(1 + 1)) + 1 = 5 bars a layer.
LayoutRequest Beam(double as) {
    LayoutRequest r;
    r.member = MemberType::kBeam;
    r.db = 1.0;
    r.ab = 0.79;
    r.fc = 4000;
    r.fy = 60000;
    r.cover = 1.5;
    r.sideCover = 1.5;
    r.stirrupLegs = 2;
    r.ds = 0.375;
    r.layerWidth = 12;
    r.h = 24;
    r.developmentWidth = 12;
    r.developmentDepth = 24;
    r.required.as = as;
    return r;
}

TEST(LayoutDesign, FewBarsLieInOneLayerAtTheFirstLayerDistance) {
    const BarLayoutResult l = DesignLayout(Beam(2.0), nullptr);
    ASSERT_EQ(l.status, LayoutStatus::kFits);
    EXPECT_EQ(l.layers, 1);
    EXPECT_EQ(l.bars, 3);  // ceiling(2.0/0.79)
    EXPECT_EQ(l.layerBars[0], 3);
    EXPECT_EQ(l.layerBars[1], 0);
    EXPECT_DOUBLE_EQ(l.firstLayerCentroid, 1.5 + 0.375 + 0.5);
    EXPECT_DOUBLE_EQ(l.outerLayerCentroid, l.firstLayerCentroid);
    EXPECT_DOUBLE_EQ(l.centroid, l.firstLayerCentroid);
    EXPECT_GE(l.developmentLength, 12.0);
}

TEST(LayoutDesign, ABeamHasAtLeastTwoBarsASlabOne) {
    EXPECT_EQ(DesignLayout(Beam(0.1), nullptr).bars, 2);
    EXPECT_EQ(DesignLayout(Beam(0.0), nullptr).bars, 2);
    LayoutRequest slab = Beam(0.1);
    slab.member = MemberType::kOneWaySlab;
    slab.layerWidth = 12;
    slab.h = 8;  // SlabBars: ceil(max(12/24, 12/18)) = 1
    EXPECT_EQ(DesignLayout(slab, nullptr).bars, 1);
}

TEST(LayoutDesign, ASecondLayerReRunsThePositionDesignWithTheNewCentroid) {
    std::vector<double> asked;
    const PositionRedesign redesign = [&](double centroid) -> std::optional<RequiredArea> {
        asked.push_back(centroid);
        return RequiredArea{5.2, 0.0};  // a shallower d needs a little more steel
    };
    const BarLayoutResult l = DesignLayout(Beam(5.0), redesign);  // 7 bars
    ASSERT_EQ(l.status, LayoutStatus::kFits);
    EXPECT_EQ(l.layers, 2);
    EXPECT_EQ(l.bars, 7);
    EXPECT_EQ(l.layerBars[0], 5);
    EXPECT_EQ(l.layerBars[1], 2);
    const double c = 2.375;
    const double expected = (5 * c + 2 * (c + 2.0)) / 7;  // layers 2 in apart centre to centre
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_DOUBLE_EQ(asked[0], expected);
    EXPECT_DOUBLE_EQ(l.centroid, expected);
    EXPECT_DOUBLE_EQ(l.outerLayerCentroid, c + 2.0);
    EXPECT_DOUBLE_EQ(l.required.as, 5.2);
}

TEST(LayoutDesign, MoreSteelAfterTheRerunAddsBarsAndRepeats) {
    int calls = 0;
    const PositionRedesign redesign = [&](double) -> std::optional<RequiredArea> {
        ++calls;
        return RequiredArea{6.0, 0.1};  // ceiling(6/0.79) = 8 > 7
    };
    const BarLayoutResult l = DesignLayout(Beam(5.0), redesign);
    ASSERT_EQ(l.status, LayoutStatus::kFits);
    EXPECT_EQ(l.bars, 8);
    EXPECT_EQ(l.layerBars[1], 3);
    EXPECT_EQ(calls, 2);
    EXPECT_DOUBLE_EQ(l.required.asPrime, 0.1);
}

TEST(LayoutDesign, AOneBarSecondLayerTakesTwoInABeam) {
    const BarLayoutResult l = DesignLayout(Beam(4.5), nullptr);  // ceiling = 6 = 5 + 1
    ASSERT_EQ(l.status, LayoutStatus::kFits);
    EXPECT_EQ(l.layerBars[0], 5);
    EXPECT_EQ(l.layerBars[1], 2);
    EXPECT_EQ(l.bars, 7);
}

TEST(LayoutDesign, MoreThanTwoLayersDoesNotFit) {
    EXPECT_EQ(DesignLayout(Beam(0.79 * 11), nullptr).status, LayoutStatus::kDoesNotFit);
    EXPECT_EQ(DesignLayout(Beam(0.79 * 10), nullptr).status, LayoutStatus::kFits);
}

TEST(LayoutDesign, ASlabDoesNotTakeASecondLayer) {
    LayoutRequest slab = Beam(0.79 * 1001);
    slab.member = MemberType::kOneWaySlab;
    slab.layerWidth = 100000;
    slab.developmentWidth = 100000;
    EXPECT_EQ(DesignLayout(slab, nullptr).status, LayoutStatus::kDoesNotFit);
}

TEST(LayoutDesign, AFailedRerunFailsTheLayout) {
    const PositionRedesign fails = [](double) -> std::optional<RequiredArea> { return std::nullopt; };
    EXPECT_EQ(DesignLayout(Beam(5.0), fails).status, LayoutStatus::kFailed);
    const PositionRedesign nan = [](double) -> std::optional<RequiredArea> {
        return RequiredArea{std::numeric_limits<double>::quiet_NaN(), 0.0};
    };
    EXPECT_EQ(DesignLayout(Beam(5.0), nan).status, LayoutStatus::kFailed);
}

TEST(LayoutDesign, CrackControlRaisesTheBarCount) {
    LayoutRequest r = Beam(0.5);  // 2 bars by area
    r.layerWidth = 40;            // perLayer = trunc(36/2) + 1 = 19
    r.developmentWidth = 40;
    r.checkCrackControl = true;   // fs 40000: s = min(15 - 2.5*1.5, 12) = 11.25
    const BarLayoutResult l = DesignLayout(r, nullptr);
    ASSERT_EQ(l.status, LayoutStatus::kFits);
    // (40 - 3 - 1)/11.25 = 3.2 spaces: 5 bars, 9 in apart (4 would be 12 in).
    EXPECT_EQ(l.bars, 5);
}

TEST(LayoutDesign, CrackControlThatCannotBeMetDoesNotFit) {
    LayoutRequest r = Beam(1.0);
    r.checkCrackControl = true;
    r.cover = 7;
    r.sideCover = 7;  // cc 7: s = min(15 - 17.5, 12) < 0
    r.layerWidth = 40;
    EXPECT_EQ(DesignLayout(r, nullptr).status, LayoutStatus::kDoesNotFit);
}

TEST(LayoutDesign, UnusableInputsFailWithoutAnswer) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    LayoutRequest r = Beam(2.0);
    r.ab = 0;
    EXPECT_EQ(DesignLayout(r, nullptr).status, LayoutStatus::kFailed);
    r = Beam(nan);
    EXPECT_EQ(DesignLayout(r, nullptr).status, LayoutStatus::kFailed);
    r = Beam(2.0);
    r.layerWidth = 0;
    EXPECT_EQ(DesignLayout(r, nullptr).status, LayoutStatus::kFailed);
    r = Beam(1e300);
    EXPECT_EQ(DesignLayout(r, nullptr).status, LayoutStatus::kDoesNotFit);
    r = Beam(std::numeric_limits<double>::infinity());
    EXPECT_EQ(DesignLayout(r, nullptr).status, LayoutStatus::kFailed);
}

TEST(LayoutDesign, TopBarsUseTheConcreteBelowThemForTheirDevelopmentLength) {
    LayoutRequest r = Beam(2.0);
    r.face = TensionFace::kTop;
    r.h = 30;
    r.developmentDepth = 30;  // 30 - 2.375 - 0.5 > 12: psi_t = 1.3
    const BarLayoutResult top = DesignLayout(r, nullptr);
    r.face = TensionFace::kBottom;
    const BarLayoutResult bottom = DesignLayout(r, nullptr);
    ASSERT_EQ(top.status, LayoutStatus::kFits);
    EXPECT_NEAR(top.developmentLength / bottom.developmentLength, 1.3, 1e-12);
}

// Two No. 8 bars, 1 in cover to the No. 3 stirrups, 3 in side cover: the
// cover term governs cb = min(0.5 + 3 + 0.375, (1 + 3.25)/2, 1 + 0.375 + 0.5)
// = 1.875 in, the distance to the bars' centre, for bottom bars as for top
// bars: ld = 3/40 x 60000/sqrt(4000) / (1.875/1) x 1.0 = 37.95 in.
TEST(LayoutDesign, TheCoverTermOfCbReachesTheBarCentreOnEitherFace) {
    LayoutRequest r = Beam(1.5);
    r.cover = 1.0;
    r.sideCover = 3.0;
    r.developmentDepth = 12;  // less than 12 in below the top bars: psi_t = 1.0
    const double expected = 3.0 / 40 * 60000 / std::sqrt(4000.0) / 1.875;
    for (TensionFace face : {TensionFace::kBottom, TensionFace::kTop}) {
        r.face = face;
        const BarLayoutResult l = DesignLayout(r, nullptr);
        ASSERT_EQ(l.status, LayoutStatus::kFits);
        ASSERT_EQ(l.bars, 2);
        EXPECT_NEAR(l.developmentLength, expected, 1e-9) << (face == TensionFace::kTop ? "top" : "bottom");
    }
}

TEST(LayoutDesign, BarsThatOverlapInANarrowWebDoNotFit) {
    LayoutRequest r = Beam(1.0);
    r.layerWidth = 4;  // two bars at least in a beam, which 4 in cannot hold with its covers
    r.developmentWidth = 4;
    EXPECT_EQ(DesignLayout(r, nullptr).status, LayoutStatus::kDoesNotFit);
}

// The stirrups narrow the layer whatever the shape (ACI 318-11 7.6.1). A
// 14 in rectangular beam, 1.5 in side cover, #3 stirrups (ds 0.375), #4 bars
// (db 0.5, clear spacing 1 in): trunc((14 - 3 - 0.75 - 0.5)/1.5) + 1 = 7 bars.
// Counted without the stirrups: trunc((14 - 3 - 0.5)/1.5) + 1 = 8, whose
// clear spacing (14 - 3 - 0.75 - 8*0.5)/7 = 0.89 in is under 1 in. A ledger
// (top narrower than the web) and a tee hold the same 7 in a 14 in web.
TEST(LayoutDesign, TheStirrupsNarrowTheLayerOfEverySectionShape) {
    DesignOptions o;
    o.member = MemberType::kBeam;
    o.stirrupLegs = 2;
    o.coverTop = 1.5;
    o.coverBottom = 1.5;
    o.coverSide = 1.5;
    o.fc = 4000;
    o.fy = 60000;
    for (double topWidth : {0.0, 14.0, 8.0, 30.0}) {  // rectangle, rectangle, ledger, tee
        o.topWidth = topWidth;
        for (TensionFace face : {TensionFace::kBottom, TensionFace::kTop}) {
            const LayoutRequest r = LayoutRequestFor(o, face, 0.5, 0.2, 0.375, 14, 24);
            EXPECT_EQ(LayoutBarsPerLayer(r), 7) << topWidth;
        }
    }
    // A one-way slab has no stirrups (ds 0): its bars lie in one layer.
    o.member = MemberType::kOneWaySlab;
    EXPECT_EQ(LayoutBarsPerLayer(LayoutRequestFor(o, TensionFace::kBottom, 0.5, 0.2, 0.0, 14, 24)), 1000);
}

}  // namespace
}  // namespace kelvara::design
