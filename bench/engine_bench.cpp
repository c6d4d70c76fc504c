// The analysis stage on a typical beam, on the largest beam the records
// hold, and on a series that doubles the number of loads.
#include <benchmark/benchmark.h>

#include "BenchBeams.h"
#include "engine/Engine.h"

namespace {

using kelvara::BeamRecord;
using kelvara::engine::Engine;

void Basics(Engine& e, double length) {
    e.records() = {};
    e.records().beam.mainSpanLength = length;
    e.records().design.concreteStrength = 4000;
}

// The shared typical beam: two cases, four combinations.
void TypicalBeam(Engine& e) {
    Basics(e, 288);
    kelvara::bench::TypicalLoads(e.records().beam);
}

// `loads` loads of every type per case and span (up to the slots), on all
// three spans and in `cases` cases, with 15 combinations.
void FilledBeam(Engine& e, int loads, int cases) {
    Basics(e, 300);
    BeamRecord& b = e.records().beam;
    kelvara::bench::FilledLoads(b, loads, cases);
    for (int comb = 0; comb < 15; ++comb)
        for (int c = 0; c < cases; ++c) b.loadFactor[comb][c] = (comb + c) % 3 == 0 ? 0.0 : 1.0 + 0.1 * c;
    b.loadFactor[0][0] = 1.4;
}

void Run(benchmark::State& state, Engine& e) {
    const auto records = e.records();
    for (auto _ : state) {
        e.records() = records;
        e.RunAnalysis({});
        benchmark::DoNotOptimize(e.analysis().complete);
    }
}

void BM_AnalyseTypicalBeam(benchmark::State& state) {
    Engine e;
    TypicalBeam(e);
    Run(state, e);
}
BENCHMARK(BM_AnalyseTypicalBeam)->Unit(benchmark::kMicrosecond);

// Every load slot of the five load cases on all three spans, 15 combinations.
void BM_AnalyseMaximalBeam(benchmark::State& state) {
    Engine e;
    FilledBeam(e, 10, 5);
    Run(state, e);
}
BENCHMARK(BM_AnalyseMaximalBeam)->Unit(benchmark::kMillisecond);

// Every slot of all 15 case slots the record holds: beyond what any project
// file can express, but a record may still carry it.
void BM_AnalyseEverySlotOfAllFifteenCases(benchmark::State& state) {
    Engine e;
    FilledBeam(e, 10, 15);
    Run(state, e);
}
BENCHMARK(BM_AnalyseEverySlotOfAllFifteenCases)->Unit(benchmark::kMillisecond);

// Growth: 1, 2, 4, 8 and 16 cases at full slots (30 loads per case and span),
// so the number of loads doubles from step to step.
void BM_AnalyseGrowth(benchmark::State& state) {
    Engine e;
    FilledBeam(e, 10, static_cast<int>(state.range(0)));
    Run(state, e);
    state.counters["loads"] = static_cast<double>(3 * 30 * std::min<long>(state.range(0), 15));
}
BENCHMARK(BM_AnalyseGrowth)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMicrosecond);

}  // namespace
