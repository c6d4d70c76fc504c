// The value scale of a diagram: a round top value and the axis labels.
#pragma once

#include <string>

namespace kelvara::diagrams {

// Largest scale value taken at face value, in display units; anything larger,
// and anything not finite, is treated like 0 (a scale of 1). A real beam
// stays many orders of magnitude below it.
inline constexpr double kLargestScaleValue = 1e15;

// The smallest number of the form k x 10^n (k whole, n >= -3) that is at least
// m: d starts at 0.001 and grows tenfold while m / d is 10 or more, and the top
// is ceil(m / d) x d. For example 37.2 gives 40 and 0.042 gives 0.05. An m
// that is not positive, not finite or above kLargestScaleValue gives 1.
double NiceScaleTop(double m);

// The largest value a diagram must show: for the moment diagram the larger
// magnitude of the two moment extremes, for the shear diagram of the two
// shear values, each already in display units. A moment below 0.0001 and a
// shear of exactly 0 become 1, as does anything not finite or absurd.
double ScaleMagnitude(bool moment, double negative, double positive);

// An axis label: "%-6.1f" when the magnitude is at least 1 or the value is 0,
// else "%-6.4f", in the C locale whatever the process locale.
std::string AxisLabel(double value);

}  // namespace kelvara::diagrams
