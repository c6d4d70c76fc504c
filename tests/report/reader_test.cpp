// The report in a real reader: the report of every example converted to PDF
// by a word processor in headless mode, its text extracted, and the lines an
// engineer looks for found in it. Slow (seconds per report): one conversion
// per example, one after the other, each with a profile of its own.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ReportTesting.h"

namespace kelvara::testing {
namespace {

namespace fs = std::filesystem;

bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Blanks collapsed, so that the check does not depend on how the reader
// spaces the columns.
std::string Collapsed(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

struct Example {
    const char* name;
    std::array<const char*, 6> lines;  // key texts, in collapsed form
};

TEST(ReportInAReader, EveryExampleConvertsAndShowsItsKeyLines) {
    if (!OnPath("soffice") || !OnPath("pdftotext")) {
        // scripts/test.sh installs the readers and says so: there a missing one fails.
        if (std::getenv("KELVARA_READERS_INSTALLED") != nullptr) FAIL() << "soffice or pdftotext is missing";
        GTEST_SKIP() << "needs libreoffice-writer-nogui and poppler-utils (scripts/install-deps.sh --tests)";
    }
    const fs::path dir = fs::temp_directory_path() / ("kelvara-reader-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::array<Example, 6> examples = {{
        {"two-cantilevers", {"Kelvara", "Design Moment, Mu :", "Ieffective", "LCANT DEAD", "RCANT DEAD",
                             "Vertical Legs"}},
        {"propped-point-loads", {"Kelvara", "Design Moment, Mu :", "Ieffective", "MAIN DEAD", "Left End Support : Fixed",
                                 "Vertical Legs"}},
        {"tee-haunches-cantilever", {"Job: K-101 {Tower} \\ East", "LOAD COMB 5", "T-Beam", "Triangular Load:",
                                     "MAIN DEAD", "Use #4 Stirrups - 2 Vertical Legs"}},
        {"metric-ledger-fixed", {"Kelvara", "Ledger Beam", "KN-M", "MAIN DEAD", "Design Moment, Mu :",
                                 "Vertical Legs"}},
        {"slab-hogging", {"Kelvara", "One-Way Slab", "Negative Moment Extends Across Span", "MAIN DEAD",
                          "Design Moment, Mu :", "Spacing starts from face of support"}},
        {"joist-right-cantilever", {"Kelvara", "Joist", "RCANT DEAD", "S H E A R D E S I G N - C A N T I L E V E R S",
                                    "Design Moment, Mu :", "1 Vertical Legs"}},
    }};
    for (const Example& example : examples) {
        SCOPED_TRACE(example.name);
        const DesignedBeam beam = DesignProject(ExamplePath(example.name));
        ASSERT_EQ(beam.failure, "");
        const fs::path rtf = dir / (std::string(example.name) + ".rtf");
        std::ofstream(rtf, std::ios::binary) << beam.Report();
        const fs::path profile = dir / ("profile-" + std::string(example.name));
        const std::string convert = "cd '" + dir.string() + "' && soffice -env:UserInstallation=file://" +
                                    profile.string() + " --headless --convert-to pdf '" + rtf.filename().string() +
                                    "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(convert.c_str()), 0);
        const fs::path pdf = dir / (std::string(example.name) + ".pdf");
        ASSERT_TRUE(fs::exists(pdf));
        const fs::path txt = dir / (std::string(example.name) + ".txt");
        ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'").c_str()), 0);
        const std::string text = Collapsed(ReadAll(txt));
        for (const char* line : example.lines) EXPECT_NE(text.find(line), std::string::npos) << line;
        // Two pages at least, numbered by the header's fields.
        EXPECT_NE(text.find("Page 1/"), std::string::npos);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kelvara::testing
