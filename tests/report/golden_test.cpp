// Golden reports: the whole report of a designed example with a pinned
// clock, compared byte for byte. Each golden was read line by line before it
// was committed; set KELVARA_UPDATE_GOLDENS=1 to rewrite them after a
// deliberate change, and read the difference before committing it.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ReportTesting.h"

namespace kelvara::testing {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line (rich-text line breaks taken as line ends) where two
// reports differ, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const std::size_t from = a.rfind("\\'0D", i) == std::string::npos ? 0 : a.rfind("\\'0D", i);
    return "expected: " + b.substr(from, 160) + "\nactual:   " + a.substr(from, 160);
}

class GoldenReport : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenReport, MatchesTheReviewedReport) {
    const DesignedBeam beam = DesignProject(ExamplePath(GetParam()));
    ASSERT_EQ(beam.failure, "");
    const std::string report = beam.Report();
    const std::filesystem::path golden = std::filesystem::path(KELVARA_REPORT_DATA) / (std::string(GetParam()) + ".rtf");
    if (std::getenv("KELVARA_UPDATE_GOLDENS") != nullptr) std::ofstream(golden, std::ios::binary) << report;
    const std::string expected = ReadAll(golden);
    ASSERT_FALSE(expected.empty()) << golden;
    EXPECT_TRUE(report == expected) << FirstDifference(report, expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, GoldenReport,
                         ::testing::Values("two-cantilevers", "propped-point-loads", "tee-haunches-cantilever",
                                           "metric-ledger-fixed", "slab-hogging", "joist-right-cantilever"));

}  // namespace
}  // namespace kelvara::testing
