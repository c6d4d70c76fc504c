// The checks of the five load editors (uniform, concentrated, linear,
// triangular, end moment) on OK, in their order and with their messages, as
// plain functions over the editors' field texts. The command line applies
// them to every load of a file; the load dialogs bind their fields to them.
#pragma once

#include <array>
#include <string>
#include <variant>

#include "checks/FieldChecks.h"
#include "model/ProjectData.h"

namespace kelvara::checks {

// The value fields of the editors, used as the focus control of a failure.
enum LoadControl : int {
    kDistToBeginEdit = 1,
    kDistToEndEdit,
    kDistToLoadEdit,
    kDistToPeakEdit,
    kUniformLoadEdit,
    kConcentratedLoadEdit,
    kLoadAtBeginEdit,
    kLoadAtEndEdit,
    kPeakLoadEdit,
    kLeftMomentEdit,
    kRightMomentEdit,
};

// An editor's fields. `base` holds the load's type, span, number and case (the
// manager's choice, not edited); `values` the value texts in the user's units
// in the editor's order: uniform begin, end, load; concentrated distance,
// load; linear begin, end, load at begin, load at end; triangular begin, end,
// peak, peak load; end moment left, right.
struct LoadFields {
    LoadInfoStructType base{};
    std::u16string description;
    std::array<std::u16string, 4> values;
    StoredValues stored;  // what LoadFieldsFrom filled the fields with
};

using LoadResult = CheckResult<LoadInfoStructType>;

// The fields as the Modify editor shows a stored load.
LoadFields LoadFieldsFrom(const LoadInfoStructType& load, const UnitsRecord& units);

// The checks of the load's editor in order; the first failure, or the load to
// store (values in internal units, texts trimmed, the disabled side of an end
// moment 0). The spans and their end conditions come from the project.
LoadResult CheckLoad(const LoadFields& fields, const ProjectData& project);

// Whether an end of the main span, given by its cantilever length field, is a
// pinned support (neither fixed, -1, nor a cantilever): only there does the
// end moment editor take a moment.
bool PinnedEnd(double endValue);

// The field a control stands for, as the editors label it ("Distance to end").
std::u16string_view LoadFieldName(int control);

// A load named for a message: "uniform load 2 of the Dead case on the main
// span", with its description in quotes when it has one.
std::u16string LoadName(const LoadInfoStructType& load);

}  // namespace kelvara::checks
