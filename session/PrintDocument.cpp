#include "PrintDocument.h"

#include <cstdint>
#include <cstdio>

#include "model/Text.h"

namespace kelvara::session {

std::filesystem::path PrintPicturePath(const std::filesystem::path& programFolder, ViewPicture picture) {
    return programFolder / (picture == ViewPicture::Geometry ? "BeamViews.bmp" : "BeamLoads.bmp");
}

namespace {

void AppendEscaped(std::string& out, const std::string& bytes) {
    const std::u16string wide = Utf8ToUtf16(bytes);
    if (Utf16ToUtf8(wide) != bytes) {
        // Not UTF-8: the bytes as they are, each as a hexadecimal escape.
        for (const unsigned char c : bytes) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", c);
            out += c < 0x80 && c != '\\' && c != '{' && c != '}' ? std::string(1, static_cast<char>(c)) : hex;
        }
        return;
    }
    for (const char16_t c : wide) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // \uN takes a signed 16-bit value, followed by one fallback character.
            out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
        }
    }
}

}  // namespace

std::string PrintDocumentRtf(const std::filesystem::path& picturePath) {
    std::string rtf = "{\\rtf1\\ansi";
    rtf += "{\\qc \\field {\\*\\fldinst INCLUDEPICTURE ";
    rtf += '"';
    AppendEscaped(rtf, picturePath.string());
    rtf += '"';
    rtf += " \\d} }}}} }";
    return rtf;
}

}  // namespace kelvara::session
