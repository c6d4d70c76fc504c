#include "calc/Flexure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvara::calc {
namespace {

// f'c = 4000 psi, fy = 60000 psi throughout unless noted: 0.85 f'c = 3400,
// beta1 = 0.85, ey = 60000/29e6 = 0.0020690.
FlexuralStrengthInput Rectangle(double as, double b, double d) {
    FlexuralStrengthInput in;
    in.as = as;
    in.bComp = b;
    in.d = d;
    in.fc = 4000;
    in.fy = 60000;
    return in;
}

TEST(Beta1, FollowsAci10_2_7_3) {
    const double cases[][2] = {{3000, 0.85}, {4000, 0.85}, {5000, 0.80}, {6500, 0.725},
                               {8000, 0.65}, {12000, 0.65}};
    for (const auto& c : cases) EXPECT_NEAR(Beta1(c[0]), c[1], 1e-12) << c[0];
}

TEST(StrengthReductionFactor, CompressionTransitionAndTension) {
    EXPECT_EQ(StrengthReductionFactor(0.0015, 60000), 0.65);
    EXPECT_EQ(StrengthReductionFactor(60000 / 29e6, 60000), 0.65);
    EXPECT_EQ(StrengthReductionFactor(0.005, 60000), 0.9);
    // et = 0.004: 0.65 + 0.25 (0.004 - 0.0020690)/(0.005 - 0.0020690) = 0.8147.
    EXPECT_NEAR(StrengthReductionFactor(0.004, 60000), 0.81471, 1e-5);
}

struct StrengthCase {
    const char* what;
    FlexuralStrengthInput in;
    double phiMn, phi;
};

TEST(FlexuralStrength, MatchesHandCalculations) {
    FlexuralStrengthInput tee = Rectangle(6.0, 30, 21.5);
    tee.bWeb = 12;
    tee.hf = 3;
    FlexuralStrengthInput yielding = Rectangle(6.0, 12, 21.5);
    yielding.asPrime = 2.0;
    yielding.dPrime = 2.0;
    FlexuralStrengthInput elastic = yielding;
    elastic.dPrime = 3.0;
    const StrengthCase cases[] = {
        // a = 2.37*60000/(3400*12) = 3.4853, c = 4.1003, et = 0.0127 -> phi 0.9;
        // Mn = 142200 (21.5 - 1.7426) = 2,809,496.
        {"singly reinforced rectangle", Rectangle(2.37, 12, 21.5), 0.9 * 2809495.588, 0.9},
        // As fy = 360000 > flange 3400*30*3 = 306000: block in the web.
        // Cf = 3400*18*3 = 183600; a = (360000 - 183600)/(3400*12) = 4.3235;
        // et = 0.0097; Mn = 183600*20 + 176400*(21.5 - 2.1618) = 7,083,265.
        {"tee, block in the web", tee, 0.9 * 7083264.706, 0.9},
        // A's = 2, d' = 2: Cs = 2 (60000 - 3400) = 113200, Cc = 246800,
        // a = 6.0490, c = 7.1165, e's = 0.003 (5.1165/7.1165) = 0.00216 > ey;
        // et = 0.0061; Mn = 246800 (21.5 - 3.0245) + 113200*19.5 = 6,767,151.
        {"compression steel yields", yielding, 0.9 * 6767150.980, 0.9},
        // d' = 3: e's < ey. 34680 c^2 + (2*83600 - 360000) c - 87000*2*3 = 0
        // -> c = 7.5524, f's = 87000*4.5524/7.5524 = 52441; a = 6.4195;
        // Mn = 3400*12*a (21.5 - a/2) + 2 (52441 - 3400)*18.5 = 6,605,058.
        {"compression steel does not yield", elastic, 0.9 * 6605057.974, 0.9},
        // As = 5: a = 7.3529, c = 8.6505, et = 0.0044562 -> phi = 0.65 +
        // 0.25 (0.0044562 - 0.0020690)/0.0029310 = 0.85362; Mn = 300000
        // (21.5 - 3.6765) = 5,347,059.
        {"transition zone", Rectangle(5.0, 12, 21.5), 4564340.626, 0.853617},
    };
    for (const StrengthCase& c : cases) {
        const auto r = FlexuralStrength(c.in);
        ASSERT_TRUE(r) << c.what;
        EXPECT_NEAR(r->phiMn, c.phiMn, 1.0) << c.what;
        EXPECT_NEAR(r->phi, c.phi, 1e-6) << c.what;
    }
}

TEST(FlexuralStrength, FlangeHeightZeroIsARectangleOfTheCompressionWidth) {
    FlexuralStrengthInput flat = Rectangle(2.37, 12, 21.5);
    flat.bWeb = 8;  // ignored without a flange
    EXPECT_DOUBLE_EQ(FlexuralStrength(flat)->phiMn, FlexuralStrength(Rectangle(2.37, 12, 21.5))->phiMn);
}

// One mapping from a section and a bending direction to the strength input,
// for the engine's bar stages, the diagrams and the command line alike.
TEST(StrengthInputOf, MapsEachShapeAndDirection) {
    struct Case {
        const char* name;
        SectionShape shape;
        Bending bending;
        double bComp, bWeb, hf;
    };
    const Case cases[] = {
        {"rectangle sagging", {30, 12, 0, 0}, Bending::kSagging, 12, 12, 0},
        {"rectangle hogging", {30, 12, 0, 0}, Bending::kHogging, 12, 12, 0},
        {"top width without flange height", {30, 12, 40, 0}, Bending::kSagging, 12, 12, 0},
        {"tee sagging", {30, 12, 40, 5}, Bending::kSagging, 40, 12, 5},
        {"tee hogging", {30, 12, 40, 5}, Bending::kHogging, 12, 12, 0},
        {"ledger sagging", {30, 24, 12, 4}, Bending::kSagging, 12, 24, 4},
        {"ledger hogging", {30, 24, 12, 4}, Bending::kHogging, 24, 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlexuralStrengthInput in = StrengthInputOf(c.shape, c.bending, 4000, 60000);
        EXPECT_EQ(in.bComp, c.bComp);
        EXPECT_EQ(in.bWeb, c.bWeb);
        EXPECT_EQ(in.hf, c.hf);
        EXPECT_EQ(in.fc, 4000);
        EXPECT_EQ(in.fy, 60000);
        EXPECT_EQ(in.as, 0);
    }
}

// A ledger in sagging: top width bt = 12 in over a recess depth hf = 4 in,
// bottom width bw = 24 in below; h = 30, d = 27, As = 6 in^2.
//   T = 6 x 60000 = 360000 lb. The top alone would need
//   a = 360000 / (3400 x 12) = 8.82 in > hf, so the block reaches below the
//   recess: the overhang "force" 3400 (12 - 24) 4 = -163200 lb, and
//   a = (360000 + 163200) / (3400 x 24) = 6.41176 in, c = a / 0.85 = 7.5433.
//   et = 0.003 (27 - 7.5433) / 7.5433 = 0.00774 -> phi = 0.9.
//   Check by parts: 3400 x 12 x 4 = 163200 lb at 2 in, plus
//   3400 x 24 x 2.41176 = 196800 lb at 4 + 1.20588 = 5.20588 in; 360000 lb.
//   Mn = 163200 (27 - 2) + 196800 (27 - 5.20588) = 4080000 + 4289082.4
//      = 8369082.4 lb-in; phi Mn = 7532174.1 lb-in.
// A rectangle of the bottom width would overstate it (phi Mn 8033294), one
// of the top width understate it (7318588).
TEST(StrengthInputOf, LedgerWhoseBlockReachesBelowTheRecess) {
    FlexuralStrengthInput in = StrengthInputOf({30, 24, 12, 4}, Bending::kSagging, 4000, 60000);
    in.as = 6;
    in.d = 27;
    const auto r = FlexuralStrength(in);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->phi, 0.9);
    EXPECT_NEAR(r->phiMn, 0.9 * 8369082.35, 1.0);
    EXPECT_NEAR(r->netTensileStrain, 0.003 * (27 - 6.411765 / 0.85) / (6.411765 / 0.85), 1e-6);
}

TEST(FlexuralStrength, NoSteelOrNoLeverArmGivesZeroWithPhi09) {
    for (const FlexuralStrengthInput& in : {Rectangle(0, 12, 21.5), Rectangle(2, 12, 0)}) {
        const auto r = FlexuralStrength(in);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->phiMn, 0);
        EXPECT_EQ(r->phi, 0.9);  // so that Mn = phiMn/phi is never 0/0
    }
}

TEST(FlexuralStrength, RefusesSectionsThatCannotWork) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    FlexuralStrengthInput nanDepth = Rectangle(2, 12, nan);
    FlexuralStrengthInput noWidth = Rectangle(2, 0, 21.5);
    const FlexuralStrengthInput cases[] = {
        Rectangle(7.0, 12, 21.5),  // a = 10.29, c = 12.11: et = 0.0023 < 0.004
        Rectangle(20, 12, 10),     // a = 29.4 > d
        nanDepth, noWidth,
    };
    for (const FlexuralStrengthInput& in : cases) EXPECT_FALSE(FlexuralStrength(in)) << in.as << " " << in.d;
}

}  // namespace
}  // namespace kelvara::calc
