// What the analysis derives from the stations of one combination: the
// largest moments, the inflection points and the service deflections.
#pragma once

#include <span>
#include <vector>

#include "engine/analysis/Stations.h"

namespace kelvara::engine {

struct Extreme {
    double value = 0.0;
    double x = 0.0;  // inches from the member's left end
};

struct MomentExtremes {
    Extreme largest;  // largest absolute bending moment, signed; ties keep the first
    Extreme sagging;  // largest positive bending moment; 0 at 0 when there is none
};

// Candidates: both sides of every station that carries a couple, both sides
// of every station where the shear changes sign (the product of its two
// sides' shears at most 1e-8, which includes both ends), and every root of
// the shear inside a segment. Those are all the places where the moment can
// peak.
MomentExtremes LargestMoments(std::span<const Station> stations);

struct InflectionPoints {
    double left = 0.0;
    double right = 0.0;
};

// The points of zero moment of a member of length L, starting from the pair
// (0, L): zeros between 0.0002 and L - 0.0002, each at least 0.0002 beyond the
// previous one, that do not lie between two sides both beyond 100 lb-in of
// one sign. How they move the pair depends on which support moments are
// non-zero (1 lb-in or more).
InflectionPoints FindInflectionPoints(std::span<const Station> stations, double length);

// Slope and deflection at each station, times the moment of inertia: the
// integration of M / E with E the concrete's modulus and I = 1 (in^4 times
// radians and in^5). Upward deflection is positive.
struct DeflectionCurve {
    std::vector<double> slope;
    std::vector<double> deflection;
};

enum class Support {
    BothEnds,  // the main span: zero deflection at both ends
    RightEnd,  // the left cantilever: clamped at its right end
    LeftEnd,   // the right cantilever: clamped at its left end
};

// modulus: psi, > 0. The integration is exact for the cubic moment of each
// segment.
DeflectionCurve IntegrateDeflection(std::span<const Station> stations, double modulus, Support support);

// The deflection times I at x (0 <= x <= the last station's position).
double DeflectionAt(std::span<const Station> stations, const DeflectionCurve& curve, double modulus, double x);

// The largest absolute deflection times I of the main span, sought at the
// zeros of the slope; a larger magnitude replaces the kept value.
Extreme LargestDeflection(std::span<const Station> stations, const DeflectionCurve& curve, double modulus);

}  // namespace kelvara::engine
