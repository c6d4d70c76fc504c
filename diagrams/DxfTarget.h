// The DXF target: the picture as a DXF drawing of 32767 x 32767 units with
// only an ENTITIES section of LINE and TEXT records. Lines go on layer 0, the
// stems and (from their start to the end of the drawing) the top-bar and the
// shear strength curves on layer 2, texts on layer 1 with height 300.
//
// Every entity carries its screen colour as an entity colour (group 62,
// after the handle), so that CAD programs show the curves, the strength
// curves and the beam apart; texts are black (7).
//
// Each entity, LINE or TEXT, carries its own handle (group 5, after the
// layer), hexadecimal, counting from 1 in each file: a handle of 0, or two
// equal handles, make strict readers refuse the file, and a reader that
// numbers entities without a handle itself may give a text the handle of a
// later line and lose the text.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "diagrams/DiagramInput.h"
#include "diagrams/DiagramTarget.h"

namespace kelvara::diagrams {

inline constexpr double kDxfArea = 32767.0;

// Where a streaming target puts its bytes, a chunk at a time; false when the
// chunk could not be written (the target then writes nothing more).
using ChunkSink = std::function<bool(std::string_view)>;
// A streaming target hands over its bytes once it holds this many.
inline constexpr std::size_t kChunkSize = 64 * 1024;

class DxfTarget : public DiagramTarget {
public:
    AreaSize Area() const override { return {kDxfArea, kDxfArea}; }
    void Line(PixelPoint from, PixelPoint to, const Pen& pen) override;
    void Text(PixelPoint at, std::string_view text, bool absolute) override;
    void Begin(DrawGroup group) override;

    DxfTarget();
    // A target that streams the file into `sink` instead of keeping it: a
    // drawing of megabytes never has to be held, or copied as it grows.
    explicit DxfTarget(ChunkSink sink);
    // The file so far: the section's start and the entities written (of a
    // streaming target: those not yet handed over).
    const std::string& text() const { return out_; }
    // The whole file: the end of the section and of the file appended.
    std::string Finish() &&;
    // Of a streaming target: the end of the file written and everything
    // handed over; false when the sink refused a chunk.
    bool Close();

private:
    void AppendHandle();
    void Spill(std::size_t atLeast);
    void AppendColour(int colour);

    ChunkSink sink_;
    bool sinkFailed_ = false;
    std::string out_;
    int layer_ = 0;
    unsigned handle_ = 0;
};

// The whole DXF file of a diagram, as bytes (Windows-1252 text, "\n" line ends).
std::string DxfDocument(const DiagramInput& input, DiagramMode mode);
// The same bytes streamed into `sink`; false when the sink refused a chunk.
bool StreamDxf(const DiagramInput& input, DiagramMode mode, const ChunkSink& sink);

// The message of a file that cannot be written.
inline constexpr const char* kDxfWriteError = "Unable to open DXF file for writing!";

// Writes the DXF file of a diagram (any old content is replaced). Empty on
// success, else kDxfWriteError, also when a write, the flush or the close
// fails (a full disk): a partial drawing is never reported as written. A
// file is written beside the path and renamed over it when whole, so a
// failed export leaves an older drawing of that name as it was.
std::string WriteDxf(const std::filesystem::path& path, const DiagramInput& input, DiagramMode mode);

// Writes a drawing's bytes: to a regular file (or a new one) through a
// temporary file and a rename, to a device as it is. Empty on success,
// else what went wrong.
std::string WriteDrawing(const std::filesystem::path& path, const std::string& bytes);
// The same for bytes that `produce` streams into the sink it is given, so
// that a drawing of megabytes is never held whole.
std::string WriteDrawing(const std::filesystem::path& path, const std::function<bool(const ChunkSink&)>& produce);

// Writes bytes to a file, checked up to the close; false when any step fails.
// Shared by the DXF and the SVG writers.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes);
// The same for bytes that `produce` streams into the sink it is given.
bool WriteWholeFile(const std::filesystem::path& path, const std::function<bool(const ChunkSink&)>& produce);

}  // namespace kelvara::diagrams
