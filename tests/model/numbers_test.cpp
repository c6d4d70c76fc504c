#include "model/Numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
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

// The fast fixed notation writes exactly what std::to_chars writes: values a
// drawing holds (whole hundredths), values a rounding half away from the last
// decimal, boundaries, signed zeros, tiny negatives, and any bit pattern.
TEST(Numbers, FastFixedNotationEqualsToChars) {
    const auto expectSame = [](double value, int decimals) {
        char fast[400], exact[400];
        const auto f = ToCharsFixed(fast, fast + sizeof fast, value, decimals);
        const auto e = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::fixed, decimals);
        ASSERT_EQ(f.ec, e.ec);
        ASSERT_EQ(std::string(fast, f.ptr), std::string(exact, e.ptr)) << value << " with " << decimals;
    };
    const double specials[] = {0.0, -0.0, 1e-7, -1e-7, 0.5, -0.5, 2.5, 0.0000005, 0.0000015, 999998.9999995,
                               999999.0, 1e6, 123456.7890125, -28834.96, 300.0, 1e300, -1e-300,
                               std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::denorm_min()};
    for (double v : specials)
        for (int d = 0; d <= 8; ++d) expectSame(v, d);
    std::mt19937_64 rng(15);
    std::uniform_real_distribution<double> any(-1.2e6, 1.2e6);
    std::uniform_int_distribution<int> decimals(0, 6), hundredths(-100'000'000, 100'000'000);
    for (int i = 0; i < 200'000; ++i) {
        const int d = decimals(rng);
        expectSame(any(rng), d);
        expectSame(hundredths(rng) / 100.0, d);
        // Just off a half of the last decimal.
        const double half = (std::floor(any(rng)) + 0.5) / std::pow(10.0, d);
        expectSame(std::nextafter(half, 0.0), d);
        expectSame(std::nextafter(half, 1e9), d);
        std::uint64_t bits = rng();
        double raw;
        std::memcpy(&raw, &bits, sizeof raw);
        expectSame(raw, d);
    }
    // A buffer too short fails as to_chars fails.
    char small[4];
    EXPECT_EQ(ToCharsFixed(small, small + sizeof small, 12345.5, 2).ec, std::errc::value_too_large);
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
