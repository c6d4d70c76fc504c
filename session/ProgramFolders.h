// Where the program finds what it reads and writes what it keeps.
//
// The program folder holds what is installed (the executables, the engine
// library, the help file, the pictures, DefaultRebar.dat) and is only read.
// The data folder holds what the engineer changes: defaults.kvr, Rebar.dat
// and Print.rtf. It is KELVARA_DATA_DIR when set; else the program folder
// when that can be written (a build tree, a portable copy); else
// $XDG_DATA_HOME/Kelvara (~/.local/share/Kelvara), seeded on first use with
// the program folder's copies. The desktop program and kelvara-cli use the
// same rule, so both read the same Rebar.dat.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kelvara::session {

// What the data folder rule looks at, injectable so that tests can play an
// unprivileged user (root can write anywhere).
struct FolderEnvironment {
    std::function<std::optional<std::string>(const char*)> variable;  // getenv
    std::function<bool(const std::filesystem::path&)> isWritable;     // access(W_OK)
    static FolderEnvironment System();
};

struct ProgramFolders {
    std::filesystem::path program;  // read only
    std::filesystem::path data;     // defaults.kvr, Rebar.dat, Print.rtf
};

// The data folder for a program folder. Does not create or seed it.
std::filesystem::path ChooseDataFolder(const std::filesystem::path& program, const FolderEnvironment& env);

// Creates the data folder when it is missing and copies the program folder's
// defaults.kvr and Rebar.dat into it where the data folder lacks them (never
// over a file that is there). Returns an empty text, or a reason.
std::string SeedDataFolder(const ProgramFolders& folders);

// The folders of this process: the program folder is the executable's
// (ProgramFolder()), the data folder by the rule above, seeded. `problem` receives a reason when the
// data folder could not be seeded (the program still starts).
ProgramFolders ResolveProgramFolders(const std::filesystem::path& program, const FolderEnvironment& env,
                                     std::string* problem = nullptr);

// The folders of the running program with the system's environment.
ProgramFolders ThisProgramsFolders(std::string* problem = nullptr);

// The rebar data file as the engine is told it. The design record's field
// holds 52 characters: the real path when it fits; else a copy in a short
// private folder (made once, the copy refreshed on every call); else nothing
// and a reason naming the path.
struct EngineRebarPath {
    std::string path;
    std::string problem;
};
EngineRebarPath RebarFilePathForEngine(const std::filesystem::path& rebarFile);

inline constexpr const char* kDefaultsFileName = "defaults.kvr";
inline constexpr const char* kRebarFileName = "Rebar.dat";
inline constexpr const char* kFactoryRebarFileName = "DefaultRebar.dat";
inline constexpr const char* kHelpFileName = "Kelvara.pdf";
inline constexpr const char* kPrintFileName = "Print.rtf";

}  // namespace kelvara::session
