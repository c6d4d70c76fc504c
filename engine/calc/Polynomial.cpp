#include "engine/calc/Polynomial.h"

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

// The root of p in [a, b], where p(a) and p(b) have opposite signs.
double Bisect(const Polynomial& p, double a, double b) {
    double fa = p(a);
    double fb = p(b);
    for (int i = 0; i < 2100; ++i) {  // far more than the 2098 halvings a double allows
        const double m = a + (b - a) / 2;
        if (m <= a || m >= b) break;
        const double fm = p(m);
        if (fm == 0.0) return m;
        if (OppositeSigns(fa, fm)) {
            b = m;
            fb = fm;
        } else {
            a = m;
            fa = fm;
        }
    }
    return std::fabs(fa) <= std::fabs(fb) ? a : b;
}

void AddRoot(std::vector<double>& roots, double x) {
    if (roots.empty() || roots.back() != x) roots.push_back(x);
}

}  // namespace

std::vector<double> RealRoots(const Polynomial& p, double lo, double hi) {
    std::vector<double> roots;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo <= hi)) return roots;
    const int degree = p.Degree();
    if (degree == 0) return roots;
    if (degree == 1) {
        const double x = -p.c[0] / p.c[1];
        if (x >= lo && x <= hi) roots.push_back(x);
        return roots;
    }
    std::vector<double> bounds{lo};
    for (double x : RealRoots(p.Derivative(), lo, hi))
        if (x > bounds.back() && x < hi) bounds.push_back(x);
    bounds.push_back(hi);
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        const double a = bounds[i];
        const double b = bounds[i + 1];
        const double fa = p(a);
        if (fa == 0.0) AddRoot(roots, a);
        else if (OppositeSigns(fa, p(b))) AddRoot(roots, Bisect(p, a, b));
    }
    if (p(hi) == 0.0) AddRoot(roots, hi);
    return roots;
}

}  // namespace kelvara::calc
