#include "model/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace kelvara {
namespace {

TEST(Numbers, TrimsTrailingZeros) {
    const std::pair<std::string, std::string> cases[] = {
        {"240.000000", "240"}, {"2.050000", "2.05"}, {"0.000000", "0"}, {"-1.000000", "-1"},
        {"100", "100"},        {"10.5", "10.5"},     {"0.", "0"},       {"", ""}};
    for (auto [in, expected] : cases) {
        TrimTrailingZeros(in);
        EXPECT_EQ(in, expected);
    }
}

TEST(Numbers, FormatsRealsWithSixSignificantDigitsAtLeast) {
    const std::pair<double, std::string> cases[] = {
        {240.0, "240"},
        {2.05, "2.05"},
        {-1.0, "-1"},
        {0.0, "0"},
        {-0.0, "0"},
        {1234567.125, "1234567.125"},
        {0.1234564, "0.123456"},
        {0.0123456789, "0.0123457"},  // six decimals would keep only four digits
        // 150 lb/ft3 in kN/mm3: six decimals would write 0.
        {150.0 / 1728.0 / 224.809 * 0.03937007874015748 * 0.03937007874015748 * 0.03937007874015748,
         "0.0000000235631"},
        {-0.000125, "-0.000125"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(FormatReal(value), expected) << value;
    EXPECT_EQ(FormatFixed(2.345, 2), "2.35");
    EXPECT_EQ(FormatFixed(3.0, 2), "3");
    // Never an exponent, even at the extremes.
    EXPECT_EQ(FormatReal(1e300).find('e'), std::string::npos);
    EXPECT_NE(FormatReal(5e-300), "0");
}

TEST(Numbers, SmallValuesSurviveAWriteAndRead) {
    for (double v : {2.3561e-8, 7.5e-5, 0.000999999, 1.0 / 3.0, 123456.789}) {
        const double back = ParseReal(FormatReal(v));
        EXPECT_NEAR(back, v, std::fabs(v) * 5e-6) << v;
    }
}

TEST(Numbers, ParsesLikeTheCLibraryButOnlyFiniteDecimals) {
    const std::pair<std::string_view, double> reals[] = {
        {"12abc", 12.0}, {"abc", 0.0},   {"  -1.5", -1.5}, {"+2", 2.0},    {".5", 0.5},
        {"1e3", 1000.0}, {"", 0.0},      {"-", 0.0},       {"nan", 0.0},   {"inf", 0.0},
        {"-inf", 0.0},   {"1e400", 0.0}, {"0x10", 0.0},    {"1,5", 1.0},   {"--1", 0.0}};
    for (const auto& [text, expected] : reals) EXPECT_EQ(ParseReal(text), expected) << text;
    EXPECT_EQ(ParseReal(std::u16string_view(u"  4000")), 4000.0);
    EXPECT_EQ(ParseReal(std::u16string_view(u"\u00e94")), 0.0);

    const std::pair<std::string_view, int> ints[] = {
        {"12", 12}, {" -3", -3}, {"3.9", 3}, {"x", 0}, {"", 0}, {"99999999999", 0}, {"+7", 7}};
    for (const auto& [text, expected] : ints) EXPECT_EQ(ParseInt(text), expected) << text;
}

TEST(Numbers, IgnoresTheProcessLocale) {
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name) != nullptr) {
            comma = name;
            break;
        }
    if (comma == nullptr) GTEST_SKIP() << "no decimal-comma locale is installed";
    EXPECT_EQ(FormatReal(0.5), "0.5");
    EXPECT_EQ(ParseReal("2.75"), 2.75);
    std::setlocale(LC_ALL, "C");
}

TEST(Numbers, ComparesWithATolerance) {
    constexpr double t = kEqualityTolerance;
    EXPECT_TRUE(ToleranceCompare(1.0, Compare::Equal, 1.00005, t));
    EXPECT_FALSE(ToleranceCompare(1.0, Compare::Equal, 1.0002, t));
    EXPECT_TRUE(ToleranceCompare(1.00005, Compare::AtMost, 1.0, t));
    EXPECT_TRUE(ToleranceCompare(0.5, Compare::AtMost, 1.0, t));
    EXPECT_FALSE(ToleranceCompare(1.0002, Compare::AtMost, 1.0, t));
    EXPECT_TRUE(ToleranceCompare(0.99995, Compare::AtLeast, 1.0, t));
    EXPECT_FALSE(ToleranceCompare(0.99995, Compare::Below, 1.0, t));
    EXPECT_TRUE(ToleranceCompare(0.9998, Compare::Below, 1.0, t));
    EXPECT_FALSE(ToleranceCompare(1.00005, Compare::Above, 1.0, t));
    EXPECT_TRUE(ToleranceCompare(1.0002, Compare::Above, 1.0, t));
    EXPECT_TRUE(ToleranceCompare(0.0, Compare::Unequal, 0.0002, t));
    EXPECT_FALSE(ToleranceCompare(0.0, Compare::Unequal, 0.00005, t));
}

}  // namespace
}  // namespace kelvara
