// The stirrup spacings of one side of the beam as the stirrup stage returns
// them and the program's stirrup spacings dialog shows them, shared byte for
// byte by the engine and the program.
//
// Texts are zero-terminated 8-bit strings. Spacings and positions in the texts
// are in the section length unit, the "Beyond" distance in the span length
// unit. The torsion columns (Avh, S2, Al) are in the display unit and always 0:
// no torsion reinforcement is designed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvara {

inline constexpr int kStirrupTableEntries = 10;
inline constexpr std::size_t kStirrupTextSize = 50;
// Tables in the order the stage returns them.
inline constexpr int kStirrupSides = 4;
enum StirrupSide : int {
    kMainSpanLeftSide = 0,
    kMainSpanRightSide = 1,
    kLeftCantileverSide = 2,
    kRightCantileverSide = 3,
};

#pragma pack(push, 1)

struct StirrupSpacingEntry {
    char firstStirrup[kStirrupTextSize];  // entry 0 only: where the first stirrup goes
    char zone[kStirrupTextSize];          // number of spaces and spacing, or "... Thence "
    double avh;                           // torsion: 0
    double s2;                            // torsion: 0
    double al;                            // torsion: 0
    char noneRequired[kStirrupTextSize];  // in the first zone needing no stirrups
};

struct StirrupSpacingTable {
    StirrupSpacingEntry entries[kStirrupTableEntries];
};

#pragma pack(pop)

static_assert(sizeof(StirrupSpacingEntry) == 174);
static_assert(offsetof(StirrupSpacingEntry, zone) == 50);
static_assert(offsetof(StirrupSpacingEntry, avh) == 100);
static_assert(offsetof(StirrupSpacingEntry, s2) == 108);
static_assert(offsetof(StirrupSpacingEntry, al) == 116);
static_assert(offsetof(StirrupSpacingEntry, noneRequired) == 124);
static_assert(sizeof(StirrupSpacingTable) == 1740);

}  // namespace kelvara
