// Any bytes through the reader of the earlier 8-bit project files, whose
// prefix-matched keys and headers take paths the current reader never does;
// then the file written from the result read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ProjectChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kelvara;
    static ProjectData project;
    ClearProjectData(project);
    ReadLegacyProjectFile(std::string_view(reinterpret_cast<const char*>(data), size), project);
    fuzz::CheckProject(project);
    fuzz::CheckRoundTrip(project);
    return 0;
}
