// Everything that describes one project in memory, as the application owns it
// for the life of the process.
#pragma once

#include <string_view>
#include <vector>

#include "Records.h"

namespace kelvara {

using LoadList = std::vector<LoadInfoStructType>;

struct ProjectData {
    UnitsRecord units{};
    DesignRecord design{};
    BeamRecord beam{};
    JobInfoRecord job{};
    SectionRecord section{};
    SectionState sectionState{};
    LoadList loads;
};

// Empties the load list and zero-fills every project record, then brings the
// unit codes into range (a zero-filled force unit would name no unit).
void ClearProjectData(ProjectData& project);

// Puts the rebar data file path into the DesignRecord. A path that does not
// fit the field (53 bytes) is not cut to a wrong path: the field is left
// empty and false returned.
bool SetRebarFilePath(DesignRecord& design, std::string_view path);

// The load case names, index 0 Dead to 4 Roof.
std::u16string_view LoadCaseName(int loadCase);
// Index of a case name compared without regard to case, or -1.
int LoadCaseIndex(std::u16string_view name);

// The caller has freed the previous arrays (FreeResultArrays).
// Allocates, zero-filled, every result array whose count is positive (int32
// elements for the station count group, doubles otherwise) and the
// combination-in-use flags (loadCombinationCount of them). Stops at the first
// failure, frees what it took and returns false.
bool AllocateResultArrays(ResultRecord& result, int loadCombinationCount);
// Frees every result array and sets its pointer to null. Safe to call twice.
void FreeResultArrays(ResultRecord& result);

}  // namespace kelvara
