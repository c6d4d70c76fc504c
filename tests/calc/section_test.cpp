#include "calc/Section.h"
#include "calc/SectionProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace kelvara::calc {
namespace {

// Main span 240 in between supports 12 and 16 in wide; left haunch from the
// face at 6 to 40, right haunch from 200 to the face at 232. Cantilevers of
// 60 in each side.
SectionGeometry HaunchedBeam() {
    SectionGeometry g;
    g.mainSpanLength = 240;
    g.leftCantileverLength = 60;
    g.rightCantileverLength = 60;
    g.leftSupportWidth = 12;
    g.rightSupportWidth = 16;
    g.leftHaunchStart = 40;
    g.rightHaunchStart = 200;
    g.depthAtLeftSupport = 30;
    g.depthAtMidSpan = 24;
    g.depthAtRightSupport = 36;
    g.bottomWidthAtLeftSupport = 16;
    g.bottomWidthAtMidSpan = 12;
    g.bottomWidthAtRightSupport = 20;
    g.leftCantileverTipDepth = 18;
    g.leftCantileverTipBottomWidth = 12;
    g.rightCantileverTipDepth = 20;
    g.rightCantileverTipBottomWidth = 10;
    return g;
}

TEST(SectionAt, FollowsHaunchesAndTapers) {
    const SectionGeometry g = HaunchedBeam();
    struct Case {
        Span span;
        double x, depth, width;
    } cases[] = {
        {Span::kMain, 0, 30, 16},       // clamped to the left face (6)
        {Span::kMain, 23, 27, 14},      // half-way from the face (6) to the haunch start (40)
        {Span::kMain, 40, 24, 12},      // haunch start
        {Span::kMain, 120, 24, 12},
        {Span::kMain, 216, 30, 16},     // half-way from 200 to the face at 232
        {Span::kMain, 1000, 36, 20},    // clamped to the right face
        {Span::kLeftCantilever, 0, 18, 12},   // tip
        {Span::kLeftCantilever, 27, 24, 14},  // half-way to the face at 60 - 6 = 54
        {Span::kLeftCantilever, 58, 30, 16},  // within the support: support values
        {Span::kRightCantilever, 0, 36, 20},  // support centreline
        {Span::kRightCantilever, 34, 28, 15}, // 26 of the 52 in from the face at 8
        {Span::kRightCantilever, 60, 20, 10}, // tip
    };
    for (const Case& c : cases) {
        const SectionSize s = SectionAt(g, c.span, c.x);
        EXPECT_NEAR(s.depth, c.depth, 1e-12) << "span " << static_cast<int>(c.span) << " x " << c.x;
        EXPECT_NEAR(s.bottomWidth, c.width, 1e-12) << "span " << static_cast<int>(c.span) << " x " << c.x;
    }
}

TEST(SectionAt, DegenerateGeometryGivesSupportOrMidSpanValuesNeverNaN) {
    SectionGeometry g = HaunchedBeam();
    g.leftCantileverLength = 6;          // ends at the support face
    g.rightCantileverLength = 8.00001;   // within the tolerance of the face
    EXPECT_EQ(SectionAt(g, Span::kLeftCantilever, 3).depth, 30);
    EXPECT_EQ(SectionAt(g, Span::kRightCantilever, 8).depth, 36);

    g.rightHaunchStart = 240;  // no right haunch: mid-span values up to the face
    EXPECT_EQ(SectionAt(g, Span::kMain, 231).depth, 24);

    g.leftSupportWidth = 0;
    g.leftHaunchStart = 0;  // a haunch start of 0: the left haunch values at x = 0
    EXPECT_EQ(SectionAt(g, Span::kMain, 0).depth, 30);

    g.mainSpanLength = 0;  // supports wider than the span
    const SectionSize s = SectionAt(g, Span::kMain, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(std::isnan(s.depth));
    EXPECT_FALSE(std::isnan(SectionAt(g, Span::kLeftCantilever, std::nan("")).depth));
}

TEST(SectionGeometry, ReadsTheRecords) {
    DesignRecord design{};
    BeamRecord beam{};
    design.depthAtMidSpan = 24;
    design.rightCantileverTipBottomWidth = 10;
    beam.mainSpanLength = 240;
    beam.rightCantileverLength = -1;
    const SectionGeometry g = SectionGeometryOf(design, beam);
    EXPECT_EQ(g.depthAtMidSpan, 24);
    EXPECT_EQ(g.rightCantileverTipBottomWidth, 10);
    EXPECT_EQ(g.mainSpanLength, 240);
    EXPECT_EQ(g.rightCantileverLength, -1);
}

TEST(SteelCentroid, OneAndTwoLayers) {
    // #8 bars, 1.5 in cover, #3 stirrups: first layer 1.5 + 0.375 + 0.5.
    EXPECT_DOUBLE_EQ(FirstLayerDistance(1.5, 0.375, 1.0), 2.375);
    EXPECT_DOUBLE_EQ(LayerSpacing(1.0), 2.0);    // clear 1 in
    EXPECT_DOUBLE_EQ(LayerSpacing(1.41), 2.82);  // clear db
    EXPECT_DOUBLE_EQ(LayerSpacing(0.5), 1.5);    // clear 1 in
    // 3 bars at 2.375 and 1 at 4.375: (3*2.375 + 4.375)/4.
    EXPECT_DOUBLE_EQ(SteelCentroidDistance(1.5, 0.375, 1.0, 3, 1), 2.875);
    EXPECT_DOUBLE_EQ(SteelCentroidDistance(1.5, 0.375, 1.0, 0, 0), 2.375);
}

TEST(GrossSection, AreasAndInertiasOfRectangleTeeAndLedger) {
    // Tee 30 x 3 flange on a 12 x 24 web: Ag = 18*3 + 12*24 = 342.
    const SectionShape tee{24, 12, 30, 3};
    EXPECT_DOUBLE_EQ(GrossArea(tee), 342);
    // A top width or flange height of 0 is a rectangle of the bottom width.
    EXPECT_DOUBLE_EQ(GrossArea({24, 12, 0, 3}), 288);
    EXPECT_DOUBLE_EQ(GrossArea({24, 12, 30, 0}), 288);

    // Parallel-axis check, parts measured from the top face: web 12x24 at 12,
    // flange overhangs 18x3 at 1.5. ybar = (288*12 + 54*1.5)/342.
    const double ybar = (288 * 12 + 54 * 1.5) / 342;
    const double ig = 12 * 24 * 24 * 24 / 12.0 + 288 * (12 - ybar) * (12 - ybar) + 18 * 27 / 12.0 +
                      54 * (ybar - 1.5) * (ybar - 1.5);
    const GrossSection sag = GrossSectionProperties(tee, Bending::kSagging);
    EXPECT_NEAR(sag.centroid, ybar, 1e-12);
    EXPECT_NEAR(sag.yt, 24 - ybar, 1e-12);
    EXPECT_NEAR(sag.inertia, ig, 1e-9);
    // Hogging: the same body upside down, tension face at the top.
    const GrossSection hog = GrossSectionProperties(tee, Bending::kHogging);
    EXPECT_NEAR(hog.area, 342, 1e-12);
    EXPECT_NEAR(hog.yt, ybar, 1e-12);
    EXPECT_NEAR(hog.inertia, ig, 1e-9);

    // Ledger: 12 wide top 16 in high on a 24 wide bottom 8 in high.
    // Parts from the top: 12x16 at 8, 24x8 at 20; ybar = (192*8 + 192*20)/384 = 14.
    const SectionShape ledger{24, 24, 12, 16};
    const GrossSection l = GrossSectionProperties(ledger, Bending::kSagging);
    EXPECT_DOUBLE_EQ(GrossArea(ledger), 384);
    EXPECT_NEAR(l.centroid, 14, 1e-12);
    EXPECT_NEAR(l.inertia, 12 * 4096 / 12.0 + 192 * 36 + 24 * 512 / 12.0 + 192 * 36, 1e-9);
    EXPECT_NEAR(GrossSectionProperties(ledger, Bending::kHogging).yt, 14, 1e-12);
}

TEST(Concrete, LightweightFactorRuptureModulusAndCrackingMoment) {
    struct Case {
        bool lightweight;
        double fct, fc, lambda;
    } cases[] = {
        {false, 300, 4000, 1.0},
        {true, 0, 4000, 0.75},
        {true, 300, 4000, 300 / (6.7 * std::sqrt(4000.0))},  // 0.708
        {true, 600, 4000, 1.0},                              // capped
        {true, 400, 16000, 400 / (6.7 * 100)},               // sqrt(f'c) at most 100
    };
    for (const Case& c : cases) EXPECT_NEAR(LightweightFactor(c.lightweight, c.fct, c.fc), c.lambda, 1e-12);

    EXPECT_NEAR(RuptureModulus(1.0, 4000), 7.5 * std::sqrt(4000.0), 1e-9);  // 474.3 psi
    EXPECT_NEAR(RuptureModulus(0.75, 12000), 7.5 * 0.75 * 100, 1e-9);
    // 12 x 24 rectangle: Ig = 12*24^3/12 = 13824, yt = 12.
    EXPECT_NEAR(CrackingMoment({24, 12, 0, 0}, Bending::kSagging, 1.0, 4000),
                7.5 * std::sqrt(4000.0) * 13824 / 12, 1e-6);
    EXPECT_EQ(CrackingMoment({0, 12, 0, 0}, Bending::kSagging, 1.0, 4000), 0.0);
}

TEST(RoundTo, HalvesAwayFromZero) {
    EXPECT_EQ(RoundTo(2.5, 0), 3);
    EXPECT_EQ(RoundTo(-2.5, 0), -3);
    EXPECT_DOUBLE_EQ(RoundTo(1.25, 1), 1.3);
    EXPECT_DOUBLE_EQ(RoundTo(-0.125, 2), -0.13);
    EXPECT_EQ(RoundTo(1e300, 2), 1e300);
    EXPECT_TRUE(std::isinf(RoundTo(std::numeric_limits<double>::infinity(), 3)));
}

}  // namespace
}  // namespace kelvara::calc
