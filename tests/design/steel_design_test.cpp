#include "engine/design/SteelDesign.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/Flexure.h"

namespace kelvara::design {
namespace {

// f'c = 4000 psi, fy = 60000 psi: 0.85 f'c = 3400, beta1 = 0.85.
RequiredSteelInput Rectangle(double mu, double b, double h, double cTens) {
    RequiredSteelInput in;
    in.mu = mu;
    in.h = h;
    in.bComp = b;
    in.cTens = cTens;
    in.dPrime = 2.5;
    in.fc = 4000;
    in.fy = 60000;
    return in;
}

TEST(RequiredSteel, SinglyReinforcedRectangleMatchesHandCalculation) {
    // Mu = 2,000,000, b = 12, d = 21.5: Rn = Mu/(0.9 b d^2) = 400.6 psi,
    // rho = (3400/60000)(1 - sqrt(1 - 2 Rn/3400)) = 0.0071249, As = rho b d.
    const auto r = RequiredSteel(Rectangle(2.0e6, 12, 24, 2.5));
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->as, 1.838215, 1e-5);
    EXPECT_NEAR(r->ratio, 0.0071249, 1e-7);
    EXPECT_EQ(r->asPrime, 0);
    EXPECT_EQ(r->phi, 0.9);
}

TEST(RequiredSteel, InvertsFlexuralStrength) {
    // The steel required for the design strength of a layout is that layout,
    // for a rectangle, a tee with the block in the web and a transition-zone
    // section (where phi must settle through the iteration).
    struct Case {
        double as, bComp, bWeb, hf;
    } cases[] = {{2.37, 12, 0, 0}, {6.0, 30, 12, 3}, {5.0, 12, 0, 0}, {1.0, 30, 12, 3}};
    for (const Case& c : cases) {
        FlexuralStrengthInput f{c.as, 0, c.bComp, c.bWeb, c.hf, 21.5, 0, 4000, 60000};
        const auto strength = FlexuralStrength(f);
        ASSERT_TRUE(strength);
        RequiredSteelInput in = Rectangle(strength->phiMn, c.bComp, 24, 2.5);
        in.bWeb = c.bWeb;
        in.hf = c.hf;
        const auto r = RequiredSteel(in);
        ASSERT_TRUE(r) << c.as;
        EXPECT_NEAR(r->as, c.as, 1e-6 * c.as) << c.as;
        EXPECT_NEAR(r->phi, strength->phi, 1e-9) << c.as;
    }
}

TEST(RequiredSteel, AddsCompressionSteelWhenStrainFallsBelow0004) {
    // b = 12, d = 13.5, d' = 2.5, Mu = 2,800,000. Singly reinforced the strain
    // would be below 0.004, so c = 3/7 d = 5.7857, a = 4.9179, phi = 0.8147:
    // Mn = 3,436,823; Cc = 3400*12*a = 200,650; M2 = Mn - Cc (d - a/2) =
    // 1,221,448; f's = 87000 (c - d')/c = 49,407 < fy;
    // A's = M2/(11 (f's - 3400)) = 2.4135; As = (M2/11 + Cc)/fy = 5.1948.
    const auto r = RequiredSteel(Rectangle(2.8e6, 12, 16, 2.5));
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->phi, 0.814706, 1e-6);
    EXPECT_NEAR(r->asPrime, 2.41354, 1e-4);
    EXPECT_NEAR(r->as, 5.19482, 1e-4);
}

TEST(RequiredSteel, TeeWithCompressionSteelCountsTheFlangeOnce) {
    // bComp 30, bWeb 10, hf 2, d = 17.5, d' = 2.5, Mu = 5,000,000.
    // c = 7.5, a = 6.375 > hf: Cw = 3400*10*a = 216,750 at d - a/2,
    // Cf = 3400*20*2 = 136,000 at d - 1; Mn = Mu/0.8147 = 6,137,184;
    // M2 = Mn - Cw*14.3125 - Cf*16.5 = 790,950; f's = 87000*5/7.5 = 58000;
    // A's = M2/(15*54600) = 0.96575; As = (M2/15 + Cw + Cf)/fy = 6.75800.
    RequiredSteelInput in = Rectangle(5.0e6, 30, 20, 2.5);
    in.bWeb = 10;
    in.hf = 2;
    const auto r = RequiredSteel(in);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->asPrime, 0.965751, 1e-5);
    EXPECT_NEAR(r->as, 6.758000, 1e-5);
}

TEST(RequiredSteel, ZeroSteelAndFailures) {
    // Nothing to carry, or too little to count, is no steel.
    // Mu = 1 on b = 1: a is held at 0.001, As = 3400*0.001*1/60000 = 0.000057.
    const double noSteel[][2] = {{0.0, 12}, {-5000.0, 12}, {1.0, 1}};
    for (const auto& c : noSteel) {
        const auto r = RequiredSteel(Rectangle(c[0], c[1], 24, 2.5));
        ASSERT_TRUE(r) << c[0];
        EXPECT_EQ(r->as, 0) << c[0];
        EXPECT_EQ(r->ratio, 0) << c[0];
    }
    RequiredSteelInput deepCompressionSteel = Rectangle(2.8e6, 12, 16, 2.5);
    deepCompressionSteel.dPrime = 6.0;  // below c = 3/7 d = 5.79: not in compression
    RequiredSteelInput noDepth = Rectangle(1e5, 12, 2, 2.5);
    const RequiredSteelInput cases[] = {
        Rectangle(2.0e7, 12, 24, 2.5),  // beyond the section even at a = d
        deepCompressionSteel, noDepth,
    };
    for (const RequiredSteelInput& in : cases) EXPECT_FALSE(RequiredSteel(in)) << in.mu;
}

