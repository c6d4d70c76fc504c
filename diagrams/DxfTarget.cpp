#include "diagrams/DxfTarget.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <utility>

#include "diagrams/DiagramPainter.h"
#include "model/FileIO.h"
#include "model/Numbers.h"

namespace kelvara::diagrams {

namespace {

// Appends "%f" of a value (six decimals) without the process locale.
void AppendFixed(std::string& out, double value) {
    char buffer[400];  // the longest double in fixed notation fits
    const auto result = ToCharsFixed(buffer, buffer + sizeof buffer, value, 6);
    out.append(buffer, result.ec == std::errc{} ? result.ptr : buffer);
}

void AppendPair(std::string& out, const char* code, double value) {
    out += code;
    AppendFixed(out, value);
    out += '\n';
}

}  // namespace

DxfTarget::DxfTarget() {
    out_.reserve(std::size_t{1} << 20);  // a large diagram is a few megabytes; fewer reallocations
    out_ = "0\nSECTION\n2\nENTITIES\n";
}

DxfTarget::DxfTarget(ChunkSink sink) : sink_(std::move(sink)) {
    out_.reserve(kChunkSize + 4096);  // a chunk and the entity that fills it
    out_ = "0\nSECTION\n2\nENTITIES\n";
}

std::string DxfTarget::Finish() && {
    out_ += "0\nENDSEC\n0\nEOF\n";
    return std::move(out_);
}

void DxfTarget::Spill(std::size_t atLeast) {
    if (!sink_ || out_.size() < atLeast) return;
    if (!sinkFailed_ && !sink_(out_)) sinkFailed_ = true;
    out_.clear();
}

bool DxfTarget::Close() {
    out_ += "0\nENDSEC\n0\nEOF\n";
    Spill(0);
    return !sinkFailed_;
}

void DxfTarget::AppendHandle() {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, ++handle_, 16);
    for (char* p = buffer; p != result.ptr; ++p) out_ += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
}

void DxfTarget::AppendColour(int colour) {
    out_ += "\n62\n";
    out_ += std::to_string(colour);
}

void DxfTarget::Line(PixelPoint from, PixelPoint to, const Pen& pen) {
    const bool stem = pen.role == PenRole::kStem;
    out_ += stem || layer_ == 2 ? "0\nLINE\n8\n2\n5\n" : "0\nLINE\n8\n0\n5\n";
    AppendHandle();
    AppendColour(DxfColour(pen));
    AppendPair(out_, "\n10\n", from.x);
    AppendPair(out_, "20\n", from.y);
    AppendPair(out_, "11\n", to.x);
    AppendPair(out_, "21\n", to.y);
    // After a stem the layer returns to 0, unless a strength curve has
    // already moved the rest of the drawing to layer 2.
    if (stem && layer_ != 2) layer_ = 0;
    Spill(kChunkSize);
}

void DxfTarget::Text(PixelPoint at, std::string_view text, bool) {
    out_ += "0\nTEXT\n8\n1\n5\n";
    AppendHandle();
    AppendColour(DxfColour({PenRole::kAxis, 0}));
    AppendPair(out_, "\n10\n", at.x);
    AppendPair(out_, "20\n", at.y);
    AppendPair(out_, "40\n", 300.0);
    out_ += "1\n";
    // A line end inside the text would end the record early.
    for (char ch : text) out_ += ch == '\n' || ch == '\r' ? ' ' : ch;
    AppendPair(out_, "\n50\n", 0.0);
    Spill(kChunkSize);
}

void DxfTarget::Begin(DrawGroup group) {
    // The top-bar and shear strength curves move the rest of the drawing to
    // layer 2; the bottom-bar curve stays on the current layer.
    if (group != DrawGroup::kBottomBarStrength) layer_ = 2;
}

std::string DxfDocument(const DiagramInput& input, DiagramMode mode) {
    DxfTarget target;
    DiagramPainter(target, input).Draw(mode);
    return std::move(target).Finish();
}

bool StreamDxf(const DiagramInput& input, DiagramMode mode, const ChunkSink& sink) {
    DxfTarget target(sink);
    DiagramPainter(target, input).Draw(mode);
    return target.Close();
}

std::string WriteDrawing(const std::filesystem::path& path, const std::function<bool(const ChunkSink&)>& produce) {
    // A device or a pipe (/dev/stdout) is written as it is: there is no file
    // to keep and nothing to rename over.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status))
        return WriteWholeFile(path, produce) ? std::string() : std::string("the device did not take the drawing");
    return WriteFileAtomically(path, produce);
}

std::string WriteDrawing(const std::filesystem::path& path, const std::string& bytes) {
    return WriteDrawing(path, [&bytes](const ChunkSink& sink) { return sink(bytes); });
}

bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    return WriteWholeFile(path, [&bytes](const ChunkSink& sink) { return sink(bytes); });
}

bool WriteWholeFile(const std::filesystem::path& path, const std::function<bool(const ChunkSink&)>& produce) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = produce([file](std::string_view chunk) {
        return std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
    });
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) std::filesystem::remove(path, error);
    }
    return ok;
}

std::string WriteDxf(const std::filesystem::path& path, const DiagramInput& input, DiagramMode mode) {
    const auto produce = [&](const ChunkSink& sink) { return StreamDxf(input, mode, sink); };
    return WriteDrawing(path, produce).empty() ? std::string() : std::string(kDxfWriteError);
}

}  // namespace kelvara::diagrams
