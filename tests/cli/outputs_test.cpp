// kelvara-cli as a program, where files meet: outputs that would overwrite a
// project or each other, full disks and standard output, names that are not
// UTF-8, and files that cannot be read.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliTesting.h"
#include "tests/common/SmallDisk.h"

namespace kelvara::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path Example(const char* name) { return fs::path(KELVARA_SOURCE_DIR) / "examples" / name; }

class CliFiles : public ::testing::Test {
protected:
    CliRun Run(const std::string& arguments) { return RunProgram(KELVARA_CLI, arguments, folder.path() / "stderr.txt"); }

    fs::path Copy(const char* example, const std::string& name, const fs::path& where = {}) {
        const fs::path path = (where.empty() ? folder.path() : where) / name;
        fs::copy_file(Example(example), path, fs::copy_options::overwrite_existing);
        return path;
    }

    static std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

    // The names in the folder, to show that a refused run wrote nothing.
    std::vector<std::string> Names(const fs::path& where) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where))
            if (entry.path().filename() != "stderr.txt") names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder{"kelvara-cli-files"};
};

// Every output is refused before any design starts when it is a project of
// the command line (by any path or link) or another output of the run.
TEST_F(CliFiles, AnOutputOverAProjectOrAnotherOutputIsRefusedBeforeAnyDesign) {
    const fs::path beam = Copy("simple-span.kvr", "beam.kvr");
    const fs::path other = Copy("two-cantilevers.kvr", "beam.rtf");  // a project named like beam's report
    const std::string bytes = ReadFile(beam);
    fs::create_hard_link(beam, folder.path() / "link.kvr");
    fs::create_symlink(beam, folder.path() / "symlink.kvr");
    const fs::path f = folder.path();
    struct Case {
        std::string arguments;
        std::string err;
    };
    const Case cases[] = {
        {"--svg-moment " + Quoted(beam) + " " + Quoted(beam), "the drawing of --svg-moment, '" + beam.string() +
                                                                   "', would overwrite the project '" + beam.string()},
        {"--dxf-shear " + Quoted(f / "x" / ".." / "beam.kvr") + " " + Quoted(beam), "would overwrite the project"},
        {"--report " + Quoted(f / "link.kvr") + " " + Quoted(beam), "would overwrite the project"},
        {"--report " + Quoted(f / "symlink.kvr") + " " + Quoted(beam), "would overwrite the project"},
        {"--report " + Quoted(f / "out.rtf") + " --svg-shear " + Quoted(f / "out.rtf") + " " + Quoted(beam),
         "the drawing of --svg-shear, '" + (f / "out.rtf").string() + "', and the report of '" + beam.string() +
             "', '" + (f / "out.rtf").string() + "', are one file"},
        {"--dxf-moment " + Quoted(f / "d") + " --dxf-shear " + Quoted(f / "." / "d") + " " + Quoted(beam), "are one file"},
        // beam -> beam.rtf, which is the report of beam.kvr as well
        {"-j 2 " + Quoted(f / "beam") + " " + Quoted(beam), "are one file"},
        // beam.kvr's report would overwrite the project beam.rtf
        {Quoted(beam) + " " + Quoted(other), "the report of '" + beam.string() + "', '" + (f / "beam.rtf").string() +
                                                  "', would overwrite the project '" + other.string()},
        {Quoted(beam) + " " + Quoted(f / "link.kvr"), "names the same project as"},
    };
    const std::vector<std::string> before = Names(f);
    for (const Case& c : cases) {
        const CliRun run = Run("design " + c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << c.arguments << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(Names(f), before) << c.arguments;
        EXPECT_EQ(ReadFile(beam), bytes) << c.arguments;
    }
}

// A report that fails on a full disk fails the run, names the report and
// why, and leaves the report that was there; the same for a drawing.
TEST_F(CliFiles, AFullDiskFailsTheRunAndKeepsTheFilesThatWereThere) {
    SmallDisk disk(256 * 1024);
    KELVARA_NEEDS_SMALL_DISK(disk);
    const fs::path beam = Copy("two-cantilevers.kvr", "beam.kvr", disk.path());
    const std::string oldReport = "{\\rtf1 the report of the last run}";
    std::ofstream(disk.path() / "beam.rtf", std::ios::binary) << oldReport;
    std::ofstream(disk.path() / "m.svg", std::ios::binary) << "<svg/>";
    disk.FillLeaving(4096);

    const CliRun report = Run("design " + Quoted(beam));
    EXPECT_EQ(report.status, 1);
    EXPECT_NE(report.err.find("ERROR - The Report File Was Not Written:\n" + (disk.path() / "beam.rtf").string() +
                              "\nwriting it failed (the disk may be full)\n"),
              std::string::npos)
        << report.err;
    EXPECT_NE(report.out.find("Not designed"), std::string::npos) << report.out;
    EXPECT_EQ(ReadFile(disk.path() / "beam.rtf"), oldReport);

    const fs::path elsewhere = folder.path() / "beam.rtf";
    const CliRun drawing =
        Run("design --report " + Quoted(elsewhere) + " --svg-moment " + Quoted(disk.path() / "m.svg") + " " + Quoted(beam));
    EXPECT_EQ(drawing.status, 1);
    EXPECT_NE(drawing.err.find(": the SVG picture was not written: cannot write: disk full\n"), std::string::npos)
        << drawing.err;
    EXPECT_EQ(ReadFile(disk.path() / "m.svg"), "<svg/>");
    EXPECT_GT(fs::file_size(elsewhere), 1000u);
    // No temporary file is left behind.
    EXPECT_EQ(Names(disk.path()), (std::vector<std::string>{"beam.kvr", "beam.rtf", "filler", "m.svg"}));
}

// Standard output that cannot be written fails every command, also with
// JSON from several processes.
TEST_F(CliFiles, StandardOutputThatCannotBeWrittenFailsTheCommand) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const fs::path beam = Copy("simple-span.kvr", "beam.kvr");
    const fs::path other = Copy("two-cantilevers.kvr", "other.kvr");
    for (const std::string& command : {"check " + Quoted(beam), "analyse " + Quoted(beam),
                                      "analyse --json " + Quoted(beam), "design " + Quoted(beam),
                                      "design --json -j 2 " + Quoted(beam) + " " + Quoted(other)}) {
        const CliRun run = Run(command + " >/dev/full");
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_NE(run.err.find("kelvara-cli: standard output could not be written: disk full\n"), std::string::npos)
            << command << "\n" << run.err;
    }
}

