#include "diagrams/SvgTarget.h"

#include <cstdio>

#include "diagrams/DiagramPainter.h"
#include "diagrams/DxfTarget.h"
#include "diagrams/ValueScale.h"
#include "model/Format.h"
#include "model/Text.h"

namespace kelvara::diagrams {
namespace {

// Font size of the texts and the distance from their top to the baseline.
constexpr double kFontSize = 13.0;
constexpr double kAscent = 11.0;

std::string Number(double v) { return FormatC("%.2f", v); }

std::string Colour(Rgb c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.red & 0xff, c.green & 0xff, c.blue & 0xff);
    return buffer;
}

std::string EscapedUtf8(std::string_view cp1252) {
    std::string out;
    for (char ch : Utf16ToUtf8(Cp1252ToUtf16(cp1252))) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Control characters are not allowed in XML.
                out += static_cast<unsigned char>(ch) < 0x20 ? ' ' : ch;
        }
    }
    return out;
}

}  // namespace

void SvgTarget::DeviceLine(PixelPoint from, PixelPoint to, Rgb colour) {
    lines_ += "<line x1=\"" + Number(from.x) + "\" y1=\"" + Number(from.y) + "\" x2=\"" + Number(to.x) + "\" y2=\"" +
              Number(to.y) + "\" stroke=\"" + Colour(colour) + "\"/>\n";
}

void SvgTarget::DeviceText(PixelPoint topLeft, std::string_view text) {
    texts_ += "<text x=\"" + Number(topLeft.x) + "\" y=\"" + Number(topLeft.y + kAscent) + "\">" + EscapedUtf8(text) +
              "</text>\n";
}

std::string SvgTarget::Document() const {
    const std::string w = Number(area_.width), h = Number(area_.height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
           " " + h + "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
           "<g stroke-width=\"1\" fill=\"none\" stroke-linecap=\"square\">\n" +
           lines_ + "</g>\n<g font-family=\"sans-serif\" font-size=\"" + Number(kFontSize) +
           "\" fill=\"#000000\" xml:space=\"preserve\">\n" + texts_ + "</g>\n</svg>\n";
}

std::string SvgDocument(const DiagramInput& input, DiagramMode mode) {
    SvgTarget target;
    DiagramPainter(target, input).Draw(mode);
    return target.Document();
}

std::string WriteSvg(const std::filesystem::path& path, const DiagramInput& input, DiagramMode mode) {
    return WriteDrawing(path, SvgDocument(input, mode)).empty() ? std::string() : std::string(kSvgWriteError);
}

}  // namespace kelvara::diagrams
