#include "calc/Polynomial.h"

#include <cmath>

namespace kelvara::calc {

double Polynomial::operator()(double x) const {
    double value = 0.0;
    for (int i = kMaxDegree; i >= 0; --i) value = value * x + c[i];
    return value;
}

int Polynomial::Degree() const {
    for (int i = kMaxDegree; i > 0; --i)
        if (c[i] != 0.0) return i;
    return 0;
}

Polynomial Polynomial::Derivative() const {
    Polynomial d;
    for (int i = 1; i <= kMaxDegree; ++i) d.c[i - 1] = c[i] * i;
    return d;
}

namespace {

bool OppositeSigns(double a, double b) { return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0); }

// The root of p in [a, b], where p(a) and p(b) have opposite signs and p is
// monotonic: the Illinois variant of regula falsi, which keeps the bracket
// and converges superlinearly, with a bisection whenever a step fails to
// halve the bracket. It ends when the bracket cannot shrink any further.
double Bisect(const Polynomial& p, double a, double b) {
    double fa = p(a);
    double fb = p(b);
    int kept = 0;  // which end survived the last step: -1 a, +1 b
    for (int i = 0; i < 2100; ++i) {
        const double width = b - a;
        double m = b - fb * (b - a) / (fb - fa);
        if (!(m > a && m < b)) m = a + width / 2;
        if (m <= a || m >= b) break;
        const double fm = p(m);
        if (fm == 0.0) return m;
        if (OppositeSigns(fa, fm)) {
            b = m;
            fb = fm;
            if (kept == -1) fa /= 2;
            kept = -1;
        } else {
            a = m;
            fa = fm;
            if (kept == 1) fb /= 2;
            kept = 1;
        }
        if (b - a > width / 2) {  // slow progress: one bisection step
            const double h = a + (b - a) / 2;
            if (h <= a || h >= b) break;
            const double fh = p(h);
            if (fh == 0.0) return h;
            if (OppositeSigns(fa, fh)) {
                b = h;
                fb = fh;
            } else {
                a = h;
                fa = fh;
            }
            kept = 0;
        }
    }
    return std::fabs(p(a)) <= std::fabs(p(b)) ? a : b;
}

}  // namespace

Roots RealRoots(const Polynomial& p, double lo, double hi) {
    Roots roots;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo <= hi)) return roots;
    const int degree = p.Degree();
    if (degree == 0) return roots;
    if (degree == 1) {
        const double x = -p.c[0] / p.c[1];
        if (x >= lo && x <= hi) roots.Add(x);
        return roots;
    }
    // Between consecutive bounds p is monotonic.
    std::array<double, Polynomial::kMaxDegree + 1> bounds{};
    std::size_t n = 0;
    bounds[n++] = lo;
    for (double x : RealRoots(p.Derivative(), lo, hi))
        if (x > bounds[n - 1] && x < hi) bounds[n++] = x;
    bounds[n++] = hi;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double a = bounds[i];
        const double b = bounds[i + 1];
        const double fa = p(a);
        if (fa == 0.0) roots.Add(a);
        else if (OppositeSigns(fa, p(b))) roots.Add(Bisect(p, a, b));
    }
    if (p(hi) == 0.0) roots.Add(hi);
    return roots;
}

}  // namespace kelvara::calc