TEST(MinimumSteel, SlabShrinkageSteel) {
    // Ag = 12 x 6 = 72.
    struct Case {
        double fy, asMin;
    } cases[] = {{40000, 0.002 * 72}, {60000, 0.0018 * 72}, {75000, 108.0 * 72 / 75000}, {100000, 0.0014 * 72}};
    for (const Case& c : cases) {
        const SteelAreas s = MinimumSteel({MemberType::kOneWaySlab, 72, 0, c.fy, 4000}, {0.01, 0, FourThirdsRule::kClear});
        EXPECT_NEAR(s.as, c.asMin, 1e-12) << c.fy;
        EXPECT_EQ(s.rule, FourThirdsRule::kClear);
    }
}

TEST(MinimumSteel, BeamsWithTheFourThirdsRule) {
    // f'c = 4000: 3 sqrt(f'c) = 190 < 200, so As,min = 200 bw d/fy:
    // bw d = 240 -> 0.8; bw d = 180 -> 0.6. f'c = 5000: 3 sqrt(5000) = 212.1
    // governs: bw d = 240 -> 0.8485.
    constexpr double k43 = 4.0 / 3.0;
    using R = FourThirdsRule;
    struct Case {
        double bwd, fc, as, asPrime;
        R rule;
        double wantAs, wantAsPrime;
        R wantRule;
    } cases[] = {
        {240, 4000, 0.5, 0.3, R::kClear, 0.5 * k43, 0.3 * k43, R::kSet},  // 4/3 As < As,min
        {180, 4000, 0.5, 0.3, R::kClear, 0.6, 0.3, R::kClear},           // 4/3 As > As,min
        {240, 4000, 0.0, 0.0, R::kClear, 0.8, 0.0, R::kClear},           // no steel: As,min
        {240, 4000, 0.5, 0.3, R::kNotAvailable, 0.8, 0.3, R::kNotAvailable},
        {240, 4000, 0.9, 0.0, R::kSet, 0.9 * k43, 0.0, R::kSet},         // set: 4/3 regardless
        {240, 4000, 0.0, 0.0, R::kSet, 0.8, 0.0, R::kSet},
        {240, 5000, 0.7, 0.0, R::kNotAvailable, 3 * std::sqrt(5000.0) * 240 / 60000, 0.0, R::kNotAvailable},
    };
    for (const Case& c : cases) {
        const SteelAreas s = MinimumSteel({MemberType::kBeam, 0, c.bwd, 60000, c.fc}, {c.as, c.asPrime, c.rule});
        EXPECT_NEAR(s.as, c.wantAs, 1e-12) << c.as << " rule " << static_cast<int>(c.rule);
        EXPECT_NEAR(s.asPrime, c.wantAsPrime, 1e-12) << c.as;
        EXPECT_EQ(s.rule, c.wantRule) << c.as;
    }
}

TEST(MinimumSteel, WidthOfTheWeb) {
    EXPECT_EQ(MinimumSteelWidth({24, 12, 30, 3}, false), 12);   // tee: the web
    EXPECT_EQ(MinimumSteelWidth({24, 30, 12, 16}, true), 12);   // ledger, a fixed end
    EXPECT_EQ(MinimumSteelWidth({24, 30, 12, 16}, false), 24);  // ledger: 2 x top width
    EXPECT_EQ(MinimumSteelWidth({24, 20, 12, 16}, false), 20);
    EXPECT_EQ(MinimumSteelWidth({24, 12, 0, 0}, false), 12);    // rectangle: no top width
}

CrackingSteelInput CrackingCase(double as, SectionShape shape, Bending bending) {
    CrackingSteelInput in;
    in.as = as;
    in.cTens = 2.5;
    in.shape = shape;
    in.bending = bending;
    in.fc = 4000;
    in.fy = 60000;
    return in;
}

double DesignStrength(double as, double b, double d) {
    return FlexuralStrength({as, 0, b, 0, 0, d, 0, 4000, 60000})->phiMn;
}

TEST(CrackingSteel, FindsTheSteelWhoseStrengthIsTheCrackingMoment) {
    // 12 x 24 rectangle: Mcr = 474.342 * 13824/12 = 546,442 lb-in. With d =
    // 21.5 and phi = 0.9: 0.9*60000 As (21.5 - As*60000/(2*40800)) = Mcr,
    // 39706 As^2 - 1,161,000 As + 546,442 = 0, As = 0.47849 in^2.
    const double mcr = CrackingMoment({24, 12, 0, 0}, Bending::kSagging, 1.0, 4000);
    for (double start : {0.05, 0.0}) {
        const auto as = CrackingSteel(CrackingCase(start, {24, 12, 0, 0}, Bending::kSagging));
        ASSERT_TRUE(as) << start;
        EXPECT_GE(DesignStrength(*as, 12, 21.5), mcr);
        EXPECT_LE(DesignStrength(*as, 12, 21.5), mcr + 0.0001);
        EXPECT_NEAR(*as, 0.478495, 1e-6);
    }
    // Enough steel already: it stands.
    EXPECT_EQ(CrackingSteel(CrackingCase(1.0, {24, 12, 0, 0}, Bending::kSagging)), 1.0);
}

TEST(CrackingSteel, NothingWhenNoUsableLayoutReachesMcr) {
    // Hogging on a 4 in stem under a 200 x 6 flange: the flange in tension
    // cracks at over 500,000 lb-in, while the stem in compression can develop
    // at most about 330,000 before the strain falls below 0.004.
    EXPECT_FALSE(CrackingSteel(CrackingCase(0.1, {12, 4, 200, 6}, Bending::kHogging)));
}

}  // namespace
}  // namespace kelvara::design
