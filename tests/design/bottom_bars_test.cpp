// The bottom-bar stage on whole beams: what an engineer checks in the
// proposed layouts (the bars fit, the strength covers the moment, enough bars
// run into the supports, cut-offs are where bars can be cut), the choice
// table, the chosen layout, and input the stage must survive.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "vantrel/vantrel.h"
#include "engine/design/BarLayout.h"
#include "engine/design/BottomBars.h"
#include "calc/Flexure.h"
#include "tests/engine/BeamFixture.h"
#include "tests/engine/EngineTesting.h"

namespace kelvara::test {
namespace {

using engine::kLeftCantilever;
using engine::kMainSpan;
using engine::kRightCantilever;

constexpr double kFoot = 12.0;
constexpr double kKipPerFoot = 1000.0 / 12.0;  // lb/in

const char* const kStandardBars =
    "#3, 0.375, 0.11\n#4, 0.500, 0.20\n#5, 0.625, 0.31\n#6, 0.750, 0.44\n#7, 0.875, 0.60\n"
    "#8, 1.000, 0.79\n#9, 1.128, 1.00\n#10, 1.270, 1.27\n#11, 1.410, 1.56\n#14, 1.693, 2.25\n#18, 2.257, 4.00\n";

void SetMark(char (&field)[2], char mark) {
    field[0] = mark;
    field[1] = '\0';
}

// A 12 x 24 in beam, f'c 4000 psi, fy 60000 psi, No. 3 stirrups with two
// legs, 1.5 in covers, 12 in supports; 1.2 D + 1.6 L.
Beam StandardBeam(double length, double left = 0.0, double right = 0.0) {
    Beam b(length, left, right);
    DesignRecord& d = b.design;
    SetMark(d.memberType, 'B');
    SetMark(d.lightweightConcrete, 'N');
    SetMark(d.epoxyCoatedBars, 'N');
    SetMark(d.checkCrackControl, 'N');
    SetMark(d.allowCutsInTensionZone, 'Y');
    std::strcpy(d.stirrupSize, "#3");
    d.stirrupLegs = 2;
    d.flexSteelYield = 60000;
    d.shearSteelYield = 60000;
    d.concreteStrength = 4000;
    d.clearCoverTop = d.clearCoverBottom = d.clearCoverSide = 1.5;
    d.depthAtMidSpan = 24;
    d.topWidth = 12;
    d.bottomWidthAtMidSpan = 12;
    d.leftSupportWidth = d.rightSupportWidth = 12;
    d.leftHaunchStart = 0;
    d.rightHaunchStart = length;
    b.Factor(0, kDead, 1.4);
    b.Factor(1, kDead, 1.2).Factor(1, kLive, 1.6);
    return b;
}

struct StageRun {
    engine::Engine engine;
    int32_t code = 0;
    const design::BottomBarTables& tables() const { return engine.bottomBars(); }
    const RebarTableRecord& rebar() const { return engine.rebarTable(); }
    double Ab(const BarCandidate& c) const { return rebar().area[c.barIndex]; }
    double Db(const BarCandidate& c) const { return rebar().diameter[c.barIndex]; }
    std::span<const BarCandidate> Candidates() const {
        return {tables().candidates.data(), static_cast<std::size_t>(tables().candidateCount)};
    }
};

// SolveEntryPoint, SolveEntryPoint1 and SolveEntryPoint3 on an engine of its own.
void Design(StageRun& run, Beam b, const std::string& bars = kStandardBars) {
    const testing::RebarFile rebar(bars);
    std::strcpy(b.design.rebarFilePath, rebar.path().c_str());
    run.engine.records().design = b.design;
    run.engine.records().beam = b.beam;
    run.engine.RunAnalysis("");
    ASSERT_EQ(run.engine.SetUpSections(), engine::kStageSuccess);
    run.code = run.engine.DesignBottomBars();
}

bool Finite(const BottomBarChoiceRow& row) {
    return std::isfinite(row.designMoment) && std::isfinite(row.asRequired) && std::isfinite(row.asProvided);
}

// What an engineer checks in every proposed layout.
void CheckLayouts(const StageRun& run, bool simplySupported) {
    const DesignRecord& d = run.engine.records().design;
    const double length = run.engine.records().beam.mainSpanLength;
    const design::BottomBarTables& t = run.tables();
    ASSERT_GT(t.rowCount, 0);
    double least = std::numeric_limits<double>::infinity();
    int recommended = -1;
    for (int i = 0; i < t.rowCount; ++i) {
        const BarCandidate c = t.candidates[static_cast<std::size_t>(i)];
        const BottomBarChoiceRow row = t.rows[static_cast<std::size_t>(i)];
        SCOPED_TRACE(std::string("bar ") + row.barName);
        EXPECT_TRUE(Finite(row));
        const double db = run.Db(c);
        const double ab = run.Ab(c);

        // The bars fit the web: a clear spacing of max(db, 1 in) between the
        // bars of the first layer, inside the side covers (7.6.1).
        ASSERT_GE(+c.layers[1], 1);
        ASSERT_LE(+c.layers[1], 2);
        const int n = c.layerBars[1][0];
        EXPECT_EQ(+c.bars[1], c.layerBars[1][0] + c.layerBars[1][1]);
        EXPECT_LE(+c.layerBars[1][1], n);
        if (n > 1) {
            const double stirrups = 2 * 0.375;  // the stirrups enclose the bars of every shape
            const double clear = (d.bottomWidthAtMidSpan - 2 * d.clearCoverSide - stirrups - n * db) / (n - 1);
            EXPECT_GE(clear, std::max(db, 1.0) - 1e-9);
        }

        // The design strength at mid-span covers the design moment.
        calc::FlexuralStrengthInput f;
        f.as = c.bars[1] * ab;
        f.asPrime = c.asCompression[1] > 0 ? f.as - c.asRequired[1] + c.asCompression[1] : 0.0;
        const bool rectangle = !(d.flangeHeight > 0) || !(d.topWidth > 0);
        f.bComp = rectangle ? d.bottomWidthAtMidSpan : d.topWidth;
        f.bWeb = d.bottomWidthAtMidSpan;
        f.hf = rectangle ? 0.0 : d.flangeHeight;
        f.d = d.depthAtMidSpan - c.bottomCentroid[1];
        f.dPrime = c.topCentroid;
        f.fc = d.concreteStrength;
        f.fy = d.flexSteelYield;
        const auto strength = calc::FlexuralStrength(f);
        ASSERT_TRUE(strength.has_value());
        EXPECT_GE(strength->phiMn, c.designMoment[1] * (1 - 1e-9));
        EXPECT_GE(f.as, c.asRequired[1] - 1e-9);
        EXPECT_DOUBLE_EQ(+row.asProvided, f.as);
        EXPECT_EQ(+row.bars, +c.bars[1]);

        // The bars develop within half the span.
        EXPECT_LE(+c.developmentLength[1], length / 2);

        // Bars into the supports (12.11.1) and cut-offs.
        for (int end = 0; end < 2; ++end) {
            const double percent = end == 0 ? c.percentIntoLeftSupport : c.percentIntoRightSupport;
            const double cut = end == 0 ? c.cutoffLeft : c.cutoffRight;
            const double support = end == 0 ? d.leftSupportWidth : d.rightSupportWidth;
            EXPECT_GE(percent, (simplySupported ? 33.0 : 25.0) - 1e-9);
            EXPECT_LE(percent, 100.0);
            EXPECT_EQ(std::fmod(cut, 0.25), 0.0) << cut;
            const int position = end == 0 ? 0 : 2;
            if (cut != 0.0 && c.asRequired[position] > c.asRequired[1]) {
                // The support needs more than mid-span: its bars run this far.
                EXPECT_EQ(percent, 100.0);
            } else if (cut != 0.0) {
                EXPECT_GT(cut, support / 2 + 6);
                EXPECT_LT(percent, 100.0);
                EXPECT_GE(cut, +c.developmentLength[1]);
                EXPECT_EQ(c.bars[position] * 100.0 / c.bars[1], percent);
            } else {
                EXPECT_EQ(percent, 100.0);
            }
        }
        if (row.asProvided < least) {
            least = row.asProvided;
            recommended = i;
        }
    }
    EXPECT_EQ(t.recommended, recommended);
}

TEST(BottomBars, SimplySupportedBeamUnderUniformLoad) {
    Beam b = StandardBeam(24 * kFoot);
    b.Uniform(kMainSpan, kDead, -1.0 * kKipPerFoot, 0, 24 * kFoot).Uniform(kMainSpan, kLive, -1.0 * kKipPerFoot, 0, 24 * kFoot);
    StageRun run;
    Design(run, b);
    ASSERT_EQ(run.code, engine::kStageSuccess);
    CheckLayouts(run, true);
    // wu = 1.2 + 1.6 = 2.8 k/ft: Mu = 2.8 x 24^2/8 k-ft at mid-span.
    const BarCandidate c = run.tables().candidates[0];
    EXPECT_NEAR(+c.designMoment[1], 2.8 * 24 * 24 / 8 * 12000, 1e-6 * c.designMoment[1]);
    // The small positive moment at the face asks for no more than mid-span.
    EXPECT_LT(+c.asRequired[0], +c.asRequired[1]);
    // The symmetric beam gets the same at both ends.
    for (const BarCandidate& k : run.Candidates()) {
        EXPECT_EQ(+k.percentIntoLeftSupport, +k.percentIntoRightSupport);
        EXPECT_EQ(+k.cutoffLeft, +k.cutoffRight);
    }
    EXPECT_EQ(run.engine.stageCounts().bottomBarRows, run.tables().rowCount);
}

TEST(BottomBars, AnEndMomentMakesThatEndContinuous) {
    Beam b = StandardBeam(24 * kFoot);
    b.Uniform(kMainSpan, kDead, -1.0 * kKipPerFoot, 0, 24 * kFoot).Uniform(kMainSpan, kLive, -1.0 * kKipPerFoot, 0, 24 * kFoot);
    b.EndMoments(kDead, -40 * 12000.0, 0.0);
    StageRun run;
    Design(run, b);
    ASSERT_EQ(run.code, engine::kStageSuccess);
    CheckLayouts(run, false);
    for (const BarCandidate& c : run.Candidates()) {
        EXPECT_GE(+c.percentIntoRightSupport, 33.0);  // the right end stays discontinuous
        EXPECT_GE(+c.percentIntoLeftSupport, 25.0);
    }
}

TEST(BottomBars, AFixedEndedBeamIsDesignedForItsSaggingMoment) {
    // The largest moment of a fixed-ended span is at the supports (w L^2/12);
    // the bottom bars carry the sagging moment w L^2/24.
    Beam b = StandardBeam(24 * kFoot, kFixedEndMarker, kFixedEndMarker);
    b.Uniform(kMainSpan, kDead, -1.0 * kKipPerFoot, 0, 24 * kFoot).Uniform(kMainSpan, kLive, -1.0 * kKipPerFoot, 0, 24 * kFoot);
    StageRun run;
    Design(run, b);
    ASSERT_EQ(run.code, engine::kStageSuccess);
    CheckLayouts(run, false);
    const BarCandidate c = run.tables().candidates[0];
    EXPECT_NEAR(+c.designMoment[1], 2.8 * 24 * 24 / 24 * 12000, 1e-6 * c.designMoment[1]);
}

TEST(BottomBars, BeamWithCantilevers) {
    Beam b = StandardBeam(24 * kFoot, 6 * kFoot, 6 * kFoot);
    b.Uniform(kMainSpan, kDead, -1.0 * kKipPerFoot, 0, 24 * kFoot).Uniform(kMainSpan, kLive, -1.5 * kKipPerFoot, 0, 24 * kFoot);
    b.Uniform(kLeftCantilever, kDead, -1.0 * kKipPerFoot, 0, 6 * kFoot);
    b.Uniform(kRightCantilever, kDead, -1.0 * kKipPerFoot, 0, 6 * kFoot);
    StageRun run;
    Design(run, b);
    ASSERT_EQ(run.code, engine::kStageSuccess);
    CheckLayouts(run, false);
}

// A fixed left end, a 20 ft span, an 8 ft right cantilever with 20 kip dead
// load at its tip, no self-weight. 1.4 D: Mc = 28 k x 96 in = 2688 k-in over
// the right support; the fixed end takes half of it back, +1344 k-in, so
// M(x) = 1344 - 16.8 x k-in: the largest sagging moment is at the left end and
// the bottom bars over it must run until M falls to the capacity of the
// mid-span bars, at x = (1344 - phiMn)/16.8, plus max(d, 12 db) (12.10.3).
// Searched only up to the farthest sagging peak (x = 0), nothing was found:
// the bars stopped d from the support, or the face steel was overwritten by
// the mid-span steel while the face moment, 1243 k-in, exceeds what the
// mid-span bars carry.
TEST(BottomBars, SupportBarsRunUntilTheMidSpanBarsCarryTheMoment) {
    Beam b = StandardBeam(20 * kFoot, kFixedEndMarker, 8 * kFoot);
    b.design.concreteDensity = 0;
    b.Point(kRightCantilever, kDead, -20000.0, 8 * kFoot);
    StageRun run;
    Design(run, b);
    ASSERT_EQ(run.code, engine::kStageSuccess);
    CheckLayouts(run, false);
    const DesignRecord& d = run.engine.records().design;
    int extended = 0;
    for (const BarCandidate& c : run.Candidates()) {
        SCOPED_TRACE(run.Db(c));
        calc::FlexuralStrengthInput f;
        f.as = c.bars[1] * run.Ab(c);
        f.bComp = f.bWeb = d.bottomWidthAtMidSpan;
        f.d = d.depthAtMidSpan - c.bottomCentroid[1];
        f.dPrime = c.topCentroid;
        f.fc = d.concreteStrength;
        f.fy = d.flexSteelYield;
        const auto mid = calc::FlexuralStrength(f);
        ASSERT_TRUE(mid.has_value());
        const double faceMoment = 1344000.0 - 16800.0 * 6;
        // The span's design moment is 0 (its largest sagging moment lies at
        // x = 0, outside the mid-span region): the mid-span bars are the
        // minimum steel, which for the larger sizes alone carries the face.
        if (mid->phiMn >= faceMoment) continue;
        ++extended;
        EXPECT_GT(+c.asRequired[0], +c.asRequired[1]);
        const double reach = (1344000.0 - mid->phiMn) / 16800.0;
        const double extension = std::max(c.depth[0] - c.bottomCentroid[0], 12 * run.Db(c));
        EXPECT_EQ(+c.cutoffLeft, std::floor((reach + extension) / 0.25 + 1e-9) * 0.25);
        EXPECT_EQ(+c.percentIntoLeftSupport, 100.0);
    }
    EXPECT_GT(extended, 0);
}

// A 12 x 20 in simple span of 24 ft (288 in) under w factored, no
// self-weight. Its bars alone, at d = 20 - 1.5 - 0.375 - db/2 = 17.6 in for
// No. 8, carry at most about phi Mn = 0.81 x 4.3 x 60 x (17.6 - 3.2) =
// 3030 k-in with et >= 0.004 (10.3.5): c = 3/7 d, a = 0.85 c, As = 0.85 f'c a
// b / fy. Mu = w L^2 / 8 = 2800 k-in is within reach, 3300 k-in is not. The
// design counted bars beyond the tension steel as compression steel that no
// top bar provides, and offered layouts with phi Mn 287 k-ft against 327 k-ft
// at et = 0.0030. Now every offered layout carries Mu by its bars alone, and
// a moment no layout can carry that way ends with 101.
TEST(BottomBars, NoLayoutReliesOnCompressionSteelOrMissesTheStrainLimit) {
    const auto designFor = [](double mu, StageRun& run) {
        Beam b = StandardBeam(24 * kFoot);
        b.design.concreteDensity = 0;
        b.design.depthAtMidSpan = 20;
        b.Uniform(kMainSpan, kDead, -8 * mu / (288.0 * 288.0) / 1.4, 0, 288);
        Design(run, b);
    };
    StageRun carried;
    designFor(2800000.0, carried);
    ASSERT_EQ(carried.code, engine::kStageSuccess);
    for (const BarCandidate& c : carried.Candidates()) {
        SCOPED_TRACE(carried.Db(c));
        calc::FlexuralStrengthInput f;
        f.as = c.bars[1] * carried.Ab(c);
        f.bComp = f.bWeb = 12;
        f.d = 20 - c.bottomCentroid[1];
        f.fc = 4000;
        f.fy = 60000;
        const auto s = calc::FlexuralStrength(f);  // nothing below et = 0.0039
        ASSERT_TRUE(s.has_value());
        EXPECT_GE(s->phiMn, 2800000.0 * (1 - 1e-9));
        EXPECT_EQ(+c.asCompression[1], 0.0);
    }
    StageRun beyond;
    designFor(3300000.0, beyond);
    EXPECT_EQ(beyond.code, engine::kStageCannotDesign);
    EXPECT_EQ(beyond.tables().rowCount, 0);
}

// A cantilever's bottom face in tension has no place in the design outcome:
// a 20 ft span with a 5 ft right cantilever whose tip is pushed up by 2 kips
// (1.4 D: +168 k-in at the support, sagging) ends with 101; the same load
// pushing down designs. Below the 10 lb-in threshold a sagging moment is
// no moment (0.005 lb at the tip: +0.42 lb-in).
TEST(BottomBars, ASaggingCantileverEndsWith101) {
    struct Case {
        double tipLoad;  // lb, upward positive
        int32_t code;
    };
    for (const Case& k : {Case{2000.0, engine::kStageCannotDesign}, Case{-2000.0, engine::kStageSuccess},
                          Case{0.005, engine::kStageSuccess}}) {
        SCOPED_TRACE(k.tipLoad);
        Beam b = StandardBeam(20 * kFoot, 0, 5 * kFoot);
        b.design.concreteDensity = 0;
        b.Uniform(kMainSpan, kDead, -1 * kKipPerFoot, 0, 20 * kFoot).Point(kRightCantilever, kDead, k.tipLoad, 5 * kFoot);
        StageRun run;
        Design(run, b);
        EXPECT_EQ(run.code, k.code);
        if (k.code != engine::kStageSuccess) {
            EXPECT_EQ(run.tables().rowCount, 0);
        }
    }
}

TEST(BottomBars, TeeBeam) {
    Beam b = StandardBeam(30 * kFoot);
    b.design.topWidth = 48;
    b.design.flangeHeight = 5;
    b.Uniform(kMainSpan, kDead, -1.5 * kKipPerFoot, 0, 30 * kFoot).Uniform(kMainSpan, kLive, -1.5 * kKipPerFoot, 0, 30 * kFoot);
    StageRun run;
    Design(run, b);
    ASSERT_EQ(run.code, engine::kStageSuccess);
    CheckLayouts(run, true);
}

TEST(BottomBars, OneWaySlab) {
    Beam b = StandardBeam(12 * kFoot);
    SetMark(b.design.memberType, 'S');
    b.design.stirrupLegs = 0;
    b.design.depthAtMidSpan = 7;
    b.design.topWidth = b.design.bottomWidthAtMidSpan = 12;
    b.design.clearCoverBottom = b.design.clearCoverTop = 0.75;
    b.design.clearCoverSide = 0.75;
    b.Uniform(kMainSpan, kDead, -100.0 / 12, 0, 12 * kFoot).Uniform(kMainSpan, kLive, -100.0 / 12, 0, 12 * kFoot);
    StageRun run;
    Design(run, b);
    ASSERT_EQ(run.code, engine::kStageSuccess);
    for (const BarCandidate& c : run.Candidates()) {
        EXPECT_EQ(+c.layers[1], 1);
        EXPECT_GE(+c.bars[1], 1);
        // A slab's bars are cut only outside its positive-moment region: here
        // the whole span, so every bar runs into the supports.
        EXPECT_EQ(+c.cutoffLeft, 0.0);
        EXPECT_EQ(+c.percentIntoLeftSupport, 100.0);
    }
}

TEST(BottomBars, AStirrupThatIsTheSecondLargestBarLeavesNoCandidate) {
    Beam b = StandardBeam(24 * kFoot);
    b.Uniform(kMainSpan, kDead, -1000.0 / 12, 0, 24 * kFoot);
    std::strcpy(b.design.stirrupSize, "#14");
    StageRun run;
    Design(run, b);
    EXPECT_EQ(run.code, engine::kStageCannotDesign);
    EXPECT_EQ(run.tables().rowCount, 0);
}

TEST(BottomBars, AStirrupMissingFromTheTableIs100) {
    Beam b = StandardBeam(24 * kFoot);
    b.Uniform(kMainSpan, kDead, -1000.0 / 12, 0, 24 * kFoot);
    std::strcpy(b.design.stirrupSize, "#2");
    StageRun run;
    Design(run, b);
    EXPECT_EQ(run.code, engine::kStageStirrupNotFound);
    EXPECT_EQ(run.tables().rowCount, 0);
}

TEST(BottomBars, AtMostThirteenCandidatesAndNeverTheLastBar) {
    // Fifteen small sizes: after the first (the stirrup) fourteen remain, of
    // which the last is never tried.
    std::string bars;
    for (int i = 1; i <= 15; ++i) {
        const double db = 0.25 + 0.0625 * (i - 1);
        char line[64];
        std::snprintf(line, sizeof line, "B%d, %.4f, %.4f\n", i, db, 3.14159265 * db * db / 4);
        bars += line;
    }
    Beam b = StandardBeam(30 * kFoot);
    std::strcpy(b.design.stirrupSize, "b1");  // names compare without regard to case
    b.design.depthAtMidSpan = 36;
    b.design.topWidth = b.design.bottomWidthAtMidSpan = 30;
    b.Uniform(kMainSpan, kDead, -0.5 * kKipPerFoot, 0, 30 * kFoot);
    StageRun run;
    Design(run, b, bars);
    ASSERT_EQ(run.code, engine::kStageSuccess);
    EXPECT_EQ(run.tables().rowCount, 13);
    for (int i = 0; i < run.tables().rowCount; ++i) {
        EXPECT_STRNE(run.tables().rows[static_cast<std::size_t>(i)].barName, "B15");
        EXPECT_STRNE(run.tables().rows[static_cast<std::size_t>(i)].barName, "B1");
    }
}

TEST(BottomBars, AHalfSpanShorterThanTheDevelopmentLengthDropsTheBarSize) {
    Beam b = StandardBeam(5 * kFoot);
    b.Point(kMainSpan, kDead, -30000, 30).Point(kMainSpan, kLive, -30000, 30);
    StageRun run;
    Design(run, b);
    ASSERT_EQ(run.code, engine::kStageSuccess);
    bool largeBarsDropped = true;
    for (const BarCandidate& c : run.Candidates()) {
        EXPECT_LE(+c.developmentLength[1], 30.0);
        if (c.barIndex >= 8) largeBarsDropped = false;  // #10 and above need more than 30 in
    }
    EXPECT_TRUE(largeBarsDropped);
    CheckLayouts(run, true);
}

TEST(BottomBars, TheRecommendedRowIsTheFirstOfEqualSteel) {
    // Two sizes of the same bar: both layouts give the same steel.
    Beam b = StandardBeam(24 * kFoot);
    b.Uniform(kMainSpan, kDead, -1.0 * kKipPerFoot, 0, 24 * kFoot).Uniform(kMainSpan, kLive, -1.0 * kKipPerFoot, 0, 24 * kFoot);
    StageRun run;
    Design(run, b, "#3, 0.375, 0.11\n#8, 1.000, 0.79\n#8a, 1.000, 0.79\n#18, 2.257, 4.00\n");
    ASSERT_EQ(run.code, engine::kStageSuccess);
    ASSERT_EQ(run.tables().rowCount, 2);
    EXPECT_EQ(+run.tables().rows[0].asProvided, +run.tables().rows[1].asProvided);
    EXPECT_EQ(run.tables().recommended, 0);
}

TEST(BottomBars, TheChoiceSelectsTheFirstCandidateOfItsName) {
    Beam b = StandardBeam(24 * kFoot);
    b.Uniform(kMainSpan, kDead, -1.0 * kKipPerFoot, 0, 24 * kFoot).Uniform(kMainSpan, kLive, -1.0 * kKipPerFoot, 0, 24 * kFoot);
    StageRun run;
    // "#8" twice, with different areas: the second row names the first's size.
    Design(run, b, "#3, 0.375, 0.11\n#8, 1.000, 0.79\n#8, 1.000, 0.80\n#18, 2.257, 4.00\n");
    ASSERT_EQ(run.code, engine::kStageSuccess);
    ASSERT_EQ(run.tables().rowCount, 2);
    EXPECT_EQ(run.engine.SelectBottomBars(1), engine::kStageSuccess);
    const BarCandidate selected = run.engine.outcome().bottom;
    EXPECT_EQ(+selected.barIndex, 2);
    EXPECT_EQ(std::memcmp(&selected, &run.tables().candidates[0], sizeof selected) == 0 ||
                  selected.fourThirdsFlag != run.tables().candidates[0].fourThirdsFlag,
              true);

    // Rows outside the table, and a name no candidate has.
    EXPECT_EQ(run.engine.SelectBottomBars(2), engine::kStageBarNotFound);
    EXPECT_EQ(run.engine.SelectBottomBars(-1), engine::kStageBarNotFound);
    design::BottomBarTables renamed = run.tables();
    std::strcpy(renamed.rows[0].barName, "#99");
    BarCandidate untouched{};
    const design::BottomBarStageInput in{run.engine.records().units, run.engine.records().design,
                                         run.engine.records().beam, run.engine.analysis(), run.rebar()};
    EXPECT_EQ(design::SelectBottomBars(in, renamed, 0, untouched), design::kBottomBarNotFound);
    EXPECT_EQ(+untouched.barIndex, 0);

    // The next design clears the selected layout.
    EXPECT_EQ(run.engine.DesignBottomBars(), engine::kStageSuccess);
    EXPECT_EQ(run.engine.outcome().bottom.barIndex, 0);
}

TEST(BottomBars, TheFourThirdsFlagFollowsTheSteelProvided) {
    // A lightly loaded deep beam: the required steel is far below the minimum.
    Beam b = StandardBeam(20 * kFoot);
    b.design.depthAtMidSpan = 36;
    b.Uniform(kMainSpan, kDead, -0.05 * kKipPerFoot, 0, 20 * kFoot);
    StageRun run;
    Design(run, b);
    ASSERT_EQ(run.code, engine::kStageSuccess);
    for (int i = 0; i < run.tables().rowCount; ++i) {
        ASSERT_EQ(run.engine.SelectBottomBars(i), engine::kStageSuccess);
        const BarCandidate c = run.engine.outcome().bottom;
        const double provided = c.bars[1] * run.Ab(c);
        const double bwd = 12 * (36 - c.bottomCentroid[1]);
        const double minimum = std::max(3 * std::sqrt(4000.0), 200.0) * bwd / 60000;
        if (run.tables().candidates[static_cast<std::size_t>(i)].fourThirdsFlag != 0) {
            EXPECT_EQ(+c.fourThirdsFlag, minimum > 4.0 / 3.0 * provided ? 1 : 0);
        }
    }
}

TEST(BottomBars, NoAnalysisEndsWith101) {
    engine::Engine e;
    EXPECT_EQ(e.DesignBottomBars(), engine::kStageCannotDesign);
    EXPECT_EQ(e.bottomBars().rowCount, 0);
    EXPECT_EQ(e.SelectBottomBars(0), engine::kStageBarNotFound);
}

TEST(BottomBars, BadSectionsEndWithACodeNeverANumberThatIsNot) {
    const auto run = [](auto change) {
        Beam b = StandardBeam(24 * kFoot);
        b.Uniform(kMainSpan, kDead, -1.0 * kKipPerFoot, 0, 24 * kFoot);
        change(b.design);
        StageRun r;
        Design(r, b);
        for (int i = 0; i < r.tables().rowCount; ++i) EXPECT_TRUE(Finite(r.tables().rows[static_cast<std::size_t>(i)]));
        return r.code;
    };
    EXPECT_EQ(run([](DesignRecord& d) { d.depthAtMidSpan = 0; }), engine::kStageCannotDesign);
    EXPECT_EQ(run([](DesignRecord& d) { d.depthAtMidSpan = 4; }), engine::kStageCannotDesign);
    EXPECT_EQ(run([](DesignRecord& d) { d.topWidth = d.bottomWidthAtMidSpan = 0; }), engine::kStageCannotDesign);
    EXPECT_EQ(run([](DesignRecord& d) { d.topWidth = d.bottomWidthAtMidSpan = 3; }), engine::kStageCannotDesign);
    EXPECT_EQ(run([](DesignRecord& d) { d.flexSteelYield = 0; }), engine::kStageCannotDesign);
    EXPECT_EQ(run([](DesignRecord& d) { d.concreteStrength = std::numeric_limits<double>::quiet_NaN(); }), engine::kStageCannotDesign);
    EXPECT_EQ(run([](DesignRecord& d) { d.clearCoverBottom = 30; }), engine::kStageCannotDesign);
    const std::set<int32_t> codes = {engine::kStageSuccess, engine::kStageCannotDesign};
    EXPECT_TRUE(codes.count(run([](DesignRecord& d) { d.depthAtMidSpan = 1e6; })));
    EXPECT_TRUE(codes.count(run([](DesignRecord& d) { d.topWidth = d.bottomWidthAtMidSpan = 1e6; })));
    EXPECT_TRUE(codes.count(run([](DesignRecord& d) { d.clearCoverSide = -5; })));
    EXPECT_TRUE(codes.count(run([](DesignRecord& d) { d.leftSupportWidth = 1e5; })));
    EXPECT_TRUE(codes.count(run([](DesignRecord& d) {
        SetMark(d.checkCrackControl, 'Y');
        d.flexSteelYield = 1e7;
    })));
}

TEST(BottomBars, ARebarTableOfOneBarIs101) {
    Beam b = StandardBeam(24 * kFoot);
    b.Uniform(kMainSpan, kDead, -1.0 * kKipPerFoot, 0, 24 * kFoot);
    StageRun run;
    Design(run, b, "#3, 0.375, 0.11\n");
    EXPECT_EQ(run.code, engine::kStageCannotDesign);
}

// --- through the loaded library -----------------------------------------------

TEST(BottomBarsEntryPoints, ProposeAndChooseThroughTheLoadedLibrary) {
    testing::EngineLibrary lib;
    ASSERT_TRUE(lib.loaded()) << dlerror();
    auto* solve = lib.Bind<decltype(SolveEntryPoint)>("SolveEntryPoint");
    auto* solve1 = lib.Bind<decltype(SolveEntryPoint1)>("SolveEntryPoint1");
    auto* solve3 = lib.Bind<decltype(SolveEntryPoint3)>("SolveEntryPoint3");
    auto* solve3a = lib.Bind<decltype(SolveEntryPoint3a)>("SolveEntryPoint3a");
    ASSERT_TRUE(solve && solve1 && solve3 && solve3a);

    const testing::RebarFile rebar(kStandardBars);
    Beam b = StandardBeam(24 * kFoot);
    b.Uniform(kMainSpan, kDead, -1.0 * kKipPerFoot, 0, 24 * kFoot).Uniform(kMainSpan, kLive, -1.0 * kKipPerFoot, 0, 24 * kFoot);
    std::strcpy(b.design.rebarFilePath, rebar.path().c_str());
    UnitsRecord units{};
    units.shearMomentForceUnit = 6;   // kips
    units.shearMomentLengthUnit = 1;  // feet
    ResultRecord result{};
    solve(&units, &b.design, &b.beam, "", &result);
    ASSERT_EQ(solve1(&units, &b.design, &b.beam), 1);

    BottomBarChoiceRow rows[kMaxBarCandidates];
    std::memset(rows, 0xAB, sizeof rows);
    int32_t count = -7, recommended = -7;
    ASSERT_EQ(solve3(&units, &b.design, &b.beam, rows, &count, &recommended), 1);
    ASSERT_GT(count, 0);
    ASSERT_LE(count, kMaxBarCandidates);
    ASSERT_GE(recommended, 0);
    ASSERT_LT(recommended, count);
    EXPECT_NEAR(+rows[0].designMoment, 2.8 * 24 * 24 / 8, 1e-6);  // k-ft
    for (int i = count; i < kMaxBarCandidates; ++i) {
        const BottomBarChoiceRow zero{};
        EXPECT_EQ(std::memcmp(&rows[i], &zero, sizeof zero), 0);
    }
    for (int i = 0; i < count; ++i) EXPECT_LE(+rows[recommended].asProvided, +rows[i].asProvided);

    // A row outside the table: -1, and the records are not copied back.
    DesignRecord design = b.design;
    design.reserved362 = 12345;
    EXPECT_EQ(solve3a(&units, &design, &b.beam, count), -1);
    EXPECT_EQ(+design.reserved362, 12345);
    EXPECT_EQ(solve3a(&units, &b.design, &b.beam, recommended), 1);

    // A stirrup size the table lacks: 100, with an empty list.
    std::strcpy(b.design.stirrupSize, "#2");
    std::memset(rows, 0xAB, sizeof rows);
    EXPECT_EQ(solve3(&units, &b.design, &b.beam, rows, &count, &recommended), 100);
    EXPECT_EQ(count, 0);
    const BottomBarChoiceRow zero{};
    EXPECT_EQ(std::memcmp(&rows[0], &zero, sizeof zero), 0);
    EXPECT_EQ(solve3(nullptr, nullptr, nullptr, rows, &count, &recommended), 101);
    EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace kelvara::test
