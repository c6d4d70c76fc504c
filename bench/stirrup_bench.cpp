// The stirrup stage on a typical beam and on a beam with every load slot of
// the five load cases filled on all three spans and 15 combinations. The
// analysis runs once; each iteration designs all four sides.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/Engine.h"

namespace {

using kelvara::BeamRecord;
using kelvara::DesignRecord;
using kelvara::engine::Engine;

const char* RebarFile() {
    static const std::string path = [] {
        std::string p = "/tmp/kelvara-stirrup-bench-rebar.dat";
        std::ofstream(p) << "#3, 0.375, 0.11\n#4, 0.500, 0.20\n#5, 0.625, 0.31\n#6, 0.750, 0.44\n#8, 1.000, 0.79\n";
        return p;
    }();
    return path.c_str();
}

void Section(Engine& e, double depth, double width) {
    DesignRecord& d = e.records().design;
    d.concreteStrength = 4000;
    d.concreteDensity = 150.0 / 1728.0;
    d.flexSteelYield = d.shearSteelYield = 60000;
    d.depthAtMidSpan = depth;
    d.bottomWidthAtMidSpan = width;
    d.topWidth = width;
    d.leftSupportWidth = d.rightSupportWidth = 12;
    d.clearCoverTop = d.clearCoverBottom = d.clearCoverSide = 1.5;
    d.memberType[0] = 'B';
    d.allowCutsInTensionZone[0] = 'Y';
    d.stirrupLegs = 2;
    std::strcpy(d.stirrupSize, "#3");
    std::strcpy(d.rebarFilePath, RebarFile());
}

// Analyses the records and selects a plausible layout: three No. 8 bottom
// bars, two No. 6 top bars at each support, one cut in a tension zone.
void Prepare(Engine& e) {
    e.RunAnalysis({});
    e.SetUpSections();
    kelvara::BarCandidate bottom{};
    bottom.bars[0] = bottom.bars[2] = 2;
    bottom.bars[1] = 3;
    bottom.barIndex = 5;
    for (int p = 0; p < kelvara::kPositionCount; ++p) bottom.bottomCentroid[p] = 2.375;  // by value: packed
    kelvara::TopBarCandidate top{};
    top.bars[0] = top.bars[2] = 2;
    top.leftBarIndex = top.rightBarIndex = 4;
    top.centroid[0][0] = top.centroid[0][1] = top.centroid[2][0] = top.centroid[2][1] = 2.25;
    top.asRequired[0] = top.asRequired[2] = 0.8;
    kelvara::DesignOutcomeBlock& o = e.outcome();
    o.bottom = bottom;
    o.top = top;
    const double span = e.records().beam.mainSpanLength;
    o.tensionCutoffLeftMin = 0.3 * span;
    o.tensionCutoffLeftMax = 0.3 * span;
    o.tensionCutoffRightMin = span;
    o.tensionCutoffRightMax = 0;
}

// A 24 ft span with a 5 ft right cantilever: two cases, four combinations.
void TypicalBeam(Engine& e) {
    e.records() = {};
    Section(e, 24, 12);
    BeamRecord& b = e.records().beam;
    b.mainSpanLength = 288;
    b.rightCantileverLength = 60;
    b.uniformLoad[0][0][0] = -100;
    b.uniformDistToEnd[0][0][0] = 288;
    b.uniformLoad[0][0][1] = -80;
    b.uniformDistToEnd[0][0][1] = 288;
    b.concentratedLoad[0][0][1] = -6000;
    b.concentratedDistToLoad[0][0][1] = 96;
    b.uniformLoad[2][0][0] = -100;
    b.uniformDistToEnd[2][0][0] = 60;
    b.loadFactor[0][0] = 1.4;
    b.loadFactor[1][0] = 1.2;
    b.loadFactor[1][1] = 1.6;
    b.loadFactor[2][0] = 0.9;
    b.loadFactor[3][0] = 1.2;
    b.loadFactor[3][1] = 1.0;
}

// Every load slot of the five cases on a 40 ft span with two 10 ft
// cantilevers, 15 combinations; point loads clear of the supports (beyond
// 2h on the span, 2d on the cantilevers).
void MaximalBeam(Engine& e) {
    e.records() = {};
    Section(e, 36, 16);
    BeamRecord& b = e.records().beam;
    b.mainSpanLength = 480;
    b.leftCantileverLength = 120;
    b.rightCantileverLength = 120;
    const double lengths[3] = {480, 120, 120};
    for (int span = 0; span < 3; ++span) {
        const double L = lengths[span];
        for (int c = 0; c < 5; ++c) {
            for (int s = 0; s < 10; ++s) {
                const double t = (s + 1 + 0.37 * c) / 12.0;
                b.uniformLoad[span][s][c] = -2 - 0.2 * s - 0.2 * c;
                b.uniformDistToBegin[span][s][c] = L * t * 0.5;
                b.uniformDistToEnd[span][s][c] = L * (0.5 + t * 0.45);
                b.concentratedLoad[span][s][c] = -150.0 * (s + 1);
                const double clear = span == 0 ? 0.2 + 0.6 * t : span == 1 ? 0.4 * t : 1.0 - 0.4 * t;
                b.concentratedDistToLoad[span][s][c] = L * clear;
            }
            for (int s = 0; s < 5; ++s) {
                const double t = (s + 1 + 0.29 * c) / 7.0;
                b.linearLoadAtBegin[span][s][c] = 3.0 - 0.8 * s;  // some change sign
                b.linearLoadAtEnd[span][s][c] = -5.0 + 0.6 * c;
                b.linearDistToBegin[span][s][c] = L * t * 0.4;
                b.linearDistToEnd[span][s][c] = L * (0.4 + t * 0.55);
                b.triangularPeakLoad[span][s][c] = s % 2 == 0 ? -6.0 : 2.4;
                b.triangularDistToBegin[span][s][c] = L * t * 0.3;
                b.triangularDistToPeak[span][s][c] = L * (0.3 + t * 0.3);
                b.triangularDistToEnd[span][s][c] = L * (0.65 + t * 0.3);
            }
        }
    }
    for (int comb = 0; comb < 15; ++comb)
        for (int c = 0; c < 5; ++c) b.loadFactor[comb][c] = (comb + c) % 3 == 0 ? 0.0 : 1.0 + 0.1 * c;
    b.loadFactor[0][0] = 1.4;
}

void Run(benchmark::State& state, Engine& e) {
    Prepare(e);
    const kelvara::DesignOutcomeBlock outcome = e.outcome();
    int32_t code = e.DesignStirrups();
    if (code != kelvara::engine::kStageSuccess) {
        state.SkipWithError(("the stirrup stage stopped with " + std::to_string(code)).c_str());
        return;
    }
    for (auto _ : state) {
        e.outcome() = outcome;
        code = e.DesignStirrups();
        benchmark::DoNotOptimize(code);
    }
    int zones = 0;
    for (int side = 0; side < kelvara::kStirrupSides; ++side)
        for (int k = 0; k < kelvara::kMaxStirrupZones; ++k) zones += e.outcome().stirrupZoneSpacing[side][k] != 0.0;
    state.counters["zones"] = zones;
}

void BM_StirrupsTypicalBeam(benchmark::State& state) {
    Engine e;
    TypicalBeam(e);
    Run(state, e);
}
BENCHMARK(BM_StirrupsTypicalBeam)->Unit(benchmark::kMicrosecond);

void BM_StirrupsMaximalBeam(benchmark::State& state) {
    Engine e;
    MaximalBeam(e);
    Run(state, e);
}
BENCHMARK(BM_StirrupsMaximalBeam)->Unit(benchmark::kMillisecond);

}  // namespace
