/*
 * Turns the Beam Design and Cantilever Design dialogs' texts into section dimensions in inches,
 * and back. For each dialog, a FieldsFrom function fills the texts from the DesignRecord and
 * remembers the exact values in the fields' StoredValues. A Check function reads the texts through
 * a SectionReader and stops at the first failure. A Store function copies the checked values into
 * the DesignRecord. The haunch bounds use the mid-span values checked just before them, and the
 * cantilever tips are bounded by the support sections already in the DesignRecord, which is what
 * StoreBeamSection writes.
 */
#include "SectionChecks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "model/Numbers.h"
#include "model/Units.h"

namespace kelvara::checks {

namespace {

// Reads depths, widths and lengths in the user's units and keeps the first
// failure. `where` is the place named in the messages, e.g. "(at Mid-Span)".
class SectionReader {
public:
    // Holds only references, so the units record and the stored values must outlive the reader.
    SectionReader(const UnitsRecord& units, const StoredValues& stored) : units_(units), stored_(stored) {}

    // Call only after a check has returned false or nullopt, because only Fail and InRange put a
    // value into the optional.
    const DialogFailure& Failure() const { return *failure_; }

    // A field's value: its stored value when its text is unchanged.
    ReadValue Read(const std::u16string& text, int control) const { return ReadNumber(text, stored_, control); }

    // Blank, invalid and "negative or zero" are failures.
    std::optional<ReadValue> Positive(const std::u16string& text, std::u16string_view what,
                                      std::u16string_view where, int control) {
        // The name joins both parts, e.g. "Total Depth (at Mid-Span)", and heads each of the three
        // messages.
        const std::u16string name = std::u16string(what) + u" " + std::u16string(where);
        // When the text is unchanged, the read carries the stored full-precision value, so a
        // rounded display does not alter an untouched field.
        const ReadValue read = Read(text, control);
        const FieldValue& v = read.field;
        // The order blank, invalid, not positive means a blank field never reports as invalid, and
        // zero fails as "negative or zero".
        if (v.state == FieldState::Blank) return Fail(name + u" value cannot be blank!", control);
        if (v.state == FieldState::Invalid) return Fail(u"Invalid " + name + u" value!", control);
        if (NotPositive(v.value)) return Fail(name + u" value cannot be negative or zero!", control);
        return read;
    }

    // A range in the user's unit: `name` is the head of the message.
    bool InRange(double value, double lower, double upper, std::u16string_view name, int control,
                 bool lowerExclusive = false, bool upperExclusive = false) {
        // The tolerance lets a value a hair past an inclusive bound pass. With lowerExclusive, a
        // value equal to the lower bound within tolerance also counts as below, so an exclusive
        // lower bound of 6 refuses 6 itself.
        const bool below = lowerExclusive ? ToleranceCompare(value, Compare::AtMost, lower, kRangeCheckTolerance)
                                          : ToleranceCompare(value, Compare::Below, lower, kRangeCheckTolerance);
        const bool above = upperExclusive ? ToleranceCompare(value, Compare::AtLeast, upper, kRangeCheckTolerance)
                                          : ToleranceCompare(value, Compare::Above, upper, kRangeCheckTolerance);
        if (!below && !above) return true;
        // The bounds passed on are in the user's unit, like the value, so the message shows the
        // numbers the user typed against.
        failure_ = RangeFailure(name, lower, upper, control);
        return false;
    }

    // Returns nullopt so that a check returning an optional can write `return Fail(...)` in one
    // step.
    std::nullopt_t Fail(std::u16string message, int control) {
        failure_ = DialogFailure{std::move(message), control, false};
        return std::nullopt;
    }

