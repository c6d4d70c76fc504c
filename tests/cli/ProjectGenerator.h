// Random valid projects for whole design runs: every end condition, every
// load type on every span, several load cases and combinations, U.S. and
// metric units, realistic sections with and without haunches. The same seed
// always gives the same project. Gravity loads are negative (forces are
// negative downward).
#pragma once

#include <cstdint>
#include <string>

namespace kelvara::testing {

struct GeneratedProject {
    std::string bytes;     // the project file, ready to write
    int loadCount = 0;     // loads written
    bool metric = false;
    bool leftCantilever = false;
    bool rightCantilever = false;
};

GeneratedProject GenerateProject(std::uint64_t seed);

}  // namespace kelvara::testing