// A name that is not UTF-8 is shown with its bad bytes as \xNN, in text and
// in JSON, and takes no other project's result with it.
TEST_F(CliFiles, NamesThatAreNotUtf8AreShownEscaped) {
    const std::string bad = "beam\xff\xc0\xaf.kvr";  // a stray byte and an overlong '/'
    const fs::path project = Copy("two-cantilevers.kvr", bad);
    const fs::path good = Copy("simple-span.kvr", "good.kvr");
    const fs::path missing = folder.path() / "gone\xfe.kvr";
    const std::string shown = (folder.path() / "beam\\xFF\\xC0\\xAF.kvr").string();

    const CliRun all = Run("design --json -j 2 " + Quoted(project) + " " + Quoted(missing) + " " + Quoted(good));
    EXPECT_EQ(all.status, 1);
    const json doc = json::parse(all.out);
    ASSERT_EQ(doc.size(), 3u);
    EXPECT_EQ(doc[0].at("file"), shown);
    EXPECT_EQ(doc[0].at("status"), "designed");
    EXPECT_EQ(doc[0].at("report"), (folder.path() / "beam\\xFF\\xC0\\xAF.rtf").string());
    EXPECT_EQ(doc[1].at("file"), (folder.path() / "gone\\xFE.kvr").string());
    EXPECT_EQ(doc[1].at("problem"), "no such file");
    EXPECT_EQ(doc[2].at("status"), "designed");

    const CliRun text = Run("design --svg-shear " + Quoted(folder.path() / "s\xff.svg") + " " + Quoted(project));
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("== " + shown + "\n"), std::string::npos) << text.out;
    EXPECT_TRUE(fs::exists(folder.path() / "s\xff.svg"));
    for (const char* command : {"check", "analyse", "design"}) {
        const CliRun run = Run(std::string(command) + " " + Quoted(missing));
        EXPECT_NE(run.err.find("kelvara-cli: " + (folder.path() / "gone\\xFE.kvr").string() + ": no such file\n"),
                  std::string::npos)
            << command << "\n" << run.err;
    }
}

