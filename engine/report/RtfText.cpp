#include "engine/report/RtfText.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>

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

std::string BoundPiece(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kMaxPiece));
    std::string piece(text.substr(0, SafeCut(text, kMaxPiece)));
    ClearNegativeZeros(piece);
    return piece;
}

std::string LengthName(int code) {
    return Stripped(UnitTable[static_cast<std::size_t>(IsLengthUnit(code) ? code : kFirstLengthUnit)].shortName);
}

std::string ForceName(int code) {
    return Stripped(UnitTable[static_cast<std::size_t>(IsForceUnit(code) ? code : kFirstForceUnit)].shortName);
}

double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace kelvara::report
