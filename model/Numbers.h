// Numbers as the files and dialogs write and read them: always in the C
// locale, whatever locale the process runs in.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace kelvara {

// Removes trailing zeros, then a trailing decimal point: "240.000000" gives
// "240", "2.050000" gives "2.05". Text without a decimal point is unchanged.
void TrimTrailingZeros(std::string& text);

// A real as the project file writes it: fixed notation with six decimals, or
// more where six would leave fewer than six significant digits (never an
// exponent), then trimmed. Non-finite values are written as 0.
std::string FormatReal(double value);

// std::to_chars(first, last, value, std::chars_format::fixed, decimals),
// character for character, and faster for the numbers drawings and reports
// mostly hold (below a million, up to six decimals).
std::to_chars_result ToCharsFixed(char* first, char* last, double value, int decimals);

// Fixed notation with the given decimals, then trimmed, as the dialogs show
// numbers ("%.*lf" then TrimTrailingZeros).
std::string FormatFixed(double value, int decimals);

// The decimal number at the start of text (after blanks), as C's strtod reads
// it: "12abc" is 12. Text that does not start with a number, and numbers that
// are not finite or out of range, read as 0.
double ParseReal(std::string_view text);
double ParseReal(std::u16string_view text);

// The decimal integer at the start of text (after blanks), as C's atoi reads
// it; text that is not a number, or does not fit an int, reads as 0.
int ParseInt(std::string_view text);
int ParseInt(std::u16string_view text);

// Whether text, trimmed of blanks at both ends, is one decimal number (an
// integer when `integer`) that the readers above take whole: "1.5" and " 2 "
// are, while "abc", "nan", "1,5", "12abc", "" and numbers out of range are
// not (the readers above give 0 or the number before the first bad
// character for those).
bool ReadsInFull(std::u16string_view text, bool integer);

enum class Compare { Equal, AtMost, AtLeast, Below, Above, Unequal };

// Compares a with b with an absolute tolerance: equal when |a - b| <= tolerance.
bool ToleranceCompare(double a, Compare op, double b, double tolerance);

// The tolerances callers pass.
inline constexpr double kEqualityTolerance = 0.0001;
inline constexpr double kRangeTolerance = 1e-9;

}  // namespace kelvara
