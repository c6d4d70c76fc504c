/*
 * Manages the load combination list and its factor editor. CombinationList is built from the
 * beam's loadFactor table. Slot 0 supplies only the dead-load factor, and each later slot with a
 * non-zero factor becomes one ordinary record. The list decides what add, edit, copy and delete
 * may do, then Store writes it back into the table in list order. JoinTerms produces the formula
 * text both for dialog rows and for the command line's summary. The factor editor's texts are
 * filled and read back through StoredValues, like the other dialogs.
 */
#include "LoadCombinations.h"

#include <cmath>

#include "model/Numbers.h"
#include "model/Text.h"

namespace kelvara::checks {

namespace {

// A factor within kEqualityTolerance of zero counts as absent: in formulas, in whether a slot is
// listed, and in the editor's texts.
bool NonZero(double factor) { return ToleranceCompare(factor, Compare::Unequal, 0.0, kEqualityTolerance); }

// Joins the non-zero terms: the first as it is (a negative keeps its sign),
// the others with " + " or, when negative, " - " and the magnitude.
template <typename Format>
std::string JoinTerms(const double* factors, int count, const char* const* symbols, Format format) {
    std::string formula;
    for (int j = 0; j < count; ++j) {
        const double factor = factors[j];
        if (!NonZero(factor)) continue;
        const std::string magnitude = format(std::fabs(factor));
        // E.g. factors 1.2, -1.6, 0, 0.5 with D, L, W, E give "1.2D - 1.6L + 0.5E"; a leading -0.9
        // gives "-0.9D".
        if (formula.empty()) formula = factor < 0 ? "-" : "";
        else formula += factor < 0 ? " - " : " + ";
        formula += magnitude + symbols[j];
    }
    return formula;
}

// Symbols are indexed by load case in the same order as the message arrays below: dead, live,
// wind, earthquake, roof.
const char* const kDialogSymbols[kLoadCaseCount] = {"D", "L", "W", "E", "R"};
// The command line names the roof case as engineers write it in a formula.
const char* const kSummarySymbols[kLoadCaseCount] = {"D", "L", "W", "E", "Lr"};

const char16_t* const kBlankMessages[kLoadCaseCount] = {
    u"You must enter a dead load factor!", u"You must enter a live load factor!",
    u"You must enter a wind load factor!", u"You must enter an earthquake load factor!",
    u"You must enter a roof load factor!"};
const char16_t* const kInvalidMessages[kLoadCaseCount] = {
    u"Invalid value for dead load factor!", u"Invalid value for live load factor!",
    u"Invalid value for wind load factor!", u"Invalid value for earthquake load factor!",
    u"Invalid value for roof load factor!"};

}  // namespace

std::u16string CombinationText(const LoadCombStructType& record) {
    // The dead-load record always shows its factor, whatever its sign.
    if (record.kind == CombinationKind::DeadLoad)
        return Utf8ToUtf16(FormatFixed(record.factor[0], 2) + kDialogSymbols[0]);
    return Utf8ToUtf16(JoinTerms(record.factor.data(), kLoadCaseCount, kDialogSymbols,
                                 [](double magnitude) { return FormatFixed(magnitude, 2); }));
}

std::string CombinationFormula(const BeamRecord& beam, int combination) {
    // An out-of-range slot gives empty text, as does a slot whose factors are all zero.
    if (combination < 0 || combination >= kCombinationSlots) return {};
    double factors[kLoadCaseCount];
    for (int j = 0; j < kLoadCaseCount; ++j) factors[j] = beam.loadFactor[combination][j];
    // Slot 0 passes a count of one, so only its dead factor can reach the formula.
    return JoinTerms(factors, combination == 0 ? 1 : kLoadCaseCount, kSummarySymbols, [](double magnitude) {
        std::string text = FormatFixed(magnitude, 4);
        // E.g. 1 formats as "1" and becomes "1.0", while 1.25 already has its point and stays
        // "1.25".
        if (text.find('.') == std::string::npos) text += ".0";  // "1.0L", as engineers write it
        return text;
    });
}

CombinationList::CombinationList(const BeamRecord& beam) {
    const double dead = beam.loadFactor[0][0];
    // The dead-load row exists only when slot 0's factor is non-zero.
    if (NonZero(dead)) {
        LoadCombStructType record;
        record.kind = CombinationKind::DeadLoad;
        record.factor[0] = dead;
        records_.push_back(record);
    }
    for (int k = 1; k < kCombinationSlots; ++k) {
        LoadCombStructType record;
        bool any = false;
        for (int j = 0; j < kLoadCaseCount; ++j) {
            record.factor[static_cast<std::size_t>(j)] = beam.loadFactor[k][j];
            any = any || NonZero(beam.loadFactor[k][j]);
        }
        // Empty slots are skipped, so rows are compacted: slots 1 and 3 give two consecutive rows,
        // which Store later writes to slots 1 and 2.
        if (any) records_.push_back(record);
    }
}

std::vector<std::u16string> CombinationList::Rows() const {
    std::vector<std::u16string> rows;
    rows.reserve(records_.size());
    for (const LoadCombStructType& record : records_) rows.push_back(CombinationText(record));
    return rows;
}

bool CombinationList::IsDeadLoad(int row) const {
    return Valid(row) && records_[static_cast<std::size_t>(row)].kind == CombinationKind::DeadLoad;
}

int CombinationList::OrdinaryCount() const {
    int count = 0;
    for (const LoadCombStructType& record : records_) count += record.kind == CombinationKind::Ordinary ? 1 : 0;
    return count;
}

// Ordinary combinations have rows 1 to 14 of the table: without a dead-load
// record the list is full at 14.
std::optional<std::u16string> CombinationList::RefuseNew() const {
    if (Count() >= kMaxCombinations || OrdinaryCount() >= kMaxOrdinaryCombinations)
        return u"Only " + Utf8ToUtf16(std::to_string(kMaxCombinations)) + u" load combinations may be entered!";
    return std::nullopt;
}

std::optional<std::u16string> CombinationList::RefuseEdit(int row) const {
    if (!Valid(row)) return u"You must select a load to edit!";
    return std::nullopt;
}

std::optional<std::u16string> CombinationList::RefuseCopy(int row) const {
    // The limit is tested before the selection, so a full list refuses a copy even with no row
    // selected.
    if (Count() >= kMaxCombinations || OrdinaryCount() >= kMaxOrdinaryCombinations)
        return u"Only " + Utf8ToUtf16(std::to_string(kMaxCombinations)) + u" load combinations are allowed!";
    if (!Valid(row)) return u"You must select a load combination to copy!";
    return std::nullopt;
}

std::optional<std::u16string> CombinationList::RefuseDelete(int row) const {
    if (!Valid(row)) return u"You must select a load combination to delete!";
    // Deleting this row would leave slot 0 at zero on Store.
    if (IsDeadLoad(row)) return u"The dead load combination cannot be deleted!";
    return std::nullopt;
}

int CombinationList::Add(const LoadCombStructType& record) {
    records_.push_back(record);
    return Count() - 1;
}

int CombinationList::Replace(int row, const LoadCombStructType& record) {
    if (!Valid(row)) return -1;
    records_[static_cast<std::size_t>(row)] = record;
    return row;
}

int CombinationList::Copy(int row) {
    if (!Valid(row)) return -1;
    LoadCombStructType copy = records_[static_cast<std::size_t>(row)];
    // A copy is always ordinary, so copying the dead-load row adds an ordinary combination with
    // the dead factor alone.
    copy.kind = CombinationKind::Ordinary;
    return Add(copy);
}

int CombinationList::Delete(int row) {
    if (!Valid(row)) return -1;
    // Returns the row that moved into the deleted place, or the new last row: deleting row 2 of 3
    // returns 1, and deleting row 0 returns 0.
    records_.erase(records_.begin() + row);
    if (records_.empty()) return -1;
    return row < Count() ? row : Count() - 1;
}

void CombinationList::Store(BeamRecord& beam) const {
    // Clears every case slot, including those past kLoadCaseCount, so a removed combination leaves
    // no factors behind.
    for (int k = 0; k < kCombinationSlots; ++k)
        for (int j = 0; j < kCaseSlots; ++j) beam.loadFactor[k][j] = 0.0;
    int next = 1;
    for (const LoadCombStructType& record : records_) {
        // The dead-load record goes to slot 0 wherever it sits in the list; without one, slot 0
        // stays zero.
        if (record.kind == CombinationKind::DeadLoad) {
            beam.loadFactor[0][0] = record.factor[0];
            continue;
        }
        if (next >= kCombinationSlots) break;  // the limits keep the list within the table
        for (int j = 0; j < kLoadCaseCount; ++j) beam.loadFactor[next][j] = record.factor[static_cast<std::size_t>(j)];
        ++next;
    }
}

LoadFactorFields NewLoadFactorFields() {
    LoadFactorFields fields;
    // These zeros are not remembered, so a check reads them from their text.
    for (std::u16string& text : fields.texts) text = u"0";
    return fields;
}

LoadFactorFields LoadFactorFieldsFrom(const LoadCombStructType& record, StoredValues& stored) {
    LoadFactorFields fields;
    fields.deadLoad = record.kind == CombinationKind::DeadLoad;
    for (std::size_t j = 0; j < fields.texts.size(); ++j) {
        if (fields.deadLoad && j > 0) continue;  // disabled and empty
        const double factor = record.factor[j];
        // A zero factor is shown as "0" and not remembered; only non-zero factors are kept at full
        // precision.
        if (!NonZero(factor)) {
            fields.texts[j] = u"0";
            continue;
        }
        fields.texts[j] = ShowNumber(factor);
        // Factors have no unit, so the shown and internal values are the same.
        stored.Remember(kLoadFactorControls[j], fields.texts[j], factor, factor);
    }
    return fields;
}

CheckResult<LoadCombStructType> CheckLoadFactors(const LoadFactorFields& fields, const StoredValues& stored) {
    // For the dead-load record only the dead factor is read; the other texts are ignored.
    const std::size_t cases = fields.deadLoad ? 1 : fields.texts.size();
    std::array<ReadValue, kLoadCaseCount> read{};
    for (std::size_t j = 0; j < cases; ++j)
        read[j] = ReadNumber(fields.texts[j], stored, kLoadFactorControls[j]);
    // All blanks are reported before any invalid text, so a blank wind factor wins over an invalid
    // dead factor.
    for (std::size_t j = 0; j < cases; ++j)
        if (read[j].field.state == FieldState::Blank) return DialogFailure{kBlankMessages[j], kLoadFactorControls[j]};

    LoadCombStructType record;
    record.kind = fields.deadLoad ? CombinationKind::DeadLoad : CombinationKind::Ordinary;
    for (std::size_t j = 0; j < cases; ++j) {
        if (read[j].field.state != FieldState::Number)
            return DialogFailure{kInvalidMessages[j], kLoadFactorControls[j]};
        const double value = read[j].internal.value_or(read[j].field.value);
        // Only the dead factor must be positive; the other factors may be zero or negative.
        if (j == 0 && NotPositive(value))
            return DialogFailure{u"Dead load factor must be greater than zero!", kDeadFactorEdit};
        record.factor[j] = value;
    }
    return record;
}

}  // namespace kelvara::checks
