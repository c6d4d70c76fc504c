// Every input that once made a reader misbehave, saved under
// tests/data/regressions/<fault>/, must read cleanly forever. The sanitizer
// build of this test is what proves "cleanly".
#include <gtest/gtest.h>

#include <filesystem>

#include "model/FileIO.h"
#include "model/ProjectFile.h"
#include "model/RebarFile.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

// Each saved input is read as a project, written out and read again, and the load count must
// survive that round trip. The same bytes are also parsed as a rebar table, whose count must never
// exceed the table's capacity.
TEST(Regressions, SavedInputsReadCleanly) {
    const fs::path root = fs::path(KELVARA_TEST_DATA) / "regressions";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        const auto bytes = ReadFileBytes(path);
        // Entries that yield no bytes, such as directories, and the README are skipped and not
        // counted.
        if (!bytes || path.filename() == "README") continue;
        ++files;
        SCOPED_TRACE(path.string());
        ProjectData project;
        ClearProjectData(project);
        ReadProjectFile(*bytes, project);
        ProjectData again;
        ClearProjectData(again);
        ReadProjectFile(WriteProjectFile(project), again);
        EXPECT_EQ(again.loads.size(), project.loads.size());
        RebarTableRecord table;
        ParseRebarTable(*bytes, table);
        EXPECT_LE(table.barCount, kMaxRebarTableBars);
    }
    // Needing at least three files stops a missing or misplaced data folder from passing with
    // nothing checked.
    EXPECT_GE(files, 3);
}

// A number written with two minus signs must read as 0, both as a project's stirrup leg count and
// as a bar size in the rebar file.
TEST(Regressions, ADoubleSignIsNotANumber) {
    const fs::path folder = fs::path(KELVARA_TEST_DATA) / "regressions" / "parse-int-double-minus";
    ProjectData project;
    ClearProjectData(project);
    ReadProjectFile(*ReadFileBytes(folder / "stirrup-legs.kvr"), project);
    EXPECT_EQ(+project.design.stirrupLegs, 0);
    const auto bars = LoadRebarFile(folder / "Rebar.dat");
    ASSERT_TRUE(bars);
    for (const auto& bar : *bars) EXPECT_EQ(bar.size, 0);
}

}  // namespace
}  // namespace kelvara
