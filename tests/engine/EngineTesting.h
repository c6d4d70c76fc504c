// What the engine's tests share: the engine library loaded the way the
// program loads it, and rebar data files of a test's own.
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace kelvara::testing {

inline constexpr const char* kRebarFileHeader = "***** REBAR DATA FILE: SIZE, DIAMETER, AREA - PER LINE *****\n";

// The ASTM A615 bars the program ships.
inline constexpr const char* kAstmBars =
    "#3, 0.375, 0.11\n#4, 0.500, 0.20\n#5, 0.625, 0.31\n#6, 0.750, 0.44\n#7, 0.875, 0.60\n"
    "#8, 1.000, 0.79\n#9, 1.128, 1.00\n#10, 1.270, 1.27\n#11, 1.410, 1.56\n#14, 1.693, 2.25\n#18, 2.257, 4.00\n";

// libvantrel.so from the program folder of the build, bound by name.
class EngineLibrary {
public:
    EngineLibrary()
        : handle_(dlopen((std::string(KELVARA_BIN_DIR) + "/libvantrel.so").c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~EngineLibrary() {
        if (handle_ != nullptr) dlclose(handle_);
    }
    EngineLibrary(const EngineLibrary&) = delete;
    EngineLibrary& operator=(const EngineLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    template <typename F>
    F* Bind(const char* name) const {
        return reinterpret_cast<F*>(dlsym(handle_, name));
    }

private:
    void* handle_;
};

// A rebar data file with the given bar lines (after the header), at a path
// no other test process uses, short enough for the design record's field;
// removed when it goes.
class RebarFile {
public:
    explicit RebarFile(const std::string& bars = kAstmBars)
        : path_("/tmp/kelvara-rebar-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_) + ".dat") {
        std::ofstream(path_) << kRebarFileHeader << bars;
    }
    ~RebarFile() { std::remove(path_.c_str()); }
    RebarFile(const RebarFile&) = delete;
    RebarFile& operator=(const RebarFile&) = delete;

    const std::string& path() const { return path_; }

private:
    static inline int serial_ = 0;
    std::string path_;
};

}  // namespace kelvara::testing
