/*
 * Checks the Span Data dialog against the loads already placed on the beam: the main span, each
 * end as a chosen support or a cantilever length, and both support widths. SpanDataFieldsFrom
 * fills the texts from the project and remembers full-precision values in the fields'
 * StoredValues. It shows an end length equal to the fixed marker, or 0, as a support choice, and
 * any other length as a cantilever length. CheckSpanData reads the fields in dialog order (main
 * span, left end, left width, right end, right width) and then checks their consistency. It
 * returns the first failure with the control to focus and, for some failures, a radio to restore.
 * Loads name their span by number: 0 for the main span, 1 for the left cantilever, 2 for the
 * right.
 */
#include "SpanDataCheck.h"

#include <algorithm>
#include <optional>

#include "model/Numbers.h"
#include "model/Units.h"

namespace kelvara::checks {

namespace {

// The texts of one end; the left and right ends differ only in them.
struct EndTexts {
    // The load span number of this end's cantilever: 1 on the left, 2 on the right.
    int spanNumber;
    int listControl;
    int cantileverControl;
    // The dialog puts this radio back when removing a loaded cantilever is refused.
    SpanDataRestore restoreCantilever;
    // The dialog puts the pinned choice back when Fixed is refused because of an end moment.
    SpanDataRestore restorePinned;
    const char16_t* loadsOnCantilever;
    const char16_t* noSupport;
    const char16_t* momentBlocksFixed;
    const char16_t* enterLength;
    const char16_t* invalidLength;
    const char16_t* negativeLength;
    const char16_t* momentBlocksCantilever;
};

const EndTexts kLeft = {
    1, kLeftSupportList, kLeftCantileverEdit, SpanDataRestore::LeftCantileverRadio, SpanDataRestore::LeftPinned,
    u"One (or more) loads already exist upon the left cantilever.\nYou cannot delete the left cantilever unless you "
    u"delete\nall loads that act upon it first!",
    u"You must select a valid left end support!",
    u"A left end moment already exists.\nYou cannot change the left end support to Fixed\nunless deleting all left "
    u"end moments first!",
    u"You must enter a value for left cantilever length!",
    u"Invalid value for left cantilever length!",
    u"Left cantilever length must be greater than or equal to zero!",
    u"A left end moment already exists.\nYou cannot add a left cantilever unless\ndeleting all left end moments first!",
};

const EndTexts kRight = {
    2, kRightSupportList, kRightCantileverEdit, SpanDataRestore::RightCantileverRadio, SpanDataRestore::RightPinned,
    u"One (or more) loads already exist upon the right cantilever.\nYou cannot delete the right cantilever unless you "
    u"delete\nall loads that act upon it first!",
    u"You must select a valid right end support!",
    u"A right end moment already exists.\nYou cannot change the right end support to Fixed\nunless deleting all right "
    u"end moments first!",
    u"You must enter a value for right cantilever length!",
    u"Invalid value for right cantilever length!",
    u"Right cantilever length must be greater than or equal to zero!",
    u"A right end moment already exists.\nYou cannot add a right cantilever unless\ndeleting all right end moments "
    u"first!",
};

// End moments are not counted as loads on the span here; AnyEndMoment checks them.
bool AnyLoadOnSpan(const LoadList& loads, int span) {
    for (const auto& l : loads)
        if (l.loadType != kEndMomentLoad && l.spanNumber == span) return true;
    return false;
}

// The farthest point of the span that a load reaches, in inches from the
// span's left end; 0 when no load lies on the span.
double FarthestLoadReach(const LoadList& loads, int span) {
    double reach = 0.0;
    for (const auto& l : loads) {
        if (l.spanNumber != span) continue;
        switch (l.loadType) {
        // Only these four load types add a reach: a point load's distance, or a distributed load's
        // distance to its end. A point load at 40 and a uniform load ending at 90 give a reach of
        // 90.
        case kConcentratedLoad: reach = std::max(reach, static_cast<double>(l.concentratedDistToLoad)); break;
        case kUniformLoad: reach = std::max(reach, static_cast<double>(l.uniformDistToEnd)); break;
        case kLinearLoad: reach = std::max(reach, static_cast<double>(l.linearDistToEnd)); break;
        case kTriangularLoad: reach = std::max(reach, static_cast<double>(l.triangularDistToEnd)); break;
        default: break;
        }
    }
    return reach;
}

// A span made shorter than the loads placed on it would have those loads cut
// at its end by the analysis, silently dropping part of them: refused, as a
// cantilever carrying loads cannot be removed. Only a shortened span is
// checked, so that a project is never refused for a length left unchanged.
std::optional<SpanDataFailure> ShortenedBelowLoads(const ProjectData& p, int span, double current, double length,
                                                   int control) {
    // No failure unless the new length is shorter than the current one by more than the tolerance.
    if (!ToleranceCompare(length, Compare::Below, current, kEqualityTolerance)) return std::nullopt;
    const double reach = FarthestLoadReach(p.loads, span);
    // Refused only when a load reaches past the new end: cutting 120 in to 96 with a uniform load
    // ending at 108 is refused, while cutting to 110 passes.
    if (!ToleranceCompare(reach, Compare::Above, length, kEqualityTolerance)) return std::nullopt;
    const std::u16string_view name = span == 1 ? u"left cantilever" : span == 2 ? u"right cantilever" : u"main span";
    // A unit without a name leaves an empty unit in the message.
    std::u16string unit(LengthUnitName(p.units.spanLoadsLengthUnit).value_or(u""));
    std::u16string message = u"One (or more) loads on the ";
    message += name;
    message += u" reach ";
    // The reach is shown in the span length unit, the unit the user types lengths in.
    message += ShowNumber(ToShown(p.units, Quantity::SpanLength, reach));
    message += u" " + unit + u" from its left end.\nYou cannot make the ";
    message += name;
    message += u" shorter than that unless you move\nor delete those loads first!";
    // No radio is restored; the focus goes to the length field.
    return SpanDataFailure{DialogFailure{std::move(message), control, false}, SpanDataRestore::None};
}

bool AnyEndMoment(const LoadList& loads, bool left) {
    for (const auto& l : loads)
        if (l.loadType == kEndMomentLoad && (left ? l.endMomentLeft : l.endMomentRight) != 0.0) return true;
    return false;
}

// Wraps a message text into a dialog failure; the restore defaults to None.
SpanDataFailure Fail(const char16_t* message, int control, SpanDataRestore restore = SpanDataRestore::None) {
    return {DialogFailure{message, control, false}, restore};
}

// The new end condition, or the failure.
std::variant<double, SpanDataFailure> CheckEnd(const SpanEndFields& end, const EndTexts& t, double current,
                                               const ProjectData& p, bool left, const StoredValues& stored) {
    // Returns kFixedEndMarker for Fixed, 0 for any other valid choice, or, when a cantilever
    // length is entered, that length in inches.
    if (end.supportChosen) {
        // Choosing a support removes an existing cantilever, so it is refused while loads lie on
        // it, and the cantilever radio is restored.
        if (current > kSpanExistsTolerance && AnyLoadOnSpan(p.loads, t.spanNumber))
            return Fail(t.loadsOnCantilever, t.cantileverControl, t.restoreCantilever);
        if (end.support == SupportChoice::None) return Fail(t.noSupport, t.listControl);
        // Fixed is refused while this side has an end moment; the pinned choice is restored.
        if (end.support == SupportChoice::Fixed && AnyEndMoment(p.loads, left))
            return Fail(t.momentBlocksFixed, t.listControl, t.restorePinned);
        return end.support == SupportChoice::Fixed ? kFixedEndMarker : 0.0;
    }
    const ReadValue read = ReadNumber(end.cantileverLength, stored, t.cantileverControl);
    const FieldValue& length = read.field;
    if (length.state == FieldState::Blank) return Fail(t.enterLength, t.cantileverControl);
    if (length.state == FieldState::Invalid) return Fail(t.invalidLength, t.cantileverControl);
    if (IsNegative(length.value)) return Fail(t.negativeLength, t.cantileverControl);
    // Unchanged text gives the stored full-precision length; edited text is converted from the
    // span length unit.
    const double internal = read.internal.value_or(ToInternal(p.units, Quantity::SpanLength, length.value));
    // A length of (nearly) 0 makes the end a pinned support: it removes the
    // cantilever as the Support radio would, and is guarded the same way.
    const bool removes = internal <= kSpanExistsTolerance;
    if (removes && current > kSpanExistsTolerance && AnyLoadOnSpan(p.loads, t.spanNumber))
        return Fail(t.loadsOnCantilever, t.cantileverControl);
    if (AnyEndMoment(p.loads, left)) return Fail(t.momentBlocksCantilever, t.cantileverControl);
    if (removes) return 0.0;
    // A new cantilever (current 0) carries no loads, so only an existing one is checked for
    // shortening.
    if (current > kSpanExistsTolerance)
        if (auto failure = ShortenedBelowLoads(p, t.spanNumber, current, internal, t.cantileverControl)) return *failure;
    return internal;
}

std::variant<double, SpanDataFailure> CheckWidth(const std::u16string& text, const UnitsRecord& units, int control,
                                                 const char16_t* invalid, const char16_t* negative,
                                                 const StoredValues& stored) {
    // Unlike the main span and the cantilever length, a blank width is accepted; only invalid or
    // negative text fails.
    const ReadValue read = ReadNumber(text, stored, control);
    const FieldValue& width = read.field;
    if (width.state == FieldState::Invalid) return Fail(invalid, control);
    if (IsNegative(width.value)) return Fail(negative, control);
    return read.internal.value_or(ToInternal(units, Quantity::SectionDimension, width.value));  // blank reads as 0
}

// The inverse of CheckEnd's result: the fixed marker selects Fixed, 0 selects Pinned, and any
// other length fills and remembers the cantilever text. A cantilever end leaves `support` at
// Pinned, which is unused while supportChosen is false.
SpanEndFields EndFieldsFrom(double length, const UnitsRecord& units, int control, StoredValues& stored) {
    SpanEndFields end;
    const bool fixed = ToleranceCompare(length, Compare::Equal, kFixedEndMarker, kEqualityTolerance);
    const bool pinned = ToleranceCompare(length, Compare::Equal, 0.0, kEqualityTolerance);
    end.supportChosen = fixed || pinned;
    end.support = fixed ? SupportChoice::Fixed : SupportChoice::Pinned;
    if (!end.supportChosen) {
        const double shown = ToShown(units, Quantity::SpanLength, length);
        end.cantileverLength = ShowNumber(shown);
        stored.Remember(control, end.cantileverLength, shown, length);
    }
    return end;
}

}  // namespace

// Remembers every filled text with its internal value, so untouched fields read back their exact
// values.
SpanDataFields SpanDataFieldsFrom(const ProjectData& p) {
    SpanDataFields f;
    const auto show = [&](int control, Quantity q, double internal) {
        const double shown = ToShown(p.units, q, internal);
        std::u16string text = ShowNumber(shown);
        f.stored.Remember(control, text, shown, internal);
        return text;
    };
    f.mainSpan = show(kMainSpanEdit, Quantity::SpanLength, p.beam.mainSpanLength);
    f.left = EndFieldsFrom(p.beam.leftCantileverLength, p.units, kLeftCantileverEdit, f.stored);
    f.leftSupportWidth = show(kLeftSupportWidthEdit, Quantity::SectionDimension, p.design.leftSupportWidth);
    f.right = EndFieldsFrom(p.beam.rightCantileverLength, p.units, kRightCantileverEdit, f.stored);
    f.rightSupportWidth = show(kRightSupportWidthEdit, Quantity::SectionDimension, p.design.rightSupportWidth);
    return f;
}

// Main span first, then each end and its support width in dialog order, then the consistency of
// the widths and lengths; the first failure returns.
SpanDataResult CheckSpanData(const SpanDataFields& f, const ProjectData& p) {
    SpanDataValues v;

    const ReadValue read = ReadNumber(f.mainSpan, f.stored, kMainSpanEdit);
    const FieldValue& span = read.field;
    if (span.state == FieldState::Blank) return Fail(u"You must enter a main span width!", kMainSpanEdit);
    if (span.state == FieldState::Invalid) return Fail(u"Invalid value for main span width!", kMainSpanEdit);
    if (NotPositive(span.value)) return Fail(u"Main span width must be greater than zero!", kMainSpanEdit);
    // The main span lies between 0.1 and 2400 inches.
    const double factor = UnitFactor(p.units.spanLoadsLengthUnit);
    if (OutOfRange(span.value, 0.1 / factor, 2400.0 / factor))
        return SpanDataFailure{RangeFailure(u"Main span width", 0.1 / factor, 2400.0 / factor, kMainSpanEdit)};
    v.mainSpanLength = read.internal.value_or(span.value * factor);
    // Loads on the main span carry span number 0.
    if (auto failure = ShortenedBelowLoads(p, 0, p.beam.mainSpanLength, v.mainSpanLength, kMainSpanEdit))
        return *failure;

    // Each end is checked against its current length, so removing or shortening an existing
    // cantilever is caught.
    const auto left = CheckEnd(f.left, kLeft, p.beam.leftCantileverLength, p, true, f.stored);
    if (const auto* failure = std::get_if<SpanDataFailure>(&left)) return *failure;
    v.leftCantileverLength = std::get<double>(left);

    const auto leftWidth = CheckWidth(f.leftSupportWidth, p.units, kLeftSupportWidthEdit,
                                      u"Invalid value for left support width!",
                                      u"Left support width must be greater than or equal to zero!", f.stored);
    if (const auto* failure = std::get_if<SpanDataFailure>(&leftWidth)) return *failure;
    v.leftSupportWidth = std::get<double>(leftWidth);

    const auto right = CheckEnd(f.right, kRight, p.beam.rightCantileverLength, p, false, f.stored);
    if (const auto* failure = std::get_if<SpanDataFailure>(&right)) return *failure;
    v.rightCantileverLength = std::get<double>(right);

    const auto rightWidth = CheckWidth(f.rightSupportWidth, p.units, kRightSupportWidthEdit,
                                       u"Invalid value for right support width!",
                                       u"Right support width must be greater than or equal to zero!", f.stored);
    if (const auto* failure = std::get_if<SpanDataFailure>(&rightWidth)) return *failure;
    v.rightSupportWidth = std::get<double>(rightWidth);

    const double hl = v.leftSupportWidth / 2.0;
    const double hr = v.rightSupportWidth / 2.0;
    // The two half widths must fit within the main span: widths of 24 and 36 give 12 + 18 = 30, so
    // a main span of 28 is refused and one of 30 passes.
    if (ToleranceCompare(hl + hr, Compare::Above, v.mainSpanLength, kEqualityTolerance))
        return Fail(u"Support widths are inconsistent with main span length!", kLeftSupportWidthEdit);
    // A cantilever must project past the face of its support: one exactly
    // half the support width long would leave a section of no length.
    if (v.leftCantileverLength > kSpanExistsTolerance &&
        ToleranceCompare(v.leftCantileverLength, Compare::AtMost, hl, kEqualityTolerance))
        return Fail(u"Left support width is inconsistent with left cantilever length!", kLeftSupportWidthEdit);
    // Same rule on the right: a right support width of 36 needs a right cantilever longer than 18.
    if (v.rightCantileverLength > kSpanExistsTolerance &&
        ToleranceCompare(v.rightCantileverLength, Compare::AtMost, hr, kEqualityTolerance))
        return Fail(u"Right support width is inconsistent with right cantilever length!", kRightSupportWidthEdit);
    return v;
}

}  // namespace kelvara::checks
