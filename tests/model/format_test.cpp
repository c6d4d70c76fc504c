#include "model/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace kelvara {
namespace {

// The process runs in a decimal-comma locale, as a desktop program set up
// from a German environment does; the formatter must not notice.
class FormatCTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        ASSERT_STREQ(probe, "1,5") << "the locale does not write a decimal comma";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    // What C's printf writes in the "C" locale.
    template <typename... Args>
    static std::string CPrintf(const char* format, Args... args) {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        const std::string saved = previous != nullptr ? previous : "C";
        std::setlocale(LC_NUMERIC, "C");
        char buffer[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::snprintf(buffer, sizeof buffer, format, args...);
#pragma GCC diagnostic pop
        std::setlocale(LC_NUMERIC, saved.c_str());
        return buffer;
    }
};

TEST_F(FormatCTest, WritesThePointWhateverTheLocale) {
    EXPECT_EQ(FormatC("%-6.2f|", 1.5), "1.50  |");
    EXPECT_EQ(FormatC("%7.2f", -1234.5), "-1234.50");
    EXPECT_EQ(FormatC("%.3lf", 0.0625), "0.062");  // round half to even on the exact binary value
    EXPECT_EQ(FormatC("%2d @ %-6.2f %s", 7, 12.0, "in"), " 7 @ 12.00  in");
    EXPECT_EQ(FormatC("%i:0%i %s", 9, 5, "AM"), "9:05 AM");
    EXPECT_EQ(FormatC("%3.3s-%-3.3s|", "Kips", "ft"), "Kip-ft |");
}

// The same bytes as C's printf in the C locale, over the formats the report,
// the stirrup texts and the diagrams use and values of every magnitude.
TEST_F(FormatCTest, MatchesCPrintfInTheCLocale) {
    const char* const formats[] = {"%-6.2f", "%7.2f", "%8.3f", "%12.3f", "%.3lf", "%-6.1f", "%-6.4f",
                                   "%16.2f", "%11.2f", "%10.2f", "%.2f", "%f", "%12.4e"};
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 20);
    for (const char* format : formats) {
        for (double v : {0.0, -0.0, 0.005, 0.015, 0.125, 1.005, 2.675, 1e15, -99999.995, 1e250}) {
            SCOPED_TRACE(std::string(format) + " of " + std::to_string(v));
            EXPECT_EQ(FormatC(format, v), CPrintf(format, v));
        }
        for (int i = 0; i < 2000; ++i) {
            const double v = mantissa(random) * std::pow(10.0, exponent(random));
            ASSERT_EQ(FormatC(format, v), CPrintf(format, v)) << format << " of " << v;
        }
    }
    for (int n : {0, 7, -3, 12345, -99999}) {
        EXPECT_EQ(FormatC("%2d", n), CPrintf("%2d", n));
        EXPECT_EQ(FormatC("%i", n), CPrintf("%i", n));
    }
}

}  // namespace
}  // namespace kelvara
