// The deflection check after the analysis, on a typical beam and on the
// largest beam the records hold (both cantilevers, every load slot of the
// five load cases, fifteen combinations, top bars at both supports).
#include <benchmark/benchmark.h>

#include <cstring>

#include "BenchBeams.h"
#include "engine/Engine.h"

namespace {

using kelvara::BarCandidate;
using kelvara::BeamRecord;
using kelvara::DesignRecord;
using kelvara::TopBarCandidate;
using kelvara::engine::Engine;

struct Layouts {
    BarCandidate bottom{};
    TopBarCandidate top{};
};

// A 14 x 24 in tee with a 36 in flange 5 in thick, 4000 psi concrete, and a
// bar table holding No. 8 as entry 1.
void Section(Engine& e, double length) {
    e.records() = {};
    DesignRecord& d = e.records().design;
    d.concreteStrength = 4000;
    d.concreteDensity = 150.0 / 1728.0;
    d.topWidth = 36;
    d.flangeHeight = 5;
    d.depthAtMidSpan = 24;
    d.bottomWidthAtMidSpan = 14;
    d.totalLoadDeflectionRatio = 240;
    d.liveLoadDeflectionRatio = 360;
    e.records().beam.mainSpanLength = length;
}

Layouts Bars() {
    Layouts l;
    l.bottom.barIndex = 1;
    l.bottom.bars[1] = 4;
    l.bottom.depth[1] = 24;
    l.bottom.width[1] = 14;
    l.bottom.bottomCentroid[1] = 2.375;
    l.bottom.topCentroid = 2.375;
    l.bottom.asCompression[1] = 0.4;
    for (int p : {0, 2}) {
        l.top.bars[p] = 5;
        l.top.depth[p] = 24;
        l.top.width[p] = 14;
        l.top.centroid[p][0] = 2.375;
    }
    l.top.leftBarIndex = 1;
    l.top.rightBarIndex = 1;
    l.top.bottomCentroid = 2.375;
    return l;
}

// The shared typical beam, its first combination checked for deflection.
void TypicalBeam(Engine& e) {
    Section(e, 288);
    BeamRecord& b = e.records().beam;
    kelvara::bench::TypicalLoads(b);
    b.deflectionCheck[1][0] = 'Y';
}

// Every load slot of the five cases on all three spans, 15 combinations.
void MaximalBeam(Engine& e) {
    Section(e, 300);
    BeamRecord& b = e.records().beam;
    kelvara::bench::FilledLoads(b, 10, 5);
    for (int c = 0; c < 5; ++c) b.deflectionCheck[c][0] = 'Y';
    for (int comb = 0; comb < 15; ++comb)
        for (int c = 0; c < 5; ++c) b.loadFactor[comb][c] = 1.0 + 0.1 * c;
}

void Run(benchmark::State& state, Engine& e) {
    e.RunAnalysis({});
    e.SetUpSections();
    // The rebar table comes from a file in a design run; here the one bar
    // size the layouts use is put in directly.
    kelvara::RebarTableRecord rebar{};
    std::strcpy(rebar.name[1], "#8");
    rebar.diameter[1] = 1.0;
    rebar.area[1] = 0.79;
    rebar.barCount = 1;
    const Layouts l = Bars();
    const kelvara::engine::DeflectionInputs in{e.records().units, e.records().design, rebar, l.bottom, l.top};
    for (auto _ : state) {
        const auto check = kelvara::engine::CheckDeflections(e.analysis(), in);
        benchmark::DoNotOptimize(check.rowCount);
    }
    const auto check = kelvara::engine::CheckDeflections(e.analysis(), in);
    state.counters["rows"] = check.rowCount;
    state.counters["code"] = check.code;
}

void BM_DeflectionsTypicalBeam(benchmark::State& state) {
    Engine e;
    TypicalBeam(e);
    Run(state, e);
}
BENCHMARK(BM_DeflectionsTypicalBeam)->Unit(benchmark::kMicrosecond);

void BM_DeflectionsMaximalBeam(benchmark::State& state) {
    Engine e;
    MaximalBeam(e);
    Run(state, e);
}
BENCHMARK(BM_DeflectionsMaximalBeam)->Unit(benchmark::kMicrosecond);

}  // namespace
