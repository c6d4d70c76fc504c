// The report's pieces and its behaviour on bad input: the job block's time,
// escaping and bounded formatting, conditional lines, a failing or missing
// file, and the report stage through the engine library's C entry points.
#include <clocale>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ReportTesting.h"
#include "tests/common/SmallDisk.h"
#include "vantrel/vantrel.h"
#include "engine/report/DocumentFrame.h"
#include "engine/report/ReportStream.h"
#include "engine/report/RtfText.h"
#include "model/ProjectData.h"

namespace kelvara::testing {
namespace {

namespace fs = std::filesystem;

fs::path TempDir() {
    const fs::path dir = fs::temp_directory_path() / ("kelvara-report-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

// Braces balance and never close more than was opened; an escaped brace or
// backslash does not count. A report that passes is one group a reader can
// parse to its end.
bool BracesBalance(const std::string& rtf) {
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;  // the escaped character, or the first letter of a control word
            continue;
        }
        if (rtf[i] == '{') ++depth;
        if (rtf[i] == '}' && --depth < 0) return false;
    }
    return depth == 0;
}

TEST(JobBlockTime, TwelveHourClockWithMinutesPadded) {
    struct Case {
        int hour, minute;
        const char* expected;
    };
    for (const Case& c : {Case{0, 30, "12:30 a.m.    3/3/2014"}, Case{12, 30, "12:30 p.m.    3/3/2014"},
                          Case{13, 7, "1:07 p.m.    3/3/2014"}, Case{9, 5, "9:05 a.m.    3/3/2014"},
                          Case{23, 59, "11:59 p.m.    3/3/2014"}, Case{11, 10, "11:10 a.m.    3/3/2014"}}) {
        EXPECT_EQ(report::JobBlockTime({2014, 3, 3, c.hour, c.minute}), c.expected) << c.hour << ":" << c.minute;
    }
    EXPECT_EQ(report::FooterDate({2026, 12, 5, 0, 0}), "12/5/2026");
}

TEST(RtfText, FreeTextIsEscapedWholeAndNeverCutInsideAnEscape) {
    EXPECT_EQ(report::EscapeText("a{b}c\\d"), "a\\{b\\}c\\\\d");
    EXPECT_EQ(report::EscapeText("caf\xe9 \x96 x"), "caf\\'e9 \\'96 x");
    EXPECT_EQ(report::EscapeText("tab\there"), "tab here");
    // The footer arrives with its backslashes doubled: one backslash shows.
    EXPECT_EQ(report::EscapeFooter("C:\\\\jobs\\\\{1}.rtf"), "C:\\\\jobs\\\\\\{1\\}.rtf");
    EXPECT_EQ(report::EscapeFooter("/home/\xe9/a\\b.rtf"), "/home/\\'e9/a\\\\b.rtf");
    EXPECT_EQ(report::EscapeFooter("50%"), "50%");

    // A cut never splits \'hh, a control word or a control symbol.
    EXPECT_EQ(report::SafeCut("ab\\'e9cd", 4), 2u);
    EXPECT_EQ(report::SafeCut("ab\\'e9cd", 6), 6u);
    EXPECT_EQ(report::SafeCut("x\\tab y", 3), 1u);
    EXPECT_EQ(report::SafeCut("x\\tab y", 6), 6u);
    EXPECT_EQ(report::SafeCut("x\\{y", 2), 1u);
    EXPECT_EQ(report::SafeCut("short", 255), 5u);
}

TEST(RtfText, PiecesAreBoundedAndZeroHasNoSign) {
    const std::string huge = report::FormatPiece("   Main Span Length             : %10.3f %-3.3s", 1e250, "Ft");
    EXPECT_EQ(huge.size(), report::kMaxPiece);
    EXPECT_EQ(report::FormatPiece("%12.3f %3.3s", -1e-12, "K"), "       0.000   K");
    EXPECT_EQ(report::FormatPiece("%12.3f %3.3s-%-3.3s", -2.5, "K", "Ft"), "      -2.500   K-Ft ");
    EXPECT_EQ(report::FormatPiece("L/%-6.2f", 360.0), "L/360.00");
}

TEST(RtfText, NumbersUseADecimalPointInAnyLocale) {
    const DesignedBeam beam = DesignProject(ExamplePath("two-cantilevers"));
    ASSERT_EQ(beam.failure, "");
    const std::string inC = beam.Report();
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no decimal-comma locale";
    const std::string inGerman = beam.Report();
    std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(inC == inGerman);
}

// Lines that appear, or do not, by the beam (the goldens hold them all; this
// names the rule each one follows).
TEST(ReportBody, ConditionalLinesFollowTheBeam) {
    struct Case {
        const char* example;
        const char* text;
        bool present;
    };
    const Case cases[] = {
        {"slab-hogging", "Description:\\'0D", true},  // empty description
        {"slab-hogging", "         End Moment Left:", true},  // pinned ends with end moments
        {"slab-hogging", " *** NOTE: Negative Moment Extends Across Span ***", true},
        {"metric-ledger-fixed", "End Moment", false},  // fixed ends
        {"metric-ledger-fixed", "   Left End Support             :      Fixed", true},
        {"joist-right-cantilever", "Side Cover to Stirrup", false},  // a joist with one leg
        {"joist-right-cantilever", "\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab Right Cantilever Total Depth   : ", true},
        {"joist-right-cantilever", "S H E A R   D E S I G N   -   C A N T I L E V E R S", true},
        {"propped-point-loads", "S H E A R   D E S I G N   -   C A N T I L E V E R S", false},
        {"tee-haunches-cantilever", "Load Combination       # 4:  0.900 x Dead Load - 1.000 x W \\'0D", true},
        {"tee-haunches-cantilever", "LOAD COMB 5         LOAD COMB 6", true},  // a second block
        {"tee-haunches-cantilever", "LOAD COMB 10", false},
        {"tee-haunches-cantilever", "Job:}\\tab K-101 \\{Tower\\} \\\\ East", true},
        {"tee-haunches-cantilever", "T O P    B A R S  -  M I D    S P A N", false},
        {"two-cantilevers", "Shear Steel Checked for", false},  // no cuts in tension zones
        {"tee-haunches-cantilever", "  Shear Steel Checked for  Left Tension Zone At : ", true},
    };
    std::map<std::string, std::string> reports;
    for (const Case& c : cases) {
        std::string& report = reports[c.example];
        if (report.empty()) {
            const DesignedBeam beam = DesignProject(ExamplePath(c.example));
            ASSERT_EQ(beam.failure, "") << c.example;
            report = beam.Report();
        }
        EXPECT_EQ(report.find(c.text) != std::string::npos, c.present) << c.example << ": " << c.text;
    }
}

TEST(ReportBody, HostileTextsAndAbsurdValuesKeepTheDocumentWellFormed) {
    DesignedBeam beam = DesignProject(ExamplePath("two-cantilevers"));
    ASSERT_EQ(beam.failure, "");
    // 200 characters of each kind that needs an escape, in every job text.
    std::memset(beam.project.job.jobId, '\\', 200);
    std::memset(beam.project.job.beamId, '{', 200);
    std::memset(beam.project.job.beamDescription, '\xe9', 200);
    std::memset(beam.project.job.designedBy, '}', kJobTextSize);  // no terminator: read within the field
    // A damaged record: a load far beyond anything real, a load that is not
    // a number, and bar names full of braces.
    BeamRecord damaged = beam.engine->records().beam;
    damaged.concentratedLoad[0][0][1] = 1e250;
    damaged.uniformLoad[0][0][0] = std::nan("");
    RebarTableRecord rebar = beam.engine->rebarTable();
    const std::string name = "{\\}\xff";
    for (int i = 0; i < kRebarTableEntries; ++i) std::memcpy(rebar.name[i], name.c_str(), name.size() + 1);
    const report::ReportInputs normal = beam.Inputs();
    const report::ReportInputs in{normal.units,   normal.design,     damaged,         normal.analysis, rebar,
                                  normal.outcome, normal.deflection, beam.project.job, normal.section};
    const std::string report = report::ReportText(in, std::string(255, '}'), kPinnedTime);
    EXPECT_TRUE(BracesBalance(report));
    // The absurd load fills its piece; the row still ends its line.
    const std::size_t row = report.find("  # 1  Concentrated Load:");
    ASSERT_NE(row, std::string::npos);
    EXPECT_NE(report.find("99999999999", row), std::string::npos);
    EXPECT_NE(report.find("\\'0D                Distance:", row), std::string::npos);
    EXPECT_NE(report.find(std::string(200 * 2, '\\')), std::string::npos);
    EXPECT_NE(report.find("\\'e9\\'e9"), std::string::npos);
    std::string designedBy;
    for (std::size_t i = 0; i < kJobTextSize; ++i) designedBy += "\\}";
    EXPECT_NE(report.find("Designed By:}\\tab " + designedBy + "\\tab \\line"), std::string::npos);
    EXPECT_NE(report.find("Bar Size : \\{\\\\\\}\\'ff  "), std::string::npos);
    for (const char* notANumber : {"nan", " inf", "-inf"}) EXPECT_EQ(report.find(notANumber), std::string::npos);
    EXPECT_EQ(report.substr(report.size() - 5), "}}}}\n");
}

TEST(ReportFile, AFileThatCannotBeCreatedOrWrittenIsReported) {
    const DesignedBeam beam = DesignProject(ExamplePath("two-cantilevers"));
    ASSERT_EQ(beam.failure, "");
    const fs::path missing = TempDir() / "no-such-folder" / "beam.rtf";
    EXPECT_EQ(report::WriteReport(missing.string(), beam.Inputs(), "", kPinnedTime), report::ReportResult::kNotCreated);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(report::WriteReport("", beam.Inputs(), "", kPinnedTime), report::ReportResult::kNotCreated);
    if (fs::exists("/dev/full")) {
        // Every write fails: the first failure stops the rest, nothing crashes.
        EXPECT_EQ(report::WriteReport("/dev/full", beam.Inputs(), "", kPinnedTime),
                  report::ReportResult::kWriteFailed);
    }
    const fs::path good = TempDir() / "beam.rtf";
    EXPECT_EQ(report::WriteReport(good.string(), beam.Inputs(), "", kPinnedTime), report::ReportResult::kWritten);
    EXPECT_EQ(fs::file_size(good), beam.Report("").size());
    fs::remove_all(TempDir());
}

// A disk that fills while the report is written: the cut file is removed,
// and a device given as the path (where no file can be removed) stays. The
// report (about 23 KB) is written in buffered pieces: the disk fills at a
// write in the middle of the document, or only at the last one, made when
// the stream closes.
TEST(ReportFile, AReportCutShortByAFullDiskIsRemoved) {
    const DesignedBeam beam = DesignProject(ExamplePath("two-cantilevers"));
    ASSERT_EQ(beam.failure, "");
    ASSERT_GT(beam.Report("").size(), report::ReportStream::kBufferSize + 5 * 1024);
    for (const std::size_t left : {std::size_t{8192}, report::ReportStream::kBufferSize + 4096}) {
        SCOPED_TRACE("space left: " + std::to_string(left));
        SmallDisk disk(64 * 1024);
        KELVARA_NEEDS_SMALL_DISK(disk);
        disk.FillLeaving(left);
        const fs::path report = disk.path() / "beam.rtf";
        EXPECT_EQ(report::WriteReport(report.string(), beam.Inputs(), "", kPinnedTime),
                  report::ReportResult::kWriteFailed);
        EXPECT_FALSE(fs::exists(report));
    }
    EXPECT_TRUE(fs::exists("/dev/full"));
}

// The whole run through the library's C entry points, as the program makes
// it, compared with the same run in the engine core.
class ReportStage : public ::testing::Test {
protected:
    void Run(const std::string& reportPath) {
        core_ = DesignProject(ExamplePath("tee-haunches-cantilever"));
        ASSERT_EQ(core_.failure, "");
        ProjectData& p = project_;
        p = core_.project;
        units_ = p.units;
        design_ = p.design;
        beam_ = p.beam;
        SolveEntryPoint(&units_, &design_, &beam_, "", &result_);
        ASSERT_TRUE(AllocateResultArrays(result_, units_.loadCombinationCount));
        ASSERT_EQ(SolveEntryPoint1(&units_, &design_, &beam_), 1);
        ASSERT_EQ(SolveEntryPoint2(&units_, &design_, &beam_), 1);
        unsigned char list[3][624] = {};
        int32_t count[3] = {}, recommended[3] = {};
        ASSERT_EQ(SolveEntryPoint3(&units_, &design_, &beam_, list[0], &count[0], &recommended[0]), 1);
        ASSERT_EQ(SolveEntryPoint3a(&units_, &design_, &beam_, core_.engine->bottomBars().recommended), 1);
        ASSERT_EQ(SolveEntryPoint4(&units_, &design_, &beam_, list[0], &count[0], &recommended[0], list[1], &count[1],
                                   &recommended[1], list[2], &count[2], &recommended[2]),
                  1);
        const auto& t = core_.engine->topBars().tables;
        ASSERT_EQ(SolveEntryPoint4a(&units_, &design_, &beam_, t[0].recommended, t[1].recommended, t[2].recommended), 1);
        unsigned char deflections[3060] = {};
        int32_t rows = 0;
        ASSERT_EQ(SolveEntryPoint5(&units_, &design_, &beam_, deflections, &rows), 1);
        std::vector<unsigned char> stirrups(4 * 1740);
        int32_t n[4] = {};
        ASSERT_EQ(SolveEntryPoint6(&units_, &design_, &beam_, &stirrups[0], &n[0], &stirrups[1740], &n[1],
                                   &stirrups[3480], &n[2], &stirrups[5220], &n[3]),
                  1);
        stream_ = &rows;  // the stage must overwrite it
        code_ = SolveEntryPoint7(&units_, &design_, &beam_, reportPath.c_str(), &p.job, &p.sectionState, scale_,
                                 &result_, &outcome_, &rebar_, &stream_);
    }
    void TearDown() override { FreeResultArrays(result_); }

