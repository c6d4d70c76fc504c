// The design checks of a finished design (calc::CheckDesign) on the typical
// beam and on the maximal beam (every load slot of the five load cases on a
// 40 ft span with two 10 ft cantilevers, 15 combinations). The engine core
// designs each beam once with the recommended rows; each iteration runs the
// checks alone. Targets: 0.5 ms for the typical beam, 5 ms for the maximal.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>

#include "bench/BenchBeams.h"
#include "calc/DesignChecks.h"
#include "engine/Engine.h"

namespace {

using kelvara::DesignRecord;
using kelvara::engine::Engine;

const char* RebarFile() {
    static const std::string path = [] {
        std::string p = "/tmp/kelvara-checks-bench-rebar.dat";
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

// The design stages with the recommended rows. The report stage is not run:
// the checks read the analysis tables and the outcome block directly.
bool Design(Engine& e) {
    e.RunAnalysis({});
    if (!e.HasMainSpanAnalysis()) return false;
    e.SetUpSections();
    if (e.DesignBottomBars() == 1) e.SelectBottomBars(e.bottomBars().recommended);
    if (e.DesignTopBars() == 1) {
        const auto& t = e.topBars().tables;
        e.SelectTopBars(t[0].recommended, t[1].recommended, t[2].recommended);
    }
    e.CheckDeflections(e.outcome().bottom, e.outcome().top);
    e.DesignStirrups();
    return true;
}

void Run(benchmark::State& state, Engine& e) {
    if (!Design(e)) {
        state.SkipWithError("the analysis of the beam failed");
        return;
    }
    const auto& tables = e.analysis().tables[kelvara::engine::kFactoredPass];
    const kelvara::calc::DesignCheckInput in{e.records().design,
                                             e.records().beam,
                                             {tables[0].View(), tables[1].View(), tables[2].View()},
                                             e.outcome(),
                                             e.rebarTable(),
                                             &e.deflectionCheck().table,
                                             e.deflectionCheck().rowCount};
    std::size_t checks = 0, failing = 0;
    for (auto _ : state) {
        const kelvara::calc::DesignCheckResults results = kelvara::calc::CheckDesign(in);
        checks = results.checks.size();
        failing = results.Failing().size();
        benchmark::DoNotOptimize(checks);
    }
    state.counters["checks"] = static_cast<double>(checks);
    state.counters["failing"] = static_cast<double>(failing);
}

void BM_DesignChecksTypicalBeam(benchmark::State& state) {
    Engine e;
    e.records() = {};
    Section(e, 24, 12);
    kelvara::bench::TypicalLoads(e.records().beam);
    Run(state, e);
}
BENCHMARK(BM_DesignChecksTypicalBeam)->Unit(benchmark::kMicrosecond);

void BM_DesignChecksMaximalBeam(benchmark::State& state) {
    Engine e;
    e.records() = {};
    Section(e, 40, 18);
    kelvara::bench::MaximalLoads(e.records().beam);
    Run(state, e);
}
BENCHMARK(BM_DesignChecksMaximalBeam)->Unit(benchmark::kMicrosecond);

}  // namespace
