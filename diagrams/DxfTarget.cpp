#include "diagrams/DxfTarget.h"

#include <cstdio>

#include "diagrams/DiagramPainter.h"
#include "diagrams/ValueScale.h"

namespace kelvara::diagrams {

std::string DxfTarget::NextHandle() {
    char handle[32];
    std::snprintf(handle, sizeof handle, "%X", ++handle_);
    return handle;
}

void DxfTarget::Line(PixelPoint from, PixelPoint to, const Pen& pen) {
    const bool stem = pen.role == PenRole::kStem;
    out_ += "0\nLINE\n8\n";
    out_ += stem || layer_ == 2 ? "2" : "0";
    out_ += "\n5\n" + NextHandle() + "\n10\n" + FormatNumber("%f", from.x) + "\n20\n" + FormatNumber("%f", from.y) + "\n11\n" +
            FormatNumber("%f", to.x) + "\n21\n" + FormatNumber("%f", to.y) + "\n";
    // After a stem the layer returns to 0.
    if (stem) layer_ = 0;
}

void DxfTarget::Text(PixelPoint at, std::string_view text, bool) {
    out_ += "0\nTEXT\n8\n1\n5\n" + NextHandle() + "\n10\n" + FormatNumber("%f", at.x) + "\n20\n" + FormatNumber("%f", at.y) + "\n40\n" +
            FormatNumber("%f", 300.0) + "\n1\n";
    // A line end inside the text would end the record early.
    for (char ch : text) out_ += ch == '\n' || ch == '\r' ? ' ' : ch;
    out_ += "\n50\n" + FormatNumber("%f", 0.0) + "\n";
}

void DxfTarget::Begin(DrawGroup group) {
    // The top-bar and shear strength curves move the rest of the drawing to
    // layer 2; the bottom-bar curve stays on the current layer.
    if (group != DrawGroup::kBottomBarStrength) layer_ = 2;
}

std::string DxfDocument(const DiagramInput& input, DiagramMode mode) {
    DxfTarget target;
    DiagramPainter(target, input).Draw(mode);
    return "0\nSECTION\n2\nENTITIES\n" + target.entities() + "0\nENDSEC\n0\nEOF\n";
}

bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) std::filesystem::remove(path, error);
    }
    return ok;
}

std::string WriteDxf(const std::filesystem::path& path, const DiagramInput& input, DiagramMode mode) {
    return WriteWholeFile(path, DxfDocument(input, mode)) ? std::string() : std::string(kDxfWriteError);
}

}  // namespace kelvara::diagrams
