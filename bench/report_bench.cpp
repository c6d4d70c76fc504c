// Writing the calculation report of a typical beam and of a beam with every
// load slot of the five load cases filled on all three spans and 15
// combinations. The design stages run once; each iteration writes the whole
// report file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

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
// cantilevers, 15 combinations.
void MaximalBeam(Engine& e) {
    e.records() = {};
    Section(e, 40, 18);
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
                b.linearLoadAtBegin[span][s][c] = 3.0 - 0.8 * s;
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
