// The checks of the section dialogs of a design run: the section at
// mid-span with the optional haunches at the supports, and the sections at
// the cantilever tips.
#pragma once

#include "checks/FieldChecks.h"
#include "model/ProjectData.h"

namespace kelvara::checks {

enum BeamSectionControl : int {
    kTotalDepthEdit = 1306,
    kTopWidthEdit = 1312,
    kFlangeHeightEdit = 1308,
    kBottomWidthEdit = 1314,
    kLeftStartEdit = 1310,
    kLeftDepthEdit = 1320,
    kLeftWidthEdit = 1322,
    kRightStartEdit = 1316,
    kRightDepthEdit = 1324,
    kRightWidthEdit = 1326,
};

enum CantileverSectionControl : int {
    kLeftTipDepthEdit = 1306,
    kLeftTipWidthEdit = 1314,
    kRightTipDepthEdit = 1320,
    kRightTipWidthEdit = 1326,
};

struct HaunchFields {
    bool present = false;  // the haunch box; its edits are enabled only then
    std::u16string startLocation;  // span length unit
    std::u16string totalDepth;     // width/depth unit
    std::u16string bottomWidth;
};

// The Beam Design dialog's fields. The flange height and bottom width edits
// are enabled only for a tee or ledger.
struct BeamSectionFields {
    bool rectangular = true;
    std::u16string totalDepth;
    std::u16string topWidth;
    std::u16string flangeHeight;
    std::u16string bottomWidth;
    HaunchFields left;
    HaunchFields right;
    StoredValues stored;  // what BeamSectionFieldsFrom filled the fields with
};

// What Next stores, in inches: the section fields of the DesignRecord and
// the section state.
struct BeamSectionValues {
    SectionState state{};
    double depthAtMidSpan = 0.0;
    double topWidth = 0.0;
    double flangeHeight = 0.0;
    double bottomWidthAtMidSpan = 0.0;
    double leftHaunchStart = 0.0;
    double depthAtLeftSupport = 0.0;
    double bottomWidthAtLeftSupport = 0.0;
    double rightHaunchStart = 0.0;
    double depthAtRightSupport = 0.0;
    double bottomWidthAtRightSupport = 0.0;
};

// The fields as the dialog shows them when it opens, from the DesignRecord
// and the section state.
BeamSectionFields BeamSectionFieldsFrom(const ProjectData& project, const SectionState& state);

CheckResult<BeamSectionValues> CheckBeamSection(const BeamSectionFields& fields, const ProjectData& project);

void StoreBeamSection(const BeamSectionValues& values, DesignRecord& design, SectionState& state);

// The Cantilever Design dialog: the tip of a side without a cantilever is
// disabled and keeps its value.
struct CantileverTipFields {
    bool enabled = false;
    std::u16string totalDepth;
    std::u16string bottomWidth;
};

struct CantileverSectionFields {
    CantileverTipFields left;
    CantileverTipFields right;
    StoredValues stored;  // what CantileverSectionFieldsFrom filled the fields with
};

struct CantileverSectionValues {
    double leftCantileverTipDepth = 0.0;
    double leftCantileverTipBottomWidth = 0.0;
    double rightCantileverTipDepth = 0.0;
    double rightCantileverTipBottomWidth = 0.0;
};

CantileverSectionFields CantileverSectionFieldsFrom(const ProjectData& project, const SectionState& state);

// Checks against the support sections already in the DesignRecord.
CheckResult<CantileverSectionValues> CheckCantileverSection(const CantileverSectionFields& fields,
                                                            const ProjectData& project);

void StoreCantileverSection(const CantileverSectionValues& values, DesignRecord& design);

}  // namespace kelvara::checks
