#include "calc/StirrupSides.h"

#include <algorithm>
#include <cmath>

namespace kelvara::calc {
namespace {

double LastStirrupStart(const DesignOutcomeBlock& o, int side) {
    double last = 0.0;
    for (int z = 0; z < kMaxStirrupZones && ZoneHasStirrups(o.stirrupZoneSpacing[side][z]); ++z) {
        const double start = o.stirrupZoneStart[side][z];
        if (std::isfinite(start)) last = std::max(last, start);
    }
    return last;
}

// No zone at all, not even one that needs no stirrups.
bool SideEmpty(const DesignOutcomeBlock& o, int side) {
    const double s = o.stirrupZoneSpacing[side][0];
    return !ZoneHasStirrups(s) && !(std::isfinite(s) && s >= kStirrupsNeededBelow);
}

}  // namespace

bool ZoneHasStirrups(double spacing) {
    return std::isfinite(spacing) && spacing >= kSmallestStirrupSpacing && spacing < kStirrupsNeededBelow;
}

double MainSpanSideEnd(const DesignOutcomeBlock& outcome, int side, double spanLength) {
    const int other = 1 - side;
    if (SideEmpty(outcome, other)) return spanLength;
    if (SideEmpty(outcome, side)) return 0.0;
    return (LastStirrupStart(outcome, side) + spanLength - LastStirrupStart(outcome, other)) / 2;
}

std::vector<double> TableStirrupPositions(const DesignOutcomeBlock& outcome, int side,
                                          const StirrupSideFrame& frame) {
    // Bounds that keep a damaged block from asking for millions of stirrups.
    constexpr int kMostStirrups = 2'000;
    constexpr int kMostStepsBack = 100'000;
    std::vector<double> at;
    if (side < 0 || side >= kStirrupSides) return at;
    double last = 0.0;
    const auto add = [&](double x) {
        if (!std::isfinite(x) || x > frame.end + 1e-6 || static_cast<int>(at.size()) >= kMostStirrups) return false;
        at.push_back(x);
        last = x;
        return true;
    };
    const auto spaces = [](double length, double spacing) {
        const double n = std::trunc(length / spacing);
        return std::isfinite(n) ? static_cast<int>(std::clamp(n, 0.0, static_cast<double>(kMostStirrups))) : 0;
    };
    for (int k = 0; k < kMaxStirrupZones; ++k) {
        const double spacing = outcome.stirrupZoneSpacing[side][k];
        const double start = outcome.stirrupZoneStart[side][k];
        if (!(spacing > 0.0) || !std::isfinite(spacing) || !std::isfinite(start)) continue;  // no zone
        if (spacing >= kStirrupsNeededBelow || spacing < kSmallestStirrupSpacing) break;
        const double next = k + 1 < kMaxStirrupZones ? outcome.stirrupZoneStart[side][k + 1] : 0.0;
        if (k == 0 || at.empty()) {
            // Counted back from the zone's start to the first spacing from
            // the support, with a half-spaced stirrup before it where it fits.
            double position = start;
            if (!frame.cantilever || spacing > 2.0)
                for (int i = 0; i < kMostStepsBack && position - spacing > frame.limit; ++i) position -= spacing;
            const double half = spacing / 2.0;
            const bool halfSpaced = (frame.cantilever || spacing > 2.0) && position - half >= frame.limit;
            if (halfSpaced && !add(position - half)) return at;
            if (!add(position)) return at;
            const double zoneEnd = next != 0.0 && std::isfinite(next) ? next : start;
            for (int i = 1, n = spaces(zoneEnd - position, spacing); i <= n; ++i)
                if (!add(position + i * spacing)) return at;
        } else if (next == 0.0 || !std::isfinite(next)) {
            // "Thence": the spacing runs on to the side's end.
            for (double x = last + spacing; x <= frame.end + 1e-6; x += spacing)
                if (!add(x)) return at;
        } else {
            const double from = last;
            for (int i = 1, n = spaces(next - start, spacing); i <= n; ++i)
                if (!add(from + i * spacing)) return at;
        }
    }
    return at;
}

}  // namespace kelvara::calc
