// What the input dialogs share when they check their fields on OK or Next:
// reading a field's text as a number, and the failure that stops the check
// with a message and the control that gets the focus.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/Records.h"

namespace kelvara::checks {

// The first failure of a dialog's check. The dialog shows the message in a
// box ("Out of Range" with a warning icon for range failures), puts the
// focus on the control and selects its text.
struct DialogFailure {
    std::u16string message;
    int focusControl = 0;
    bool outOfRange = false;
};

// A check gives either the values to store or the first failure.
template <typename Values>
using CheckResult = std::variant<Values, DialogFailure>;

template <typename Values>
const DialogFailure* FailureOf(const CheckResult<Values>& result) {
    return std::get_if<DialogFailure>(&result);
}

enum class FieldState { Blank, Invalid, Number };

struct FieldValue {
    FieldState state = FieldState::Blank;
    double value = 0.0;
};

// A field's text trimmed of blanks and read as a decimal number; anything
// after the number (or a number that is not finite) makes it invalid.
FieldValue ReadNumberField(std::u16string_view text);
// The same for a decimal integer ("2.0" is invalid).
FieldValue ReadIntegerField(std::u16string_view text);

// A number as the dialogs show it: two decimals, trailing zeros removed.
std::u16string ShowNumber(double value);

// The values a dialog's fields were filled from. A dialog shows a stored
// value with two decimals, so reading that text back would change it (a
// 1.5 in cover shown in metres as 0.04 comes back as 1.575 in); a field
// whose text is still the one it was filled with keeps its stored value at
// full precision. Fields are named by their control.
class StoredValues {
public:
    // The value a field stores and shows, at full precision.
    struct Value {
        double shown = 0.0;     // in the user's unit
        double internal = 0.0;  // as stored
    };

    // Remembers the value a field was filled from with the text it shows. A
    // blank text or a value that is not finite is not remembered: the field
    // is then read from its text.
    void Remember(int control, std::u16string shownText, double shown, double internal);
    // The stored value when the field's text is unchanged, else nothing.
    std::optional<Value> Kept(int control, std::u16string_view text) const;

private:
    struct Entry {
        int control;
        std::u16string text;
        Value value;
    };
    std::vector<Entry> entries_;
};

// A number field as a check reads it: its stored value when the text is
// unchanged, else the value of its text. `internal` is set only for a kept
// value; a check converts a read text to internal units itself.
struct ReadValue {
    FieldValue field;
    std::optional<double> internal;
};
ReadValue ReadNumber(std::u16string_view text, const StoredValues& stored, int control);

// "<what> is out of range:\nAcceptable values are between <lower> and <upper>".
DialogFailure RangeFailure(std::u16string_view what, double lower, double upper, int control);

// Range tests are made in the user's unit with this tolerance.
inline constexpr double kRangeCheckTolerance = 1e-9;
bool OutOfRange(double value, double lower, double upper);

// Sign tests with the dialogs' tolerance of 0.0001: "must be positive"
// refuses zero or less, "cannot be negative" refuses below zero.
bool NotPositive(double value);
bool IsNegative(double value);

}  // namespace kelvara::checks
