// A readable summary of a project in its own units, for `kelvara-cli check`.
#pragma once

#include <iosfwd>
#include <string>

#include "model/ProjectData.h"
#include "model/ProjectFile.h"

namespace kelvara::cli {

void PrintProjectSummary(const ProjectData& project, std::ostream& out);

}  // namespace kelvara::cli
