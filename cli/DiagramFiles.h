// The diagram drawings kelvara-cli design writes after a successful run: the
// moment and the shear diagram, each as a DXF drawing and as an SVG picture.
#pragma once

#include <ostream>
#include <string>

#include "DesignRun.h"

namespace kelvara::cli {

struct DiagramFiles {
    std::string dxfMoment;
    std::string dxfShear;
    std::string svgMoment;
    std::string svgShear;

    bool Any() const { return !dxfMoment.empty() || !dxfShear.empty() || !svgMoment.empty() || !svgShear.empty(); }
};

// Writes every drawing asked for from a completed run. A drawing that cannot
// be written is reported on `err` as "kelvara-cli: PATH: ..." with the reason
// ("disk full"), the file that was there is left as it was, and the
// others are still written; true when all were written.
bool WriteDiagramFiles(const DiagramFiles& files, const DesignRunResult& run, std::ostream& err);

}  // namespace kelvara::cli
