// The internal forces along one segment of a station table.
//
// Sign conventions (the beam convention of every station table): x runs
// along the span from its left end; load intensities are force per inch,
// upward positive; the shear V satisfies dV/dx = w; the bending moment is
// sagging positive with dM/dx = V - m, where m is the distributed couple; the
// axial force N satisfies dN/dx = -a for an axial load intensity a. All
// intensities vary linearly over a segment, so the shear and the axial force
// are quadratic and the bending moment is cubic in the distance b from the
// segment's left station.
#pragma once

#include "calc/Polynomial.h"

namespace kelvara::calc {

struct Segment {
    double length = 0.0;  // g, inches; > 0
    // Start side values at the left station.
    double axialForce = 0.0;  // lb
    double shear = 0.0;       // lb
    double moment = 0.0;      // lb-in
    double load = 0.0;        // vertical intensity w, lb/in
    double couple = 0.0;      // couple intensity m, lb-in/in
    double axialLoad = 0.0;   // axial intensity a, lb/in
    // End side intensities at the right station less the start side ones.
    double loadChange = 0.0;
    double coupleChange = 0.0;
    double axialLoadChange = 0.0;

    double LoadAt(double b) const { return load + loadChange * b / length; }
    double CoupleAt(double b) const { return couple + coupleChange * b / length; }
    double AxialLoadAt(double b) const { return axialLoad + axialLoadChange * b / length; }
    double ShearAt(double b) const { return shear + load * b + loadChange * b * b / (2 * length); }
    double AxialForceAt(double b) const {
        return axialForce - axialLoad * b - axialLoadChange * b * b / (2 * length);
    }
    double MomentAt(double b) const {
        return moment + shear * b + load * b * b / 2 + loadChange * b * b * b / (6 * length) -
               (couple * b + coupleChange * b * b / (2 * length));
    }

    // The same quantities as polynomials in b, for root finding.
    Polynomial ShearPolynomial() const;
    Polynomial MomentPolynomial() const;
    // The integral of the moment from 0 to b, and its integral: the slope and
    // the deflection changes times the flexural stiffness.
    Polynomial MomentIntegral() const;
    Polynomial MomentSecondIntegral() const;
};

}  // namespace kelvara::calc
