// The top-bar stage on whole beams: where top bars are needed, what an
// engineer checks in the proposed layouts (the bars fit, the strength at the
// face covers the moment, development lengths, cut-offs), the choice tables,
// the chosen layouts, and input the stage must survive.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "vantrel/vantrel.h"
#include "engine/design/BarLayout.h"
#include "calc/Flexure.h"
#include "engine/design/TopBars.h"
#include "tests/engine/BeamFixture.h"
#include "tests/engine/EngineTesting.h"

namespace kelvara::test {
namespace {

using design::kLeftTable;
using design::kRightTable;
using design::kSpanTable;
using engine::kLeftCantilever;
using engine::kMainSpan;
using engine::kRightCantilever;

const char* const kStandardBars =
    "#3, 0.375, 0.11\n#4, 0.500, 0.20\n#5, 0.625, 0.31\n#6, 0.750, 0.44\n#7, 0.875, 0.60\n"
    "#8, 1.000, 0.79\n#9, 1.128, 1.00\n#10, 1.270, 1.27\n#11, 1.410, 1.56\n";

void SetMark(char (&field)[2], char mark) {
    field[0] = mark;
    field[1] = '\0';
}

// A 12 x 24 in beam, f'c 4000 psi, fy 60000 psi, No. 3 stirrups with two
// legs, 1.5 in covers, 12 in supports, cuts in the tension zone allowed.
// Factored dead load only (1.4 D).
Beam Rectangular(double span, double left, double right, const testing::RebarFile& rebar) {
    Beam b(span, left, right);
    DesignRecord& d = b.design;
    std::snprintf(d.rebarFilePath, sizeof d.rebarFilePath, "%s", rebar.path().c_str());
    SetMark(d.memberType, 'B');
    std::snprintf(d.stirrupSize, sizeof d.stirrupSize, "#3");
    SetMark(d.lightweightConcrete, 'N');
    SetMark(d.allowCutsInTensionZone, 'Y');
    SetMark(d.epoxyCoatedBars, 'N');
    SetMark(d.checkCrackControl, 'N');
    d.stirrupLegs = 2;
    d.leftSupportWidth = 12;
    d.rightSupportWidth = 12;
    d.rightHaunchStart = span;
    d.depthAtMidSpan = 24;
    d.bottomWidthAtMidSpan = 12;
    d.topWidth = 12;
    d.clearCoverTop = 1.5;
    d.clearCoverBottom = 1.5;
    d.clearCoverSide = 1.5;
    d.flexSteelYield = 60000;
    d.shearSteelYield = 60000;
    d.concreteStrength = 4000;
    b.Factor(0, kDead, 1.4);
    return b;
}

// Analyses the beam and sets up its sections; the selected bottom layout is
// set directly (its 4/3 flag and cut-offs are all the top-bar stage reads).
class TopBarRun {
public:
    explicit TopBarRun(const Beam& b, int16_t bottomFourThirds = 0) {
        e.records().design = b.design;
        e.records().beam = b.beam;
        e.RunAnalysis("");
        e.SetUpSections();
        e.outcome().bottom.fourThirdsFlag = bottomFourThirds;
    }
    const design::TopBarTable& Table(int position) const {
        return e.topBars().tables[static_cast<std::size_t>(position)];
    }
    const TopBarCandidate& Candidate(int i) const { return e.topBars().candidates[static_cast<std::size_t>(i)]; }
    std::string Name(int bar) const { return e.rebarTable().name[bar]; }

