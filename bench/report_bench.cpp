// Writing the calculation report of a typical beam and of a beam with every
// load slot of the five load cases filled on all three spans and 15
// combinations. The design stages run once; each iteration writes the whole
// report file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench/BenchBeams.h"
#include "engine/Engine.h"
#include "engine/report/Report.h"
#include "engine/report/ReportStage.h"

namespace {

using kelvara::BeamRecord;
using kelvara::DesignRecord;
using kelvara::engine::Engine;

const char* RebarFile() {
    static const std::string path = [] {
        std::string p = "/tmp/kelvara-report-bench-rebar.dat";
        std::ofstream(p) << "#3, 0.375, 0.11\n#4, 0.500, 0.20\n#5, 0.625, 0.31\n#6, 0.750, 0.44\n#7, 0.875, 0.60\n"
                            "#8, 1.000, 0.79\n#9, 1.128, 1.00\n#10, 1.270, 1.27\n#11, 1.410, 1.56\n";
        return p;
    }();
    return path.c_str();
}

void Section(Engine& e, double depth, double width) {
    DesignRecord& d = e.records().design;
    d.concreteStrength = 4000;
    d.concreteDensity = 150.0 / 1728.0;
    d.flexSteelYield = d.shearSteelYield = 60000;
    d.depthAtMidSpan = d.depthAtLeftSupport = d.depthAtRightSupport = depth;
    d.bottomWidthAtMidSpan = d.bottomWidthAtLeftSupport = d.bottomWidthAtRightSupport = width;
    d.topWidth = width;
    d.leftCantileverTipDepth = d.rightCantileverTipDepth = depth;
    d.leftCantileverTipBottomWidth = d.rightCantileverTipBottomWidth = width;
    d.leftSupportWidth = d.rightSupportWidth = 12;
    d.clearCoverTop = d.clearCoverBottom = d.clearCoverSide = 1.5;
    d.liveLoadDeflectionRatio = 360;
    d.totalLoadDeflectionRatio = 240;
    d.memberType[0] = 'B';
    d.allowCutsInTensionZone[0] = 'Y';
    d.checkCrackControl[0] = 'Y';
    d.stirrupLegs = 2;
    std::strcpy(d.stirrupSize, "#3");
    std::strcpy(d.rebarFilePath, RebarFile());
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
    Section(e, 40, 18);
    kelvara::bench::MaximalLoads(e.records().beam);
}

// The design stages with the recommended rows; the report is written
// whatever a stage answered, as it shows the state the engine holds.
void Design(Engine& e) {
    e.RunAnalysis("/tmp/kelvara-report-bench.rtf");
    e.SetUpSections();
    if (e.DesignBottomBars() == 1) e.SelectBottomBars(e.bottomBars().recommended);
    if (e.DesignTopBars() == 1) {
        const auto& t = e.topBars().tables;
        e.SelectTopBars(t[0].recommended, t[1].recommended, t[2].recommended);
    }
    e.CheckDeflections(e.outcome().bottom, e.outcome().top);
    e.DesignStirrups();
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
    TypicalBeam(e);
    Run(state, e);
}
BENCHMARK(BM_ReportTypicalBeam)->Unit(benchmark::kMicrosecond);

void BM_ReportMaximalBeam(benchmark::State& state) {
    Engine e;
    MaximalBeam(e);
    Run(state, e);
}
BENCHMARK(BM_ReportMaximalBeam)->Unit(benchmark::kMicrosecond);

}  // namespace
