// The texts of a stirrup spacings table: where the first stirrup goes, each
// zone as a number of spaces at a spacing, and where stirrups stop being
// needed. Written in the C locale, whatever locale the process runs in.
#pragma once

#include <array>
#include <cstdint>

#include "model/DesignOutcome.h"
#include "model/Records.h"
#include "model/StirrupTable.h"

namespace kelvara::design {

struct StirrupTextInput {
    UnitsRecord units{};  // the section and span length units of the texts
    double face = 0.0;    // the support face, from the support centreline
    // The first stirrup goes no closer to the support than this (the face,
    // or the face plus the side cover).
    double limit = 0.0;
    // Cantilever rules for the first stirrup: it is stepped back towards the
    // support only for spacings above 2 in, and the half-spaced stirrup is
    // added whenever it fits.
    bool cantilever = false;
};

// Fills the entries of `table` (which the caller has cleared) for the zones
// of one side, internal units, zone 0 first: start from the support
// centreline, and spacing (1000 where no stirrups are needed, 0 where there
// is no zone). Only the first 10 zones have an entry. Returns the number of
// entries that describe a zone needing stirrups.
int32_t WriteStirrupTable(const std::array<double, kMaxStirrupZones>& start,
                          const std::array<double, kMaxStirrupZones>& spacing, const StirrupTextInput& in,
                          StirrupSpacingTable& table);

}  // namespace kelvara::design
