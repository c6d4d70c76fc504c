// The maximum-deflections table the deflection check returns and the program
// shows: one row per span and load combination checked, byte for byte as the
// engine and the program share it. Deflections and allowances are in the
// display unit of displacements; a field that is not written stays zero.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvara {

inline constexpr int kDeflectionTableRows = 45;  // three spans by fifteen combinations

#pragma pack(push, 1)

struct DeflectionRow {
    char spanName[10];      // "MAIN", "LCANT" or "RCANT"; on the span's dead-load row only
    char combination[10];   // "DEAD" for combination 0, else the number as "%2d"
    double shortTermTotal;
    double longTermTotal;   // not on the dead-load row
    double allowedTotal;    // k L / total-load ratio
    char totalStatus[4];    // "OK" or "NG"
    double shortTermLive;   // not on the dead-load row
    double allowedLive;     // k L / live-load ratio; not on the dead-load row
    char liveStatus[4];     // not on the dead-load row
};

struct DeflectionTable {
    DeflectionRow rows[kDeflectionTableRows];
};

#pragma pack(pop)

static_assert(sizeof(DeflectionRow) == 68);
static_assert(offsetof(DeflectionRow, combination) == 10);
static_assert(offsetof(DeflectionRow, shortTermTotal) == 20);
static_assert(offsetof(DeflectionRow, longTermTotal) == 28);
static_assert(offsetof(DeflectionRow, allowedTotal) == 36);
static_assert(offsetof(DeflectionRow, totalStatus) == 44);
static_assert(offsetof(DeflectionRow, shortTermLive) == 48);
static_assert(offsetof(DeflectionRow, allowedLive) == 56);
static_assert(offsetof(DeflectionRow, liveStatus) == 64);
static_assert(sizeof(DeflectionTable) == 3060);

}  // namespace kelvara
