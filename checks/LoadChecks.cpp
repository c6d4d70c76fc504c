/*
 * Checks the load editors' texts and builds the load to store. Uniform, concentrated, linear and
 * triangular editors are described by kEditors, a table of ValueField entries per load type. Each
 * entry gives a field's control, target member, quantity and messages, and CheckDistributed walks
 * the entries in order. End moments have their own check, driven by which ends of the main span
 * are pinned. LoadFieldsFrom fills the texts from a stored load and remembers them, so unchanged
 * fields keep full precision. CheckLoad dispatches on load type and copies the trimmed
 * description. LoadFieldName and LoadName supply text for messages.
 */
#include "LoadChecks.h"

#include <cmath>
#include <optional>
#include <span>

#include "model/Numbers.h"
#include "model/Text.h"
#include "model/Units.h"

namespace kelvara::checks {

namespace {

// A distance lies beyond its span, or one end beyond another, when it is
// more than this many inches past it.
constexpr double kDistanceTolerance = 0.0001;

// The extra test a field makes against distances read before it; it depends on begin and end
// preceding it in the table.
enum class After { None, EndBeyondBegin, PeakBetween };

// One value field of an editor: its control, the member of the load it fills,
// its quantity, and its messages in check order.
struct ValueField {
    int control = 0;
    // The double member of the load that this field writes, so one loop can fill any load type.
    double LoadInfoStructType::*member = nullptr;
    Quantity quantity = Quantity::SpanLength;
    const char16_t* empty = nullptr;
    const char16_t* invalid = nullptr;
    const char16_t* negative = nullptr;      // distances only
    const char16_t* spanLimit = nullptr;     // "Distance to begin"; distances only
    After after = After::None;
};

using L = LoadInfoStructType;

constexpr const char16_t* kEmptyBegin = u"You must enter a distance to begin value!";
constexpr const char16_t* kEmptyEnd = u"You must enter a distance to end value!";

// Begin and End share one control and one message set across the uniform, linear and triangular
// editors; only the member differs.
constexpr ValueField Begin(double L::*m) {
    return {kDistToBeginEdit, m, Quantity::SpanLength, kEmptyBegin, u"Invalid value for distance to begin!",
            u"Distance to begin cannot be negative!", u"Distance to begin", After::None};
}
constexpr ValueField End(double L::*m) {
    return {kDistToEndEdit, m, Quantity::SpanLength, kEmptyEnd, u"Invalid value for distance to end!",
            u"Distance to end cannot be negative!", u"Distance to end", After::EndBeyondBegin};
}
constexpr ValueField Value(int control, double L::*m, Quantity q, const char16_t* empty, const char16_t* invalid) {
    // Load value fields get null negative and span messages, which turns those tests off in
    // CheckDistributed, so a negative load is accepted.
    return {control, m, q, empty, invalid, nullptr, nullptr, After::None};
}

struct EditorTable {
    int type;
    std::array<ValueField, 4> fields;
    // The number of fields in use: the array holds four, the concentrated editor uses two and the
    // uniform editor three.
    std::size_t count;
};

// The order of each entry's fields is both the check order and the index into LoadFields::values.
// Reordering changes which message comes first and which text is read.
const EditorTable kEditors[] = {
    {kUniformLoad,
     {{Begin(&L::uniformDistToBegin), End(&L::uniformDistToEnd),
       Value(kUniformLoadEdit, &L::uniformLoad, Quantity::DistributedLoad, u"You must enter a load value!",
             u"Invalid value for uniform load!")}},
     3},
    {kConcentratedLoad,
     {{{kDistToLoadEdit, &L::concentratedDistToLoad, Quantity::SpanLength, u"You must enter a distance to load value!",
        u"Invalid value for distance to load!", u"Distance to load cannot be negative!", u"Distance to load",
        After::None},
       Value(kConcentratedLoadEdit, &L::concentratedLoad, Quantity::ConcentratedLoad, u"You must enter a load value!",
             u"Invalid value for the concentrated load!")}},
     2},
    {kLinearLoad,
     {{Begin(&L::linearDistToBegin), End(&L::linearDistToEnd),
       Value(kLoadAtBeginEdit, &L::linearLoadAtBegin, Quantity::DistributedLoad,
             u"You must enter a load at begin value!", u"Invalid value for load at begin!"),
       Value(kLoadAtEndEdit, &L::linearLoadAtEnd, Quantity::DistributedLoad, u"You must enter a load at end value!",
             u"Invalid value for load at end!")}},
     4},
    {kTriangularLoad,
     {{Begin(&L::triangularDistToBegin), End(&L::triangularDistToEnd),
       {kDistToPeakEdit, &L::triangularDistToPeak, Quantity::SpanLength, u"You must enter a distance to peak value!",
        u"Invalid value for distance to peak!", u"Distance to peak cannot be negative!", u"Distance to peak",
        After::PeakBetween},
       Value(kPeakLoadEdit, &L::triangularPeakLoad, Quantity::DistributedLoad, u"You must enter a peak load value!",
             u"Invalid value for peak load!")}},
     4},
};

const EditorTable* EditorOf(int type) {
    for (const auto& e : kEditors)
        if (e.type == type) return &e;
    // End moments and unknown types have no entry; both callers handle them separately.
    return nullptr;
}

std::u16string Trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    return std::u16string(text);
}

// Span numbers 1 and 2 read the cantilever length fields; any other number reads the main span
// length.
double SpanLength(const BeamRecord& beam, int span) {
    switch (span) {
    case 1: return beam.leftCantileverLength;
    case 2: return beam.rightCantileverLength;
    default: return beam.mainSpanLength;
    }
}

std::u16string SpanLimitMessage(const char16_t* what, int span) {
    std::u16string m(what);
    m += u" cannot be greater than the ";
    m += span == 1 ? u"left cantilever length!" : span == 2 ? u"right cantilever length!" : u"main span length!";
    return m;
}

DialogFailure Fail(std::u16string message, int control) { return {std::move(message), control, false}; }

// A field's value in the user's unit and in inches (or pounds): the stored
// value when the text is the one it was filled with, else read from the text.
struct Read {
    FieldValue field;
    double internal = 0.0;
};
Read ReadField(const LoadFields& f, std::size_t i, int control, Quantity q, const UnitsRecord& units) {
    const ReadValue r = ReadNumber(Trimmed(f.values[i]), f.stored, control);
    // A kept field already carries its internal value. A typed field is converted here by
    // ToInternal from the user's unit for the field's quantity.
    return {r.field, r.internal ? *r.internal : ToInternal(units, q, r.field.value)};
}

LoadResult CheckDistributed(const EditorTable& table, const LoadFields& f, const ProjectData& p) {
    const std::span<const ValueField> fields(table.fields.data(), table.count);
    // Every field is tested for blank first, so an empty later field is reported before an invalid
    // earlier one.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (Trimmed(f.values[i]).empty()) return Fail(fields[i].empty, fields[i].control);

    // Starts from base so type, span, number and case carry over; only the table's members are
    // overwritten.
    LoadInfoStructType load = f.base;
    const int span = load.spanNumber;
    const double spanLength = SpanLength(p.beam, span);
    double begin = 0.0;
    double end = 0.0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ValueField& v = fields[i];
        const Read r = ReadField(f, i, v.control, v.quantity, p.units);
        if (r.field.state != FieldState::Number) return Fail(v.invalid, v.control);
        if (v.negative != nullptr) {
            // The sign is tested on the value in the user's unit, but the span limit on the
            // internal value. E.g. with a 240 in main span, an end of 240.00005 in passes and
            // 240.001 in fails with the main span message.
            if (r.field.value < -kDistanceTolerance) return Fail(v.negative, v.control);
            if (r.internal > spanLength + kDistanceTolerance) return Fail(SpanLimitMessage(v.spanLimit, span), v.control);
        }
        // Begin and end are recorded before the After tests on the same field, so End compares its
        // own value with the begin read earlier.
        if (v.control == kDistToBeginEdit) begin = r.internal;
        if (v.control == kDistToEndEdit) end = r.internal;
        // End must exceed begin by more than the tolerance: begin 24 and end 24.00005 fail.
        if (v.after == After::EndBeyondBegin && end - begin <= kDistanceTolerance)
            return Fail(u"Distance to end must be greater than distance to begin!", v.control);
        // The peak may sit on either end. E.g. begin 0 and end 120 accept a peak of 120.00005 and
        // refuse 120.001.
        if (v.after == After::PeakBetween &&
            (r.internal < begin - kDistanceTolerance || r.internal > end + kDistanceTolerance))
            return Fail(u"Distance to peak must be between distance to begin and distance to end!", v.control);
        // Written only after every test of this field passes; a later failure returns and drops
        // the partly filled copy.
        load.*v.member = r.internal;
    }
    return load;
}

