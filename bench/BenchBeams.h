// The beams the design stage benchmarks share: spans, end conditions, loads
// and load factors. Each benchmark gives them the section it needs.
#pragma once

#include "model/Records.h"

namespace kelvara::bench {

// A 24 ft span with a 5 ft right cantilever: two cases, four combinations.
inline void TypicalLoads(BeamRecord& b) {
    b.mainSpanLength = 288;
    b.rightCantileverLength = 60;
    b.uniformLoad[0][0][0] = -100;
    b.uniformDistToEnd[0][0][0] = 288;
    b.uniformLoad[0][0][1] = -80;
    b.uniformDistToEnd[0][0][1] = 288;
    b.concentratedLoad[0][0][1] = -6000;
    b.concentratedDistToLoad[0][0][1] = 96;
    b.uniformLoad[2][0][0] = -100;
    b.uniformDistToEnd[2][0][0] = 60;
    b.loadFactor[0][0] = 1.4;
    b.loadFactor[1][0] = 1.2;
    b.loadFactor[1][1] = 1.6;
    b.loadFactor[2][0] = 0.9;
    b.loadFactor[3][0] = 1.2;
    b.loadFactor[3][1] = 1.0;
}

// Every load slot of the five cases on a 40 ft span with two 10 ft
// cantilevers, 15 combinations; point loads clear of the supports (beyond
// 2h on the span, 2d on the cantilevers).
inline void MaximalLoads(BeamRecord& b) {
    b.mainSpanLength = 480;
    b.leftCantileverLength = 120;
    b.rightCantileverLength = 120;
    const double lengths[3] = {480, 120, 120};
    for (int span = 0; span < 3; ++span) {
        const double L = lengths[span];
        for (int c = 0; c < 5; ++c) {
            for (int s = 0; s < 10; ++s) {
                const double t = (s + 1 + 0.37 * c) / 12.0;
                b.uniformLoad[span][s][c] = -2 - 0.2 * s - 0.2 * c;
                b.uniformDistToBegin[span][s][c] = L * t * 0.5;
                b.uniformDistToEnd[span][s][c] = L * (0.5 + t * 0.45);
                b.concentratedLoad[span][s][c] = -150.0 * (s + 1);
                const double clear = span == 0 ? 0.2 + 0.6 * t : span == 1 ? 0.4 * t : 1.0 - 0.4 * t;
                b.concentratedDistToLoad[span][s][c] = L * clear;
            }
            for (int s = 0; s < 5; ++s) {
                const double t = (s + 1 + 0.29 * c) / 7.0;
                b.linearLoadAtBegin[span][s][c] = 3.0 - 0.8 * s;  // some change sign
                b.linearLoadAtEnd[span][s][c] = -5.0 + 0.6 * c;
                b.linearDistToBegin[span][s][c] = L * t * 0.4;
                b.linearDistToEnd[span][s][c] = L * (0.4 + t * 0.55);
                b.triangularPeakLoad[span][s][c] = s % 2 == 0 ? -6.0 : 2.4;
                b.triangularDistToBegin[span][s][c] = L * t * 0.3;
                b.triangularDistToPeak[span][s][c] = L * (0.3 + t * 0.3);
                b.triangularDistToEnd[span][s][c] = L * (0.65 + t * 0.3);
            }
        }
    }
    for (int comb = 0; comb < 15; ++comb)
        for (int c = 0; c < 5; ++c) b.loadFactor[comb][c] = (comb + c) % 3 == 0 ? 0.0 : 1.0 + 0.1 * c;
    b.loadFactor[0][0] = 1.4;
}

// `loads` loads of every type per case and span (up to the slots), in
// `cases` cases, on a 25 ft span with a 6 ft left and a 5 ft right
// cantilever. The load factors are the caller's.
inline void FilledLoads(BeamRecord& b, int loads, int cases) {
    b.mainSpanLength = 300;
    b.leftCantileverLength = 72;
    b.rightCantileverLength = 60;
    const double lengths[3] = {300, 72, 60};
    for (int span = 0; span < 3; ++span) {
        const double L = lengths[span];
        for (int c = 0; c < cases; ++c) {
            for (int s = 0; s < loads && s < 10; ++s) {
                const double t = (s + 1 + 0.37 * c) / 12.0;
                b.uniformLoad[span][s][c] = -10 - s - c;
                b.uniformDistToBegin[span][s][c] = L * t * 0.5;
                b.uniformDistToEnd[span][s][c] = L * (0.5 + t * 0.45);
                b.concentratedLoad[span][s][c] = -500.0 * (s + 1);
                b.concentratedDistToLoad[span][s][c] = L * t;
            }
            for (int s = 0; s < loads && s < 5; ++s) {
                const double t = (s + 1 + 0.29 * c) / 7.0;
                b.linearLoadAtBegin[span][s][c] = 15.0 - 4 * s;  // some change sign
                b.linearLoadAtEnd[span][s][c] = -25.0 + 3 * c;
                b.linearDistToBegin[span][s][c] = L * t * 0.4;
                b.linearDistToEnd[span][s][c] = L * (0.4 + t * 0.55);
                b.triangularPeakLoad[span][s][c] = s % 2 == 0 ? -30.0 : 12.0;
                b.triangularDistToBegin[span][s][c] = L * t * 0.3;
                b.triangularDistToPeak[span][s][c] = L * (0.3 + t * 0.3);
                b.triangularDistToEnd[span][s][c] = L * (0.65 + t * 0.3);
            }
        }
    }
}

}  // namespace kelvara::bench