// Each reason a file cannot be read has its own words, the same from every
// command.
TEST_F(CliFiles, AFileThatCannotBeReadSaysWhy) {
    const fs::path f = folder.path();
    fs::create_directory(f / "folder.kvr");
    fs::create_symlink(f / "loop-b.kvr", f / "loop-a.kvr");
    fs::create_symlink(f / "loop-a.kvr", f / "loop-b.kvr");
    fs::create_symlink(f / "nowhere.kvr", f / "dangling.kvr");
    {
        std::ofstream(f / "huge.kvr") << "V";
    }
    fs::resize_file(f / "huge.kvr", 64u * 1024u * 1024u + 1u);  // sparse: no disk used
    fs::create_directory(f / "plain");
    std::ofstream(f / "plain" / "file") << "x";
    struct Case {
        fs::path path;
        std::string reason;
    };
    const Case cases[] = {
        {f / "missing.kvr", "no such file"},
        {f / "dangling.kvr", "no such file"},
        {f / "plain" / "file" / "beam.kvr", "no such file (a part of the path is not a folder)"},
        {f / "folder.kvr", "a directory"},
        {f / "loop-a.kvr", "a symbolic link loop"},
        {f / "huge.kvr", "too large: 67108865 bytes, more than the 64 MB a file may have"},
        {"/dev/null", "not a regular file"},
    };
    for (const Case& c : cases)
        for (const char* command : {"check", "analyse", "design"}) {
            const CliRun run = Run(std::string(command) + " " + Quoted(c.path));
            EXPECT_EQ(run.status, 1) << command << " " << c.path;
            EXPECT_NE(run.err.find("kelvara-cli: " + c.path.string() + ": " + c.reason + "\n"), std::string::npos)
                << command << " " << c.path << "\n" << run.err;
        }
}

}  // namespace
}  // namespace kelvara::testing

namespace kelvara::testing {
namespace {

// The stirrups a side's table lists: the first one, a half-spaced one where
// the first entry says ", 1 @", and each zone's count.
int TableStirrups(const json& side) {
    if (side.at("firstStirrup").get<std::string>().empty()) return 0;  // "None Required" from the face
    int n = 1;
    if (side.at("firstStirrup").get<std::string>().find(", 1 @") != std::string::npos) ++n;
    for (const json& zone : side.at("zones")) n += std::stoi(zone.at("text").get<std::string>());
    return n;
}

// The shear diagram draws the stirrups the table lists: as many on every
// example as its stirrup tables count.
TEST_F(CliFiles, TheShearDiagramDrawsTheTablesStirrups) {
    for (const char* name : {"simple-span.kvr", "two-cantilevers.kvr", "tee-haunches-cantilever.kvr",
                             "propped-point-loads.kvr", "joist-right-cantilever.kvr", "metric-ledger-fixed.kvr"}) {
        const fs::path svg = folder.path() / "shear.svg";
        const CliRun run = Run("design --json --report " + Quoted(folder.path() / "r.rtf") + " --svg-shear " +
                               Quoted(svg) + " " + Quoted(Example(name)));
        ASSERT_EQ(run.status, 0) << name;
        const json j = json::parse(run.out);
        if (!j.contains("stirrups")) continue;  // a joist's shear needs no stirrup table
        int listed = 0;
        for (const auto& [side, table] : j.at("stirrups").items()) listed += TableStirrups(table);
        const std::string picture = ReadFile(svg);
        int drawn = 0;
        for (std::size_t at = picture.find("stroke=\"#ff8040\""); at != std::string::npos;
             at = picture.find("stroke=\"#ff8040\"", at + 1))
            ++drawn;
        EXPECT_EQ(drawn, listed) << name;
    }
}

}  // namespace
}  // namespace kelvara::testing