LoadResult CheckEndMoment(const LoadFields& f, const ProjectData& p) {
    // A side is enabled only where that end of the main span is pinned; a disabled side is stored
    // as 0 whatever its text holds.
    const bool left = PinnedEnd(p.beam.leftCantileverLength);
    const bool right = PinnedEnd(p.beam.rightCantileverLength);
    LoadInfoStructType load = f.base;
    // Zeroed first, so a disabled side never keeps the value it had in base.
    load.endMomentLeft = 0.0;
    load.endMomentRight = 0.0;
    double leftShown = 0.0;
    double rightShown = 0.0;
    struct Side {
        bool enabled;
        std::size_t index;
        int control;
        const char16_t* empty;
        const char16_t* invalid;
        double L::*member;
        double* shown;
    };
    const Side sides[] = {
        {left, 0, kLeftMomentEdit, u"You must enter a left moment load value!", u"Invalid value for left end moment!",
         &L::endMomentLeft, &leftShown},
        {right, 1, kRightMomentEdit, u"You must enter a right moment load value!",
         u"Invalid value for right end moment!", &L::endMomentRight, &rightShown},
    };
    // Blank and invalid are tested side by side, so an invalid left moment is reported before a
    // blank right one, unlike the blank-first order of CheckDistributed.
    for (const Side& s : sides) {
        if (!s.enabled) continue;
        if (Trimmed(f.values[s.index]).empty()) return Fail(s.empty, s.control);
        const Read r = ReadField(f, s.index, s.control, Quantity::EndMoment, p.units);
        if (r.field.state != FieldState::Number) return Fail(s.invalid, s.control);
        load.*s.member = r.internal;
        *s.shown = r.field.value;
    }
    const auto zero = [](double v) { return ToleranceCompare(v, Compare::Equal, 0.0, kEqualityTolerance); };
    // With one side enabled, that side must be non-zero. With both enabled, only two zeros are
    // refused, with the focus on the left. When neither end is pinned, none of these tests apply.
    if (left && !right && zero(leftShown)) return Fail(u"Left end moment value must be non-zero!", kLeftMomentEdit);
    if (left && right && zero(leftShown) && zero(rightShown))
        return Fail(u"Both end moments cannot be zero!", kLeftMomentEdit);
    if (right && !left && zero(rightShown)) return Fail(u"Right end moment value must be non-zero!", kRightMomentEdit);
    return load;
}

}  // namespace

