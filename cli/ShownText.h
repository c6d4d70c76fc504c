// File names are bytes, and not every name is UTF-8 text. What the command
// line shows of them (in text and in JSON) is valid UTF-8: every byte that
// is not part of a well-formed UTF-8 sequence is shown escaped as "\xNN"
// (two upper-case hex digits), the rest as it is.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kelvara::cli {

std::string ShownText(std::string_view bytes);
inline std::string ShownPath(const std::filesystem::path& path) { return ShownText(path.native()); }

}  // namespace kelvara::cli
