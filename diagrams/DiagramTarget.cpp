#include "diagrams/DiagramTarget.h"

#include <algorithm>
#include <cmath>

#include "diagrams/DiagramPainter.h"

namespace kelvara::diagrams {

Rgb ScreenColour(const Pen& pen) {
    switch (pen.role) {
        case PenRole::kCurve:
        case PenRole::kStem: {
            static constexpr Rgb kCombination[5] = {
                {0, 0, 255}, {255, 0, 0}, {255, 0, 255}, {128, 0, 64}, {192, 192, 192}};
            const int c = pen.combination >= 1 ? pen.combination : 1;
            return kCombination[(c - 1) % 5];
        }
        case PenRole::kStrength:
            return {0, 200, 0};
        case PenRole::kReinforcement:
            return {255, 128, 64};
        case PenRole::kAxis:
            break;
    }
    return {0, 0, 0};
}

Rgb PrinterColour(const Pen& pen, DiagramMode mode) {
    if (pen.role == PenRole::kCurve || pen.role == PenRole::kStem)
        return mode == DiagramMode::kMoment ? Rgb{0, 0, 255} : Rgb{255, 0, 0};
    return ScreenColour(pen);
}

int DxfColour(const Pen& pen) {
    switch (pen.role) {
        case PenRole::kCurve:
        case PenRole::kStem: {
            static constexpr int kCombination[5] = {5, 1, 6, 234, 9};
            const int c = pen.combination >= 1 ? pen.combination : 1;
            return kCombination[(c - 1) % 5];
        }
        case PenRole::kStrength:
            return 3;
        case PenRole::kReinforcement:
            return 30;
        case PenRole::kAxis:
            break;
    }
    return 7;
}

PixelPoint ScreenLinePoint(PixelPoint p, AreaSize area) { return {p.x - 30, area.height - p.y + 30}; }

PixelPoint ScreenTextTopLeft(PixelPoint p, AreaSize area) {
    return {p.x < 2 ? p.x - 29 : p.x - 30, area.height - p.y + 16};
}

void ScreenTarget::Line(PixelPoint from, PixelPoint to, const Pen& pen) {
    canvas_.DeviceLine(ScreenLinePoint(from, area_), ScreenLinePoint(to, area_), ScreenColour(pen));
}

void ScreenTarget::Text(PixelPoint at, std::string_view text, bool) {
    canvas_.DeviceText(ScreenTextTopLeft(at, area_), text);
}

int PrinterSquare(int dotsPerInch) {
    if (dotsPerInch <= 0) return 0;
    // 7.5 x dpi is exact in binary for any int: floor never sees a rounding error.
    return static_cast<int>(std::floor(7.5 * dotsPerInch));
}

PrinterTarget::PrinterTarget(DeviceCanvas& canvas, int dotsPerInch, DiagramMode mode)
    : canvas_(canvas), square_(PrinterSquare(dotsPerInch)), mode_(mode) {}

void PrinterTarget::Line(PixelPoint from, PixelPoint to, const Pen& pen) {
    const auto map = [this](PixelPoint p) { return PixelPoint{p.x, square_ - p.y + 1000}; };
    canvas_.DeviceLine(map(from), map(to), PrinterColour(pen, mode_));
}

void PrinterTarget::Text(PixelPoint at, std::string_view text, bool absolute) {
    if (!absolute) {
        canvas_.DeviceText({std::max(at.x, 1.0), square_ - at.y + 936}, text);
        return;
    }
    // The absolute texts are the title and the unit label.
    const double x = text == DiagramTitle(mode_) ? at.x + 100 : at.x;
    const double y = at.y - 2000;
    canvas_.DeviceText({std::max(x, 1.0), square_ - y - 1014}, text);
}

}  // namespace kelvara::diagrams
