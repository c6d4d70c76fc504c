#include "DeflectionCheckMarks.h"

namespace kelvara::checks {

namespace {

// Writes a mark by value (the record is packed); true when it changed.
bool SetMark(BeamRecord& beam, std::size_t slot, char mark) {
    const bool changed = beam.deflectionCheck[slot][0] != mark || beam.deflectionCheck[slot][1] != '\0';
    beam.deflectionCheck[slot][0] = mark;
    beam.deflectionCheck[slot][1] = '\0';
    return changed;
}

}  // namespace

DeflectionCheckRows DeflectionCheckRowsFrom(const BeamRecord& beam) {
    DeflectionCheckRows rows{};
    for (std::size_t i = 0; i < kDeflectionCaseRows; ++i) rows[i] = beam.deflectionCheck[i + 1][0] == 'Y';
    return rows;
}

bool StoreDeflectionCheck(const DeflectionCheckRows& rows, BeamRecord& beam) {
    bool changed = SetMark(beam, 0, 'Y');
    for (std::size_t i = 0; i < kDeflectionCaseRows; ++i) changed = SetMark(beam, i + 1, rows[i] ? 'Y' : 'N') || changed;
    return changed;
}

}  // namespace kelvara::checks
