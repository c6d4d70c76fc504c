// A readable summary of a project in its own units, for `kelvara-cli check`.
#pragma once

#include <iosfwd>
#include <string>

#include "model/ProjectData.h"
#include "model/ProjectFile.h"

namespace kelvara::cli {

void PrintProjectSummary(const ProjectData& project, std::ostream& out);

// A load combination as a formula, e.g. "1.2D + 1.6L - 0.5W"; empty when every
// factor is 0. The dead-load combination (0) uses only its Dead factor.
std::string CombinationFormula(const BeamRecord& beam, int combination);


}  // namespace kelvara::cli
