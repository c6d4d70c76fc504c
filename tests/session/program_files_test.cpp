// The document's file rules without a window: the defaults file, titles, the
// recent-file list, the data folder, opening into a fresh project, and the
// print document.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "session/PrintDocument.h"
#include "session/ProgramFolders.h"
#include "session/ProjectFiles.h"

namespace kelvara::session {
namespace {

namespace fs = std::filesystem;

TEST(ProjectFiles, DefaultsPathAndTitle) {
    const struct {
        const char* path;
        bool defaults;
        const char* title;
    } cases[] = {
        {"/opt/kelvara/defaults.kvr", true, "Kelvara - defaults.kvr"},
        {"/home/me/my-defaults.kvr", true, "Kelvara - my-defaults.kvr"},  // other letters in front still count
        {"/home/me/Defaults.kvr", false, "Kelvara - Defaults.kvr"},       // a capital D does not
        {"/home/me/defaults.kvr.bak/beam.kvr", true, "Kelvara - beam.kvr"},
        {"beam.kvr", false, "Kelvara - beam.kvr"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDefaultsPath(c.path), c.defaults) << c.path;
        EXPECT_EQ(WindowTitle(c.path), c.title) << c.path;
    }
}

TEST(ProjectFiles, RecentFilesKeepFourMostRecentFirstWithoutRepeats) {
    RecentFiles recent({"/a.kvr", "/b.kvr", "/a.kvr", ""});
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/a.kvr", "/b.kvr"}));
    for (const char* p : {"/c.kvr", "/d.kvr", "/e.kvr", "/b.kvr"}) recent.Add(p);
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/b.kvr", "/e.kvr", "/d.kvr", "/c.kvr"}));
    EXPECT_TRUE(recent.Remove("/e.kvr"));
    EXPECT_FALSE(recent.Remove("/e.kvr"));
    recent.Add("/x/defaults.kvr");
    recent.Add("/y/defaults.kvr");
    EXPECT_TRUE(recent.RemoveFirstDefaults());
    EXPECT_EQ(recent.Entries().front(), "/x/defaults.kvr");
}

TEST(ProjectFiles, MenuTextsFitThirtyCharacters) {
    EXPECT_EQ(RecentFiles::MenuText("/home/me/beam.kvr"), "/home/me/beam.kvr");
    EXPECT_EQ(RecentFiles::MenuText("/home/engineer/projects/2026/beam.kvr"), ".../beam.kvr");
    const std::string longName = RecentFiles::MenuText("/p/a-very-long-project-name-for-one-beam.kvr");
    EXPECT_EQ(longName.size(), RecentFiles::kMenuTextLength);
    EXPECT_EQ(longName.substr(longName.size() - 3), "...");
}

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kelvara-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    fs::path root_;
};

using DataFolders = TempFolder;

TEST_F(DataFolders, TheRuleForTheDataFolder) {
    const fs::path program = root_ / "program";
    std::map<std::string, std::string> vars;
    bool writable = false;
    FolderEnvironment env{[&](const char* name) -> std::optional<std::string> {
                              const auto it = vars.find(name);
                              return it == vars.end() ? std::nullopt : std::optional(it->second);
                          },
                          [&](const fs::path&) { return writable; }};
    vars["HOME"] = "/home/me";
    EXPECT_EQ(ChooseDataFolder(program, env), fs::path("/home/me/.local/share/Kelvara"));
    vars["XDG_DATA_HOME"] = "relative/not/allowed";
    EXPECT_EQ(ChooseDataFolder(program, env), fs::path("/home/me/.local/share/Kelvara"));
    vars["XDG_DATA_HOME"] = "/data";
    EXPECT_EQ(ChooseDataFolder(program, env), fs::path("/data/Kelvara"));
    writable = true;  // a build tree or a portable copy
    EXPECT_EQ(ChooseDataFolder(program, env), program);
    vars["KELVARA_DATA_DIR"] = "/chosen";
    EXPECT_EQ(ChooseDataFolder(program, env), fs::path("/chosen"));
}

TEST_F(DataFolders, SeedingCopiesWhatIsMissingAndNeverOverwrites) {
    const ProgramFolders folders{root_ / "program", root_ / "home" / "Kelvara"};
    Write(folders.program / "defaults.kvr", "installed defaults");
    Write(folders.program / "Rebar.dat", "installed bars");
    Write(folders.data / "Rebar.dat", "my bars");
    EXPECT_EQ(SeedDataFolder(folders), "");
    EXPECT_EQ(Read(folders.data / "defaults.kvr"), "installed defaults");
    EXPECT_EQ(Read(folders.data / "Rebar.dat"), "my bars");
    // A data folder that cannot be made is reported.
    Write(root_ / "blocker", "a file");
    EXPECT_NE(SeedDataFolder({folders.program, root_ / "blocker" / "Kelvara"}), "");
}

TEST_F(DataFolders, TheEngineIsToldARebarPathThatFitsItsField) {
    const fs::path shortPath = root_ / "Rebar.dat";
    Write(shortPath, "#3, 0.375, 0.11\n");
    if (shortPath.string().size() < 53) {
        EXPECT_EQ(RebarFilePathForEngine(shortPath).path, shortPath.string());
    }

    // A data folder deep enough that its path cannot fit: a short private copy.
    const fs::path deep = root_ / std::string(60, 'd') / "Rebar.dat";
    Write(deep, "#3, 0.375, 0.11\n");
    const EngineRebarPath first = RebarFilePathForEngine(deep);
    ASSERT_EQ(first.problem, "");
    EXPECT_LT(first.path.size(), 53u);
    EXPECT_EQ(Read(first.path), "#3, 0.375, 0.11\n");
    // The copy follows the engineer's file at every run.
    Write(deep, "#3, 0.375, 0.11\n#4, 0.5, 0.2\n");
    const EngineRebarPath second = RebarFilePathForEngine(deep);
    EXPECT_EQ(second.path, first.path);
    EXPECT_EQ(Read(second.path), "#3, 0.375, 0.11\n#4, 0.5, 0.2\n");
    // A file that is not there cannot be copied: the reason names it.
    const EngineRebarPath missing = RebarFilePathForEngine(root_ / std::string(60, 'm') / "Rebar.dat");
    EXPECT_EQ(missing.path, "");
    EXPECT_NE(missing.problem.find(std::string(60, 'm')), std::string::npos);
}

using OpeningProjects = TempFolder;

TEST_F(OpeningProjects, OnlyAProjectIsOpened) {
    const fs::path beam = root_ / "beam.kvr";
    fs::copy_file(fs::path(KELVARA_SOURCE_DIR) / "examples" / "simple-span.kvr", beam);
    const OpenedProject good = OpenProjectFile(beam, "/data/Rebar.dat");
    EXPECT_EQ(good.problem, "");
    const double span = good.project.beam.mainSpanLength;  // a packed field, read by value
    EXPECT_GT(span, 0.0);
    EXPECT_EQ(good.project.design.designMethod, 'U');
    EXPECT_STREQ(good.project.design.rebarFilePath, "/data/Rebar.dat");

    Write(root_ / "picture.kvr", std::string("\x89PNG\r\n\x1a\n", 8));
    const OpenedProject picture = OpenProjectFile(root_ / "picture.kvr", "");
    EXPECT_NE(picture.problem.find("picture.kvr"), std::string::npos);
    const OpenedProject missing = OpenProjectFile(root_ / "missing.kvr", "");
    EXPECT_NE(missing.problem.find("missing.kvr"), std::string::npos);
}

TEST(PrintDocument, LinksThePictureWithItsPathEscaped) {
    EXPECT_EQ(PrintPicturePath("/opt/k", ViewPicture::Geometry), fs::path("/opt/k/BeamViews.bmp"));
    EXPECT_EQ(PrintPicturePath("/opt/k", ViewPicture::Loads), fs::path("/opt/k/BeamLoads.bmp"));
    EXPECT_EQ(PrintDocumentRtf("/Tools/BeamLoads.bmp"),
              "{\\rtf1\\ansi{\\qc \\field {\\*\\fldinst INCLUDEPICTURE \"/Tools/BeamLoads.bmp\" \\d} }}}} }");
    const struct {
        const char* path;
        const char* written;
    } cases[] = {
        {"/a\\b/x.bmp", "/a\\\\b/x.bmp"},           // a backslash is part of a Linux name
        {"/{a}/x.bmp", "/\\{a\\}/x.bmp"},            // braces would end the field
        {"/B\xC3\xBCro/x.bmp", "/B\\u252?ro/x.bmp"},  // U+00FC
        {"/\xE2\x82\xAC/x.bmp", "/\\u8364?/x.bmp"},   // U+20AC
        {"/\xFF/x.bmp", "/\\'ff/x.bmp"},              // not UTF-8: the byte itself
    };
    for (const auto& c : cases) {
        const std::string rtf = PrintDocumentRtf(c.path);
        EXPECT_NE(rtf.find(std::string("\"") + c.written + "\""), std::string::npos) << rtf;
    }
}

}  // namespace
}  // namespace kelvara::session
