#include "diagrams/SvgTarget.h"

#include <cstdio>
#include <utility>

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

SvgTarget::SvgTarget(AreaSize area, ChunkSink sink) : ScreenTarget(*this, area), area_(area), sink_(std::move(sink)) {
    lines_.reserve(kChunkSize + 4096);
    lines_ = Head();
}

void SvgTarget::DeviceLine(PixelPoint from, PixelPoint to, Rgb colour) {
    lines_ += "<line x1=\"" + Number(from.x) + "\" y1=\"" + Number(from.y) + "\" x2=\"" + Number(to.x) + "\" y2=\"" +
              Number(to.y) + "\" stroke=\"" + Colour(colour) + "\"/>\n";
    Spill(kChunkSize);
}

void SvgTarget::DeviceText(PixelPoint topLeft, std::string_view text) {
    texts_ += "<text x=\"" + Number(topLeft.x) + "\" y=\"" + Number(topLeft.y + kAscent) + "\">" + EscapedUtf8(text) +
              "</text>\n";
}

void SvgTarget::Spill(std::size_t atLeast) {
    if (!sink_ || lines_.size() < atLeast) return;
    if (!sinkFailed_ && !sink_(lines_)) sinkFailed_ = true;
    lines_.clear();
}

bool SvgTarget::Close() {
    lines_ += Middle();
    lines_ += texts_;
    lines_ += "</g>\n</svg>\n";
    Spill(0);
    return !sinkFailed_;
}

// The document: the head, the lines, the middle, the texts, the end.
std::string SvgTarget::Head() const {
    const std::string w = Number(area_.width), h = Number(area_.height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
           " " + h + "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
           "<g stroke-width=\"1\" fill=\"none\" stroke-linecap=\"square\">\n";
}

std::string SvgTarget::Middle() const {
    return "</g>\n<g font-family=\"sans-serif\" font-size=\"" + Number(kFontSize) +
           "\" fill=\"#000000\" xml:space=\"preserve\">\n";
}

std::string SvgTarget::Document() const {
    std::string document = Head();
    const std::string middle = Middle();
    document.reserve(document.size() + lines_.size() + middle.size() + texts_.size() + 16);
    document += lines_;
    document += middle;
    document += texts_;
    document += "</g>\n</svg>\n";
    return document;
}

std::string SvgDocument(const DiagramInput& input, DiagramMode mode) {
    SvgTarget target;
    DiagramPainter(target, input).Draw(mode);
    return target.Document();
}

bool StreamSvg(const DiagramInput& input, DiagramMode mode, const ChunkSink& sink) {
    SvgTarget target(kSvgArea, sink);
    DiagramPainter(target, input).Draw(mode);
    return target.Close();
}

std::string WriteSvg(const std::filesystem::path& path, const DiagramInput& input, DiagramMode mode) {
    const auto produce = [&](const ChunkSink& sink) { return StreamSvg(input, mode, sink); };
    return WriteDrawing(path, produce).empty() ? std::string() : std::string(kSvgWriteError);
}

}  // namespace kelvara::diagrams
