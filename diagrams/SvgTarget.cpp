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

std::string Colour(const Pen& pen) {
    const Rgb c = ScreenColour(pen);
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

SvgTarget::SvgTarget(AreaSize area, ChunkSink sink) : area_(area), sink_(std::move(sink)) {
    lines_.reserve(kChunkSize + 4096);
    lines_ = Head();
}

void SvgTarget::Line(PixelPoint from, PixelPoint to, const Pen& pen) {
    const double h = area_.height;
    lines_ += "<line x1=\"" + Number(from.x - 30) + "\" y1=\"" + Number(h - from.y + 30) + "\" x2=\"" +
             Number(to.x - 30) + "\" y2=\"" + Number(h - to.y + 30) + "\" stroke=\"" + Colour(pen) + "\"/>\n";
    Spill(kChunkSize);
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

void SvgTarget::Text(PixelPoint at, std::string_view text, bool) {
    const double left = at.x < 2 ? at.x - 29 : at.x - 30;
    const double top = area_.height - at.y + 16;
    texts_ += "<text x=\"" + Number(left) + "\" y=\"" + Number(top + kAscent) + "\">" + EscapedUtf8(text) + "</text>\n";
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
    return WriteWholeFile(path, produce) ? std::string() : std::string(kSvgWriteError);
}

}  // namespace kelvara::diagrams
