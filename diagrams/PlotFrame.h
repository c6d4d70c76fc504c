// A plot frame: a viewport of the drawing area and the world window shown in
// it. The window fills 85 % of the viewport in each direction, centred.
#pragma once

#include <optional>
#include <utility>

#include "diagrams/DiagramTarget.h"

namespace kelvara::diagrams {

struct PixelRect {
    double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
};

class PlotFrame {
public:
    PlotFrame() = default;
    // Viewport (x0, y0, vw, vh) in pixels from the lower-left corner of an
    // area of the given size; world window [x1, x2] x [y1, y2].
    PlotFrame(AreaSize area, double x0, double y0, double vw, double vh, double x1, double x2, double y1,
              double y2);

    PixelPoint Map(double x, double y) const;
    const PixelRect& clip() const { return clip_; }
    double scaleX() const { return sx_; }
    double scaleY() const { return sy_; }

    // A range smaller than this gives a zero scale: the whole range then
    // collapses onto the viewport's centre line.
    static constexpr double kMinimumRange = 0.0001;

private:
    double x0_ = 0, y0_ = 0, vw_ = 0, vh_ = 0;
    double cx_ = 0, cy_ = 0;  // centre of the world window
    double sx_ = 0, sy_ = 0;
    PixelRect clip_;
};

// The part of the segment inside the rectangle (Liang-Barsky), or nothing.
// Non-finite ends give nothing.
std::optional<std::pair<PixelPoint, PixelPoint>> ClipSegment(PixelPoint a, PixelPoint b, const PixelRect& rect);

}  // namespace kelvara::diagrams
