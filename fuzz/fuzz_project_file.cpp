// Any bytes through the project file reader, as Open does, then the file
// written from the result read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ProjectChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kelvara;
    // Static: the records are large and a real document reuses one project.
    static ProjectData project;
    ClearProjectData(project);
    ReadProjectFile(std::string_view(reinterpret_cast<const char*>(data), size), project);
    fuzz::CheckProject(project);
    fuzz::CheckRoundTrip(project);
    return 0;
}
