// Helpers for the dialog check tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "checks/FieldChecks.h"
#include "checks/SpanDataCheck.h"
#include "model/Text.h"

namespace kelvara::checks {

// Expects a check to have stopped with this message on this control.
inline ::testing::AssertionResult IsFailure(const DialogFailure* f, std::u16string_view message, int control) {
    if (f == nullptr) return ::testing::AssertionFailure() << "the check passed";
    if (f->message != message || f->focusControl != control)
        return ::testing::AssertionFailure() << "failed with \"" << Utf16ToUtf8(f->message) << "\" on control "
                                             << f->focusControl;
    return ::testing::AssertionSuccess();
}

template <typename Values>
::testing::AssertionResult FailsWith(const CheckResult<Values>& result, std::u16string_view message, int control) {
    return IsFailure(FailureOf(result), message, control);
}

inline std::string Describe(const DialogFailure& f) { return Utf16ToUtf8(f.message); }
inline std::string Describe(const SpanDataFailure& f) { return Utf16ToUtf8(f.failure.message); }

// The values of a check expected to pass (a failure is reported with its message).
// Returned by value: the result is usually a temporary.
template <typename Values, typename Failure>
Values Passed(const std::variant<Values, Failure>& result) {
    const auto* v = std::get_if<Values>(&result);
    EXPECT_NE(v, nullptr) << Describe(std::get<Failure>(result));
    return v ? *v : Values{};
}

}  // namespace kelvara::checks
