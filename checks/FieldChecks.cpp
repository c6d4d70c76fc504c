/*
 * Turns a dialog field's text into a number and builds the failures the dialogs share. Text is
 * trimmed of spaces and tabs, refused if it holds a non-ASCII character, and parsed by from_chars,
 * which must consume all of it. StoredValues keeps, for each control, the text a field was filled
 * with. While that text is unchanged, ReadNumber returns the full-precision value and skips
 * parsing. RangeFailure and the range and sign tests share the tolerance comparison of the number
 * model.
 */
#include "FieldChecks.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <cmath>
#include <string>

#include "model/Numbers.h"
#include "model/Text.h"

namespace kelvara::checks {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The trimmed text as ASCII, or nothing when it holds another character.
std::optional<std::string> TrimmedAscii(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    std::string ascii;
    for (char16_t c : text) {
        // Any character at or above 0x80, such as a full-width digit, makes the whole field
        // Invalid instead of being narrowed to a different char.
        if (c >= 0x80) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

template <typename Number>
FieldValue ReadField(std::u16string_view text) {
    const auto ascii = TrimmedAscii(text);
    if (!ascii) return {FieldState::Invalid, 0.0};
    if (ascii->empty()) return {FieldState::Blank, 0.0};
    std::string_view digits = *ascii;
    bool negative = false;
    // The sign is taken off by hand and applied after parsing, because from_chars accepts no
    // leading '+'. A doubled sign such as "--5" leaves "-5", whose first character fails the digit
    // test below.
    if (digits[0] == '+' || digits[0] == '-') {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    // Only plain decimals: from_chars would also read "inf" and "nan".
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.'))
        return {FieldState::Invalid, 0.0};
    Number value{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole remainder must be consumed: "12abc" stops at 'a', and for the integer reader "2.0"
    // stops at '.', so both are Invalid. An overflowing value gives result_out_of_range and is
    // Invalid as well.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return {FieldState::Invalid, 0.0};
    const auto real = static_cast<double>(value);
    if (!std::isfinite(real)) return {FieldState::Invalid, 0.0};
    return {FieldState::Number, negative ? -real : real};
}

}  // namespace

FieldValue ReadNumberField(std::u16string_view text) { return ReadField<double>(text); }
FieldValue ReadIntegerField(std::u16string_view text) { return ReadField<long long>(text); }

std::u16string ShowNumber(double value) { return Cp1252ToUtf16(FormatFixed(value, 2)); }

void StoredValues::Remember(int control, std::u16string shownText, double shown, double internal) {
    // Returning early leaves any earlier entry for the same control in place.
    if (shownText.empty() || !std::isfinite(shown) || !std::isfinite(internal)) return;
    // There is one entry per control, so filling a field again replaces its text and values.
    for (Entry& e : entries_)
        if (e.control == control) {
            e = {control, std::move(shownText), {shown, internal}};
            return;
        }
    entries_.push_back({control, std::move(shownText), {shown, internal}});
}

std::optional<StoredValues::Value> StoredValues::Kept(int control, std::u16string_view text) const {
    for (const Entry& e : entries_)
        if (e.control == control) return e.text == text ? std::optional<Value>(e.value) : std::nullopt;
    return std::nullopt;
}

ReadValue ReadNumber(std::u16string_view text, const StoredValues& stored, int control) {
    // A kept value is reported as a Number in the user's unit, together with its internal value,
    // so the caller does not convert it again.
    if (const auto kept = stored.Kept(control, text)) return {{FieldState::Number, kept->shown}, kept->internal};
    return {ReadNumberField(text), std::nullopt};
}

DialogFailure RangeFailure(std::u16string_view what, double lower, double upper, int control) {
    std::u16string message(what);
    message += u" is out of range:\nAcceptable values are between ";
    message += ShowNumber(lower);
    message += u" and ";
    message += ShowNumber(upper);
    return {message, control, true};
}

// Both bounds are inclusive up to kRangeCheckTolerance, tested in the user's unit.
bool OutOfRange(double value, double lower, double upper) {
    return ToleranceCompare(value, Compare::Below, lower, kRangeCheckTolerance) ||
           ToleranceCompare(value, Compare::Above, upper, kRangeCheckTolerance);
}

bool NotPositive(double value) { return ToleranceCompare(value, Compare::AtMost, 0.0, kEqualityTolerance); }
bool IsNegative(double value) { return ToleranceCompare(value, Compare::Below, 0.0, kEqualityTolerance); }

}  // namespace kelvara::checks
