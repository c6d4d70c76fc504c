// The one number formatter of the project: printf formats ("%-6.2f", "%2d",
// "%3.3s") applied as C's printf applies them in the "C" locale, whatever
// locale the process runs in. {fmt}'s printf never consults the locale, so no
// caller sets or restores one.
#pragma once

#include <string>

// Header-only, so that the engine library needs no further shared library.
#ifndef FMT_HEADER_ONLY
#define FMT_HEADER_ONLY
#endif
#include <fmt/printf.h>

namespace kelvara {

// Arguments are taken by value: a field of a packed record may be passed
// directly, and a character array arrives as its pointer.
template <typename... Args>
std::string FormatC(const char* format, Args... args) {
    return fmt::sprintf(format, args...);
}

}  // namespace kelvara
