// Where the report goes, and how the report names itself.
#include <gtest/gtest.h>

#include "session/ReportPath.h"

namespace kelvara::session {
namespace {

TEST(ReportPath, ReplacesOnlyAFinalProjectExtensionElseAppends) {
    struct Case {
        const char* project;
        const char* report;
    };
    const Case cases[] = {
        {"/p/beam.kvr", "/p/beam.rtf"},
        {"/p/beam.KVR", "/p/beam.rtf"},               // would otherwise overwrite the project
        {"/p/beam.Kvr", "/p/beam.rtf"},
        {"/p/beam.bak", "/p/beam.bak.rtf"},
        {"/p/beam", "/p/beam.rtf"},
        {"/p/beam.kvr.kvr", "/p/beam.kvr.rtf"},
        {"/p/beams.kvr.d/beam.kvr", "/p/beams.kvr.d/beam.rtf"},  // the folder keeps its name
        {"/p/beams.kvr.d/beam.txt", "/p/beams.kvr.d/beam.txt.rtf"},
        {"/p/beam.rtf", "/p/beam.rtf.rtf"},
        {"/p/.kvr", "/p/.rtf"},
        {"beam.kvr", "beam.rtf"},
        {"/p/", ""},  // names no file
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        const std::filesystem::path report = ReportPathFor(c.project);
        EXPECT_EQ(report.string(), c.report);
        if (!report.empty()) {
            EXPECT_NE(report, std::filesystem::path(c.project));
        }
    }
}

TEST(ReportPath, FooterDoublesBackslashesInWindows1252) {
    EXPECT_EQ(ReportFooterText("/p/beam.rtf"), "/p/beam.rtf");
    EXPECT_EQ(ReportFooterText("/p/a\\b.rtf"), "/p/a\\\\b.rtf");
    EXPECT_EQ(ReportFooterText("/p/\xC3\xA9t\xC3\xA9.rtf"), "/p/\xE9t\xE9.rtf");  // UTF-8 name, 8-bit text
}

}  // namespace
}  // namespace kelvara::session
