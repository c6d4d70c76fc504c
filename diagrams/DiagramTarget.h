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

// The printed colours: on paper every curve of a diagram has one colour,
// blue for moments and red for shears; the rest is as on the screen.
Rgb PrinterColour(const Pen& pen, DiagramMode mode);

// The DXF entity colour (group 62, an index into the CAD programs' standard
// palette) nearest to the screen colour of a pen: blue 5, red 1, magenta 6,
// dark purple 234, silver 9, green 3, orange 30. Black is 7, which CAD
// programs show black on paper and white on a dark screen.
int DxfColour(const Pen& pen);

// Where the screen puts a mapped point, in pixels from the top-left corner
// of the area (y down): lines at (X - 30, H - Y + 30); a text's top-left
// corner at (X - 30, H - Y + 16), or X - 29 when X is below 2. The SVG
// picture and the desktop program's drawing area both place through these.
PixelPoint ScreenLinePoint(PixelPoint p, AreaSize area);
PixelPoint ScreenTextTopLeft(PixelPoint p, AreaSize area);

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

// A device that draws finished pixels: a line between two points and a
// text by its top-left corner, both in device pixels from the top-left
// corner (y down), with no mapping of its own. The Qt painter, the SVG
// writer and the tests' recorders are devices.
class DeviceCanvas {
public:
    virtual ~DeviceCanvas() = default;
    virtual void DeviceLine(PixelPoint from, PixelPoint to, Rgb colour) = 0;
    // Windows-1252 text.
    virtual void DeviceText(PixelPoint topLeft, std::string_view text) = 0;
};

// The screen: a W x H area with the screen's placement and colours.
class ScreenTarget : public DiagramTarget {
public:
    ScreenTarget(DeviceCanvas& canvas, AreaSize area) : canvas_(canvas), area_(area) {}
    AreaSize Area() const override { return area_; }
    void Line(PixelPoint from, PixelPoint to, const Pen& pen) override;
    void Text(PixelPoint at, std::string_view text, bool absolute) override;

private:
    DeviceCanvas& canvas_;
    AreaSize area_;
};

// The printed page: a square of S x S device pixels, S = 7.5 x the
// printer's horizontal resolution rounded down; lines at (X, S - Y + 1000);
// world texts with their left edge at the larger of X and 1 and their top
// at S - Y + 936; the title and the unit label (absolute texts) are placed
// as on the screen by area fractions, then the title moves right by 100
// and both move down by 2000 before their left edge goes to the larger of
// x and 1 and their top to S - y - 1014. No text is dropped.
int PrinterSquare(int dotsPerInch);

class PrinterTarget : public DiagramTarget {
public:
    PrinterTarget(DeviceCanvas& canvas, int dotsPerInch, DiagramMode mode);
    AreaSize Area() const override { return {square_, square_}; }
    void Line(PixelPoint from, PixelPoint to, const Pen& pen) override;
    void Text(PixelPoint at, std::string_view text, bool absolute) override;
    bool SkipsTextOutsideArea() const override { return false; }

private:
    DeviceCanvas& canvas_;
    double square_;
    DiagramMode mode_;
};

}  // namespace kelvara::diagrams
