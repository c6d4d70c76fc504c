// Text crossing between the toolkit-free code and Qt: UTF-8 and UTF-16 texts
// to QString, and paths as the file system's own bytes.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace kelvara::app {

inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::u16string ToU16(const QString& text) { return text.toStdU16String(); }

// Paths cross as native bytes, never through a text encoding of our own.
std::filesystem::path ToPath(const QString& path);
QString FromPath(const std::filesystem::path& path);

}  // namespace kelvara::app
