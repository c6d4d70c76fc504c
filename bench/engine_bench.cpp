// The analysis stage on a typical beam, on the largest beam the records
// hold, and on a series that doubles the number of loads.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

using kelvara::BeamRecord;
using kelvara::engine::Engine;

void Basics(Engine& e, double length) {
    e.records() = {};
    e.records().beam.mainSpanLength = length;
    e.records().design.concreteStrength = 4000;
}

// Two cases, four combinations, five loads.
void TypicalBeam(Engine& e) {
    Basics(e, 288);
    BeamRecord& b = e.records().beam;
    b.rightCantileverLength = 60;
    b.uniformLoad[0][0][0] = -100;
    b.uniformDistToEnd[0][0][0] = 288;
    b.uniformLoad[0][0][1] = -80;
    b.uniformDistToEnd[0][0][1] = 288;
    b.concentratedLoad[0][0][1] = -6000;
    b.concentratedDistToLoad[0][0][1] = 96;
    b.linearLoadAtBegin[0][0][0] = -20;
    b.linearLoadAtEnd[0][0][0] = -60;
    b.linearDistToBegin[0][0][0] = 24;
    b.linearDistToEnd[0][0][0] = 200;
    b.concentratedLoad[2][0][0] = -2500;
    b.concentratedDistToLoad[2][0][0] = 60;
    b.loadFactor[0][0] = 1.4;
    b.loadFactor[1][0] = 1.2;
    b.loadFactor[1][1] = 1.6;
    b.loadFactor[2][0] = 0.9;
    b.loadFactor[3][0] = 1.2;
    b.loadFactor[3][1] = 1.0;
}

// `loads` loads of every type per case and span (up to the slots), on all
// three spans and in `cases` cases, with 15 combinations.
void FilledBeam(Engine& e, int loads, int cases) {
    Basics(e, 300);
    BeamRecord& b = e.records().beam;
    b.leftCantileverLength = 72;
    b.rightCantileverLength = 60;
    const double lengths[3] = {300, 72, 60};
    for (int span = 0; span < 3; ++span) {
        const double L = lengths[span];
        for (int c = 0; c < cases; ++c) {
            for (int s = 0; s < loads && s < 10; ++s) {
                const double t = (s + 1 + 0.37 * c) / 12.0;
                b.uniformLoad[span][s][c] = -10 - s - c;
                b.uniformDistToBegin[span][s][c] = L * t * 0.5;
                b.uniformDistToEnd[span][s][c] = L * (0.5 + t * 0.45);
                b.concentratedLoad[span][s][c] = -500.0 * (s + 1);
                b.concentratedDistToLoad[span][s][c] = L * t;
            }
            for (int s = 0; s < loads && s < 5; ++s) {
                const double t = (s + 1 + 0.29 * c) / 7.0;
                b.linearLoadAtBegin[span][s][c] = 15.0 - 4 * s;  // some change sign
                b.linearLoadAtEnd[span][s][c] = -25.0 + 3 * c;
                b.linearDistToBegin[span][s][c] = L * t * 0.4;
                b.linearDistToEnd[span][s][c] = L * (0.4 + t * 0.55);
                b.triangularPeakLoad[span][s][c] = s % 2 == 0 ? -30.0 : 12.0;
                b.triangularDistToBegin[span][s][c] = L * t * 0.3;
                b.triangularDistToPeak[span][s][c] = L * (0.3 + t * 0.3);
                b.triangularDistToEnd[span][s][c] = L * (0.65 + t * 0.3);
            }
        }
    }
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
