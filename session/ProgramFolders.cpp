#include "ProgramFolders.h"

#include "EngineLibrary.h"
#include "model/Records.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace kelvara::session {

namespace fs = std::filesystem;

FolderEnvironment FolderEnvironment::System() {
    FolderEnvironment env;
    env.variable = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') return std::nullopt;
        return std::string(value);
    };
    env.isWritable = [](const fs::path& folder) { return ::access(folder.c_str(), W_OK) == 0; };
    return env;
}

fs::path ChooseDataFolder(const fs::path& program, const FolderEnvironment& env) {
    if (const auto dir = env.variable("KELVARA_DATA_DIR")) return fs::path(*dir);
    if (!program.empty() && env.isWritable(program)) return program;
    if (const auto xdg = env.variable("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / "Kelvara";
    if (const auto home = env.variable("HOME")) return fs::path(*home) / ".local" / "share" / "Kelvara";
    return program;  // nowhere better: saves fail with their own messages
}

std::string SeedDataFolder(const ProgramFolders& folders) {
    if (folders.data.empty() || folders.data == folders.program) return {};
    std::error_code ec;
    fs::create_directories(folders.data, ec);
    if (ec) return "cannot create " + folders.data.string() + ": " + ec.message();
    for (const char* name : {kDefaultsFileName, kRebarFileName}) {
        const fs::path target = folders.data / name;
        if (fs::exists(target, ec)) continue;
        const fs::path source = folders.program / name;
        if (!fs::exists(source, ec)) continue;
        fs::copy_file(source, target, fs::copy_options::skip_existing, ec);
        if (ec) return "cannot copy " + source.string() + " to " + target.string() + ": " + ec.message();
        // The installed copy may be read-only; the engineer's copy is theirs to change.
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
    return {};
}

ProgramFolders ResolveProgramFolders(const fs::path& program, const FolderEnvironment& env, std::string* problem) {
    ProgramFolders folders{program, ChooseDataFolder(program, env)};
    const std::string seeded = SeedDataFolder(folders);
    if (problem != nullptr) *problem = seeded;
    return folders;
}

ProgramFolders ThisProgramsFolders(std::string* problem) {
    return ResolveProgramFolders(ProgramFolder(), FolderEnvironment::System(), problem);
}

namespace {

bool FitsRebarField(const std::string& path) {
    return !path.empty() && path.size() < sizeof(DesignRecord::rebarFilePath);
}

// A private folder with a short name, removed when the process ends.
class ShortFolder {
public:
    const fs::path& Path() {
        std::call_once(made_, [this] {
            char name[] = "/tmp/kvXXXXXX";
            if (::mkdtemp(name) != nullptr) path_ = name;
        });
        return path_;
    }
    ~ShortFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }

private:
    std::once_flag made_;
    fs::path path_;
};

}  // namespace

EngineRebarPath RebarFilePathForEngine(const fs::path& rebarFile) {
    if (FitsRebarField(rebarFile.string())) return {rebarFile.string(), {}};
    static ShortFolder shortFolder;
    const fs::path& folder = shortFolder.Path();
    if (!folder.empty()) {
        const fs::path copy = folder / kRebarFileName;
        std::error_code ec;
        fs::copy_file(rebarFile, copy, fs::copy_options::overwrite_existing, ec);
        if (!ec && FitsRebarField(copy.string())) return {copy.string(), {}};
        if (ec) return {{}, "the rebar data file " + rebarFile.string() + " could not be copied: " + ec.message()};
    }
    return {{}, "the path of the rebar data file " + rebarFile.string() +
                    " is longer than the engine accepts (52 characters), and no short copy could be made"};
}

}  // namespace kelvara::session
