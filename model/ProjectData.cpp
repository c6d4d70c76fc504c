/*
 * Resets a project to zeros, stores its rebar file path, and maps the five load case names to
 * indices and back. It also allocates and frees the engine's result arrays. AllocateResultArrays
 * and FreeResultArrays pair up: each leaves every result pointer either allocated or null.
 */
#include "ProjectData.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Text.h"
#include "Units.h"

namespace kelvara {

namespace {
constexpr std::array<std::u16string_view, kLoadCaseCount> kCaseNames = {
    u"Dead", u"Live", u"Wind", u"Earthquake", u"Roof"};
}

void ClearProjectData(ProjectData& p) {
    p.loads.clear();
    std::memset(&p.job, 0, sizeof p.job);
    std::memset(&p.units, 0, sizeof p.units);
    std::memset(&p.design, 0, sizeof p.design);
    std::memset(&p.beam, 0, sizeof p.beam);
    std::memset(&p.section, 0, sizeof p.section);
    std::memset(&p.sectionState, 0, sizeof p.sectionState);
    // Runs after the units record is zeroed, since the memset would undo its work.
    NormaliseUnitCodes(p.units);
}

bool SetRebarFilePath(DesignRecord& design, std::string_view path) {
    // Must be shorter than the field, leaving room for the terminator, and hold no NUL; otherwise
    // an empty path is stored and false returned.
    const bool fits = path.size() < sizeof design.rebarFilePath && path.find('\0') == path.npos;
    CopyToField(std::span(design.rebarFilePath), fits ? path : std::string_view());
    return fits;
}

std::u16string_view LoadCaseName(int loadCase) {
    if (loadCase < 0 || loadCase >= kLoadCaseCount) return {};
    return kCaseNames[static_cast<std::size_t>(loadCase)];
}

int LoadCaseIndex(std::u16string_view name) {
    for (int i = 0; i < kLoadCaseCount; ++i)
        if (EqualsIgnoringCase(name, kCaseNames[static_cast<std::size_t>(i)])) return i;
    return -1;
}

// The record is packed: its pointer fields are read and written by index and
// value, never through references.
bool AllocateResultArrays(ResultRecord& r, int loadCombinationCount) {
    // Every pointer is nulled first, so a failed allocation can call FreeResultArrays, which then
    // frees only what this call obtained.
    for (int g = 0; g < kResultGroupCount; ++g)
        for (int s = 0; s < kResultSlotCount; ++s) r.groups[g].data[s] = nullptr;
    r.combinationInUse = nullptr;
    for (int g = 0; g < kResultGroupCount; ++g) {
        // Station counts take int32 elements and every other group doubles; calloc zeroes them,
        // and a count of 0 or less leaves the slot null.
        const std::size_t element = g == kStationCountGroup ? sizeof(int32_t) : sizeof(double);
        for (int s = 0; s < kResultSlotCount; ++s) {
            const int32_t count = r.groups[g].count[s];
            if (count <= 0) continue;
            void* data = std::calloc(static_cast<std::size_t>(count), element);
            r.groups[g].data[s] = data;
            if (data == nullptr) {
                FreeResultArrays(r);
                return false;
            }
        }
    }
    if (loadCombinationCount > 0) {
        auto* flags = static_cast<int32_t*>(std::calloc(static_cast<std::size_t>(loadCombinationCount), sizeof(int32_t)));
        r.combinationInUse = flags;
        if (flags == nullptr) {
            FreeResultArrays(r);
            return false;
        }
    }
    return true;
}

void FreeResultArrays(ResultRecord& r) {
    for (int g = 0; g < kResultGroupCount; ++g)
        for (int s = 0; s < kResultSlotCount; ++s) {
            // Reset to null, so a second call frees nothing twice.
            std::free(r.groups[g].data[s]);
            r.groups[g].data[s] = nullptr;
        }
    std::free(r.combinationInUse);
    r.combinationInUse = nullptr;
}

}  // namespace kelvara
