// The bar stages (bottom bars with their choice, then top bars with theirs)
// after the analysis, on the typical beam and on the largest beam the
// records hold.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "BenchBeams.h"
#include "engine/Engine.h"

namespace {

using kelvara::BeamRecord;
using kelvara::DesignRecord;
using kelvara::engine::Engine;

// The ASTM bars, written where the engine reads them in a design run.
class RebarFile {
public:
    RebarFile() : path_("/tmp/kelvara-bench-" + std::to_string(::getpid()) + ".dat") {
        std::ofstream(path_) << "***** REBAR DATA FILE: SIZE, DIAMETER, AREA - PER LINE *****\n"
                                "#3, 0.375, 0.11\n#4, 0.5, 0.2\n#5, 0.625, 0.31\n#6, 0.75, 0.44\n"
                                "#7, 0.875, 0.6\n#8, 1.0, 0.79\n#9, 1.128, 1.0\n#10, 1.27, 1.27\n"
                                "#11, 1.41, 1.56\n#14, 1.693, 2.25\n#18, 2.257, 4.0\n";
    }
    ~RebarFile() { std::remove(path_.c_str()); }
    RebarFile(const RebarFile&) = delete;
    RebarFile& operator=(const RebarFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A rectangular section with #3 stirrups, 5000 psi concrete, Grade 60 bars.
void Section(Engine& e, const RebarFile& rebar, double length, double depth, double width) {
    e.records() = {};
    DesignRecord& d = e.records().design;
    std::strncpy(d.rebarFilePath, rebar.path().c_str(), sizeof d.rebarFilePath - 1);
    std::strcpy(d.stirrupSize, "#3");
    d.stirrupLegs = 2;
    d.memberType[0] = 'B';
    d.checkCrackControl[0] = 'Y';
    d.allowCutsInTensionZone[0] = 'N';
    d.concreteStrength = 5000;
    d.flexSteelYield = 60000;
    d.shearSteelYield = 60000;
    d.concreteDensity = 150.0 / 1728.0;
    d.clearCoverTop = d.clearCoverBottom = d.clearCoverSide = 1.5;
    d.leftSupportWidth = d.rightSupportWidth = 16;
    d.depthAtMidSpan = depth;
    d.topWidth = d.bottomWidthAtMidSpan = width;
    d.rightHaunchStart = length;
    e.records().beam.mainSpanLength = length;
}

// The shared typical beam: two cases, four combinations, a right cantilever.
void TypicalBeam(Engine& e, const RebarFile& rebar) {
    Section(e, rebar, 288, 28, 14);
    kelvara::bench::TypicalLoads(e.records().beam);
}

// Every load slot of the five cases on all three spans, 15 combinations.
void MaximalBeam(Engine& e, const RebarFile& rebar) {
    Section(e, rebar, 300, 48, 24);
    BeamRecord& b = e.records().beam;
    kelvara::bench::FilledLoads(b, 10, 5);
    for (int comb = 0; comb < 15; ++comb)
        for (int c = 0; c < 5; ++c) b.loadFactor[comb][c] = 0.5 + 0.05 * c;
    b.loadFactor[0][0] = 1.4;
}

void Run(benchmark::State& state, Engine& e) {
    e.RunAnalysis({});
    e.SetUpSections();
    int32_t bottom = 0;
    int32_t top = 0;
    for (auto _ : state) {
        bottom = e.DesignBottomBars();
        if (bottom == 1) bottom = e.SelectBottomBars(e.bottomBars().recommended);
        top = e.DesignTopBars();
        if (top == 1) {
            const auto& t = e.topBars().tables;
            top = e.SelectTopBars(t[0].recommended, t[1].recommended, t[2].recommended);
        }
        benchmark::DoNotOptimize(top);
    }
    if (bottom != 1 || top != 1) state.SkipWithError("the bar stages did not design this beam");
    state.counters["bottomRows"] = e.bottomBars().rowCount;
}

void BM_BarStagesTypicalBeam(benchmark::State& state) {
    const RebarFile rebar;
    Engine e;
    TypicalBeam(e, rebar);
    Run(state, e);
}
BENCHMARK(BM_BarStagesTypicalBeam)->Unit(benchmark::kMicrosecond);

void BM_BarStagesMaximalBeam(benchmark::State& state) {
    const RebarFile rebar;
    Engine e;
    MaximalBeam(e, rebar);
    Run(state, e);
}
BENCHMARK(BM_BarStagesMaximalBeam)->Unit(benchmark::kMicrosecond);

}  // namespace
