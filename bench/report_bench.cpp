// Writing the calculation report of a typical beam and of a beam with every
// load slot of the five load cases filled on all three spans and 15
// combinations. The design stages run once; each iteration writes the whole
// report file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/DesignedBeams.h"
#include "engine/Engine.h"
#include "engine/report/Report.h"
#include "engine/report/ReportStage.h"

namespace {

using kelvara::engine::Engine;

const char* RebarFile() { return kelvara::bench::FullRebarFile("report-bench"); }

void Design(Engine& e) {
    e.RunAnalysis("/tmp/kelvara-report-bench.rtf");
    kelvara::bench::DesignRecommended(e);
}

void Run(benchmark::State& state, Engine& e) {
    Design(e);
    kelvara::JobInfoRecord job{};
    std::strcpy(job.jobId, "Bench {1}");
    std::strcpy(job.beamDescription, "Benchmark beam");
    const kelvara::report::ReportInputs in = kelvara::report::InputsOf(e, job, {0, 0, 0});
    const std::string path = "/tmp/kelvara-report-bench.rtf";
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto result = kelvara::report::WriteReport(path, in, e.footer(), {2014, 3, 3, 9, 5});
        benchmark::DoNotOptimize(result);
    }
    std::ifstream written(path, std::ios::binary | std::ios::ate);
    bytes = static_cast<std::size_t>(written.tellg());
    state.counters["bytes"] = static_cast<double>(bytes);
    std::remove(path.c_str());
}

void BM_ReportTypicalBeam(benchmark::State& state) {
    Engine e;
    kelvara::bench::TypicalBeam(e, RebarFile());
    Run(state, e);
}
BENCHMARK(BM_ReportTypicalBeam)->Unit(benchmark::kMicrosecond);

void BM_ReportMaximalBeam(benchmark::State& state) {
    Engine e;
    kelvara::bench::MaximalBeam(e, RebarFile());
    Run(state, e);
}
BENCHMARK(BM_ReportMaximalBeam)->Unit(benchmark::kMicrosecond);

}  // namespace
