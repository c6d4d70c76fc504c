#include "engine/report/RtfText.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

#include "model/Units.h"

namespace kelvara::report {
namespace {

void AppendHexEscape(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\'";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

void AppendEscaped(std::string& out, unsigned char byte) {
    if (byte == '\\' || byte == '{' || byte == '}') {
        out += '\\';
        out += static_cast<char>(byte);
    } else if (byte >= 0x80) {
        AppendHexEscape(out, byte);
    } else if (byte < 0x20 || byte == 0x7F) {
        out += ' ';  // a tab or line break in a one-line field would break the layout
    } else {
        out += static_cast<char>(byte);
    }
}

std::string Stripped(std::string_view name) {
    std::string out;
    for (char c : name)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

// A value that rounds to zero prints without its sign: "-0.000" becomes
// " 0.000" (the width stays), so a moment of -1e-12 lb-in does not read as
// a hogging one.
void ClearNegativeZeros(std::string& piece) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] != '-' || (i > 0 && piece[i - 1] != ' ')) continue;
        std::size_t j = i + 1;
        bool digits = false, nonZero = false;
        for (; j < piece.size() && (std::isdigit(static_cast<unsigned char>(piece[j])) || piece[j] == '.'); ++j) {
            digits = digits || piece[j] != '.';
            nonZero = nonZero || (piece[j] != '0' && piece[j] != '.');
        }
        if (digits && !nonZero) piece[i] = ' ';
    }
}

}  // namespace

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendEscaped(out, static_cast<unsigned char>(c));
    return out;
}

std::string EscapeFooter(std::string_view footer) {
    std::string out;
    out.reserve(footer.size() + 8);
    for (std::size_t i = 0; i < footer.size(); ++i) {
        if (footer[i] == '\\' && i + 1 < footer.size() && footer[i + 1] == '\\') ++i;  // one doubled backslash
        AppendEscaped(out, static_cast<unsigned char>(footer[i]));
    }
    return out;
}

std::size_t SafeCut(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    // Walk the text and remember the last position at which a piece may end.
    std::size_t safe = 0;
    std::size_t i = 0;
    while (i < limit) {
        std::size_t next = i + 1;
        if (text[i] == '\\' && i + 1 < text.size()) {
            const unsigned char c = static_cast<unsigned char>(text[i + 1]);
            if (c == '\'') {
                next = i + 4;  // \'hh
            } else if (std::isalpha(c)) {
                next = i + 2;  // a control word, its optional number and one delimiting blank
                while (next < text.size() && std::isalpha(static_cast<unsigned char>(text[next]))) ++next;
                if (next < text.size() && text[next] == '-') ++next;
                while (next < text.size() && std::isdigit(static_cast<unsigned char>(text[next]))) ++next;
                if (next < text.size() && text[next] == ' ') ++next;
            } else {
                next = i + 2;  // a control symbol such as \{ or \\ .
            }
        }
        if (next > limit) break;
        i = next;
        safe = i;
    }
    return safe;
}

std::string FormatPiece(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string piece = FormatPieceV(format, args);
    va_end(args);
    return piece;
}

std::string FormatPieceV(const char* format, va_list args) {
    char line[kMaxPiece + 1];
    const CLocaleScope c;
    const int n = std::vsnprintf(line, sizeof line, format, args);
    if (n < 0) return {};
    const std::string_view text(line, std::min<std::size_t>(static_cast<std::size_t>(n), kMaxPiece));
    std::string piece(text.substr(0, SafeCut(text, kMaxPiece)));
    ClearNegativeZeros(piece);
    return piece;
}

CLocaleScope::CLocaleScope() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c != static_cast<locale_t>(nullptr)) previous_ = uselocale(c);
}

CLocaleScope::~CLocaleScope() {
    if (previous_ != nullptr) uselocale(static_cast<locale_t>(previous_));
}

std::string LengthName(int code) {
    return Stripped(UnitTable[static_cast<std::size_t>(IsLengthUnit(code) ? code : kFirstLengthUnit)].shortName);
}

std::string ForceName(int code) {
    return Stripped(UnitTable[static_cast<std::size_t>(IsForceUnit(code) ? code : kFirstForceUnit)].shortName);
}

double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace kelvara::report
