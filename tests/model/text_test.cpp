#include "model/Text.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvara {
namespace {

TEST(Text, EveryWindows1252ByteRoundTrips) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf16ToCp1252(Cp1252ToUtf16(all)), all);
    EXPECT_EQ(Cp1252ToUtf16(static_cast<unsigned char>(0x80)), u'\u20AC');
    EXPECT_EQ(Cp1252ToUtf16(static_cast<unsigned char>(0xE9)), u'\u00E9');
}

TEST(Text, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(Utf16ToCp1252(u"\u20AC5 \u03B2\u2081"), "\x80" "5 ??");
    EXPECT_EQ(Utf16ToCp1252(u"a\U0001F600b"), "a?b");   // one pair, one mark
    EXPECT_EQ(Utf16ToCp1252(std::u16string(1, u'\xD800') + u"x"), "?x");
}

TEST(Text, FixedFieldsAreNeverOverrun) {
    std::array<char, 8> field;
    field.fill('X');
    EXPECT_FALSE(CopyToField(field, "#18-long-name"));
    EXPECT_EQ(std::string(field.data()), "#18-lon");
    EXPECT_EQ(field[7], '\0');
    EXPECT_TRUE(CopyToField(field, "#5"));
    EXPECT_EQ(field[2], '\0');
    EXPECT_EQ(field[7], '\0');

    // A field without its NUL is read only to its end.
    const std::array<char, 4> full = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(FieldText(full), "abcd");

    // A cut never leaves half a surrogate pair.
    std::array<char16_t, 3> wide{};
    CopyToField(wide, u"a\U0001F600");
    EXPECT_EQ(FieldText(std::span<const char16_t>(wide)), u"a");
}

TEST(Text, Utf8ConversionRoundTripsAndReplacesBadBytes) {
    const std::u16string text = u"Beam \u00e9 \u20AC \U0001F600";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf8ToUtf16("a\xff" "b"), u"a\uFFFDb");
    EXPECT_EQ(Utf8ToUtf16("\xe2\x82"), u"\uFFFD\uFFFD");
}

// Each sequence decodes only in its shortest form; an overlong, surrogate or
// out-of-range form gives one replacement per byte, so no hidden '/' or NUL
// reaches a path.
TEST(Text, Utf8DecodesOnlyShortestForms) {
    struct Case {
        std::string_view bytes;
        std::u16string_view decoded;
    };
    const Case cases[] = {
        {"\xC0\x80", u"\uFFFD\uFFFD"},                          // U+0000 overlong in two bytes
        {"\xC1\xBF", u"\uFFFD\uFFFD"},                          // U+007F overlong
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},                // '/' overlong in three bytes
        {"\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},                // U+07FF overlong
        {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},      // U+FFFF overlong in four bytes
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},                // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},      // above U+10FFFF
        {"\xC2\x80", u"\u0080"},                                 // the shortest forms at each boundary
        {"\xE0\xA0\x80", u"\u0800"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.decoded) << "bytes of length " << c.bytes.size();
}

}  // namespace
}  // namespace kelvara
