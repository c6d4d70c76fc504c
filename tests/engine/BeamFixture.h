// Beams filled in code for the engine tests, in internal units (inches,
// pounds). Loads are upward positive, so a gravity load is negative.
#pragma once

#include <cmath>
#include <cstring>

#include "engine/analysis/Analysis.h"
#include "calc/StationTable.h"
#include "model/Records.h"

namespace kelvara::test {

enum Case { kDead = 0, kLive = 1, kWind = 2, kEarthquake = 3, kRoof = 4 };

struct Beam {
    BeamRecord beam{};
    DesignRecord design{};
    int nextSlot[3][4][kCaseSlots] = {};  // [span][type][case]

    explicit Beam(double length, double left = 0.0, double right = 0.0) {
        beam.mainSpanLength = length;
        beam.leftCantileverLength = left;
        beam.rightCantileverLength = right;
        design.concreteStrength = 4000.0;
        design.concreteDensity = 150.0 / 1728.0;
    }
    int Slot(int span, int type, int c) { return nextSlot[span][type][c]++; }
    Beam& Factor(int combination, int c, double f) {
        beam.loadFactor[combination][c] = f;
        return *this;
    }
    Beam& Point(int span, int c, double p, double x) {
        const int s = Slot(span, 0, c);
        beam.concentratedLoad[span][s][c] = p;
        beam.concentratedDistToLoad[span][s][c] = x;
        return *this;
    }
    Beam& Uniform(int span, int c, double w, double x1, double x2) {
        const int s = Slot(span, 1, c);
        beam.uniformLoad[span][s][c] = w;
        beam.uniformDistToBegin[span][s][c] = x1;
        beam.uniformDistToEnd[span][s][c] = x2;
        return *this;
    }
    Beam& Linear(int span, int c, double w1, double w2, double x1, double x2) {
        const int s = Slot(span, 2, c);
        beam.linearLoadAtBegin[span][s][c] = w1;
        beam.linearLoadAtEnd[span][s][c] = w2;
        beam.linearDistToBegin[span][s][c] = x1;
        beam.linearDistToEnd[span][s][c] = x2;
        return *this;
    }
    Beam& Triangle(int span, int c, double peak, double x1, double xp, double x2) {
        const int s = Slot(span, 3, c);
        beam.triangularPeakLoad[span][s][c] = peak;
        beam.triangularDistToBegin[span][s][c] = x1;
        beam.triangularDistToPeak[span][s][c] = xp;
        beam.triangularDistToEnd[span][s][c] = x2;
        return *this;
    }
    Beam& EndMoments(int c, double left, double right) {
        beam.endMomentLeft[c] = left;
        beam.endMomentRight[c] = right;
        return *this;
    }
    engine::Analysis Analyse() const { return engine::Analyse(beam, design); }
};

inline calc::ForcesAtPoint At(const engine::Analysis& a, engine::Pass pass, int span, int combination, double x,
                              calc::SideRule rule = calc::SideRule::LargerMagnitude) {
    return calc::EvaluateAt(a.tables[pass][span].View(), combination + 1, x, rule);
}

// Relative agreement to 1e-9, measured against a scale for values near zero.
inline bool Near(double actual, double expected, double scale) {
    return std::fabs(actual - expected) <= 1e-9 * std::fmax(std::fabs(expected), scale);
}

}  // namespace kelvara::test
