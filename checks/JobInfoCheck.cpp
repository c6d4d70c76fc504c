/*
 * Checks and stores the four Job Information texts. The record's fields are decoded from
 * Windows-1252 for the dialog. On OK each text is trimmed and measured in characters, and any
 * character Windows-1252 cannot hold is looked for. The check stops at the first failing text in
 * dialog order, and it encodes a text only after that text passes both tests. StoreJobInfo then
 * copies the encoded values into the record's fixed-size fields.
 */
#include "JobInfoCheck.h"

#include <cstdio>
#include <span>

#include "model/Text.h"

namespace kelvara::checks {

namespace {

// Names in the order of JobInfoFields and kJobInfoControls; the index i ties each text to its name
// and to its focus control.
constexpr std::array<const char16_t*, 4> kFieldNames = {u"Job ID", u"Beam ID", u"Beam Description", u"Designed By"};

// Line breaks are trimmed as well as spaces and tabs, so a trailing newline in a pasted text is
// not counted toward the length.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string_view TrimmedBlanks(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Characters as the engineer sees them: a surrogate pair is one.
std::size_t CharacterCount(std::u16string_view text) {
    std::size_t count = 0;
    // A high surrogate followed by a low one advances i twice but adds one to count; a lone
    // surrogate counts as one character. E.g. "a" followed by one pair is 3 units and 2
    // characters.
    for (std::size_t i = 0; i < text.size(); ++i, ++count)
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    return count;
}

// The first character that Windows-1252 cannot hold (a pair whole), or empty.
std::u16string FirstUnheld(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t length =
            IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
        const std::u16string_view c = text.substr(i, length);
        // A character is held when encoding it to Windows-1252 and decoding it back gives it
        // unchanged. One that the encoding replaces comes back different and is reported.
        if (Cp1252ToUtf16(Utf16ToCp1252(c)) != c) return std::u16string(c);
        // Skips the low half of a pair, so it is not tested on its own.
        i += length - 1;
    }
    return {};
}

std::u16string CodePointText(std::u16string_view c) {
    char32_t code = c[0];
    // Combines a pair into its code point: high 0xD83D and low 0xDE00 give 0x10000 + (0x3D << 10)
    // + 0x200 = 0x1F600.
    if (c.size() == 2) code = 0x10000 + ((static_cast<char32_t>(c[0]) - 0xD800) << 10) + (c[1] - 0xDC00);
    char buffer[16];
    // %04X pads to four hex digits, so a code point beyond the first plane shows five or six.
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
    return Utf8ToUtf16(buffer);
}

}  // namespace

JobInfoFields JobInfoFieldsFrom(const JobInfoRecord& job) {
    return {Cp1252ToUtf16(FieldText(std::span(job.jobId))), Cp1252ToUtf16(FieldText(std::span(job.beamId))),
            Cp1252ToUtf16(FieldText(std::span(job.beamDescription))),
            Cp1252ToUtf16(FieldText(std::span(job.designedBy)))};
}

CheckResult<JobInfoValues> CheckJobInfo(const JobInfoFields& fields) {
    JobInfoValues values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::u16string_view text = TrimmedBlanks(fields[i]);
        const std::u16string name = kFieldNames[i];
        // Length is tested before content, so an over-long text reports its length even when it
        // also holds an unheld character.
        if (CharacterCount(text) > kJobTextLength)
            return DialogFailure{u"Length of " + name + u" cannot exceed " +
                                     Utf8ToUtf16(std::to_string(kJobTextLength)) + u" characters!",
                                 kJobInfoControls[i]};
        if (const std::u16string c = FirstUnheld(text); !c.empty())
            return DialogFailure{name + u" cannot hold the character \"" + c + u"\" (" + CodePointText(c) +
                                     u").\nPlease type another character in its place.",
                                 kJobInfoControls[i]};
        // Encoded only after both tests pass, so the encoding never has to substitute a character
        // here.
        values[i] = Utf16ToCp1252(text);
    }
    return values;
}

void StoreJobInfo(const JobInfoValues& values, JobInfoRecord& job) {
    CopyToField(std::span(job.jobId), values[0]);
    CopyToField(std::span(job.beamId), values[1]);
    CopyToField(std::span(job.beamDescription), values[2]);
    CopyToField(std::span(job.designedBy), values[3]);
}

}  // namespace kelvara::checks
