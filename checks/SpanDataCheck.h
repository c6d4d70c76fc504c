// The checks of the Span Data dialog: main span, the condition of each end
// (a pinned or fixed support, or a cantilever) and the support widths.
#pragma once

#include "checks/FieldChecks.h"
#include "model/LoadOperations.h"
#include "model/ProjectData.h"

namespace kelvara::checks {

// Control identifiers of the Span Data dialog.
enum SpanDataControl : int {
    kMainSpanEdit = 1009,
    kLeftSupportList = 1366,
    kLeftCantileverEdit = 1005,
    kLeftSupportWidthEdit = 1007,
    kRightSupportList = 1369,
    kRightCantileverEdit = 1011,
    kRightSupportWidthEdit = 1008,
};

enum class SupportChoice { None = -1, Pinned = 0, Fixed = 1 };

struct SpanEndFields {
    bool supportChosen = true;  // the Support radio, else the Cantilever radio
    SupportChoice support = SupportChoice::Pinned;
    std::u16string cantileverLength;
};

// The dialog's fields as texts, in the user's units.
struct SpanDataFields {
    std::u16string mainSpan;
    SpanEndFields left;
    std::u16string leftSupportWidth;
    SpanEndFields right;
    std::u16string rightSupportWidth;
    StoredValues stored;  // what SpanDataFieldsFrom filled the fields with
};

// What the dialog stores on OK, in inches (StoreSpanData stores it).
using SpanDataValues = SpanData;

// Some failures also put a control back the way it was.
enum class SpanDataRestore { None, LeftCantileverRadio, LeftPinned, RightCantileverRadio, RightPinned };

struct SpanDataFailure {
    DialogFailure failure;
    SpanDataRestore restore = SpanDataRestore::None;
};

using SpanDataResult = std::variant<SpanDataValues, SpanDataFailure>;

// The fields as the dialog shows them when it opens.
SpanDataFields SpanDataFieldsFrom(const ProjectData& project);

// Checks the fields in the dialog's order against the project's units, its
// current end conditions and its loads; stops at the first failure.
SpanDataResult CheckSpanData(const SpanDataFields& fields, const ProjectData& project);

}  // namespace kelvara::checks
