// The engine library as one design run holds it: loaded from the program
// folder at the start, entry points looked up by name, unloaded at the end.
#pragma once

#include <filesystem>
#include <string_view>

namespace kelvara::session {

inline constexpr std::string_view kEngineFileName = "libvantrel.so";

// The folder of the running executable, or an empty path when the system
// does not say.
std::filesystem::path ProgramFolder();

class EngineLibrary {
public:
    EngineLibrary() = default;
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;
    ~EngineLibrary() { Unload(); }

    // Loads the engine file of the folder, binding every symbol now and
    // keeping them out of the global namespace. False when it cannot be
    // loaded (missing, not a library, unresolved symbols).
    bool Load(const std::filesystem::path& folder);
    bool IsLoaded() const { return handle_ != nullptr; }
    // The address of an exported function, or null when the library lacks it.
    void* Symbol(const char* name) const;
    void Unload();

private:
    void* handle_ = nullptr;
};

}  // namespace kelvara::session
