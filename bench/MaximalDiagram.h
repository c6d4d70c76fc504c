// The maximal beam of the diagram benchmarks (every load slot of the five
// cases on a 40 ft span with two 10 ft cantilevers, 15 combinations),
// analysed by the engine core once, with bars and stirrup zones as a design
// would choose them, as the input of both diagrams.
#pragma once

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "bench/BenchBeams.h"
#include "diagrams/DiagramInput.h"
#include "engine/Engine.h"

namespace kelvara::bench {

namespace maximal_diagram {

using kelvara::engine::Engine;

inline const char* RebarFile() {
    static const std::string path = [] {
        std::string p = "/tmp/kelvara-diagrams-bench-rebar.dat";
        std::ofstream(p) << "#3, 0.375, 0.11\n#4, 0.500, 0.20\n#5, 0.625, 0.31\n#6, 0.750, 0.44\n#8, 1.000, 0.79\n";
        return p;
    }();
    return path.c_str();
}

inline void MaximalBeam(Engine& e) {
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
inline void ChooseBars(Engine& e) {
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

}  // namespace maximal_diagram

// None when the analysis fails.
inline std::optional<kelvara::diagrams::DiagramInput> MaximalDiagramInput() {
    using namespace maximal_diagram;
    Engine e;
    MaximalBeam(e);
    e.RunAnalysis({});
    if (!e.HasMainSpanAnalysis()) {
        return std::nullopt;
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
    return in;
}

}  // namespace kelvara::bench
