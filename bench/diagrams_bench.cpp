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
    const bool streamed = state.range(0) == 1;
    // Streamed, as the command line writes a drawing: chunk by chunk into a
    // sink (here one that only counts), never the whole file in memory.
    const kelvara::diagrams::ChunkSink count = [&bytes](std::string_view chunk) {
        bytes += chunk.size();
        return true;
    };
    for (auto _ : state) {
        if (streamed) {
            bytes = 0;
            kelvara::diagrams::StreamDxf(in, kelvara::diagrams::DiagramMode::kMoment, count);
            kelvara::diagrams::StreamDxf(in, kelvara::diagrams::DiagramMode::kShear, count);
        } else {
            const std::string moment = kelvara::diagrams::DxfDocument(in, kelvara::diagrams::DiagramMode::kMoment);
            const std::string shear = kelvara::diagrams::DxfDocument(in, kelvara::diagrams::DiagramMode::kShear);
            bytes = moment.size() + shear.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
// 0: the whole document in memory; 1: streamed.
BENCHMARK(BM_DiagramsMaximalBeamToDxf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
