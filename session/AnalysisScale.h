// Whether a project's loads and load factors can be analysed in finite
// numbers. Products of huge factors and loads overflow to infinity, and the
// analysis then yields NaN stations that later stages misread (a deflection
// "beyond its limit"); such a project is refused before the engine runs, by
// the design run and by `kelvara-cli analyse` alike.
#pragma once

#include <string>

#include "model/ProjectData.h"

namespace kelvara::session {

// Every finite analysis quantity of a combination stays below this bound
// times the headroom the check leaves; loads and spans of any real beam are
// hundreds of orders of magnitude smaller.
inline constexpr double kAnalysisHeadroom = 1e12;

// Why the analysis of some load combination would not be finite ("The
// analysis of load combination 1 would not be finite: the load factor 1e+308
// of the Live case makes its factored loads too large"), or empty when every
// combination in use stays finite.
std::string AnalysisScaleProblem(const ProjectData& project);

// "the dead load combination" (index 0) or "load combination N".
std::string CombinationName(int combination);

}  // namespace kelvara::session
