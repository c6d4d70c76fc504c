// The stirrup stage on a typical beam and on a beam with every load slot of
// the five load cases filled on all three spans and 15 combinations. The
// analysis runs once; each iteration designs all four sides.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/BenchBeams.h"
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
    kelvara::bench::TypicalLoads(e.records().beam);
}

// Every load slot of the five cases on a 40 ft span with two 10 ft
// cantilevers, 15 combinations.
void MaximalBeam(Engine& e) {
    e.records() = {};
    Section(e, 36, 16);
    kelvara::bench::MaximalLoads(e.records().beam);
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
