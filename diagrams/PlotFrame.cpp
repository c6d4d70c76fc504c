#include "diagrams/PlotFrame.h"

#include <algorithm>
#include <cmath>

namespace kelvara::diagrams {
namespace {

double Scale(double pixels, double from, double to) {
    const double range = to - from;
    if (!std::isfinite(range) || !(range >= PlotFrame::kMinimumRange)) return 0.0;
    const double s = 0.85 * pixels / range;
    return std::isfinite(s) ? s : 0.0;
}

double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

PlotFrame::PlotFrame(AreaSize area, double x0, double y0, double vw, double vh, double x1, double x2, double y1,
                     double y2)
    : x0_(Finite(x0)), y0_(Finite(y0)), vw_(Finite(vw)), vh_(Finite(vh)),
      cx_(Finite((x1 + x2) / 2)), cy_(Finite((y1 + y2) / 2)), sx_(Scale(vw_, x1, x2)), sy_(Scale(vh_, y1, y2)) {
    const double w = std::max(Finite(area.width), 0.0);
    const double h = std::max(Finite(area.height), 0.0);
    const PixelPoint lo = Map(x1, y1);
    const PixelPoint hi = Map(x2, y2);
    clip_.left = std::clamp(std::min(lo.x, hi.x), 0.0, w);
    clip_.right = std::clamp(std::max(lo.x, hi.x), 0.0, w);
    clip_.bottom = std::clamp(std::min(lo.y, hi.y), 0.0, h);
    clip_.top = std::clamp(std::max(lo.y, hi.y), 0.0, h);
    // At least 2 pixels wide and high, so that a collapsed window still
    // shows its centre line.
    if (clip_.right - clip_.left < 2) clip_.right = clip_.left + 2;
    if (clip_.top - clip_.bottom < 2) clip_.top = clip_.bottom + 2;
}

PixelPoint PlotFrame::Map(double x, double y) const {
    return {x0_ + vw_ / 2 + (x - cx_) * sx_, y0_ + vh_ / 2 + (y - cy_) * sy_};
}

std::optional<std::pair<PixelPoint, PixelPoint>> ClipSegment(PixelPoint a, PixelPoint b, const PixelRect& rect) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return {};
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    // Each edge as p t <= q.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - rect.left, rect.right - a.x, a.y - rect.bottom, rect.top - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return {};
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return {};
    }
    return std::pair{PixelPoint{a.x + t0 * dx, a.y + t0 * dy}, PixelPoint{a.x + t1 * dx, a.y + t1 * dy}};
}

}  // namespace kelvara::diagrams