    // Inches in the width/depth unit and the span length unit, and back.
    double Width(double inches) const { return ToShown(units_, Quantity::SectionDimension, inches); }
    double Span(double inches) const { return ToShown(units_, Quantity::SpanLength, inches); }
    double WidthInches(double shown) const { return ToInternal(units_, Quantity::SectionDimension, shown); }
    double SpanInches(double shown) const { return ToInternal(units_, Quantity::SpanLength, shown); }
    // Unchanged text gives the stored inches directly; edited text is converted from the shown
    // number.
    double WidthInches(const ReadValue& read) const { return read.internal.value_or(WidthInches(read.field.value)); }
    double SpanInches(const ReadValue& read) const { return read.internal.value_or(SpanInches(read.field.value)); }

private:
    const UnitsRecord& units_;
    const StoredValues& stored_;
    // Empty until the first failure; each check stops at its first failure, so this holds the one
    // reported.
    std::optional<DialogFailure> failure_;
};

// A value at or below 0 within tolerance shows as blank text, so an unset dimension, such as a
// left haunch start of 0, opens as an empty field.
std::u16string ShowIfPositive(double shown) {
    return ToleranceCompare(shown, Compare::AtMost, 0.0, kEqualityTolerance) ? std::u16string() : ShowNumber(shown);
}

// The text of a field filled from a stored value, remembering that value.
std::u16string Fill(StoredValues& stored, int control, double shown, double internal) {
    std::u16string text = ShowIfPositive(shown);
    stored.Remember(control, text, shown, internal);
    return text;
}

// The haunch checks of one support. Left: the start lies beyond the half
// support width and within 0.4 of the span; right: from 0.6 of the span to
// the support face. The haunch may deepen the section by half its length and
// widen it by its length.
struct HaunchSide {
    // The suffix of every message for this side, e.g. "(at Left Support)".
    const char16_t* where;
    int startControl;
    int depthControl;
    int widthControl;
    // Chooses the side's start range and whether the haunch length is measured from the span's
    // left end or back from its right end.
    bool left;
};

// Writes start, depth and width in inches to the out parameters, or returns false with the failure
// held by the reader. `mid` must already hold the checked mid-span depth and bottom width, since
// every bound derives from them.
bool CheckHaunch(SectionReader& r, const HaunchFields& f, const HaunchSide& side, const ProjectData& p,
                 const BeamSectionValues& mid, double& start, double& depth, double& width) {
    const double span = p.beam.mainSpanLength;
    // An absent haunch has no taper: its start sits at the support end (0 on the left, the span
    // length on the right) and its support section equals mid-span.
    if (!f.present) {
        start = side.left ? 0.0 : span;
        depth = mid.depthAtMidSpan;
        width = mid.bottomWidthAtMidSpan;
        return true;
    }
    const std::u16string where = side.where;
    const auto startRead = r.Positive(f.startLocation, u"Start Location", where, side.startControl);
    if (!startRead) return false;
    const double startShown = startRead->field.value;
    const std::u16string startName = u"The Start Location " + where;
    // The bounds are converted to the span unit because the start is compared as shown.
    if (side.left) {
        const double lower = r.Span(p.design.leftSupportWidth / 2.0);
        // Lower bound exclusive, upper inclusive: with a span of 300 in and a left support width
        // of 24 in, the start must exceed 12 in and be at most 120 in.
        if (!r.InRange(startShown, lower, r.Span(0.4 * span), startName, side.startControl, true)) return false;
    } else {
        const double upper = r.Span(span - p.design.rightSupportWidth / 2.0);
        // From 0.6 of the span (inclusive) up to the span minus half the right support width
        // (exclusive): with a span of 300 and a right support of 24, 180 ≤ start < 288.
        if (!r.InRange(startShown, r.Span(0.6 * span), upper, startName, side.startControl, false, true))
            return false;
    }
    // Each out value is written only after its own checks pass.
    start = r.SpanInches(*startRead);
    // For example, a left start of 60 gives a length of 60; a right start of 240 on a 300 span
    // also gives 60.
    const double length = side.left ? start : span - start;  // of the haunch, inches

    const auto depthRead = r.Positive(f.totalDepth, u"Total Depth", where, side.depthControl);
    if (!depthRead) return false;
    const double depthShown = depthRead->field.value;
    const double midDepth = r.Width(mid.depthAtMidSpan);
    // The depth runs from the mid-span depth up to half the haunch length deeper, both inclusive:
    // a mid depth of 24 and a length of 60 allow 24 to 54.
    if (!r.InRange(depthShown, midDepth, r.Width(mid.depthAtMidSpan + length / 2.0), u"The Total Depth " + where,
                   side.depthControl))
        return false;
    depth = r.WidthInches(*depthRead);

    const auto widthRead = r.Positive(f.bottomWidth, u"Bottom Width", where, side.widthControl);
    if (!widthRead) return false;
    const double widthShown = widthRead->field.value;
    // The width runs from the mid-span bottom width up to the haunch length wider, capped at 240
    // in: a mid width of 12 and a length of 60 allow 12 to 72.
    const double upper = r.Width(std::min(mid.bottomWidthAtMidSpan + length, 240.0));
    if (!r.InRange(widthShown, r.Width(mid.bottomWidthAtMidSpan), upper, u"The Bottom Width " + where,
                   side.widthControl))
        return false;
    width = r.WidthInches(*widthRead);
    return true;
}

}  // namespace

// The reader here only converts units; every filled text is remembered in f.stored with its
// inches.
BeamSectionFields BeamSectionFieldsFrom(const ProjectData& p, const SectionState& state) {
    const DesignRecord& d = p.design;
    BeamSectionFields f;
    const SectionReader r(p.units, f.stored);
    const auto width = [&](int control, double inches) { return Fill(f.stored, control, r.Width(inches), inches); };
    const auto span = [&](int control, double inches) { return Fill(f.stored, control, r.Span(inches), inches); };
    // Only beamType 1 opens as a tee or ledger; any other value opens as a rectangle.
    f.rectangular = state.beamType != 1;
    f.totalDepth = width(kTotalDepthEdit, d.depthAtMidSpan);
    f.topWidth = width(kTopWidthEdit, d.topWidth);
    f.flangeHeight = width(kFlangeHeightEdit, d.flangeHeight);
    f.bottomWidth = width(kBottomWidthEdit, d.bottomWidthAtMidSpan);
    // The haunch texts are filled even when the box is unchecked, so checking it shows the stored
    // values.
    f.left = {state.leftHaunch == 1, span(kLeftStartEdit, d.leftHaunchStart),
              width(kLeftDepthEdit, d.depthAtLeftSupport), width(kLeftWidthEdit, d.bottomWidthAtLeftSupport)};
    // A right haunch start of 0 within tolerance shows as the main span length, the position an
    // absent right haunch takes in CheckHaunch.
    const double rightStart = d.rightHaunchStart > kEqualityTolerance ? d.rightHaunchStart : p.beam.mainSpanLength;
    f.right = {state.rightHaunch == 1, span(kRightStartEdit, rightStart), width(kRightDepthEdit, d.depthAtRightSupport),
               width(kRightWidthEdit, d.bottomWidthAtRightSupport)};
    return f;
}

// Checks in dialog order (depth, top width, bottom width, flange height, left haunch, right
// haunch) and returns the first failure. On success every dimension in the result is in inches.
CheckResult<BeamSectionValues> CheckBeamSection(const BeamSectionFields& f, const ProjectData& p) {
    SectionReader r(p.units, f.stored);
    BeamSectionValues v;
    // Copies the failure the reader holds; called only right after a check has failed.
    const auto fail = [&]() -> CheckResult<BeamSectionValues> { return r.Failure(); };
    v.state.beamType = f.rectangular ? 0 : 1;
    constexpr std::u16string_view mid = u"(at Mid-Span)";

    const auto depthRead = r.Positive(f.totalDepth, u"Total Depth", mid, kTotalDepthEdit);
    // The depth must lie from 2 to 240 in, inclusive, compared in the user's unit.
    if (!depthRead || !r.InRange(depthRead->field.value, r.Width(2.0), r.Width(240.0), u"Total Depth (at Mid-Span)",
                                 kTotalDepthEdit))
        return fail();
    // The shown depth is kept as the flange height's upper bound, which is compared in the same
    // unit.
    const double depth = depthRead->field.value;
    v.depthAtMidSpan = r.WidthInches(*depthRead);

    const auto topRead = r.Positive(f.topWidth, u"Top Width", mid, kTopWidthEdit);
    if (!topRead ||
        !r.InRange(topRead->field.value, r.Width(4.0), r.Width(240.0), u"Top Width (at Mid-Span)", kTopWidthEdit))
        return fail();
    const double top = topRead->field.value;
    v.topWidth = r.WidthInches(*topRead);

    // A rectangle, or a blank bottom width, takes the top width.
    double bottom = top;
    // `bottom` stays in the shown unit for the flange comparison, while the stored bottom width is
    // the top width in inches.
    v.bottomWidthAtMidSpan = v.topWidth;
    if (!f.rectangular) {
        // A blank bottom width is accepted and keeps the top width. Zero passes the negative check
        // but falls below the 4 in lower bound.
        const ReadValue bottomRead = r.Read(f.bottomWidth, kBottomWidthEdit);
        const FieldValue& b = bottomRead.field;
        if (b.state == FieldState::Invalid) {
            r.Fail(u"Invalid Bottom Width (at Mid-Span) value!", kBottomWidthEdit);
            return fail();
        }
        if (b.state == FieldState::Number) {
            if (IsNegative(b.value)) {
                r.Fail(u"Bottom Width (at Mid-Span) value cannot be negative!", kBottomWidthEdit);
                return fail();
            }
            if (!r.InRange(b.value, r.Width(4.0), r.Width(240.0), u"Bottom Width (at Mid-Span)", kBottomWidthEdit))
                return fail();
            bottom = b.value;
            v.bottomWidthAtMidSpan = r.WidthInches(bottomRead);
        }
    }

    // A rectangle has no flange.
    if (!f.rectangular) {
        // With a blank bottom width, `bottom` still equals `top`, so the widths count as equal.
        const bool widthsDiffer = ToleranceCompare(bottom, Compare::Unequal, top, kEqualityTolerance);
        const ReadValue heightRead = r.Read(f.flangeHeight, kFlangeHeightEdit);
        const FieldValue& h = heightRead.field;
        // A blank flange height is allowed only when the widths match; the flange height then
        // stays 0.
        if (h.state == FieldState::Blank) {
            if (widthsDiffer) {
                r.Fail(u"You must enter a Flange Height (at Mid-Span)!", kFlangeHeightEdit);
                return fail();
            }
        } else {
            if (h.state == FieldState::Invalid) {
                r.Fail(u"Invalid Flange Height (at Mid-Span) value!", kFlangeHeightEdit);
                return fail();
            }
            if (IsNegative(h.value)) {
                r.Fail(u"Flange Height (at Mid-Span) value cannot be negative!", kFlangeHeightEdit);
                return fail();
            }
            // Zero and non-zero must agree with whether the widths differ: a flange with equal
            // widths is refused, and so is no flange with differing widths.
            const bool zero = ToleranceCompare(h.value, Compare::Equal, 0.0, kEqualityTolerance);
            if (!zero && !widthsDiffer) {
                r.Fail(u"Flange Height not applicable if Bottom Width = Top Width!", kFlangeHeightEdit);
                return fail();
            }
            if (zero && widthsDiffer) {
                r.Fail(u"You must enter a positive Flange Height value!", kFlangeHeightEdit);
                return fail();
            }
            // A positive flange lies from 2 in up to the mid-span total depth, inclusive.
            if (!zero && !r.InRange(h.value, r.Width(2.0), depth, u"Flange Height (at Mid-Span)", kFlangeHeightEdit))
                return fail();
            // Also reached with a zero height and equal widths, which stores a flange height of
            // about 0.
            v.flangeHeight = r.WidthInches(heightRead);
        }
    }

    // The haunches run last because their bounds use v's mid-span depth and bottom width set
    // above; CheckHaunch writes its results straight into v.
    v.state.leftHaunch = f.left.present ? 1 : 0;
    if (!CheckHaunch(r, f.left, {u"(at Left Support)", kLeftStartEdit, kLeftDepthEdit, kLeftWidthEdit, true}, p, v,
                     v.leftHaunchStart, v.depthAtLeftSupport, v.bottomWidthAtLeftSupport))
        return fail();
    v.state.rightHaunch = f.right.present ? 1 : 0;
    if (!CheckHaunch(r, f.right, {u"(at Right Support)", kRightStartEdit, kRightDepthEdit, kRightWidthEdit, false},
                     p, v, v.rightHaunchStart, v.depthAtRightSupport, v.bottomWidthAtRightSupport))
        return fail();
    return v;
}

// Copies all ten dimensions and replaces the whole section state; nothing is checked here.
void StoreBeamSection(const BeamSectionValues& v, DesignRecord& d, SectionState& state) {
    state = v.state;
    d.depthAtMidSpan = v.depthAtMidSpan;
    d.topWidth = v.topWidth;
    d.flangeHeight = v.flangeHeight;
    d.bottomWidthAtMidSpan = v.bottomWidthAtMidSpan;
    d.leftHaunchStart = v.leftHaunchStart;
    d.depthAtLeftSupport = v.depthAtLeftSupport;
    d.bottomWidthAtLeftSupport = v.bottomWidthAtLeftSupport;
    d.rightHaunchStart = v.rightHaunchStart;
    d.depthAtRightSupport = v.depthAtRightSupport;
    d.bottomWidthAtRightSupport = v.bottomWidthAtRightSupport;
}

// Each tip's starting text comes from the SectionRecord tip, the DesignRecord tip or the support
// section. A side without a cantilever keeps empty texts and no stored entries.
CantileverSectionFields CantileverSectionFieldsFrom(const ProjectData& p, const SectionState& state) {
    const DesignRecord& d = p.design;
    const SectionRecord& s = p.section;
    // With a haunch, a tip the section record leaves at 0 starts from the
    // support's section; without, the record's tip wins when it is positive.
    const auto pick = [](bool haunch, double recordTip, double supportValue, double designTip) {
        // With a haunch, a record tip of exactly 0 shows the support section; any other record tip
        // shows the DesignRecord tip rather than the record's own value.
        if (haunch) return recordTip == 0.0 ? supportValue : designTip;
        // Without a haunch, a record tip at or near 0 falls back to the DesignRecord tip. For
        // example, with a record of 0 and a design tip of 18 the field shows 18; with a record of
        // 20 it shows 20.
        return recordTip <= kEqualityTolerance ? designTip : recordTip;
    };
    CantileverSectionFields f;
    const SectionReader r(p.units, f.stored);
    const auto width = [&](int control, double inches) { return Fill(f.stored, control, r.Width(inches), inches); };
    // A side counts only when its cantilever length exceeds kSpanExistsTolerance; `enabled` also
    // decides which tips CheckCantileverSection reads.
    f.left.enabled = p.beam.leftCantileverLength > kSpanExistsTolerance;
    f.right.enabled = p.beam.rightCantileverLength > kSpanExistsTolerance;
    if (f.left.enabled) {
        const bool haunch = state.leftHaunch == 1;
        f.left.totalDepth = width(
            kLeftTipDepthEdit, pick(haunch, s.totalDepthLeftCantilever, d.depthAtLeftSupport, d.leftCantileverTipDepth));
        f.left.bottomWidth = width(kLeftTipWidthEdit, pick(haunch, s.bottomWidthLeftCantilever,
                                                           d.bottomWidthAtLeftSupport, d.leftCantileverTipBottomWidth));
    }
    if (f.right.enabled) {
        const bool haunch = state.rightHaunch == 1;
        f.right.totalDepth = width(kRightTipDepthEdit, pick(haunch, s.totalDepthRightCantilever,
                                                            d.depthAtRightSupport, d.rightCantileverTipDepth));
        f.right.bottomWidth = width(kRightTipWidthEdit, pick(haunch, s.bottomWidthRightCantilever,
                                                             d.bottomWidthAtRightSupport,
                                                             d.rightCantileverTipBottomWidth));
    }
    return f;
}

CheckResult<CantileverSectionValues> CheckCantileverSection(const CantileverSectionFields& f,
                                                            const ProjectData& p) {
    SectionReader r(p.units, f.stored);
    const DesignRecord& d = p.design;
    // Starts from the DesignRecord's tips, so a disabled side passes its current values through
    // unchanged.
    CantileverSectionValues v{d.leftCantileverTipDepth, d.leftCantileverTipBottomWidth, d.rightCantileverTipDepth,
                              d.rightCantileverTipBottomWidth};
    // A tip lies between a third of the support's value and the value itself.
    const auto tip = [&](const std::u16string& text, std::u16string_view what, std::u16string_view where,
                         double support, int control, double& out) {
        const auto read = r.Positive(text, what, where, control);
        if (!read) return false;
        const std::u16string name = std::u16string(what) + u" " + std::u16string(where);
        // Both bounds are inclusive, from a third of the support value up to the value itself: a
        // support depth of 36 in allows tips of 12 to 36 in.
        if (!r.InRange(read->field.value, r.Width(support / 3.0), r.Width(support), name, control)) return false;
        out = r.WidthInches(*read);
        return true;
    };
    constexpr std::u16string_view left = u"(at tip of Left Cantilever)";
    constexpr std::u16string_view right = u"(at tip of Right Cantilever)";
    // The || short-circuits in the order left depth, left width, then the right side; the first
    // failure returns and the later fields are not read.
    if (f.left.enabled &&
        (!tip(f.left.totalDepth, u"Total Depth", left, d.depthAtLeftSupport, kLeftTipDepthEdit,
              v.leftCantileverTipDepth) ||
         !tip(f.left.bottomWidth, u"Bottom Width", left, d.bottomWidthAtLeftSupport, kLeftTipWidthEdit,
              v.leftCantileverTipBottomWidth)))
        return r.Failure();
    if (f.right.enabled &&
        (!tip(f.right.totalDepth, u"Total Depth", right, d.depthAtRightSupport, kRightTipDepthEdit,
              v.rightCantileverTipDepth) ||
         !tip(f.right.bottomWidth, u"Bottom Width", right, d.bottomWidthAtRightSupport, kRightTipWidthEdit,
              v.rightCantileverTipBottomWidth)))
        return r.Failure();
    return v;
}

// Writes all four tips; a disabled side writes back the value it already had.
void StoreCantileverSection(const CantileverSectionValues& v, DesignRecord& d) {
    d.leftCantileverTipDepth = v.leftCantileverTipDepth;
    d.leftCantileverTipBottomWidth = v.leftCantileverTipBottomWidth;
    d.rightCantileverTipDepth = v.rightCantileverTipDepth;
    d.rightCantileverTipBottomWidth = v.rightCantileverTipBottomWidth;
}

}  // namespace kelvara::checks
