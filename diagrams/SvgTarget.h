// The SVG target: the picture as the screen shows it, in a standalone SVG
// file with the screen's colours and pixel placement (lines at
// (X - 30, H - Y + 30), texts with their top-left corner at (X - 30, H - Y + 16)
// from the top-left corner of the area).
#pragma once

#include <filesystem>
#include <string>

#include "diagrams/DiagramInput.h"
#include "diagrams/DiagramTarget.h"
#include "diagrams/DxfTarget.h"

namespace kelvara::diagrams {

// The drawing area of an SVG picture, pixels: about the size of the diagram
// area on a desktop screen.
inline constexpr AreaSize kSvgArea{1000.0, 640.0};

// The screen target drawing on an SVG canvas.
class SvgTarget final : private DeviceCanvas, public ScreenTarget {
public:
    explicit SvgTarget(AreaSize area = kSvgArea) : ScreenTarget(*this, area), area_(area) {}
    // A target that streams the document into `sink`: the head and the lines
    // as they are drawn, the texts (which follow every line) at the close.
    SvgTarget(AreaSize area, ChunkSink sink);

    // The complete SVG document of what has been drawn.
    std::string Document() const;
    // Of a streaming target: the rest of the document handed over; false
    // when the sink refused a chunk.
    bool Close();

private:
    void DeviceLine(PixelPoint from, PixelPoint to, Rgb colour) override;
    void DeviceText(PixelPoint topLeft, std::string_view text) override;
    std::string Head() const;
    std::string Middle() const;
    void Spill(std::size_t atLeast);

    AreaSize area_;
    ChunkSink sink_;
    bool sinkFailed_ = false;
    std::string lines_;
    std::string texts_;
};

std::string SvgDocument(const DiagramInput& input, DiagramMode mode);
// The same bytes streamed into `sink`; false when the sink refused a chunk.
bool StreamSvg(const DiagramInput& input, DiagramMode mode, const ChunkSink& sink);

// Writes the SVG picture of a diagram; empty on success, else a message.
std::string WriteSvg(const std::filesystem::path& path, const DiagramInput& input, DiagramMode mode);

inline constexpr const char* kSvgWriteError = "Unable to open SVG file for writing!";

}  // namespace kelvara::diagrams
