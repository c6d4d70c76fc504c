#include "RebarList.h"

#include <algorithm>

#include "model/Numbers.h"
#include "model/Text.h"

namespace kelvara::checks {

namespace {

std::u16string Shown(double value, int decimals) { return Utf8ToUtf16(FormatFixed(value, decimals)); }

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
    return text;
}

// A size as typed, "#7" or "7": the bar number, or nothing when the text is
// not a whole number from 1 to 999999.
std::optional<int> ReadSize(std::u16string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == u'#') text.remove_prefix(1);
    const FieldValue size = ReadIntegerField(text);
    if (size.state != FieldState::Number || size.value < 1.0 || size.value > kMaxBarSize) return std::nullopt;
    return static_cast<int>(size.value);
}

}  // namespace

std::u16string BarName(int size) { return u"#" + Utf8ToUtf16(std::to_string(size)); }

const RebarStructType* RebarList::At(int row) const {
    return row >= 0 && row < Count() ? &bars_[static_cast<std::size_t>(row)] : nullptr;
}

std::vector<std::array<std::u16string, 3>> RebarList::Rows() const {
    std::vector<std::array<std::u16string, 3>> rows;
    rows.reserve(bars_.size());
    for (const RebarStructType& bar : bars_)
        rows.push_back({BarName(bar.size), Shown(bar.diameter, 3), Shown(bar.area, 2)});
    return rows;
}

std::optional<std::u16string> RebarList::RefuseAdd() const {
    if (Count() >= kMaxEditorBars)
        return u"Cannot define more than " + Utf8ToUtf16(std::to_string(kMaxEditorBars)) + u" reinforcing bars!";
    return std::nullopt;
}

int RebarList::ProposedCopySize() const {
    int n = 1;
    while (n <= Count() && bars_[static_cast<std::size_t>(n - 1)].size == n) ++n;
    return n;
}

bool RebarList::HasSize(int size, int except) const {
    for (int i = 0; i < Count(); ++i)
        if (i != except && bars_[static_cast<std::size_t>(i)].size == size) return true;
    return false;
}

int RebarList::Insert(const RebarStructType& bar) {
    const auto place =
        std::find_if(bars_.begin(), bars_.end(), [&bar](const RebarStructType& b) { return b.size > bar.size; });
    // The insert may move the array: take begin() after it.
    const auto inserted = bars_.insert(place, bar);
    return static_cast<int>(inserted - bars_.begin());
}

int RebarList::Replace(int row, const RebarStructType& bar) {
    if (At(row) == nullptr) return -1;
    if (bars_[static_cast<std::size_t>(row)].size == bar.size) {
        bars_[static_cast<std::size_t>(row)] = bar;
        return row;
    }
    bars_.erase(bars_.begin() + row);
    return Insert(bar);
}

int RebarList::Remove(int row) {
    if (At(row) == nullptr) return -1;
    bars_.erase(bars_.begin() + row);
    if (bars_.empty()) return -1;
    return std::min(row, Count() - 1);
}

BarFields BarFieldsFrom(const RebarStructType& bar, StoredValues& stored) {
    BarFields fields = {BarName(bar.size), Shown(bar.diameter, 3), Shown(bar.area, 2)};
    stored.Remember(kBarDiameterEdit, fields[1], bar.diameter, bar.diameter);
    stored.Remember(kBarAreaEdit, fields[2], bar.area, bar.area);
    return fields;
}

CheckResult<RebarStructType> CheckBar(const BarFields& fields, const StoredValues& stored, const RebarList& list,
                                      int row) {
    static constexpr const char16_t* kBlank[3] = {u"You must enter a reinforcing bar size!",
                                                  u"You must enter a reinforcing bar diameter!",
                                                  u"You must enter a reinforcing bar area!"};
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (Trimmed(fields[i]).empty()) return DialogFailure{kBlank[i], kBarControls[i]};

    const std::optional<int> size = ReadSize(fields[0]);
    if (!size) return DialogFailure{u"Invalid value for size!", kBarSizeEdit};
    if (list.HasSize(*size, row))
        return DialogFailure{u"The reinforcing bar size entered already exists.  Please enter a unique size.",
                             kBarSizeEdit};

    const ReadValue diameter = ReadNumber(fields[1], stored, kBarDiameterEdit);
    if (diameter.field.state != FieldState::Number) return DialogFailure{u"Invalid value for diameter!", kBarDiameterEdit};
    if (NotPositive(diameter.field.value))
        return DialogFailure{u"Diameter cannot be negative or zero!", kBarDiameterEdit};

    // The file keeps six decimals: an area within 0.0001 of 0 is refused
    // like 0, so that no bar is written that reads back without an area.
    const ReadValue area = ReadNumber(fields[2], stored, kBarAreaEdit);
    if (area.field.state != FieldState::Number) return DialogFailure{u"Invalid value for area!", kBarAreaEdit};
    if (NotPositive(area.field.value)) return DialogFailure{u"Area cannot be negative or zero!", kBarAreaEdit};

    return RebarStructType{*size, diameter.internal.value_or(diameter.field.value),
                           area.internal.value_or(area.field.value)};
}

CheckResult<int> CheckCopySize(std::u16string_view text, const RebarList& list) {
    if (Trimmed(text).empty()) return DialogFailure{u"You must enter a reinforcing bar size!", kCopyToSizeEdit};
    const std::optional<int> size = ReadSize(text);
    if (!size) return DialogFailure{u"Invalid To Size ID!", kCopyToSizeEdit};
    if (list.HasSize(*size)) return DialogFailure{u"To size must be unique!", kCopyToSizeEdit};
    return *size;
}

}  // namespace kelvara::checks
