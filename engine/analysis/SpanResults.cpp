#include "engine/analysis/SpanResults.h"

#include <algorithm>
#include <cmath>

#include "calc/StationTable.h"

namespace kelvara::engine {

namespace {

constexpr double kShearSignChange = 1e-8;     // lb^2: product of the two sides' shears
constexpr double kInflectionMargin = 0.0002;  // inches: kept from the ends and between zeros
constexpr double kInflectionSideMoment = 100.0;  // lb-in
constexpr double kZeroEndMoment = 1.0;           // lb-in

bool CarriesCouple(const Station& s) { return s.pointCouple != 0.0 || s.coupleEnd != 0.0 || s.coupleStart != 0.0; }

}  // namespace

MomentExtremes LargestMoments(std::span<const Station> stations) {
    MomentExtremes e;
    const auto consider = [&e](double x, double m) {
        if (std::fabs(m) > std::fabs(e.largest.value)) e.largest = {m, x};
        if (m > e.sagging.value) e.sagging = {m, x};
    };
    for (std::size_t s = 0; s < stations.size(); ++s) {
        const Station& st = stations[s];
        if (CarriesCouple(st) || st.shearEnd * st.shearStart <= kShearSignChange) {
            consider(st.x, st.momentEnd);
            consider(st.x, st.momentStart);
        }
        if (s + 1 == stations.size()) break;
        const calc::Segment g = SegmentAfter(stations, s);
        for (double b : calc::RealRoots(g.ShearPolynomial(), 0.0, g.length))
            if (b > 0.0 && b < g.length) consider(st.x + b, g.MomentAt(b));
    }
    return e;
}

InflectionPoints FindInflectionPoints(std::span<const Station> stations, double length) {
    InflectionPoints p{0.0, length};
    if (stations.size() < 2) return p;
    const auto isZero = [](double m) { return std::fabs(m) < kZeroEndMoment; };
    const bool leftZero = isZero(stations.front().momentStart);
    const bool rightZero = isZero(stations.back().momentEnd);

    bool found = false;
    double previous = 0.0;  // the last zero found, counted or not
    int counted = 0;
    const auto zeroAt = [&](double x, double sideEnd, double sideStart) {
        if (x < kInflectionMargin || x > length - kInflectionMargin) return;
        if (found && x < previous + kInflectionMargin) return;
        found = true;
        previous = x;
        const bool sameSide = (sideEnd > kInflectionSideMoment && sideStart > kInflectionSideMoment) ||
                              (sideEnd < -kInflectionSideMoment && sideStart < -kInflectionSideMoment);
        if (sameSide) return;
        ++counted;
        if (!leftZero && rightZero) {
            p.left = x;  // the zeros come in ascending order: the last is the largest
        } else if (leftZero && !rightZero) {
            p.right = std::min(p.right, x);
        } else if (counted == 1) {
            p.left = x;
        } else {
            p.right = std::min(p.right, x);
        }
    };
    for (std::size_t s = 0; s < stations.size(); ++s) {
        const Station& st = stations[s];
        if ((st.momentEnd < 0.0 && st.momentStart > 0.0) || (st.momentEnd > 0.0 && st.momentStart < 0.0))
            zeroAt(st.x, st.momentEnd, st.momentStart);
        if (s + 1 == stations.size()) break;
        const calc::Segment g = SegmentAfter(stations, s);
        for (double b : calc::RealRoots(g.MomentPolynomial(), 0.0, g.length)) {
            // A zero on a station is judged by that station's two sides.
            const Station* on = b <= calc::kStationTolerance              ? &st
                                : g.length - b <= calc::kStationTolerance ? &stations[s + 1]
                                                                          : nullptr;
            if (on != nullptr) zeroAt(st.x + b, on->momentEnd, on->momentStart);
            else zeroAt(st.x + b, 0.0, 0.0);
        }
    }
    return p;
}

DeflectionCurve IntegrateDeflection(std::span<const Station> stations, double modulus, Support support) {
    const std::size_t n = stations.size();
    DeflectionCurve c{std::vector<double>(n, 0.0), std::vector<double>(n, 0.0)};
    if (n < 2) return c;
    // First with zero slope and deflection at the left end...
    for (std::size_t s = 0; s + 1 < n; ++s) {
        const calc::Segment g = SegmentAfter(stations, s);
        c.slope[s + 1] = c.slope[s] + g.MomentIntegral()(g.length) / modulus;
        c.deflection[s + 1] = c.deflection[s] + c.slope[s] * g.length + g.MomentSecondIntegral()(g.length) / modulus;
    }
    // ...then a rigid rotation and shift to meet the supports.
    const double x0 = stations.front().x;
    const double length = stations.back().x - x0;
    double rotation = 0.0;
    double shift = 0.0;
    if (support == Support::BothEnds) {
        rotation = -c.deflection[n - 1] / length;
    } else if (support == Support::RightEnd) {
        rotation = -c.slope[n - 1];
        shift = -c.deflection[n - 1] - rotation * length;
    }
    for (std::size_t s = 0; s < n; ++s) {
        c.slope[s] += rotation;
        c.deflection[s] += shift + rotation * (stations[s].x - x0);
    }
    return c;
}

double DeflectionAt(std::span<const Station> stations, const DeflectionCurve& curve, double modulus, double x) {
    if (stations.empty()) return 0.0;
    auto it = std::upper_bound(stations.begin(), stations.end(), x,
                               [](double v, const Station& st) { return v < st.x; });
    if (it == stations.begin()) return curve.deflection.front();
    std::size_t s = static_cast<std::size_t>(it - stations.begin()) - 1;
    if (s + 1 >= stations.size()) return curve.deflection.back();
    const calc::Segment g = SegmentAfter(stations, s);
    const double b = x - stations[s].x;
    return curve.deflection[s] + curve.slope[s] * b + g.MomentSecondIntegral()(b) / modulus;
}

Extreme LargestDeflection(std::span<const Station> stations, const DeflectionCurve& curve, double modulus) {
    Extreme e;
    for (std::size_t s = 0; s + 1 < stations.size(); ++s) {
        const calc::Segment g = SegmentAfter(stations, s);
        calc::Polynomial slope = g.MomentIntegral();
        for (double& c : slope.c) c /= modulus;
        slope.c[0] += curve.slope[s];
        for (double b : calc::RealRoots(slope, 0.0, g.length)) {
            const double y = curve.deflection[s] + curve.slope[s] * b + g.MomentSecondIntegral()(b) / modulus;
            if (std::fabs(y) > std::fabs(e.value)) e = {y, stations[s].x + b};
        }
    }
    return e;
}

}  // namespace kelvara::engine
