/*
 * Formats and parses numbers in the C locale's notation without any locale calls. Formatting goes
 * through std::to_chars, with a faster exact path for common values. Parsing goes through
 * std::from_chars, behind checks for blanks, one sign and a leading digit. The UTF-16 readers
 * reduce their text to an ASCII prefix and reuse the 8-bit ones. ReadsInFull takes the same steps
 * but demands that they use up the whole text.
 */
#include "Numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kelvara {

namespace {

// Space, tab, and line feed through carriage return, with the vertical tab and form feed between
// them.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || (c >= u'\n' && c <= u'\r'); }

// The ASCII prefix of text that could be a number, so that the UTF-16 and the
// 8-bit parsers share one implementation.
std::string NumberPrefix(std::u16string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // Stops at the first character from 0x80 up or after 512 characters; the prefix then differs
    // in size from the text, which ReadsInFull relies on.
    for (; i < text.size() && out.size() < 512; ++i) {
        const char16_t c = text[i];
        if (c >= 0x80) break;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string_view SkipBlanksAndPlus(std::string_view text, bool& negative) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(static_cast<unsigned char>(text[i]))) ++i;
    text.remove_prefix(i);
    negative = false;
    // At most one sign is taken, and a minus is reported so the caller negates the parsed value.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    return text;
}

}  // namespace

void TrimTrailingZeros(std::string& text) {
    if (text.find('.') == std::string::npos) return;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
}

std::to_chars_result ToCharsFixed(char* first, char* last, double value, int decimals) {
    static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};
    constexpr int kMostDecimals = 6;
    constexpr std::ptrdiff_t kLongest = 1 + 6 + 1 + kMostDecimals;  // "-999999.999999"
    const double magnitude = std::fabs(value);
    if (decimals >= 0 && decimals <= kMostDecimals && magnitude < 999'999.0 && last - first >= kLongest) {
        // The number in units of the last decimal, below 1e12, where every
        // half unit is a double: the correctly rounded product lies on the
        // same side of a half as the exact product that to_chars rounds, or
        // on the half itself, which to_chars decides.
        const double scaled = magnitude * static_cast<double>(kPowers[decimals]);
        // Example: 3.14159 with 2 decimals scales to 314.159, giving whole 314 and fraction 0.159.
        // So units is 314 and the text is "3.14". An exact half such as 12.5 goes to std::to_chars
        // instead.
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;  // exact
        if (fraction != 0.5) {
            const std::uint64_t units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
            const std::uint64_t power = kPowers[decimals];
            char* out = first;
            // signbit is set for -0.0 and for negatives that round to zero, so -0.001 with 2
            // decimals gives "-0.00".
            if (std::signbit(value)) *out++ = '-';
            out = std::to_chars(out, last, units / power).ptr;
            if (decimals > 0) {
                *out++ = '.';
                std::uint64_t rest = units % power;
                // Filled right to left, so a remainder of 5 with 2 decimals is written "05".
                for (int k = decimals - 1; k >= 0; --k) {
                    out[k] = static_cast<char>('0' + rest % 10);
                    rest /= 10;
                }
                out += decimals;
            }
            return {out, std::errc{}};
        }
    }
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) value = 0.0;
    char buffer[400];
    const auto r = ToCharsFixed(buffer, buffer + sizeof buffer, value, decimals);
    // A failed conversion reads as "0"; trimming turns "-0.00" into "-0", which then becomes "0".
    std::string text = r.ec == std::errc{} ? std::string(buffer, r.ptr) : std::string("0");
    TrimTrailingZeros(text);
    if (text == "-0") text = "0";
    return text;
}

std::string FormatReal(double value) {
    if (!std::isfinite(value)) value = 0.0;
    int decimals = 6;
    const double magnitude = std::fabs(value);
    if (magnitude > 0.0 && magnitude < 0.1) {
        // Six significant digits: the first one sits floor(log10) places after the point.
        const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
        decimals = std::min(5 - exponent, 330);
    }
    return FormatFixed(value, decimals);
}

double ParseReal(std::string_view text) {
    bool negative = false;
    text = SkipBlanksAndPlus(text, negative);
    double value = 0.0;
    // from_chars would also take "inf" and "nan"; only plain decimals are numbers here.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) return 0.0;
    // general also takes an exponent, so "1e3" reads as 1000; a value out of range reports an
    // error and reads as 0.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (r.ec != std::errc{} || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

double ParseReal(std::u16string_view text) { return ParseReal(NumberPrefix(text)); }

int ParseInt(std::string_view text) {
    bool negative = false;
    text = SkipBlanksAndPlus(text, negative);
    // One sign only: from_chars would take a second minus ("--5").
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return 0;
    long long value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc{}) return 0;
    if (negative) value = -value;
    // Parsed as long long, so a value just beyond int is caught here instead of wrapping.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(value);
}

int ParseInt(std::u16string_view text) { return ParseInt(NumberPrefix(text)); }

bool ReadsInFull(std::u16string_view text, bool integer) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const std::string ascii = NumberPrefix(text);
    if (ascii.size() != text.size()) return false;  // a character beyond ASCII, or too long to be a number
    bool negative = false;
    const std::string_view digits = SkipBlanksAndPlus(ascii, negative);
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits[0])) || (!integer && digits[0] == '.')))
        return false;
    const char* end = digits.data() + digits.size();
    if (integer) {
        long long value = 0;
        const auto r = std::from_chars(digits.data(), end, value);
        if (negative) value = -value;
        // ptr must reach the end, so anything after the number, as in "12abc", refuses the text.
        return r.ec == std::errc{} && r.ptr == end && value >= std::numeric_limits<int>::min() &&
               value <= std::numeric_limits<int>::max();
    }
    double value = 0.0;
    const auto r = std::from_chars(digits.data(), end, value, std::chars_format::general);
    return r.ec == std::errc{} && r.ptr == end && std::isfinite(value);
}

// Example: with tolerance 0.0001, 1.00005 and 1 are equal, so Below is false and AtMost true.
bool ToleranceCompare(double a, Compare op, double b, double tolerance) {
    const bool equal = std::fabs(a - b) <= tolerance;
    switch (op) {
    case Compare::Equal: return equal;
    case Compare::AtMost: return equal || a < b;
    case Compare::AtLeast: return equal || a > b;
    case Compare::Below: return !equal && a < b;
    case Compare::Above: return !equal && a > b;
    case Compare::Unequal: return !equal;
    }
    return false;
}

}  // namespace kelvara
