// Both diagrams of the maximal beam (every load slot of the five cases on a
// 40 ft span with two 10 ft cantilevers, 15 combinations) drawn to DXF. The
// engine core designs the beam once; each iteration draws and formats the
// moment and the shear diagram. Target: 20 ms for the pair.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <string>

#include "diagrams/DxfTarget.h"
#include "bench/BenchBeams.h"
#include "engine/Engine.h"

namespace {

using kelvara::engine::Engine;

const char* RebarFile() {
    static const std::string path = [] {
        std::string p = "/tmp/kelvara-diagrams-bench-rebar.dat";
        std::ofstream(p) << "#3, 0.375, 0.11\n#4, 0.500, 0.20\n#5, 0.625, 0.31\n#6, 0.750, 0.44\n#8, 1.000, 0.79\n";
        return p;
    }();
    return path.c_str();
}

void MaximalBeam(Engine& e) {
    e.records() = {};
    kelvara::DesignRecord& d = e.records().design;
    d.concreteStrength = 4000;
    d.concreteDensity = 150.0 / 1728.0;
    d.flexSteelYield = d.shearSteelYield = 60000;
    d.depthAtLeftSupport = d.depthAtMidSpan = d.depthAtRightSupport = 36;
    d.bottomWidthAtLeftSupport = d.bottomWidthAtMidSpan = d.bottomWidthAtRightSupport = 16;
    d.leftCantileverTipDepth = d.rightCantileverTipDepth = 24;
    d.leftCantileverTipBottomWidth = d.rightCantileverTipBottomWidth = 16;
    d.leftSupportWidth = d.rightSupportWidth = 12;
    d.rightHaunchStart = 480;
    d.clearCoverTop = d.clearCoverBottom = d.clearCoverSide = 1.5;
    d.memberType[0] = 'B';
    d.allowCutsInTensionZone[0] = 'Y';
    d.stirrupLegs = 2;
    std::strcpy(d.stirrupSize, "#3");
    std::strcpy(d.rebarFilePath, RebarFile());
    kelvara::bench::MaximalLoads(e.records().beam);
}

// Bars as a design would choose them: three No. 8 at the bottom, two No. 6
// on top at each support, half of them cut; stirrup zones on every side.
void ChooseBars(Engine& e) {
    kelvara::DesignOutcomeBlock& o = e.outcome();
    kelvara::BarCandidate bottom{};
    bottom.bars[0] = bottom.bars[2] = 2;
    bottom.bars[1] = 3;
    bottom.barIndex = 5;
    bottom.cutoffLeft = bottom.cutoffRight = 80;
    bottom.developmentLength[1] = 40;
    for (int p = 0; p < kelvara::kPositionCount; ++p) {
        bottom.bottomCentroid[p] = 2.375;
        bottom.asRequired[p] = 1.5;
    }
    kelvara::TopBarCandidate top{};
    top.bars[0] = top.bars[2] = 4;
    top.leftBarIndex = top.rightBarIndex = 4;
    top.centroid[0][0] = top.centroid[0][1] = top.centroid[2][0] = top.centroid[2][1] = 2.25;
    top.asRequired[0] = top.asRequired[2] = 1.6;
    top.percentCutLeft = top.percentCutRight = 50;
    top.cutoffLeft[0] = top.cutoffRight[0] = 60;
    top.cutoffLeft[1] = top.cutoffRight[1] = 110;
    top.leftDevelopmentLength[0] = top.leftDevelopmentLength[1] = 30;
    top.rightDevelopmentLength[0] = top.rightDevelopmentLength[1] = 30;
    o.bottom = bottom;
    o.top = top;
    o.tensionCutoffLeftMin = o.tensionCutoffRightMin = 480;
    for (int side = 0; side < kelvara::kStirrupSides; ++side) {
        for (int z = 0; z < 6; ++z) {
            o.stirrupZoneStart[side][z] = 34 + 12.0 * z;
            o.stirrupZoneSpacing[side][z] = 6 + 2 * z;
        }
        o.stirrupZoneStart[side][6] = 34 + 72;
        o.stirrupZoneSpacing[side][6] = 1000;
    }
}

void BM_DiagramsMaximalBeamToDxf(benchmark::State& state) {
    Engine e;
    MaximalBeam(e);
    e.RunAnalysis({});
    if (!e.HasMainSpanAnalysis()) {
        state.SkipWithError("the analysis of the maximal beam failed");
        return;
    }
    ChooseBars(e);
    kelvara::diagrams::DiagramInput in;
    in.units = e.records().units;
    in.units.shearMomentForceUnit = 6;   // kips
    in.units.shearMomentLengthUnit = 1;  // feet
    in.design = e.records().design;
    in.mainSpanLength = 480;
    in.leftCantileverLength = in.rightCantileverLength = 120;
    in.combinationCount = e.records().units.loadCombinationCount;
    for (int s = 0; s < kelvara::kSpanCount; ++s)
        in.factored[s] = kelvara::diagrams::StationTableCopy(e.analysis().tables[kelvara::engine::kFactoredPass][s].View());
    in.scale = {-4e6, 3e6, -9e4, 9e4};
    in.outcome = e.outcome();
    in.rebar = e.rebarTable();
    in.stirrupBarArea = 0.11;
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
