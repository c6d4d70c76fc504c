#include "AnalysisScale.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "model/Text.h"

namespace kelvara::session {

namespace {

bool Exists(double length) { return std::isfinite(length) && length > kSpanExistsTolerance; }

// |value| when it is a load the analysis reads (finite), else 0: the
// analysis skips values that are not finite.
double Magnitude(double value) { return std::isfinite(value) ? std::fabs(value) : 0.0; }

// The shortest text that reads back as the value, in any locale.
std::string Shown(double value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

// The size of each case's loads as one force: every concentrated load, and
// every distributed load's largest intensity over the whole length of its
// member, and the end moments spread over the beam. Sums that overflow stay
// infinite, which is the point.
std::array<double, kCaseSlots> CaseScales(const BeamRecord& b, double length) {
    const std::array<double, kSpanCount> spans = {b.mainSpanLength, b.leftCantileverLength, b.rightCantileverLength};
    std::array<double, kCaseSlots> scale{};
    for (int i = 0; i < kCaseSlots; ++i) {
        double force = 0.0;
        for (int s = 0; s < kSpanCount; ++s) {
            if (!Exists(spans[s])) continue;
            const double l = spans[s];
            for (int k = 0; k < kMaxConcentratedLoads; ++k) force += Magnitude(b.concentratedLoad[s][k][i]);
            for (int k = 0; k < kMaxUniformLoads; ++k) force += Magnitude(b.uniformLoad[s][k][i]) * l;
            for (int k = 0; k < kMaxLinearLoads; ++k)
                force += std::max(Magnitude(b.linearLoadAtBegin[s][k][i]), Magnitude(b.linearLoadAtEnd[s][k][i])) * l;
            for (int k = 0; k < kMaxTriangularLoads; ++k) force += Magnitude(b.triangularPeakLoad[s][k][i]) * l;
        }
        // An end moment acts only where no cantilever continues the beam.
        double moment = 0.0;
        if (!Exists(b.leftCantileverLength)) moment += Magnitude(b.endMomentLeft[i]);
        if (!Exists(b.rightCantileverLength)) moment += Magnitude(b.endMomentRight[i]);
        scale[static_cast<std::size_t>(i)] = force + moment / length;
    }
    return scale;
}

std::string CaseName(int loadCase) {
    if (loadCase < kLoadCaseCount) return Utf16ToUtf8(LoadCaseName(loadCase)) + " case";
    return "load case " + std::to_string(loadCase);
}

}  // namespace

std::string CombinationName(int combination) {
    return combination == 0 ? std::string("the dead load combination") : "load combination " + std::to_string(combination);
}

std::string AnalysisScaleProblem(const ProjectData& project) {
    const BeamRecord& b = project.beam;
    double length = 0.0;
    for (const double l : {+b.mainSpanLength, +b.leftCantileverLength, +b.rightCantileverLength})
        if (Exists(l)) length += l;
    length = std::max(length, 1.0);
    const std::array<double, kCaseSlots> scale = CaseScales(b, length);
    // Stations, shears, moments and deflections times I grow with the loads
    // times up to the fourth power of the length (w L^4 / 8).
    const double growth = std::pow(length, 4) * kAnalysisHeadroom;
    const auto finite = [growth](double force) { return std::isfinite(force * growth); };

    for (int c = 0; c < kCombinationSlots; ++c) {
        double factored = 0.0;
        double service = 0.0;
        int largest = -1;  // the case whose factored loads weigh most
        double largestTerm = -1.0;
        for (int i = 0; i < kCaseSlots; ++i) {
            const double factor = b.loadFactor[c][i];
            const double s = scale[static_cast<std::size_t>(i)];
            if (!std::isfinite(factor) || factor == 0.0 || s == 0.0) continue;
            // Service loads count each case once: its loads alone overflow.
            if (!finite(s))
                return "The analysis of " + CombinationName(c) + " would not be finite: the loads of the " +
                       CaseName(i) + " are too large";
            const double term = std::fabs(factor) * s;
            service += s;
            factored += term;
            if (!(term <= largestTerm)) {
                largest = i;
                largestTerm = term;
            }
        }
        if (largest < 0) continue;
        if (!finite(service))
            return "The analysis of " + CombinationName(c) + " would not be finite: its loads together are too large";
        if (!finite(factored))
            return "The analysis of " + CombinationName(c) + " would not be finite: the load factor " +
                   Shown(b.loadFactor[c][largest]) + " of the " + CaseName(largest) +
                   " makes its factored loads too large";
    }
    return {};
}

}  // namespace kelvara::session
