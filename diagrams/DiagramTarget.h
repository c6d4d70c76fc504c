// What a diagram is drawn on: the screen, the printer, a DXF file or an SVG
// picture. The painter maps and clips every line and text itself; a target
// only places the finished pixels in its own coordinates and colours.
//
// Pixel points are measured from the lower-left corner of the drawing area,
// y upwards, as the plot frames produce them.
#pragma once

#include <string_view>

namespace kelvara::diagrams {

enum class DiagramMode : int { kMoment = 0, kShear = 1 };

struct AreaSize {
    double width = 0.0;   // W, pixels or drawing units
    double height = 0.0;  // H
};

struct PixelPoint {
    double x = 0.0;
    double y = 0.0;
};

// Why a line is drawn; each target turns it into a colour or a layer.
enum class PenRole {
    kAxis,           // axes, ticks and the beam outline, black
    kCurve,          // a combination's curve, in the combination's colour
    kStem,           // a line from the axis to a station's value
    kStrength,       // a design strength curve, green
    kReinforcement,  // bars and stirrups in the elevation, orange
};

struct Pen {
    PenRole role = PenRole::kAxis;
    int combination = 0;  // from 1, for kCurve and kStem
};

// The design strength curves announce themselves before their first line:
// the DXF target changes its layer there.
enum class DrawGroup { kBottomBarStrength, kTopBarStrength, kShearStrength };

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The screen colours of a pen. Combinations 1, 6, 11 blue; 2, 7, 12 red;
// 3, 8, 13 magenta; 4, 9, 14 dark purple; 5, 10, 15 silver.
Rgb ScreenColour(const Pen& pen);

class DiagramTarget {
public:
    virtual ~DiagramTarget() = default;
    virtual AreaSize Area() const = 0;
    // A mapped and clipped line.
    virtual void Line(PixelPoint from, PixelPoint to, const Pen& pen) = 0;
    // A text (Windows-1252 bytes) with its anchor point; `absolute` is set for
    // the title and the unit label, which are placed by area fractions.
    virtual void Text(PixelPoint at, std::string_view text, bool absolute) = 0;
    // True when world texts whose point lies outside the area are dropped
    // (screen, DXF); the printer keeps them.
    virtual bool SkipsTextOutsideArea() const { return true; }
    virtual void Begin(DrawGroup) {}
};

}  // namespace kelvara::diagrams
