// Whether end moments can be applied to the beam: only where at least one
// end of the main span is a pinned support.
#pragma once

#include <string>

#include "model/Records.h"

namespace kelvara::checks {

// The message that refuses the End Moments command, or an empty text when the
// loads manager may open. Ends are read from the cantilever length fields
// (-1 fixed, 0 pinned, > 0 a cantilever) with a tolerance of 0.0001.
std::u16string EndMomentsRefusal(const BeamRecord& beam);

}  // namespace kelvara::checks
