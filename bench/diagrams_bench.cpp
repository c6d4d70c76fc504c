// Both diagrams of the maximal beam (every load slot of the five cases on a
// 40 ft span with two 10 ft cantilevers, 15 combinations) drawn to DXF. The
// engine core designs the beam once; each iteration draws and formats the
// moment and the shear diagram. Target: 20 ms for the pair.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/MaximalDiagram.h"
#include "diagrams/DxfTarget.h"

namespace {

void BM_DiagramsMaximalBeamToDxf(benchmark::State& state) {
    const auto maximal = kelvara::bench::MaximalDiagramInput();
    if (!maximal) {
        state.SkipWithError("the analysis of the maximal beam failed");
        return;
    }
    const kelvara::diagrams::DiagramInput& in = *maximal;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string moment = kelvara::diagrams::DxfDocument(in, kelvara::diagrams::DiagramMode::kMoment);
        const std::string shear = kelvara::diagrams::DxfDocument(in, kelvara::diagrams::DiagramMode::kShear);
        bytes = moment.size() + shear.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DiagramsMaximalBeamToDxf)->Unit(benchmark::kMillisecond);

}  // namespace
