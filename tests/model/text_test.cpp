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

}  // namespace
}  // namespace kelvara
