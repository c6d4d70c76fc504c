// Bar counts and development lengths of a layer of bars, ACI 318-11.
//
// Units: inches, psi. "ds" is the stirrup bar diameter; it counts only where
// the stirrup allowance applies (the caller passes the leg count, and ds = 0
// where there is no stirrup).
#pragma once

#include <optional>

#include "calc/SectionProperties.h"

namespace kelvara::design {

// The section computations the design stages are written in.
using namespace calc;

// Bars of diameter db that fit in one layer of the given width with a clear
// spacing of max(db, 1 in) (7.6.1): trunc((width - 2 side cover - 2 ds - db)/
// (max(db, 1) + db)) + 1, the 2 ds only with 2 or more legs. At least 2 for a
// beam, 1 for a slab or joist; at most 10000.
int BarsPerLayer(MemberType member, double width, double sideCover, int stirrupLegs, double ds, double db);

struct CrackControlInput {
    double fy = 0.0;
    double width = 0.0;
    double cc = 0.0;  // clear cover to the bars' surface, in
    int stirrupLegs = 0;
    double ds = 0.0;
    double db = 0.0;
};

// The least number of bars for the spacing limit of 10.6.4 with fs = 2/3 fy:
// s = min(15 (40000/fs) - 2.5 cc, 12 (40000/fs)), n = trunc((width - 2 cc -
// 2 ds - db)/s) + 1 (at least 1, at most 10000). Nothing when the limit cannot
// be met at all (s <= 0: covers too large for the steel stress) or fy <= 0.
std::optional<int> CrackControlBars(const CrackControlInput& in);

// Bars of a one-way slab for the spacing limit of 7.6.5 (3 h and 18 in):
// RoundTo(max(width/(3 h), width/18), 0), between 0 and 10000.
int SlabBars(double width, double h);

enum class BarKind { kTension, kCompression };

struct DevelopmentInput {
    MemberType member = MemberType::kBeam;
    int stirrupLegs = 0;
    BarKind kind = BarKind::kTension;
    bool lightweight = false;
    bool epoxyCoated = false;
    int barsInLayer = 1;
    double width = 0.0;      // width of the section at the bars
    double fct = 0.0;        // 0: not given
    double db = 0.0;
    double ds = 0.0;         // stirrup diameter (0 where there is none)
    double cover = 0.0;      // clear cover, for the epoxy factor
    double sideCover = 0.0;  // clear side cover to the stirrup
    double fc = 0.0;
    double fy = 0.0;
    double v = 0.0;          // depth of concrete below the bars (bar underside to the bottom face)
    double h = 0.0;          // total depth at the bars
};

// Development length, in. Compression (12.3.2): max(0.02 fy/(lambda
// sqrt(f'c)), 0.0003 fy) db, at least 8 in. Tension (12.2.3 with Ktr = 0):
// 0.075 fy/(lambda sqrt(f'c)) psi_t psi_e psi_s db / min(cb/db, 2.5), at least
// 12 in; psi_t = 1.3 for more than 12 in of concrete below the bars, psi_e
// for epoxy 1.5 (cover < 3 db or clear spacing < 6 db) else 1.2, psi_t psi_e
// at most 1.7, psi_s = 0.8 up to db = 0.75 in. Nothing when db, f'c or fy is
// not positive, when the bars of the layer overlap (negative clear spacing),
// or when cb is not positive (the bars lie outside the concrete).
std::optional<double> DevelopmentLength(const DevelopmentInput& in);

}  // namespace kelvara::design