    engine::Engine e;
};

// The design strength of a selected support layout against its own moment
// at the face: bars x Ab at d = h - centroid, a rectangle of the bottom width
// in compression.
double FaceStrength(const TopBarRun& run, const TopBarCandidate& c, int p) {
    const int bar = p == 2 ? c.rightBarIndex : c.leftBarIndex;
    calc::FlexuralStrengthInput f;
    f.as = c.bars[p] * run.e.rebarTable().area[bar];
    f.bComp = c.width[p];
    f.d = c.depth[p] - c.centroid[p][0];
    f.dPrime = c.bottomCentroid;
    f.fc = 4000;
    f.fy = 60000;
    const auto r = calc::FlexuralStrength(f);
    return r ? r->phiMn : -1.0;
}

// What an engineer checks in every accepted candidate at a position that
// carries top bars: the bars fit in their layers, the strength at the face
// covers the design moment, the cut-offs are whole quarter inches in order.
void ExpectSoundSupport(const TopBarRun& run, const TopBarCandidate& c, int p, double span) {
    const int bar = p == 2 ? c.rightBarIndex : c.leftBarIndex;
    const double db = run.e.rebarTable().diameter[bar];
    const int perLayer = design::BarsPerLayer(calc::MemberType::kBeam, +c.width[p], 1.5, 0, 0.0, db);
    SCOPED_TRACE(run.Name(bar) + " at position " + std::to_string(p));
    EXPECT_GE(+c.layers[p], 1);
    EXPECT_LE(+c.layers[p], 2);
    EXPECT_EQ(+c.layerBars[p][0] + +c.layerBars[p][1], +c.bars[p]);
    EXPECT_LE(+c.layerBars[p][0], perLayer);
    EXPECT_LE(+c.layerBars[p][1], perLayer);
    EXPECT_LE(+c.designMoment[p], 0.0);
    EXPECT_GE(FaceStrength(run, c, p), -c.designMoment[p]);
    EXPECT_GE(+c.bars[p] * run.e.rebarTable().area[bar], +c.asRequired[p] - 1e-9);
    if (p == 1) return;
    const double cut[2] = {p == 0 ? c.cutoffLeft[0] : c.cutoffRight[0], p == 0 ? c.cutoffLeft[1] : c.cutoffRight[1]};
    for (double x : cut) {
        EXPECT_GT(x, 0.0);
        EXPECT_LE(x, span);
        EXPECT_DOUBLE_EQ(std::fmod(x, 0.25), 0.0) << x;
    }
    EXPECT_GE(cut[1], cut[0]);
}

// --- where top bars are needed -------------------------------------------

TEST(TopBars, ASimplySupportedSpanNeedsNoTopBars) {
    const testing::RebarFile rebar(kStandardBars);
    Beam b = Rectangular(240, 0, 0, rebar);
    b.Uniform(kMainSpan, kDead, -100, 0, 240);
    TopBarRun run(b);
    // A bottom bar cut 30 in from the left support lies where the span sags.
    run.e.outcome().bottom.cutoffLeft = 30;
    EXPECT_EQ(run.e.DesignTopBars(), engine::kStageSuccess);
    for (int p : {kLeftTable, kSpanTable, kRightTable}) EXPECT_EQ(run.Table(p).count, 0);
    EXPECT_EQ(run.e.stageCounts().topBarRows[0] + run.e.stageCounts().topBarRows[1] +
                  run.e.stageCounts().topBarRows[2],
              0);
    // The cut-offs in tension zones are known to the stirrup stage anyway.
    EXPECT_EQ(+run.e.outcome().tensionCutoffLeftMin, 30.0);
    EXPECT_EQ(+run.e.outcome().tensionCutoffLeftMax, 30.0);
    EXPECT_EQ(+run.e.outcome().tensionCutoffRightMin, 240.0);
    EXPECT_EQ(+run.e.outcome().tensionCutoffRightMax, 0.0);
}

// Fixed at both ends, 20 ft, 1.4 x 100 lb/in: Mu = -wL^2/12 = -672,000 lb-in
// at the ends and -573,720 lb-in at the 6 in faces; zero moment at
// L/2 -/+ L/(2 sqrt 3) = 50.72 and 189.28 in.
TEST(TopBars, AFixedEndSpanGetsTheSameCandidatesAtBothSupports) {
    const testing::RebarFile rebar(kStandardBars);
    Beam b = Rectangular(240, -1, -1, rebar);
    b.Uniform(kMainSpan, kDead, -100, 0, 240);
    TopBarRun run(b);
    ASSERT_EQ(run.e.DesignTopBars(), engine::kStageSuccess);
    const design::TopBarTable& left = run.Table(kLeftTable);
    const design::TopBarTable& right = run.Table(kRightTable);
    EXPECT_EQ(run.Table(kSpanTable).count, 0);
    ASSERT_GE(left.count, 2);
    ASSERT_EQ(left.count, right.count);
    for (int i = 0; i < left.count; ++i) {
        const TopBarChoiceRow l = left.rows[static_cast<std::size_t>(i)];
        const TopBarChoiceRow r = right.rows[static_cast<std::size_t>(i)];
        EXPECT_STREQ(l.barName, r.barName);
        EXPECT_EQ(+l.bars, +r.bars);
        EXPECT_NEAR(+l.designMoment, -573720.0, 1.0);
        EXPECT_NEAR(+r.designMoment, +l.designMoment, 1e-6);
        EXPECT_NEAR(+r.asRequired, +l.asRequired, 1e-9);
        // As,min = 200 bw d / fy governs: 0.04 d in^2 with d = 24 - 1.875 - db/2.
        const double db = run.e.rebarTable().diameter[run.Candidate(i).leftBarIndex];
        EXPECT_NEAR(+l.asRequired, 0.04 * (24 - 1.875 - db / 2), 1e-9) << +l.barName;
    }
    EXPECT_STREQ(left.rows[0].barName, "#4");
    for (int i = 0; i < left.count; ++i) {
        ExpectSoundSupport(run, run.Candidate(i), 0, 240);
        ExpectSoundSupport(run, run.Candidate(i), 2, 240);
    }
    // The recommended row has the least steel.
    const auto provided = [&](int i) {
        return run.Candidate(i).bars[0] * run.e.rebarTable().area[run.Candidate(i).leftBarIndex];
    };
    for (int i = 0; i < left.count; ++i) EXPECT_LE(provided(left.recommended), provided(i));

    // Different rows: different bar sizes at the two supports, each support
    // whole from its own candidate.
    ASSERT_EQ(run.e.SelectTopBars(0, 0, 1), engine::kStageSuccess);
    const TopBarCandidate top = run.e.outcome().top;
    const TopBarCandidate a = run.Candidate(0);
    const TopBarCandidate c = run.Candidate(1);
    EXPECT_EQ(+top.leftBarIndex, +a.leftBarIndex);
    EXPECT_EQ(+top.rightBarIndex, +c.rightBarIndex);
    EXPECT_NE(+top.leftBarIndex, +top.rightBarIndex);
    EXPECT_EQ(+top.bars[0], +a.bars[0]);
    EXPECT_EQ(+top.bars[2], +c.bars[2]);
    EXPECT_EQ(+top.leftDevelopmentLength[0], +a.leftDevelopmentLength[0]);
    EXPECT_EQ(+top.rightDevelopmentLength[0], +c.rightDevelopmentLength[0]);
    EXPECT_EQ(+top.cutoffLeft[1], +a.cutoffLeft[1]);
    EXPECT_EQ(+top.cutoffRight[1], +c.cutoffRight[1]);
    EXPECT_EQ(+top.bars[1], 0);
}

TEST(TopBars, TwoLongCantileversFillOnlyTheSpanTableAndSelectOneCandidate) {
    const testing::RebarFile rebar(kStandardBars);
    Beam b = Rectangular(120, 120, 120, rebar);
    b.Uniform(kMainSpan, kDead, -50, 0, 120)
        .Uniform(kLeftCantilever, kDead, -100, 0, 120)
        .Uniform(kRightCantilever, kDead, -100, 0, 120);
    TopBarRun run(b);
    ASSERT_EQ(run.e.DesignTopBars(), engine::kStageSuccess);
    EXPECT_EQ(run.Table(kLeftTable).count, 0);
    EXPECT_EQ(run.Table(kRightTable).count, 0);
    const design::TopBarTable& span = run.Table(kSpanTable);
    ASSERT_GE(span.count, 2);
    // Cantilever moment 1.4 x 100 x 120^2/2 = 1,008,000 lb-in at the support
    // centreline; the span (70 lb/in, end shear 4200 lb) hogs throughout and
    // most at its faces: -1,008,000 + 4200 x 6 - 70 x 6^2/2 = -984,060 lb-in.
    for (int i = 0; i < span.count; ++i) {
        ExpectSoundSupport(run, run.Candidate(i), 1, 120);
        EXPECT_NEAR(+span.rows[static_cast<std::size_t>(i)].designMoment, -984060.0, 1e-6);
    }
    ASSERT_EQ(run.e.SelectTopBars(0, 1, 0), engine::kStageSuccess);
    const TopBarCandidate chosen = run.Candidate(1);
    const TopBarCandidate top = run.e.outcome().top;
    EXPECT_EQ(std::memcmp(&top, &chosen, sizeof top), 0);
    // The span layout serves both supports; nothing is cut.
    EXPECT_EQ(+top.bars[0], +top.bars[1]);
    EXPECT_EQ(+top.bars[2], +top.bars[1]);
    EXPECT_EQ(+top.percentCutLeft, 0.0);
    EXPECT_EQ(+top.percentCutRight, 0.0);
}

// A 20 ft span (w = 200 lb/in) pinned at the left, an 8 ft right cantilever
// with P = 20 kips at its tip, no self-weight, 1.4 D. Over the right support
// M = -96 P = -1,920,000 lb-in; the span's right end shear is wL/2 + 96 P / L
// = 24,000 + 8,000 = 32,000 lb, so at the span's face (6 in in) the moment is
// -1,920,000 + 32,000 x 6 - 200 x 6^2 / 2 = -1,731,600 lb-in, at the
// cantilever's face -90 P = -1,800,000 lb-in: x 1.4, -2,424,240 against
// -2,520,000. The right support's bars were designed for the span's face
// (4 % short at the cantilever's); they carry the larger of the two.
TEST(TopBars, ASupportWithACantileverCarriesTheLargerFaceMoment) {
    const testing::RebarFile rebar(kStandardBars);
    Beam b = Rectangular(240, 0, 96, rebar);
    b.design.concreteDensity = 0;
    b.Uniform(kMainSpan, kDead, -200, 0, 240).Point(kRightCantilever, kDead, -20000, 96);
    TopBarRun run(b);
    ASSERT_EQ(run.e.DesignTopBars(), engine::kStageSuccess);
    const design::TopBarTable& right = run.Table(kRightTable);
    ASSERT_GE(right.count, 1);
    for (int i = 0; i < right.count; ++i) {
        EXPECT_NEAR(+right.rows[static_cast<std::size_t>(i)].designMoment, -2520000.0, 1.0);
        ExpectSoundSupport(run, run.Candidate(i), 2, 240);
    }
}

// --- development lengths and cut-offs --------------------------------------

// ACI 318-11 12.2.3 for the No. 6 top bars of the fixed-end span: 12 in
// beams, cb = 1.5 + 0.375 + 0.375 = 2.25 in, cb/db = 3 limited to 2.5,
// psi_s = 0.8: ld = 0.075 x 60000/sqrt(4000) x psi_t x 0.8 x 0.75/2.5
// = 17.076 psi_t in; psi_t = 1.3 with more than 12 in of concrete below.
TEST(TopBars, TopBarsWithMoreThanTwelveInchesBelowAreDevelopedWithPsiT13) {
    const testing::RebarFile rebar(kStandardBars);
    const double base = 0.075 * 60000 / std::sqrt(4000.0) * 0.8 * 0.75 / 2.5;
    for (const auto& [depth, psiT] : {std::pair{24.0, 1.3}, std::pair{12.0, 1.0}}) {
        Beam b = Rectangular(240, -1, -1, rebar);
        b.design.depthAtMidSpan = depth;
        b.Uniform(kMainSpan, kDead, depth > 12 ? -100 : -20, 0, 240);
        TopBarRun run(b);
        ASSERT_EQ(run.e.DesignTopBars(), engine::kStageSuccess);
        bool found = false;
        for (int i = 0; i < run.Table(kLeftTable).count; ++i) {
            const TopBarCandidate c = run.Candidate(i);
            if (run.Name(c.leftBarIndex) != "#6") continue;
            found = true;
            SCOPED_TRACE(depth);
            EXPECT_NEAR(+c.leftDevelopmentLength[0], std::max(12.0, base * psiT), 1e-9);
            EXPECT_NEAR(+c.rightDevelopmentLength[0], std::max(12.0, base * psiT), 1e-9);
            // The continuing bars lie in the same top layer: same factor.
            EXPECT_NEAR(+c.leftDevelopmentLength[1], std::max(12.0, base * psiT), 1e-9);
        }
        EXPECT_TRUE(found);
    }
}

// Cut-offs, with and without cuts in the tension zone: quarter inches,
// second beyond first, within the span; without cuts nothing is cut and the
// bars reach beyond the point of zero moment (50.72 in) by at least
// max(d, 12 db, ln/16).
TEST(TopBars, CutoffsAreWholeQuarterInchesBeyondTheNegativeRegion) {
    const testing::RebarFile rebar(kStandardBars);
    for (char cuts : {'Y', 'N'}) {
        Beam b = Rectangular(240, -1, -1, rebar);
        SetMark(b.design.allowCutsInTensionZone, cuts);
        b.Uniform(kMainSpan, kDead, -200, 0, 240);
        TopBarRun run(b);
        ASSERT_EQ(run.e.DesignTopBars(), engine::kStageSuccess);
        for (int i = 0; i < run.Table(kLeftTable).count; ++i) {
            const TopBarCandidate c = run.Candidate(i);
            SCOPED_TRACE(std::string(1, cuts) + " " + run.Name(c.leftBarIndex));
            ExpectSoundSupport(run, c, 0, 240);
            ExpectSoundSupport(run, c, 2, 240);
            const double db = run.e.rebarTable().diameter[c.leftBarIndex];
            const double d = 24 - c.centroid[0][0];
            const double x0 = 120 - 120 / std::sqrt(3.0);
            EXPECT_GE(+c.cutoffLeft[1], x0 + std::max({d, 12 * db, 228.0 / 16}) - 1e-9);
            EXPECT_GE(+c.cutoffLeft[0], 6 + +c.leftDevelopmentLength[0] - 1e-9);
            if (cuts == 'N') {
                EXPECT_EQ(+c.percentCutLeft, 0.0);
                EXPECT_EQ(+c.cutoffLeft[0], +c.cutoffLeft[1]);
            }
            // A symmetric span: the right support mirrors the left.
            EXPECT_EQ(+c.cutoffRight[0], +c.cutoffLeft[0]);
            EXPECT_EQ(+c.cutoffRight[1], +c.cutoffLeft[1]);
            EXPECT_EQ(+c.percentCutRight, +c.percentCutLeft);
        }
    }
}

// The stirrup stage learns where bars end in a tension zone: the first top
// cut-off where the span still hogs (before the largest sagging moment at
// 120 in), a second top cut-off only where it hogs (72.75 in lies where the
// span sags), a bottom cut-off where the span sags. Nothing when cuts in the
// tension zone are not allowed.
TEST(TopBars, TheChosenLayoutsRecordTheCutoffsInTensionZones) {
    const testing::RebarFile rebar(kStandardBars);
    for (char cuts : {'Y', 'N'}) {
        Beam b = Rectangular(240, -1, -1, rebar);
        SetMark(b.design.allowCutsInTensionZone, cuts);
        b.Uniform(kMainSpan, kDead, -200, 0, 240);
        TopBarRun run(b);
        run.e.outcome().bottom.cutoffLeft = 60;
        run.e.outcome().bottom.cutoffRight = 40;  // at x = 200 the span hogs
        ASSERT_EQ(run.e.DesignTopBars(), engine::kStageSuccess);
        ASSERT_EQ(run.Name(run.Candidate(0).leftBarIndex), "#4");
        ASSERT_EQ(run.e.SelectTopBars(0, 0, 0), engine::kStageSuccess);
        const DesignOutcomeBlock& o = run.e.outcome();
        const TopBarCandidate top = o.top;
        SCOPED_TRACE(cuts);
        if (cuts == 'N') {
            EXPECT_EQ(+o.tensionCutoffLeftMin, 240.0);
            EXPECT_EQ(+o.tensionCutoffLeftMax, 0.0);
            EXPECT_EQ(+o.tensionCutoffRightMin, 240.0);
            EXPECT_EQ(+o.tensionCutoffRightMax, 0.0);
            continue;
        }
        // Six No. 4 bars, one cut at 30 in; the other five run to 72.75 in.
        EXPECT_EQ(+top.cutoffLeft[0], 30.0);
        EXPECT_EQ(+top.cutoffLeft[1], 72.75);
        EXPECT_EQ(+o.tensionCutoffLeftMin, 30.0);
        EXPECT_EQ(+o.tensionCutoffLeftMax, 60.0);
        EXPECT_EQ(+o.tensionCutoffRightMin, 30.0);
        EXPECT_EQ(+o.tensionCutoffRightMax, 30.0);
    }
}

// The selected bottom layout's 4/3 rule carries over: the top steel is 4/3
// of the required steel instead of the minimum steel.
TEST(TopBars, TheBottomLayoutsFourThirdsRuleAppliesToTheTopSteel) {
    const testing::RebarFile rebar(kStandardBars);
    Beam b = Rectangular(240, -1, -1, rebar);
    b.Uniform(kMainSpan, kDead, -100, 0, 240);
    TopBarRun plain(b, 0);
    TopBarRun fourThirds(b, 1);
    ASSERT_EQ(plain.e.DesignTopBars(), engine::kStageSuccess);
    ASSERT_EQ(fourThirds.e.DesignTopBars(), engine::kStageSuccess);
    const double asMin = plain.Candidate(0).asRequired[0];
    const double raised = fourThirds.Candidate(0).asRequired[0];
    EXPECT_LT(raised, asMin);  // 4/3 of about 0.5 in^2 is below As,min = 0.87 in^2
    EXPECT_GT(raised, 0.6);
}

// A propped span, pinned at the left and fixed at the right, through the
// library as the program loads it: the left list stays as the caller set it.
TEST(TopBars, ThePinnedEndsListStaysUntouchedThroughTheEntryPoints) {
    void* lib = dlopen((std::string(KELVARA_BIN_DIR) + "/libvantrel.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto* solve = reinterpret_cast<decltype(SolveEntryPoint)*>(dlsym(lib, "SolveEntryPoint"));
    auto* solve1 = reinterpret_cast<decltype(SolveEntryPoint1)*>(dlsym(lib, "SolveEntryPoint1"));
    auto* solve4 = reinterpret_cast<decltype(SolveEntryPoint4)*>(dlsym(lib, "SolveEntryPoint4"));
    auto* solve4a = reinterpret_cast<decltype(SolveEntryPoint4a)*>(dlsym(lib, "SolveEntryPoint4a"));
    ASSERT_TRUE(solve && solve1 && solve4 && solve4a);

    const testing::RebarFile rebar(kStandardBars);
    Beam b = Rectangular(240, 0, -1, rebar);
    b.Uniform(kMainSpan, kDead, -100, 0, 240);
    UnitsRecord units{};
    units.shearMomentForceUnit = 6;   // kips
    units.shearMomentLengthUnit = 1;  // feet
    ResultRecord result{};
    solve(&units, &b.design, &b.beam, "", &result);
    ASSERT_EQ(solve1(&units, &b.design, &b.beam), 1);

    unsigned char lists[3][416];
    std::memset(lists, 0x5A, sizeof lists);
    int32_t counts[3] = {-7, -7, -7};
    int32_t recommended[3] = {-9, -9, -9};
    ASSERT_EQ(solve4(&units, &b.design, &b.beam, lists[0], &counts[0], &recommended[0], lists[1], &counts[1],
                     &recommended[1], lists[2], &counts[2], &recommended[2]),
              1);
    for (int p : {0, 1}) {
        EXPECT_EQ(counts[p], -7);
        EXPECT_EQ(recommended[p], -9);
        for (unsigned char byte : lists[p]) ASSERT_EQ(byte, 0x5A);
    }
    ASSERT_GT(counts[2], 0);
    ASSERT_LT(recommended[2], counts[2]);
    TopBarChoiceRow rows[13];
    std::memcpy(rows, lists[2], sizeof rows);
    for (int i = 0; i < 13; ++i) {
        if (i >= counts[2]) {
            EXPECT_EQ(+rows[i].bars, 0);
            continue;
        }
        EXPECT_TRUE(std::isfinite(+rows[i].designMoment) && std::isfinite(+rows[i].asRequired));
        // Propped cantilever: -wL^2/8 = -1,008,000 lb-in at the end; in kip-ft
        // the face moment is about -70.
        EXPECT_LT(+rows[i].designMoment, -50.0);
        EXPECT_GT(+rows[i].designMoment, -84.0);
    }
    EXPECT_EQ(solve4a(&units, &b.design, &b.beam, 0, 0, counts[2]), -1);  // a row beyond the table
    EXPECT_EQ(solve4a(&units, &b.design, &b.beam, 99, 99, recommended[2]), 1);
    dlclose(lib);
}

// --- bad input -------------------------------------------------------------

TEST(TopBars, BadInputEndsWithACodeAndNeverANumberThatIsNot) {
    const testing::RebarFile rebar(kStandardBars);
    const testing::RebarFile oneBar("#3, 0.375, 0.11\n");
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        void (*change)(Beam&);
        int32_t code;
    };
    const Case cases[] = {
        {"stirrup not in the table", [](Beam& b) { std::snprintf(b.design.stirrupSize, 8, "#2"); }, 100},
        {"stirrup the second-largest bar", [](Beam& b) { std::snprintf(b.design.stirrupSize, 8, "#10"); }, 101},
        {"zero depth", [](Beam& b) { b.design.depthAtMidSpan = 0; }, 101},
        {"NaN width", [](Beam& b) { b.design.bottomWidthAtMidSpan = nan;
                          b.design.topWidth = nan; }, 101},
        {"a section far too small", [](Beam& b) { b.design.depthAtMidSpan = 3;
                          b.design.topWidth = 3; }, 101},
        {"covers deeper than the section", [](Beam& b) { b.design.clearCoverTop = 30; }, 101},
        {"supports wider than the span", [](Beam& b) { b.design.leftSupportWidth = 500; }, 101},
        {"no steel strength", [](Beam& b) { b.design.flexSteelYield = 0; }, 101},
        {"NaN concrete", [](Beam& b) { b.design.concreteStrength = nan; }, 101},
        {"huge load", [](Beam& b) { b.Uniform(kMainSpan, kDead, -1e12, 0, 240); }, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Beam b = Rectangular(240, -1, -1, rebar);
        b.Uniform(kMainSpan, kDead, -100, 0, 240);
        c.change(b);
        TopBarRun run(b);
        EXPECT_EQ(run.e.DesignTopBars(), c.code);
        for (int p : {kLeftTable, kSpanTable, kRightTable}) EXPECT_EQ(run.Table(p).count, 0);
        EXPECT_EQ(run.e.SelectTopBars(0, 0, 0), engine::kStageBarNotFound);
    }

    // A table of one bar: the stirrup is the only bar, nothing to try.
    {
        Beam b = Rectangular(240, -1, -1, oneBar);
        b.Uniform(kMainSpan, kDead, -100, 0, 240);
        TopBarRun run(b);
        EXPECT_EQ(run.e.DesignTopBars(), engine::kStageCannotDesign);
    }
    // No analysis at all: no design at zero load.
    {
        engine::Engine e;
        EXPECT_EQ(e.DesignTopBars(), engine::kStageCannotDesign);
        EXPECT_EQ(e.SelectTopBars(0, 0, 0), engine::kStageBarNotFound);
    }
    // Rows outside a table change nothing.
    {
        Beam b = Rectangular(240, -1, -1, rebar);
        b.Uniform(kMainSpan, kDead, -100, 0, 240);
        TopBarRun run(b);
        ASSERT_EQ(run.e.DesignTopBars(), engine::kStageSuccess);
        const DesignOutcomeBlock before = run.e.outcome();
        for (const auto& [l, r] : {std::pair{-1, 0}, std::pair{0, 13}, std::pair{99, 0}}) {
            EXPECT_EQ(run.e.SelectTopBars(l, 0, r), engine::kStageBarNotFound);
            const DesignOutcomeBlock after = run.e.outcome();
            EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
        }
    }
}

// Every number the tables and candidates carry is finite, over a spread of
// beams: haunches, tees, slabs, cantilevers, uplift, crack control.
TEST(TopBars, EveryValueIsFiniteOverASpreadOfBeams) {
    const testing::RebarFile rebar(kStandardBars);
    for (int variant = 0; variant < 6; ++variant) {
        Beam b = Rectangular(300, variant % 2 ? 60 : -1, variant % 3 ? -1 : 0, rebar);
        b.Uniform(kMainSpan, kDead, -150, 0, 300).Factor(1, kWind, 1.0).Uniform(kMainSpan, kWind, 80, 0, 300);
        if (variant % 2) b.Uniform(kLeftCantilever, kDead, -150, 0, 60);
        if (variant == 2) {
            b.design.leftHaunchStart = 40;
            b.design.depthAtLeftSupport = 36;
        }
        if (variant == 3) {
            b.design.topWidth = 48;
            b.design.flangeHeight = 5;
        }
        if (variant == 4) SetMark(b.design.checkCrackControl, 'Y');
        if (variant == 5) {
            SetMark(b.design.memberType, 'S');
            b.design.depthAtMidSpan = 16;  // a 10 ft strip
            b.design.topWidth = 120;
            b.design.bottomWidthAtMidSpan = 120;
        }
        TopBarRun run(b);
        SCOPED_TRACE(variant);
        const int32_t code = run.e.DesignTopBars();
        EXPECT_EQ(code, engine::kStageSuccess);
        for (int i = 0; i < run.e.topBars().candidateCount; ++i) {
            const TopBarCandidate c = run.Candidate(i);
            double values[(sizeof c - 28) / sizeof(double)];
            std::memcpy(values, reinterpret_cast<const unsigned char*>(&c) + 28, sizeof values);
            for (double v : values) EXPECT_TRUE(std::isfinite(v));
        }
        for (int p : {kLeftTable, kSpanTable, kRightTable}) {
            for (const TopBarChoiceRow& row : run.Table(p).rows)
                EXPECT_TRUE(std::isfinite(row.designMoment) && std::isfinite(row.asRequired));
        }
        EXPECT_GT(run.e.topBars().candidateCount, 0);
        EXPECT_EQ(run.e.SelectTopBars(0, 0, 0), engine::kStageSuccess);
    }
}

}  // namespace
}  // namespace kelvara::test
