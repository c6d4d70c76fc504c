// Text pieces of the report: escaping of free text (job texts, the footer,
// bar names) for rich text, bounded formatting of numeric pieces in the C
// locale, and the unit names the report prints.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/Format.h"
#include "model/Records.h"

namespace kelvara::report {

// A formatted piece is at most this many characters (a 256-byte line).
inline constexpr std::size_t kMaxPiece = 255;

// Free Windows-1252 text as rich text: '\', '{' and '}' escaped with a
// backslash, bytes above 0x7F as \'hh, other control bytes as a blank.
std::string EscapeText(std::string_view cp1252);

// The footer text arrives with every backslash already doubled (it is meant
// to be read inside rich text). A doubled backslash is kept as one escaped
// backslash; a lone one is escaped; braces and bytes above 0x7F as above.
std::string EscapeFooter(std::string_view footer);

// The longest prefix of text, at most limit bytes, that does not end inside
// a control word or a \'hh escape.
std::size_t SafeCut(std::string_view text, std::size_t limit);

// An already formatted piece bounded as a 256-byte line holds it: cut where
// no control word or escape is broken, with "-0.00" and the like written
// without their sign.
std::string BoundPiece(std::string_view text);

// printf formats in the C locale (FormatC) into a 256-byte line.
template <typename... Args>
std::string FormatPiece(const char* format, Args... args) {
    return BoundPiece(FormatC(format, args...));
}

// The short name of a unit code with its white space stripped ("K ", "M "
// print as "K", "M"); inches or pounds for a code outside the table.
std::string LengthName(int code);
std::string ForceName(int code);

// A value as the report prints it: non-finite values as 0.
double Finite(double value);

}  // namespace kelvara::report
