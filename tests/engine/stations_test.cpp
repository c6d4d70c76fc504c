// Station tables: where stations go, the point evaluation, and records of
// any content.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "BeamFixture.h"
#include "engine/Engine.h"

namespace kelvara::test {
namespace {

using calc::SideRule;
using engine::kFactoredPass;
using engine::kMainSpan;
using engine::kServicePass;

std::vector<double> Positions(const engine::Analysis& a, int span = kMainSpan, int combination = 0) {
    const auto& t = a.tables[kFactoredPass][span];
    std::vector<double> x;
    for (int s = 0; s < t.stationCount[combination]; ++s) x.push_back(t.position[t.Index(s, combination)]);
    return x;
}

TEST(Stations, PointLoadsStayOffTheEndsAndShareStations) {
    struct Row {
        double at1, at2;
        std::vector<double> stations;
    };
    const Row rows[] = {
        {0, 50, {0, 0.001, 50, 100}},          // at the end: kept 0.001 inside
        {-5, 105, {0, 0.001, 99.999, 100}},    // outside the span: at the ends, then inside
        {40, 40, {0, 40, 100}},                // one position, two cases: one station
        {40, 40.00005, {0, 40, 100}},          // within 0.0001: the earlier station
        {40, 40.0002, {0, 40, 40.0002, 100}},  // beyond it: a station of its own
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.at1);
        const auto a = Beam(100)
                           .Point(kMainSpan, kDead, -100, r.at1)
                           .Point(kMainSpan, kLive, -100, r.at2)
                           .Factor(0, kDead, 1)
                           .Factor(0, kLive, 1)
                           .Analyse();
        EXPECT_EQ(Positions(a), r.stations);
    }
    // Both loads on one station act together there.
    const auto a = Beam(100).Point(kMainSpan, kDead, -100, 40).Point(kMainSpan, kLive, -50, 40).Factor(0, kDead, 1)
                       .Factor(0, kLive, 1).Analyse();
    EXPECT_DOUBLE_EQ(At(a, kFactoredPass, kMainSpan, 0, 40, SideRule::EndSide).shear, 90);
    EXPECT_DOUBLE_EQ(At(a, kFactoredPass, kMainSpan, 0, 40, SideRule::StartSide).shear, -60);
}

TEST(Stations, SummedIntensityGetsAStationWhereverItChangesSign) {
    // A downward uniform load under upward triangles: the sum changes sign
    // twice under each triangle although no single load does.
    Beam b(240);
    b.Uniform(kMainSpan, kDead, -10, 0, 240).Factor(0, kDead, 1);
    for (int k = 0; k < 5; ++k) b.Triangle(kMainSpan, kDead, 30, 10 + 45 * k, 25 + 45 * k, 40 + 45 * k);
    const auto a = b.Analyse();
    const auto x = Positions(a);
    // 0, 240, three per triangle and the two zeros of -10 + 30 t under each.
    ASSERT_EQ(x.size(), 2u + 5 * 3 + 5 * 2);
    const auto& t = a.tables[kFactoredPass][kMainSpan];
    for (int k = 0; k < 5; ++k)
        for (double zero : {10 + 45 * k + 5.0, 40 + 45 * k - 5.0}) {
            const auto it = std::find_if(x.begin(), x.end(), [&](double v) { return std::fabs(v - zero) < 1e-9; });
            ASSERT_NE(it, x.end()) << zero;
            const int s = static_cast<int>(it - x.begin());
            EXPECT_EQ(t.loadEnd[t.Index(s, 0)], 0);
            EXPECT_EQ(t.loadStart[t.Index(s, 0)], 0);
        }
    // The capacity is the largest station count, and the counts describe it.
    EXPECT_EQ(t.stationCapacity, static_cast<int>(x.size()));
    EXPECT_EQ(t.position.size(), x.size() * static_cast<std::size_t>(t.combinationCount));
    // The walk closes: equilibrium at the right support.
    const double h = 0.0002;
    const auto near = At(a, kFactoredPass, kMainSpan, 0, 240 - h);
    const auto end = At(a, kFactoredPass, kMainSpan, 0, 240, SideRule::EndSide);
    EXPECT_NEAR(near.moment + near.shear * h + near.load * h * h / 2, end.moment, 1e-6);
    EXPECT_NEAR(near.shear + near.load * h, end.shear, 1e-6);
}

TEST(Stations, PointEvaluationSidesAndLimits) {
    const auto a = Beam(100)
                       .Uniform(kMainSpan, kDead, -2, 20, 100)
                       .Point(kMainSpan, kDead, -100, 60)
                       .Factor(0, kDead, 1)
                       .Factor(2, kDead, 1)
                       .Analyse();
    // A partial uniform load: nothing on the end side of its begin station.
    const auto e = At(a, kServicePass, kMainSpan, 0, 20, SideRule::EndSide);
    const auto s = At(a, kServicePass, kMainSpan, 0, 20.00005, SideRule::StartSide);
    EXPECT_EQ(e.load, 0);
    EXPECT_EQ(s.load, -2);
    // Across the point load the shear jumps by -100: each rule picks its side.
    const double before = At(a, kServicePass, kMainSpan, 0, 60, SideRule::EndSide).shear;
    EXPECT_DOUBLE_EQ(At(a, kServicePass, kMainSpan, 0, 60, SideRule::StartSide).shear, before - 100);
    EXPECT_DOUBLE_EQ(At(a, kServicePass, kMainSpan, 0, 60, SideRule::Larger).shear, before);
    EXPECT_DOUBLE_EQ(At(a, kServicePass, kMainSpan, 0, 60, SideRule::Smaller).shear, before - 100);
    EXPECT_DOUBLE_EQ(At(a, kServicePass, kMainSpan, 0, 60, SideRule::LargerMagnitude).shear,
                     std::fabs(before) > std::fabs(before - 100) ? before : before - 100);
    // Nothing outside the span, for a combination not in use, or out of range.
    for (auto [combination, x] : {std::pair{0, 100.001}, {0, -1.0}, {1, 50.0}, {3, 50.0}, {-1, 50.0}})
        EXPECT_EQ(At(a, kServicePass, kMainSpan, combination, x).moment, 0) << combination << " " << x;
    EXPECT_NE(At(a, kServicePass, kMainSpan, 2, 50).moment, 0);
}

// The one-search evaluation of both sides gives exactly what EvaluateAt gives
// with each side rule: on stations, between them, at the ends, outside the
// span, for combinations not in use, and for a table whose columns are short;
// so do the shear and moment alone and EvaluateAt with a station hint,
// whatever the hint, and with one carried from position to position.
TEST(Stations, BothSidesAtOnceEqualEachSideAlone) {
    const auto a = Beam(100)
                       .Uniform(kMainSpan, kDead, -2, 20, 100)
                       .Point(kMainSpan, kDead, -100, 60)
                       .Triangle(kMainSpan, kLive, -3, 10, 35, 80)
                       .Factor(0, kDead, 1)
                       .Factor(2, kDead, 1.2)
                       .Factor(2, kLive, 1.6)
                       .Analyse();
    calc::StationTableView view = a.tables[kFactoredPass][kMainSpan].View();
    const auto same = [](const calc::ForcesAtPoint& p, const calc::ForcesAtPoint& q) {
        return p.axialForce == q.axialForce && p.shear == q.shear && p.moment == q.moment && p.load == q.load &&
               p.couple == q.couple;
    };
    const auto expectSame = [&](const calc::StationTableView& v, int combination, double x) {
        const calc::ForcesOnBothSides both = calc::EvaluateBothSidesAt(v, combination, x);
        EXPECT_TRUE(same(both.endSide, calc::EvaluateAt(v, combination, x, SideRule::EndSide)))
            << combination << " " << x;
        EXPECT_TRUE(same(both.startSide, calc::EvaluateAt(v, combination, x, SideRule::StartSide)))
            << combination << " " << x;
        for (int hint : {-3, 0, 1, 2, 3, 5, 1 << 20}) {
            int h = hint;
            const calc::ShearAndMomentOnBothSides hinted = calc::ShearAndMomentOnBothSidesAt(v, combination, x, h);
            EXPECT_TRUE(hinted.endSide.shear == both.endSide.shear && hinted.endSide.moment == both.endSide.moment &&
                        hinted.startSide.shear == both.startSide.shear &&
                        hinted.startSide.moment == both.startSide.moment && hinted.onStation == both.onStation)
                << combination << " " << x << " hint " << hint;
            h = hint;
            EXPECT_TRUE(same(calc::EvaluateAt(v, combination, x, SideRule::Larger, h),
                             calc::EvaluateAt(v, combination, x, SideRule::Larger)))
                << combination << " " << x << " hint " << hint;
        }
    };
    const double xs[] = {-1.0,     0.0,  10.0,     20.0, 20.00005, 33.3,  35.0,
                         59.99995, 60.0, 60.00011, 80.0, 99.9,     100.0, 100.001};
    int onStation = 0;
    for (int combination : {0, 1, 2, 3, 4, 16}) {
        int forward = 0, backward = 0;
        for (std::size_t k = 0; k < std::size(xs); ++k) {
            const double x = xs[k], back = xs[std::size(xs) - 1 - k];
            expectSame(view, combination, x);
            onStation += calc::EvaluateBothSidesAt(view, combination, x).onStation;
            EXPECT_TRUE(same(calc::EvaluateAt(view, combination, x, SideRule::StartSide, forward),
                             calc::EvaluateAt(view, combination, x, SideRule::StartSide)));
            EXPECT_TRUE(same(calc::EvaluateAt(view, combination, back, SideRule::EndSide, backward),
                             calc::EvaluateAt(view, combination, back, SideRule::EndSide)));
        }
    }
    EXPECT_GT(onStation, 0);
    // At the point load the two sides differ by the load.
    const calc::ForcesOnBothSides at60 = calc::EvaluateBothSidesAt(view, 1, 60);
    EXPECT_TRUE(at60.onStation);
    EXPECT_DOUBLE_EQ(at60.startSide.shear, at60.endSide.shear - 100);
    view.momentStart = view.momentStart.first(view.momentStart.size() - 1);
    expectSame(view, 1, 50);
    EXPECT_EQ(calc::EvaluateBothSidesAt(view, 1, 50).endSide.moment, 0);
}

// Fills every number of a beam record from a generator.
void FillRandomly(BeamRecord& b, std::mt19937& rng) {
    std::uniform_real_distribution<double> any(-500, 500);
    std::uniform_int_distribution<int> pick(0, 19);
    const double special[] = {0, -1, 0.00005, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(), 1e-300};
    auto* values = reinterpret_cast<unsigned char*>(&b);
    for (std::size_t offset = 0; offset + sizeof(double) <= sizeof b; offset += sizeof(double)) {
        const int k = pick(rng);
        const double v = k < 8 ? special[k] : any(rng);
        std::memcpy(values + offset, &v, sizeof v);
    }
}

void ExpectSoundTables(const engine::Analysis& a) {
    for (int pass = 0; pass < 2; ++pass)
        for (int span = 0; span < 3; ++span) {
            const auto& t = a.tables[pass][span];
            if (t.Empty()) continue;
            ASSERT_EQ(t.position.size(), static_cast<std::size_t>(t.stationCapacity * t.combinationCount));
            for (int c = 0; c < t.combinationCount; ++c) {
                ASSERT_LE(t.stationCount[c], t.stationCapacity);
                for (int s = 0; s < t.stationCount[c]; ++s) {
                    const double x = t.position[t.Index(s, c)];
                    ASSERT_TRUE(x >= 0 && x <= a.spanLength[span]) << x;
                    if (s > 0) {
                        ASSERT_GT(x, t.position[t.Index(s - 1, c)]);
                    }
                }
            }
        }
}

TEST(BadInput, RecordsOfAnyContentAnalyseWithoutFault) {
    std::mt19937 rng(20240611);
    for (int run = 0; run < 40; ++run) {
        Beam b(0);
        FillRandomly(b.beam, rng);
        if (run % 2 == 0) {  // sometimes sane spans, so the loads get analysed
            b.beam.mainSpanLength = 240;
            b.beam.leftCantileverLength = run % 4 == 0 ? 36 : -1;
            b.beam.rightCantileverLength = 0.00005;
        }
        engine::Engine e;
        e.records().beam = b.beam;
        e.records().design = b.design;
        e.RunAnalysis(std::string(400, 'x'));
        EXPECT_EQ(e.footer().size(), 255u);
        ExpectSoundTables(e.analysis());
        if (run % 2 == 0) {
            EXPECT_TRUE(e.analysis().complete);
        }
    }
}

TEST(BadInput, SpansThatDoNotExistAndLoadsOutsideThem) {
    struct Row {
        double main, left, right;
        bool mainTable;
    };
    for (const Row& r : {Row{0, 0, 0, false}, Row{-240, 0, 0, false}, Row{0.00005, 24, 0, false},
                         Row{240, 0.00005, -0.5, true}, Row{0.0005, 0, 0, true}}) {
        SCOPED_TRACE(r.main);
        Beam b(r.main, r.left, r.right);
        b.Uniform(kMainSpan, kDead, -10, -50, 1000).Point(kMainSpan, kDead, -100, 5000);
        b.Uniform(engine::kLeftCantilever, kDead, -10, 0, 24).Factor(0, kDead, 1.4);
        engine::Engine e;
        e.records().beam = b.beam;
        e.RunAnalysis({});
        EXPECT_EQ(e.HasMainSpanAnalysis(), r.mainTable);
        EXPECT_EQ(e.SetUpSections(), r.mainTable ? engine::kStageSuccess : engine::kStageCannotDesign);
        ExpectSoundTables(e.analysis());
        const ResultRecord& result = e.records().result;
        EXPECT_EQ(result.groups[kStationCount].count[kMainSpan] > 0, r.mainTable);
        EXPECT_EQ(result.groups[kStationCount].count[engine::kLeftCantilever] > 0, r.left > 1);
    }
}

}  // namespace
}  // namespace kelvara::test
