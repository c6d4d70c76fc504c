#include "calc/Segment.h"

namespace kelvara::calc {

Polynomial Segment::ShearPolynomial() const {
    Polynomial p;
    p.c[0] = shear;
    p.c[1] = load;
    p.c[2] = loadChange / (2 * length);
    return p;
}

Polynomial Segment::MomentPolynomial() const {
    Polynomial p;
    p.c[0] = moment;
    p.c[1] = shear - couple;
    p.c[2] = load / 2 - coupleChange / (2 * length);
    p.c[3] = loadChange / (6 * length);
    return p;
}

Polynomial Segment::MomentIntegral() const {
    const Polynomial m = MomentPolynomial();
    Polynomial p;
    for (int i = 0; i < Polynomial::kMaxDegree; ++i) p.c[i + 1] = m.c[i] / (i + 1);
    return p;
}

Polynomial Segment::MomentSecondIntegral() const {
    const Polynomial m = MomentPolynomial();
    Polynomial p;
    for (int i = 0; i + 2 <= Polynomial::kMaxDegree; ++i) p.c[i + 2] = m.c[i] / ((i + 1) * (i + 2));
    return p;
}

}  // namespace kelvara::calc