bool PinnedEnd(double endValue) {
    // Pinned means not within kEqualityTolerance of kFixedEndMarker and not longer than
    // kSpanExistsTolerance, so any cantilever longer than that tolerance is not pinned.
    return !ToleranceCompare(endValue, Compare::Equal, kFixedEndMarker, kEqualityTolerance) &&
           endValue <= kSpanExistsTolerance;
}

LoadFields LoadFieldsFrom(const LoadInfoStructType& load, const UnitsRecord& units) {
    LoadFields f;
    f.base = load;
    f.description = FieldText(std::span(load.description));
    // Each shown text is remembered with both values, so an unchanged field is stored from its
    // internal value and not from the rounded text.
    const auto show = [&](std::size_t i, int control, double internal, Quantity q) {
        const double shown = ToShown(units, q, internal);
        f.values[i] = ShowNumber(shown);
        f.stored.Remember(control, f.values[i], shown, internal);
    };
    if (load.loadType == kEndMomentLoad) {
        show(0, kLeftMomentEdit, load.endMomentLeft, Quantity::EndMoment);
        show(1, kRightMomentEdit, load.endMomentRight, Quantity::EndMoment);
    } else if (const EditorTable* table = EditorOf(load.loadType)) {
        for (std::size_t i = 0; i < table->count; ++i) {
            const ValueField& v = table->fields[i];
            show(i, v.control, load.*v.member, v.quantity);
        }
    }
    return f;
}