    DesignedBeam core_;
    ProjectData project_;
    UnitsRecord units_{};
    DesignRecord design_{};
    BeamRecord beam_{};
    // Aligned: AllocateResultArrays binds references to the record's pointer
    // fields, which a packed record at an odd address would misalign.
    alignas(8) ResultRecord result_{};
    double scale_[4] = {};
    DesignOutcomeBlock outcome_{};
    RebarTableRecord rebar_{};
    void* stream_ = nullptr;
    int32_t code_ = -99;
};

TEST_F(ReportStage, WritesTheReportAndHandsBackTheArraysTheOutcomeAndTheBarTable) {
    const fs::path path = TempDir() / "beam.rtf";
    Run(path.string());
    EXPECT_EQ(code_, 0);
    EXPECT_EQ(stream_, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_NE(text.str().find("Job:}\\tab K-101 \\{Tower\\} \\\\ East"), std::string::npos);

    // The design outcome and the bar table are those of the same run in the core.
    EXPECT_EQ(std::memcmp(&outcome_, &core_.engine->outcome(), sizeof outcome_), 0);
    EXPECT_EQ(std::memcmp(&rebar_, &core_.engine->rebarTable(), sizeof rebar_), 0);

    // The arrays: every station table of the factored main span, and the flags.
    const engine::StationTable& t = core_.engine->analysis().tables[engine::kFactoredPass][engine::kMainSpan];
    const ResultGroupRecord moments = result_.groups[kMomentStart];
    ASSERT_EQ(moments.count[3], t.stationCapacity * t.combinationCount);
    const auto* copied = static_cast<const double*>(moments.data[3]);
    for (std::size_t i = 0; i < t.momentStart.size(); ++i) ASSERT_EQ(copied[i], t.momentStart[i]) << i;
    const auto* counts = static_cast<const int32_t*>(result_.groups[kStationCountGroup].data[3]);
    for (int c = 0; c < t.combinationCount; ++c) EXPECT_EQ(counts[c], t.stationCount[static_cast<std::size_t>(c)]);
    for (int c = 0; c < units_.loadCombinationCount; ++c) EXPECT_EQ(result_.combinationInUse[c], 1) << c;

    // The scale spans every moment and shear, and the bars' strengths.
    const std::array<double, 4> expected = report::DiagramScale(core_.Inputs());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(scale_[i], expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_LT(scale_[0], 0.0);
    EXPECT_GE(scale_[1], report::PositiveStrength(core_.Inputs()));
    EXPECT_LT(scale_[2], 0.0);
    EXPECT_GT(scale_[3], 0.0);
    fs::remove_all(TempDir());
}

TEST_F(ReportStage, AnUnwritableReportPathGivesNoFileAndStillCompletes) {
    const fs::path path = TempDir() / "missing" / "beam.rtf";
    Run(path.string());
    EXPECT_EQ(code_, 0);
    EXPECT_EQ(stream_, nullptr);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(std::memcmp(&outcome_, &core_.engine->outcome(), sizeof outcome_), 0);
    fs::remove_all(TempDir());
}

}  // namespace
}  // namespace kelvara::testing
