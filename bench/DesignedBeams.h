// The typical and the maximal beam with the section the report and the
// design-check benchmarks share, designed through the engine core with the
// recommended row of every bar table.
#pragma once

#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/BenchBeams.h"
#include "engine/Engine.h"

namespace kelvara::bench {

// A rebar data file of #3 to #11 under /tmp, written once per name.
inline const char* FullRebarFile(std::string_view name) {
    static std::string path;
    if (path.empty()) {
        path = "/tmp/kelvara-" + std::string(name) + "-rebar.dat";
        std::ofstream(path) << "#3, 0.375, 0.11\n#4, 0.500, 0.20\n#5, 0.625, 0.31\n#6, 0.750, 0.44\n#7, 0.875, 0.60\n"
                               "#8, 1.000, 0.79\n#9, 1.128, 1.00\n#10, 1.270, 1.27\n#11, 1.410, 1.56\n";
    }
    return path.c_str();
}

// A rectangular section of the given depth and width throughout, 4000 psi
// concrete, grade 60 bars, #3 stirrups of two legs, 1.5 in covers.
inline void DesignSection(engine::Engine& e, double depth, double width, const char* rebarFile) {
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
    std::strncpy(d.rebarFilePath, rebarFile, sizeof d.rebarFilePath - 1);
}

// A 24 ft span with a 5 ft right cantilever: two cases, four combinations.
inline void TypicalBeam(engine::Engine& e, const char* rebarFile) {
    e.records() = {};
    DesignSection(e, 24, 12, rebarFile);
    TypicalLoads(e.records().beam);
}

// Every load slot of the five cases on a 40 ft span with two 10 ft
// cantilevers, 15 combinations.
inline void MaximalBeam(engine::Engine& e, const char* rebarFile) {
    e.records() = {};
    DesignSection(e, 40, 18, rebarFile);
    MaximalLoads(e.records().beam);
}

// The design stages after the analysis, with the recommended rows; every
// stage runs whatever the one before answered, as a report shows the state
// the engine holds.
inline void DesignRecommended(engine::Engine& e) {
    e.SetUpSections();
    if (e.DesignBottomBars() == 1) e.SelectBottomBars(e.bottomBars().recommended);
    if (e.DesignTopBars() == 1) {
        const auto& t = e.topBars().tables;
        e.SelectTopBars(t[0].recommended, t[1].recommended, t[2].recommended);
    }
    e.CheckDeflections(e.outcome().bottom, e.outcome().top);
    e.DesignStirrups();
}

}  // namespace kelvara::bench
