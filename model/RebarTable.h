// The bar table the engine reads from the rebar data file, and one bar of the
// rebar database editor's list. Sizes are inches and square inches.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvara {

inline constexpr int kRebarTableEntries = 16;  // entry 0 unused
inline constexpr int kMaxRebarTableBars = 15;  // entries 1..15
inline constexpr std::size_t kBarNameSize = 8; // 7 characters and the NUL

#pragma pack(push, 1)
struct RebarTableRecord {
    char name[kRebarTableEntries][kBarNameSize];  // e.g. "#5"
    double diameter[kRebarTableEntries];
    double area[kRebarTableEntries];
    int16_t barCount;
};
#pragma pack(pop)

static_assert(sizeof(RebarTableRecord) == 386);
static_assert(offsetof(RebarTableRecord, diameter) == 128);
static_assert(offsetof(RebarTableRecord, area) == 256);
static_assert(offsetof(RebarTableRecord, barCount) == 384);

struct RebarStructType {
    int32_t size;     // the bar's name is "#" and this number
    double diameter;  // nominal, inches
    double area;      // nominal, square inches
};

}  // namespace kelvara
