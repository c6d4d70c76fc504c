// The input check that refuses a project whose analysis would overflow: it
// names the combination and the cause, and whatever it accepts, up to its
// very edge, the engine analyses in finite numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "BeamFixture.h"
#include "model/ProjectData.h"
#include "session/AnalysisScale.h"

namespace kelvara::test {
namespace {

using engine::kLeftCantilever;
using engine::kMainSpan;
using engine::kRightCantilever;

std::string Problem(const Beam& b) {
    ProjectData project;
    ClearProjectData(project);
    project.beam = b.beam;
    return session::AnalysisScaleProblem(project);
}

// A simple span of 24 ft under 100 lb/in dead and 66.7 lb/in live load.
Beam Office() {
    Beam b(288.0);
    b.Uniform(kMainSpan, kDead, -100.0, 0.0, 288.0).Uniform(kMainSpan, kLive, -800.0 / 12.0, 0.0, 288.0);
    b.Factor(0, kDead, 1.4).Factor(1, kDead, 1.2).Factor(1, kLive, 1.6);
    return b;
}

TEST(AnalysisScale, NamesTheCombinationAndTheCause) {
    struct Case {
        const char* what;
        std::function<void(Beam&)> edit;
        const char* problem;  // empty: accepted
    };
    const Case cases[] = {
        {"ordinary loads", [](Beam&) {}, ""},
        {"a huge factor on a case without loads", [](Beam& b) { b.Factor(2, kWind, 1e308); }, ""},
        {"live load factor 1e308", [](Beam& b) { b.Factor(1, kLive, 1e308); },
         "The analysis of load combination 1 would not be finite: the load factor 1e+308 of the Live case makes its "
         "factored loads too large"},
        {"dead load factor -1e300", [](Beam& b) { b.Factor(0, kDead, -1e300); },
         "The analysis of the dead load combination would not be finite: the load factor -1e+300 of the Dead case "
         "makes its factored loads too large"},
        {"a concentrated load of 1e300 lb", [](Beam& b) { b.Point(kMainSpan, kLive, -1e300, 100.0); },
         "The analysis of load combination 1 would not be finite: the loads of the Live case are too large"},
        {"two cases each finite, together not",
         [](Beam& b) {
             b.Point(kMainSpan, kDead, -1e308, 100.0).Point(kMainSpan, kLive, -1e308, 100.0);
             b.Factor(0, kDead, 0.5).Factor(1, kDead, 0.5).Factor(1, kLive, 0.5);
         },
         "The analysis of the dead load combination would not be finite: the loads of the Dead case are too large"},
        {"an end moment of 1e300 lb-in", [](Beam& b) { b.EndMoments(kLive, 1e300, 0.0); },
         "The analysis of load combination 1 would not be finite: the loads of the Live case are too large"},
        // The engine ignores an end moment where a cantilever continues the beam.
        {"an end moment over a cantilever",
         [](Beam& b) {
             b.beam.leftCantileverLength = 60.0;
             b.EndMoments(kLive, 1e300, 0.0);
         },
         ""},
    };
    for (const Case& c : cases) {
        Beam b = Office();
        c.edit(b);
        EXPECT_EQ(Problem(b), c.problem) << c.what;
    }
}

// Every value the analysis gives for a combination in use is finite.
bool AllFinite(const engine::Analysis& a) {
    for (engine::Pass pass : {engine::kServicePass, engine::kFactoredPass})
        for (int span = 0; span < kSpanCount; ++span) {
            const engine::StationTable& t = a.tables[pass][span];
            if (!a.SpanExists(span) || t.Empty()) continue;
            for (int c = 0; c < t.combinationCount; ++c) {
                if (!a.InUse(c)) continue;
                for (int s = 0; s < t.stationCount[c]; ++s) {
                    const std::size_t i = t.Index(s, c);
                    for (const double v : {t.position[i], t.shearEnd[i], t.shearStart[i], t.momentEnd[i],
                                           t.momentStart[i], t.loadEnd[i], t.loadStart[i]})
                        if (!std::isfinite(v)) return false;
                }
                if (span == kMainSpan) {
                    const auto& r = a.mainSpan[pass][c];
                    if (!std::isfinite(r.moments.largest.value) || !std::isfinite(r.inflection.left) ||
                        !std::isfinite(r.inflection.right))
                        return false;
                }
                if (pass == engine::kServicePass && !std::isfinite(a.spanDeflection[span][c])) return false;
            }
        }
    return true;
}

// The largest factor of the live case that the check accepts (to a factor of
// two), then the analysis with it: finite everywhere.
TEST(AnalysisScale, WhatItAcceptsAnalysesFinitely) {
    struct Shape {
        const char* what;
        std::function<Beam()> make;
    };
    const Shape shapes[] = {
        {"simple span", Office},
        {"fixed ends, 2400 ft, linear and triangular loads",
         [] {
             Beam b(28800.0, -1.0, -1.0);
             b.Linear(kMainSpan, kDead, -10.0, -50.0, 0.0, 28800.0).Triangle(kMainSpan, kLive, -80.0, 0.0, 9000.0,
                                                                             28800.0);
             b.Factor(0, kDead, 1.4).Factor(1, kDead, 1.2).Factor(1, kLive, 1.6);
             return b;
         }},
        {"two cantilevers with point loads and an end-moment case",
         [] {
             Beam b(240.0, 96.0, 120.0);
             b.Uniform(kMainSpan, kDead, -50.0, 0.0, 240.0).Point(kLeftCantilever, kLive, -2000.0, 96.0);
             b.Point(kRightCantilever, kLive, -3000.0, 60.0).Point(kMainSpan, kLive, 1500.0, 40.0);
             b.Factor(0, kDead, 1.4).Factor(1, kDead, 0.9).Factor(1, kLive, 1.6);
             return b;
         }},
        {"short pinned span under end moments",
         [] {
             Beam b(12.0);
             b.Uniform(kMainSpan, kDead, -1.0, 0.0, 12.0).EndMoments(kLive, 5e4, -3e4);
             b.Factor(0, kDead, 1.4).Factor(1, kDead, 1.2).Factor(1, kLive, 1.6);
             return b;
         }},
    };
    for (const Shape& shape : shapes) {
        Beam b = shape.make();
        ASSERT_EQ(Problem(b), "") << shape.what;
        double factor = 1.0;
        for (;;) {
            b.Factor(1, kLive, factor * 2.0);
            if (!Problem(b).empty()) break;
            factor *= 2.0;
        }
        EXPECT_GT(factor, 1e250) << shape.what;
        b.Factor(1, kLive, factor);
        ASSERT_EQ(Problem(b), "") << shape.what;
        EXPECT_TRUE(AllFinite(b.Analyse())) << shape.what << " with the live load factor " << factor;
    }
}

}  // namespace
}  // namespace kelvara::test
