#include "EngineLibrary.h"

#include <dlfcn.h>

#include <system_error>

namespace kelvara::session {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path();
}

bool EngineLibrary::Load(const std::filesystem::path& folder) {
    Unload();
    if (folder.empty()) return false;
    const std::filesystem::path file = folder / kEngineFileName;
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle_ != nullptr;
}

void* EngineLibrary::Symbol(const char* name) const {
    if (handle_ == nullptr || name == nullptr) return nullptr;
    return dlsym(handle_, name);
}

void EngineLibrary::Unload() {
    if (handle_ == nullptr) return;
    dlclose(handle_);
    handle_ = nullptr;
}

}  // namespace kelvara::session
