// The changes that may be made to a project's loads and spans. The load list
// (what the file and the dialogs show) and the BeamRecord load arrays (what
// the engine reads) change together in each operation, so no caller can leave
// them out of step.
#pragma once

#include <cstddef>
#include <optional>

#include "ProjectData.h"

namespace kelvara {

// Where a load lives in the BeamRecord arrays: [span][number - 1][case]; an
// end moment by its case alone (span and number are then 0).
struct LoadSlot {
    int type = 0;
    int span = 0;
    int number = 0;
    int loadCase = 0;
    friend bool operator==(const LoadSlot&, const LoadSlot&) = default;
};

// The slot a load addresses, or nothing: a case name that is none of the
// five, a type that is none of the five, a span or number outside the table
// (10 uniform or concentrated, 5 linear or triangular per case and span), an
// end moment on another span than the main one.
std::optional<LoadSlot> SlotOf(const LoadInfoStructType& load);

enum class LoadChange {
    Added,     // a new entry at the end of the list
    Replaced,  // the load took the place of the listed load in its slot
    NoSlot,    // the load addresses no slot; nothing changed
};

// Adds a load (a new one or a copy) to the list and its slot. A load whose
// slot is already taken replaces that entry where it stands, as it replaces
// the values in the arrays, so the list never holds more loads than the
// table has slots.
LoadChange AddLoad(ProjectData& project, const LoadInfoStructType& load);

// Puts a changed load in place of list entry `index`. False, with nothing
// changed, when the index is out of range, the load addresses no slot, or its
// slot is held by another entry.
bool ReplaceLoad(ProjectData& project, std::size_t index, const LoadInfoStructType& load);

// Removes list entry `index` and renumbers as the loads manager does: the
// loads above it of the same type, span and case move down one number (end
// moments are numbered 1, 2, ... in list order). The arrays of that type are
// rewritten from the list. False when the index is out of range.
bool RemoveLoad(ProjectData& project, std::size_t index);

// Clears the arrays of one load type and writes every listed load of that
// type into its slot, as the loads manager's OK does.
void RewriteLoadArrays(ProjectData& project, int loadType);

// The next free number for a new load of a type on a span in a case: the
// highest listed number plus 1, or, when that would pass the slot limit (10
// uniform or concentrated, 5 linear or triangular), the lowest free number; 0
// when every slot is taken. For end moments the first free number after an
// existing one, scanning the list in order.
int NextLoadNumber(const ProjectData& project, int loadType, int span, int loadCase);

// The values of the Span Data dialog, in inches: end values > 0 a cantilever
// of that length, 0 pinned, -1 fixed.
struct SpanData {
    double mainSpanLength = 0.0;
    double leftCantileverLength = 0.0;
    double rightCantileverLength = 0.0;
    double leftSupportWidth = 0.0;
    double rightSupportWidth = 0.0;
};
void StoreSpanData(ProjectData& project, const SpanData& span);

}  // namespace kelvara
