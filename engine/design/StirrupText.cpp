#include "engine/design/StirrupText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/ShearStrength.h"
#include "model/Format.h"
#include "model/Units.h"

namespace kelvara::design {

namespace {

// The first stirrup is stepped back by whole spacings towards the support;
// the zone starts at most a critical section (a few feet) from it, so this
// is never reached for a spacing of 1 in or more.
constexpr int kMaxStepsBack = 100'000;

struct Unit {
    double factor = 1.0;
    std::string name;
};

Unit LengthUnit(int16_t code) {
    const int c = IsLengthUnit(code) ? code : 0;
    const UnitTableRow& row = UnitTable[static_cast<std::size_t>(c)];
    return {row.factor, std::string(row.shortName)};
}

// Character i of a text in a fixed field of kStirrupTextSize bytes: cut to
// leave its NUL, the rest zero. The entry is packed, so its fields are
// written by index, never through a reference.
char TextAt(const std::string& text, std::size_t i) {
    return i + 1 < kStirrupTextSize && i < text.size() ? text[i] : '\0';
}

void FirstStirrupText(StirrupSpacingEntry& e, double first, const double* half, const Unit& u) {
    const std::string text = half != nullptr ? FormatC("   @ %-6.2f, 1 @ %-6.2f %s", first / u.factor,
                                                       *half / u.factor, u.name.c_str())
                                             : FormatC("   @ %-6.2f %s", first / u.factor, u.name.c_str());
    for (std::size_t i = 0; i < kStirrupTextSize; ++i) e.firstStirrup[i] = TextAt(text, i);
}

void ZoneText(StirrupSpacingEntry& e, int spaces, double spacing, const Unit& u) {
    const std::string text = FormatC("%2d @ %-6.2f %s", spaces, spacing / u.factor, u.name.c_str());
    for (std::size_t i = 0; i < kStirrupTextSize; ++i) e.zone[i] = TextAt(text, i);
}

void ThenceText(StirrupSpacingEntry& e, double spacing, const Unit& u) {
    const std::string text = FormatC("%-6.2f %s Thence ", spacing / u.factor, u.name.c_str());
    for (std::size_t i = 0; i < kStirrupTextSize; ++i) e.zone[i] = TextAt(text, i);
}

void NoneRequiredText(StirrupSpacingEntry& e, const double* beyond, const Unit& u) {
    const std::string text = beyond != nullptr
                                 ? FormatC("Beyond %7.2f %s - None Required", *beyond / u.factor, u.name.c_str())
                                 : std::string("None Required");
    for (std::size_t i = 0; i < kStirrupTextSize; ++i) e.noneRequired[i] = TextAt(text, i);
}

// A count of spaces as the texts show it: truncated, and within what "%2d"
// can sensibly show of a real beam.
int Spaces(double length, double spacing) {
    const double n = std::trunc(length / spacing);
    if (!std::isfinite(n)) return 0;
    return static_cast<int>(std::clamp(n, -99999.0, 99999.0));
}

}  // namespace

int32_t WriteStirrupTable(const std::array<double, kMaxStirrupZones>& start,
                          const std::array<double, kMaxStirrupZones>& spacing, const StirrupTextInput& in,
                          StirrupSpacingTable& table) {
    const Unit section = LengthUnit(in.units.widthDepthLengthUnit);
    const Unit spanUnit = LengthUnit(in.units.spanLoadsLengthUnit);
    int32_t count = 0;
    bool noneWritten = false;
    for (std::size_t k = 0; k < static_cast<std::size_t>(kStirrupTableEntries); ++k) {
        const double s = spacing[k];
        if (s == 0.0) continue;  // no zone
        StirrupSpacingEntry e = table.entries[k];
        if (s >= calc::kStirrupsNeededBelow) {
            if (noneWritten) continue;
            noneWritten = true;
            const double beyond = start[k] - in.face;
            NoneRequiredText(e, k == 0 ? nullptr : &beyond, spanUnit);
            table.entries[k] = e;
            continue;
        }
        const double next = k + 1 < start.size() ? start[k + 1] : 0.0;
        if (k == 0) {
            // Step the first full-spaced stirrup back towards the support while
            // it stays clear of the limit, then add a half-spaced one before it
            // where that fits.
            double position = start[0];
            if (!in.cantilever || s > 2.0)
                for (int i = 0; i < kMaxStepsBack && position - s > in.limit; ++i) position -= s;
            const bool halfSpaced = in.cantilever ? position - s / 2.0 >= in.limit
                                                  : s > 2.0 && position - s / 2.0 >= in.limit;
            const double half = s / 2.0;
            const double first = halfSpaced ? position - half : position;
            FirstStirrupText(e, first - in.face, halfSpaced ? &half : nullptr, section);
            const double zoneEnd = next != 0.0 ? next : start[0];
            ZoneText(e, Spaces(zoneEnd - position, s), s, section);
        } else if (next == 0.0) {
            ThenceText(e, s, section);
        } else {
            ZoneText(e, Spaces(next - start[k], s), s, section);
        }
        table.entries[k] = e;
        ++count;
    }
    return count;
}

}  // namespace kelvara::design
