// Small real polynomials in one variable and their real roots on an interval.
//
// The station tables describe every quantity along a segment as a polynomial
// of the distance from the segment's left station: the load intensity is
// linear, the shear quadratic, the bending moment cubic, the slope quartic and
// the deflection quintic. The analysis and the design stages look for the
// zeros of these (shear roots for the largest moment, moment roots for the
// inflection points, slope roots for the largest deflection).
#pragma once

#include <array>
#include <cstddef>

namespace kelvara::calc {

struct Polynomial {
    static constexpr int kMaxDegree = 5;
    // c[0] + c[1] x + ... + c[5] x^5
    std::array<double, kMaxDegree + 1> c{};

    double operator()(double x) const;
    // Degree of the highest non-zero coefficient (0 for a constant).
    int Degree() const;
    Polynomial Derivative() const;
};

// The real roots of a polynomial on an interval: at most its degree of them.
class Roots {
public:
    const double* begin() const { return x_.data(); }
    const double* end() const { return x_.data() + count_; }
    int size() const { return count_; }
    double operator[](int i) const { return x_[static_cast<std::size_t>(i)]; }
    // Adds x unless it repeats the last root.
    void Add(double x) {
        if (count_ > 0 && x_[static_cast<std::size_t>(count_ - 1)] == x) return;
        if (count_ < Polynomial::kMaxDegree) x_[static_cast<std::size_t>(count_++)] = x;
    }

private:
    std::array<double, Polynomial::kMaxDegree> x_{};
    int count_ = 0;
};

// Every real root of p in the closed interval [lo, hi], ascending, without
// repeats. The interval is split at the roots of the derivative into pieces
// on which p is monotonic, and each piece with a change of sign is bisected to
// the last representable digit, so no root of a sign change is ever missed.
// A root that only touches zero is reported when p is exactly zero there. A
// polynomial that is zero everywhere, or an interval that is empty or not
// finite, has no roots.
Roots RealRoots(const Polynomial& p, double lo, double hi);

}  // namespace kelvara::calc