LoadResult CheckLoad(const LoadFields& fields, const ProjectData& project) {
    // Each branch that does not return overwrites this initial value.
    LoadResult result = DialogFailure{};
    if (fields.base.loadType == kEndMomentLoad) result = CheckEndMoment(fields, project);
    else if (const EditorTable* table = EditorOf(fields.base.loadType)) result = CheckDistributed(*table, fields, project);
    else return DialogFailure{u"Unknown load type!", 0, false};
    // The description is copied only into a successful result.
    if (auto* load = std::get_if<LoadInfoStructType>(&result)) {
        // Trimmed, and cut to the field's 127 characters.
        CopyToField(std::span(load->description), Trimmed(fields.description));
    }
    return result;
}

std::u16string_view LoadFieldName(int control) {
    switch (control) {
    case kDistToBeginEdit: return u"Distance to begin";
    case kDistToEndEdit: return u"Distance to end";
    case kDistToLoadEdit: return u"Distance to load";
    case kDistToPeakEdit: return u"Distance to peak";
    case kUniformLoadEdit: return u"Uniform load";
    case kConcentratedLoadEdit: return u"Concentrated load";
    case kLoadAtBeginEdit: return u"Load at begin";
    case kLoadAtEndEdit: return u"Load at end";
    case kPeakLoadEdit: return u"Peak load";
    case kLeftMomentEdit: return u"Left end moment";
    case kRightMomentEdit: return u"Right end moment";
    default: return u"";
    }
}

std::u16string LoadName(const LoadInfoStructType& load) {
    static constexpr const char16_t* kTypes[] = {u"end moment", u"uniform load", u"concentrated load", u"linear load",
                                                 u"triangular load"};
    static constexpr const char16_t* kSpans[] = {u"the main span", u"the left cantilever", u"the right cantilever"};
    const int type = load.loadType;
    // kTypes is indexed by loadType; a type outside 0 to kTriangularLoad is named "load".
    std::u16string name = type >= 0 && type <= kTriangularLoad ? kTypes[type] : u"load";
    name += u' ';
    name += Cp1252ToUtf16(std::to_string(load.loadNumber));
    name += u" of the ";
    name += FieldText(std::span(load.loadCase));
    name += u" case";
    // End moments are not named with a span.
    if (type != kEndMomentLoad) {
        const int span = load.spanNumber;
        name += u" on ";
        // Span numbers index kSpans as SpanLength reads them: 0 main, 1 left, 2 right.
        name += span >= 0 && span < kSpanCount ? kSpans[span] : u"no span";
    }
    const std::u16string_view description = FieldText(std::span(load.description));
    if (!description.empty()) {
        name += u" (\"";
        name += description;
        name += u"\")";
    }
    return name;
}

}  // namespace kelvara::checks
