// Random valid projects for whole design runs, as engineers meet them:
// beams, one-way slabs and joists; every end condition, with fixed ends
// beside cantilevers; rectangles, tees and ledgers, with and without
// haunches; every load type on every span in several load cases and
// combinations, with wind uplift and reversal under 0.9D + 1.0W and point
// loads up and down, near the supports and far from them; U.S. and metric
// units. The same seed always gives the same project. Gravity loads are
// negative (forces are negative downward).
#pragma once

#include <cstdint>
#include <string>

namespace kelvara::testing {

struct GeneratedProject {
    std::string bytes;     // the project file, ready to write
    int loadCount = 0;     // loads written
    bool metric = false;
    char member = 'B';     // B beam, S one-way slab, J joist
    bool leftCantilever = false;
    bool rightCantilever = false;
};

GeneratedProject GenerateProject(std::uint64_t seed);

}  // namespace kelvara::testing
