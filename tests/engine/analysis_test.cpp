// The analysis against closed forms worked out here from statics and the
// standard beam formulas, independently of the station walk.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BeamFixture.h"

namespace kelvara::test {
namespace {

using engine::kFactoredPass;
using engine::kLeftCantilever;
using engine::kMainSpan;
using engine::kRightCantilever;
using engine::kServicePass;

// Exact integrals of polynomial load terms: w(s) = alpha + beta s.
using Poly = std::vector<double>;
Poly Mul(const Poly& a, const Poly& b) {
    Poly r(a.size() + b.size() - 1, 0.0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
    return r;
}
double Integral(const Poly& p, double lo, double hi) {
    double sum = 0.0;
    for (std::size_t k = 0; k < p.size(); ++k)
        sum += p[k] * (std::pow(hi, static_cast<double>(k + 1)) - std::pow(lo, static_cast<double>(k + 1))) /
               static_cast<double>(k + 1);
    return sum;
}

struct Load {
    double x1, x2, w1, w2;  // a piece; a point load has x1 == x2 and force w1
    bool point() const { return x1 == x2; }
    Poly w() const {
        const double beta = (w2 - w1) / (x2 - x1);
        return {w1 - beta * x1, beta};
    }
};

// A span of length L with known bending moment and shear at its left end;
// the rest follows from statics.
struct Statics {
    double L;
    std::vector<Load> loads;
    double m0 = 0.0;  // bending moment at 0+
    double v0 = 0.0;  // shear at 0+

    double Moment(double x) const {
        double m = m0 + v0 * x;
        for (const Load& l : loads) {
            if (l.point()) {
                if (l.x1 < x) m += l.w1 * (x - l.x1);
            } else if (l.x1 < x) {
                m += Integral(Mul(l.w(), {x, -1.0}), l.x1, std::min(x, l.x2));
            }
        }
        return m;
    }
    // Simple support at both ends.
    static Statics Simple(double L, std::vector<Load> loads) {
        Statics s{L, std::move(loads)};
        double about = 0.0;  // moment of the loads about the right end
        for (const Load& l : s.loads)
            about += l.point() ? l.w1 * (L - l.x1) : Integral(Mul(l.w(), {L, -1.0}), l.x1, l.x2);
        s.v0 = -about / L;
        return s;
    }
    // Both ends fixed: the standard fixed-end moments and shears.
    static Statics Fixed(double L, std::vector<Load> loads) {
        Statics s{L, std::move(loads)};
        const double L2 = L * L;
        const double L3 = L2 * L;
        for (const Load& l : s.loads) {
            // x (L - x)^2 / L^2 and (L - x)^2 (L + 2x) / L^3 as polynomials in x
            const Poly mKernel = Mul(Mul({0.0, 1.0}, {L, -1.0}), {L / L2, -1.0 / L2});
            const Poly vKernel = Mul(Mul({L, -1.0}, {L, -1.0}), {L / L3, 2.0 / L3});
            if (l.point()) {
                const double a = l.x1;
                const double b = L - a;
                s.m0 += l.w1 * a * b * b / L2;
                s.v0 -= l.w1 * b * b * (3 * a + b) / L3;
            } else {
                s.m0 += Integral(Mul(l.w(), mKernel), l.x1, l.x2);
                s.v0 -= Integral(Mul(l.w(), vKernel), l.x1, l.x2);
            }
        }
        return s;
    }
};

// The moments of a combination along the span agree with the closed form.
void ExpectMoments(const engine::Analysis& a, engine::Pass pass, int combination, const Statics& s, double scale) {
    for (int k = 0; k <= 96; ++k) {
        const double x = s.L * k / 96.0;
        EXPECT_TRUE(Near(At(a, pass, kMainSpan, combination, x).moment, s.Moment(x), scale))
            << "x = " << x << ": " << At(a, pass, kMainSpan, combination, x).moment << " vs " << s.Moment(x);
    }
}

double Modulus() { return 57000.0 * std::sqrt(4000.0); }

TEST(ClosedForm, SimpleSpanUniformLoad) {
    // 240 in span, 10 lb/in down: shears +-1200 lb, 72000 lb-in at mid-span.
    const auto a = Beam(240).Uniform(kMainSpan, kDead, -10, 0, 240).Factor(0, kDead, 1.4).Analyse();
    ASSERT_TRUE(a.complete);
    EXPECT_EQ(a.tables[kServicePass][kMainSpan].stationCount[0], 2);
    EXPECT_DOUBLE_EQ(At(a, kServicePass, kMainSpan, 0, 0).shear, 1200);
    EXPECT_DOUBLE_EQ(At(a, kServicePass, kMainSpan, 0, 240).shear, -1200);
    const auto& service = a.mainSpan[kServicePass][0];
    EXPECT_TRUE(Near(service.moments.largest.value, 72000, 1));
    EXPECT_TRUE(Near(service.moments.largest.x, 120, 1));
    EXPECT_EQ(service.inflection.left, 0);
    EXPECT_EQ(service.inflection.right, 240);
    EXPECT_TRUE(Near(a.mainSpan[kFactoredPass][0].moments.largest.value, 1.4 * 72000, 1));
    // 5 w L^4 / 384 E at mid-span, upward positive.
    const double expected = 5 * -10 * std::pow(240.0, 4) / (384 * Modulus());
    EXPECT_TRUE(Near(a.spanDeflection[kMainSpan][0], expected, 0));
    EXPECT_TRUE(Near(a.deflection[kMainSpan][0].largest.x, 120, 1));
    EXPECT_TRUE(Near(a.deflection[kMainSpan][0].slopeLeft, -10 * std::pow(240.0, 3) / (24 * Modulus()), 0));
}

TEST(ClosedForm, SimpleSpanPointLoads) {
    const double L = 240;
    const double P = -5000;
    for (double at : {60.0, 120.0, 200.0}) {
        SCOPED_TRACE(at);
        const auto a = Beam(L).Point(kMainSpan, kDead, P, at).Factor(0, kDead, 1.2).Analyse();
        const double b = L - at;
        const auto& m = a.mainSpan[kFactoredPass][0].moments.largest;
        EXPECT_TRUE(Near(m.value, -1.2 * P * at * b / L, 1));
        EXPECT_TRUE(Near(m.x, at, 1));
        ExpectMoments(a, kFactoredPass, 0, Statics::Simple(L, {{at, at, 1.2 * P, 0}}), 1);
        // Largest deflection: P c (L^2 - c^2)^1.5 / (9 sqrt(3) L E), c the
        // shorter part, found in the longer part.
        const double c = std::min(at, b);
        const double xMax = at >= b ? std::sqrt((L * L - b * b) / 3) : L - std::sqrt((L * L - at * at) / 3);
        const auto& d = a.deflection[kMainSpan][0].largest;
        EXPECT_TRUE(Near(d.value, P * c * std::pow(L * L - c * c, 1.5) / (9 * std::sqrt(3.0) * L * Modulus()), 0));
        EXPECT_TRUE(Near(d.x, xMax, 1));
    }
}

TEST(ClosedForm, PartialLinearTriangularAndUniformLoads) {
    const double L = 240;
    const auto a = Beam(L)
                       .Linear(kMainSpan, kDead, -5, -20, 30, 150)
                       .Triangle(kMainSpan, kDead, -12, 100, 180, 230)
                       .Uniform(kMainSpan, kLive, -3, 200, 260)  // runs beyond the span: cut at 240
                       .Point(kMainSpan, kLive, -2000, 75)
                       .Linear(kMainSpan, kLive, -8, 0, 170, 110)  // given end first
                       .Factor(0, kDead, 1.4)
                       .Factor(1, kDead, 1.2)
                       .Factor(1, kLive, 1.6)
                       .Analyse();
    const std::vector<Load> dead = {{30, 150, -5, -20}, {100, 180, 0, -12}, {180, 230, -12, 0}};
    const std::vector<Load> live = {{200, 240, -3, -3}, {75, 75, -2000, 0}, {110, 170, 0, -8}};
    std::vector<Load> combined;
    for (Load l : dead) combined.push_back({l.x1, l.x2, 1.2 * l.w1, 1.2 * l.w2});
    for (Load l : live) combined.push_back({l.x1, l.x2, 1.6 * l.w1, 1.6 * l.w2});
    const Statics s = Statics::Simple(L, combined);
    ExpectMoments(a, kFactoredPass, 1, s, 1000);
    EXPECT_TRUE(Near(At(a, kFactoredPass, kMainSpan, 1, 0).shear, s.v0, 1));
    // The largest moment is the closed form's value at its position, and no
    // point of the span exceeds it.
    const auto& m = a.mainSpan[kFactoredPass][1].moments.largest;
    EXPECT_TRUE(Near(m.value, s.Moment(m.x), 1));
    for (int k = 0; k <= 2400; ++k) EXPECT_LE(std::fabs(s.Moment(L * k / 2400)), std::fabs(m.value) * (1 + 1e-12));
}

TEST(ClosedForm, FixedFixedSpan) {
    const double L = 300;
    const double w = -12;
    const auto a = Beam(L, -1, -1).Uniform(kMainSpan, kDead, w, 0, L).Factor(0, kDead, 1).Analyse();
    const auto& r = a.mainSpan[kServicePass][0];
    EXPECT_TRUE(Near(At(a, kServicePass, kMainSpan, 0, 0).moment, w * L * L / 12, 1));
    EXPECT_TRUE(Near(At(a, kServicePass, kMainSpan, 0, L).moment, w * L * L / 12, 1));
    EXPECT_TRUE(Near(At(a, kServicePass, kMainSpan, 0, L / 2).moment, -w * L * L / 24, 1));
    EXPECT_TRUE(Near(r.moments.largest.value, w * L * L / 12, 1));
    EXPECT_EQ(r.moments.largest.x, 0);  // ties keep the first
    EXPECT_TRUE(Near(r.moments.sagging.value, -w * L * L / 24, 1));
    EXPECT_TRUE(Near(r.inflection.left, L / 2 - L / (2 * std::sqrt(3.0)), 1));
    EXPECT_TRUE(Near(r.inflection.right, L / 2 + L / (2 * std::sqrt(3.0)), 1));
    EXPECT_TRUE(Near(a.spanDeflection[kMainSpan][0], w * std::pow(L, 4) / (384 * Modulus()), 0));

    // Partial linear and triangular loads: the standard fixed-end forces.
    const auto b = Beam(L, -1, -1)
                       .Linear(kMainSpan, kDead, -4, -18, 40, 190)
                       .Triangle(kMainSpan, kDead, 25, 150, 150, 280)  // peak at its begin: one falling piece
                       .Point(kMainSpan, kDead, -3000, 90)
                       .Factor(0, kDead, 1)
                       .Analyse();
    const Statics s = Statics::Fixed(L, {{40, 190, -4, -18}, {150, 280, 25, 0}, {90, 90, -3000, 0}});
    ExpectMoments(b, kServicePass, 0, s, 1000);
    EXPECT_TRUE(Near(At(b, kServicePass, kMainSpan, 0, 0).shear, s.v0, 1));
}

TEST(ClosedForm, ProppedSpans) {
    const double L = 240;
    const double w = -10;
    {  // pinned left, fixed right: the left release carries half to the right
        const auto a = Beam(L, 0, -1).Uniform(kMainSpan, kDead, w, 0, L).Factor(0, kDead, 1).Analyse();
        const auto& r = a.mainSpan[kServicePass][0];
        EXPECT_TRUE(Near(At(a, kServicePass, kMainSpan, 0, 0).shear, -3 * w * L / 8, 1));
        EXPECT_TRUE(Near(r.moments.largest.value, w * L * L / 8, 1));
        EXPECT_EQ(r.moments.largest.x, L);
        EXPECT_TRUE(Near(r.moments.sagging.value, -9 * w * L * L / 128, 1));
        EXPECT_TRUE(Near(r.moments.sagging.x, 3 * L / 8, 1));
        EXPECT_EQ(r.inflection.left, 0);
        EXPECT_TRUE(Near(r.inflection.right, 3 * L / 4, 1));
        // w x (L^3 - 3 L x^2 + 2 x^3) / 48 E, largest at x = L (1 + sqrt 33) / 16.
        const double x = L * (1 + std::sqrt(33.0)) / 16;
        const auto& d = a.deflection[kMainSpan][0].largest;
        EXPECT_TRUE(Near(d.x, x, 1));
        EXPECT_TRUE(Near(d.value, w * x * (L * L * L - 3 * L * x * x + 2 * x * x * x) / (48 * Modulus()), 0));
    }
    {  // fixed left, pinned right
        const auto a = Beam(L, -1, 0).Uniform(kMainSpan, kDead, w, 0, L).Factor(0, kDead, 1).Analyse();
        const auto& r = a.mainSpan[kServicePass][0];
        EXPECT_TRUE(Near(At(a, kServicePass, kMainSpan, 0, L).shear, 3 * w * L / 8, 1));
        EXPECT_TRUE(Near(r.moments.largest.value, w * L * L / 8, 1));
        EXPECT_EQ(r.moments.largest.x, 0);
        EXPECT_TRUE(Near(r.inflection.left, L / 4, 1));
        EXPECT_EQ(r.inflection.right, L);
    }
}

TEST(ClosedForm, CantileverTipLoadsAndTheSupportRotation) {
    const double L = 240, a1 = 48, a2 = 60;
    const double P1 = -800, P2 = -1000;
    const auto a = Beam(L, a1, a2)
                       .Point(kLeftCantilever, kDead, P1, 0)
                       .Point(kRightCantilever, kDead, P2, a2)
                       .Factor(0, kDead, 1.4)
                       .Analyse();
    const double E = Modulus();
    const double mL = P1 * a1;  // bending moments at the supports
    const double mR = P2 * a2;
    EXPECT_TRUE(Near(At(a, kServicePass, kMainSpan, 0, 0).moment, mL, 1));
    EXPECT_TRUE(Near(At(a, kServicePass, kMainSpan, 0, L).moment, mR, 1));
    EXPECT_TRUE(Near(At(a, kServicePass, kMainSpan, 0, 100).shear, (mR - mL) / L, 1));
    EXPECT_TRUE(Near(a.mainSpan[kServicePass][0].moments.largest.value, mR, 1));
    EXPECT_EQ(a.mainSpan[kServicePass][0].moments.largest.x, L);

    // Main span under end moments: E theta(0) = -(2 mL + mR) L / 6,
    // E theta(L) = (mL + 2 mR) L / 6.
    const double slopeLeft = -(2 * mL + mR) * L / (6 * E);
    const double slopeRight = (mL + 2 * mR) * L / (6 * E);
    EXPECT_TRUE(Near(a.deflection[kMainSpan][0].slopeLeft, slopeLeft, 0));
    EXPECT_TRUE(Near(a.deflection[kMainSpan][0].slopeRight, slopeRight, 0));
    // Tips: P a^3 / 3E, then the main span's rotation carried out to the tip.
    // A point load sits 0.001 in from the tip in the station table while the
    // support takes its full moment; the left cantilever, walked from its
    // tip, bends under M(s) = P (s - d): E y(0) = P ((a^3 - d^3)/3 - d (a^2 - d^2)/2).
    const double d = 0.001;
    const double leftTip = P1 * ((a1 * a1 * a1 - d * d * d) / 3 - d * (a1 * a1 - d * d) / 2) / E;
    EXPECT_TRUE(Near(a.spanDeflection[kLeftCantilever][0], leftTip - a1 * slopeLeft, 0));
    EXPECT_TRUE(Near(a.spanDeflection[kRightCantilever][0], P2 * a2 * a2 * a2 / (3 * E) + a2 * slopeRight, 0));
    // The main span bows up between the supports: the slope zero of
    // E y' = mL x + (mR - mL) x^2 / 2L + E theta(0).
    const double qa = (mR - mL) / (2 * L), qb = mL, qc = slopeLeft * E;
    const double x = (-qb - std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
    const double y = (mL * x * x / 2 + (mR - mL) * x * x * x / (6 * L)) / E + slopeLeft * x;
    EXPECT_TRUE(Near(a.deflection[kMainSpan][0].largest.x, x, 1));
    EXPECT_TRUE(Near(a.spanDeflection[kMainSpan][0], y, 0));
    // Factored support shears of the cantilevers.
    EXPECT_TRUE(Near(a.supportShear[kLeftCantilever][0], 1.4 * P1, 1));
    EXPECT_TRUE(Near(a.supportShear[kRightCantilever][0], -1.4 * P2, 1));
    EXPECT_EQ(a.supportShear[kMainSpan][0], 0);
}

TEST(ClosedForm, EndMomentsActOnlyAtPinnedEnds) {
    const double L = 200;
    {  // both ends pinned: the factored end moments, linear between
        const auto a = Beam(L).EndMoments(kDead, 50000, -30000).Factor(0, kDead, 1.4).Analyse();
        EXPECT_TRUE(Near(At(a, kFactoredPass, kMainSpan, 0, 0).moment, 70000, 1));
        EXPECT_TRUE(Near(At(a, kFactoredPass, kMainSpan, 0, L).moment, -42000, 1));
        EXPECT_TRUE(Near(At(a, kFactoredPass, kMainSpan, 0, 50).shear, -112000 / L, 1));
        EXPECT_TRUE(Near(At(a, kServicePass, kMainSpan, 0, 0).moment, 50000, 1));
    }
    // At a fixed end, at a cantilever end and at a pinned end whose
    // cantilever is too short to exist.
    struct Row {
        double left;
        bool applied;
        int caseCount;
    };
    for (const Row& row : {Row{-1, false, 2}, Row{24, false, 1}, Row{0.00005, true, 2}}) {
        SCOPED_TRACE(row.left);
        const auto with = Beam(L, row.left, 0)
                              .Uniform(kMainSpan, kDead, -10, 0, L)
                              .EndMoments(kLive, 40000, 0)
                              .Factor(0, kDead, 1)
                              .Factor(1, kDead, 1)
                              .Factor(1, kLive, 1)
                              .Analyse();
        const auto without = Beam(L, row.left, 0).Uniform(kMainSpan, kDead, -10, 0, L).Factor(0, kDead, 1).Analyse();
        EXPECT_EQ(with.loadCaseCount, row.caseCount);
        EXPECT_EQ(with.SpanExists(kLeftCantilever), row.left > 1);
        const double base = At(without, kServicePass, kMainSpan, 0, 0).moment;
        EXPECT_TRUE(Near(At(with, kServicePass, kMainSpan, 1, 0).moment, row.applied ? 40000 : base, 1));
    }
}

TEST(Combinations, NegativeFactorsAndUnusedCombinationsInTheMiddle) {
    const double L = 240;
    const auto a = Beam(L)
                       .Uniform(kMainSpan, kDead, -10, 0, L)
                       .Point(kMainSpan, kWind, 3000, 80)
                       .Factor(0, kDead, 1.4)
                       .Factor(3, kDead, 0.9)
                       .Factor(3, kWind, -1.6)
                       .Factor(5, kRoof, 1.6)  // a case without loads: not in use
                       .Analyse();
    EXPECT_EQ(a.loadCaseCount, 3);
    ASSERT_EQ(a.loadCombinationCount, 4);
    EXPECT_EQ(a.combinationInUse, (std::vector<int32_t>{1, 0, 0, 1}));
    for (int c : {1, 2}) {
        EXPECT_EQ(a.tables[kFactoredPass][kMainSpan].stationCount[c], 0);
        EXPECT_EQ(At(a, kFactoredPass, kMainSpan, c, 100).moment, 0);
    }
    const Load dead{0, L, -10, -10};
    const Load wind{80, 80, 3000, 0};
    const auto scaled = [](Load l, double f) { return Load{l.x1, l.x2, l.w1 * f, l.w2 * f}; };
    ExpectMoments(a, kFactoredPass, 3, Statics::Simple(L, {scaled(dead, 0.9), scaled(wind, -1.6)}), 100);
    // The service pass counts each case of a combination once.
    ExpectMoments(a, kServicePass, 3, Statics::Simple(L, {dead, wind}), 100);
    ExpectMoments(a, kServicePass, 0, Statics::Simple(L, {dead}), 100);
}

TEST(Combinations, DeflectionFlagsAndDeadLoadDeflection) {
    Beam b(240);
    b.Uniform(kMainSpan, kDead, -10, 0, 240).Uniform(kMainSpan, kLive, -5, 0, 240);
    b.Factor(0, kDead, 1.4).Factor(1, kLive, 1.6).Factor(2, kDead, 1.2).Factor(2, kLive, 1.6);
    b.beam.deflectionCheck[kLive][0] = 'N';
    const auto a = b.Analyse();
    EXPECT_EQ(a.deflectionCombination[0], 1);
    EXPECT_EQ(a.deflectionCombination[1], 0);
    EXPECT_EQ(a.deflectionCombination[2], 1);
    // Dead-load deflection where each combination peaks (mid-span here);
    // zero for a combination without the dead load.
    const double dead = 5 * -10 * std::pow(240.0, 4) / (384 * Modulus());
    EXPECT_TRUE(Near(a.deflection[kMainSpan][2].deadLoadAtLargest, dead, 0));
    EXPECT_EQ(a.deflection[kMainSpan][1].deadLoadAtLargest, 0);
}

TEST(Analysis, LightweightModulus) {
    DesignRecord d{};
    d.concreteStrength = 4000;
    d.concreteDensity = 110.0 / 1728.0;
    EXPECT_DOUBLE_EQ(engine::ConcreteModulus(d), 57000 * std::sqrt(4000.0));
    d.lightweightConcrete[0] = 'Y';
    EXPECT_NEAR(engine::ConcreteModulus(d), std::pow(110.0, 1.5) * 33 * std::sqrt(4000.0), 1e-6);
    d.concreteStrength = 0;
    EXPECT_EQ(engine::ConcreteModulus(d), 0);
}

}  // namespace
}  // namespace kelvara::test
