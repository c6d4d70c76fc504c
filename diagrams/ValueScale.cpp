#include "diagrams/ValueScale.h"

#include <cmath>

#include "model/Format.h"

namespace kelvara::diagrams {

double NiceScaleTop(double m) {
    if (!std::isfinite(m) || !(m > 0.0) || m > kLargestScaleValue) m = 1.0;
    double d = 0.001;
    // m <= 1e15 needs at most 18 steps; the bound keeps the loop finite.
    for (int i = 0; i < 40 && m / d >= 10.0; ++i) d *= 10.0;
    return std::ceil(m / d) * d;
}

double ScaleMagnitude(bool moment, double negative, double positive) {
    double m = std::fmax(std::fabs(negative), std::fabs(positive));  // fmax drops a single NaN
    if (!std::isfinite(m) || m > kLargestScaleValue) return 1.0;
    if (moment ? m < 0.0001 : m == 0.0) return 1.0;
    return m;
}

std::string AxisLabel(double value) {
    return std::fabs(value) >= 1.0 || value == 0.0 ? FormatC("%-6.1f", value) : FormatC("%-6.4f", value);
}

}  // namespace kelvara::diagrams
