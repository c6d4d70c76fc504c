/*
 * Tests how load-combination factors move between the beam's factor table, the combination list
 * and the factor editor fields. Table builds a beam record whose row 0, column 0 holds the
 * dead-load factor and whose rows 1 onward hold ordinary combinations. CombinationList reads that
 * table, and its Store writes the table back. CombinationText and CombinationFormula turn a record
 * or a row into text. CheckLoadFactors turns editor fields into a record, and its results are
 * judged with FailsWith and Passed.
 */
#include "checks/LoadCombinations.h"

#include "CheckTesting.h"
#include "model/ProjectData.h"

namespace kelvara::checks {
namespace {

using Factors = std::array<double, kLoadCaseCount>;

// Only the first kLoadCaseCount columns of each given row are written; every other slot stays 0.
BeamRecord Table(double dead, std::initializer_list<Factors> rows) {
    ProjectData project;
    ClearProjectData(project);
    BeamRecord beam = project.beam;
    // Zeroing every slot first means that extra columns and rows hold 0 whatever ClearProjectData
    // left in them.
    for (int k = 0; k < kCombinationSlots; ++k)
        for (int j = 0; j < kCaseSlots; ++j) beam.loadFactor[k][j] = 0.0;
    beam.loadFactor[0][0] = dead;
    // Ordinary rows start at 1 because row 0 holds the dead-load combination.
    int k = 1;
    for (const Factors& row : rows) {
        for (int j = 0; j < kLoadCaseCount; ++j) beam.loadFactor[k][j] = row[static_cast<std::size_t>(j)];
        ++k;
    }
    return beam;
}

// The record is packed: its fields are compared by value.
double Factor(const BeamRecord& beam, int k, int j) { return beam.loadFactor[k][j]; }

// Factor order is D, L, W, E, R, as the texts below show.
LoadCombStructType Ordinary(Factors f) { return {CombinationKind::Ordinary, f}; }

// Copies the literals into owning strings so they compare equal with Rows().
std::vector<std::u16string> Texts(std::initializer_list<const char16_t*> texts) {
    return {texts.begin(), texts.end()};
}

TEST(CombinationText, FormulasJoinNonZeroTermsWithTheirSigns) {
    struct Case {
        LoadCombStructType record;
        std::u16string_view text;
    };
    // A DeadLoad record prints only its Dead factor, and the 9s are ignored. A factor within
    // 0.0001 of zero is dropped, so 0.00005 vanishes. Others round to two decimals, so 1.254
    // prints as 1.25. A leading negative term keeps its own sign ("-0.5L"), while later ones join
    // with " - ".
    const Case cases[] = {
        {{CombinationKind::DeadLoad, {1.4, 9, 9, 9, 9}}, u"1.4D"},  // only the Dead factor
        {Ordinary({1.2, 1.6, 0, 0, 0.5}), u"1.2D + 1.6L + 0.5R"},
        {Ordinary({0.9, 0, -1, 0, 0}), u"0.9D - 1W"},
        {Ordinary({1.2, 1.6, -0.5, 0, 0}), u"1.2D + 1.6L - 0.5W"},
        {Ordinary({0.00005, -0.5, 0, 1.254, 0}), u"-0.5L + 1.25E"},  // tolerance 0.0001; two decimals
        {Ordinary({0, 0, 0, 0, 2}), u"2R"},
    };
    // Comparing as UTF-8 makes a failure print readable text.
    for (const Case& c : cases) EXPECT_EQ(Utf16ToUtf8(CombinationText(c.record)), Utf16ToUtf8(c.text));
}

// Unlike CombinationText, the formula keeps four decimals (0.12345 gives 0.1235), writes a whole
// factor with a point (1.0W) and names the roof case Lr. An empty row 4 and row 15 both give an
// empty string.
TEST(CombinationFormula, TheCommandLinesFormulaKeepsFourDecimalsAndWholeFactorsWithAPoint) {
    const BeamRecord beam = Table(1.4, {{1.2, 1.6, 0, 0, 0.5}, {0.9, 0, -1, 0, 0}, {0.12345, 0, 0, 0, 0}});
    EXPECT_EQ(CombinationFormula(beam, 0), "1.4D");
    EXPECT_EQ(CombinationFormula(beam, 1), "1.2D + 1.6L + 0.5Lr");
    EXPECT_EQ(CombinationFormula(beam, 2), "0.9D - 1.0W");
    EXPECT_EQ(CombinationFormula(beam, 3), "0.1235D");
    EXPECT_EQ(CombinationFormula(beam, 4), "");
    EXPECT_EQ(CombinationFormula(beam, 15), "");
}

// The empty row 2 is skipped, so row 3 comes second. The dead-load entry reads only column 0 of
// row 0, so the 7 in column 3 leaves its text "1.4D".
TEST(CombinationList, ReadsTheDeadFactorAndTheNonEmptyRowsInOrder) {
    BeamRecord beam = Table(1.4, {{1.2, 1.6, 0, 0, 0.5}, {0, 0, 0, 0, 0}, {0.9, 0, -1, 0, 0}});
    beam.loadFactor[0][3] = 7.0;  // not a factor of the dead-load combination
    const CombinationList list(beam);
    EXPECT_EQ(list.Rows(), Texts({u"1.4D", u"1.2D + 1.6L + 0.5R", u"0.9D - 1W"}));
    EXPECT_TRUE(list.IsDeadLoad(0));
    EXPECT_FALSE(list.IsDeadLoad(1));

    // A dead factor of 0.00009 is under the 0.0001 tolerance, so there is no dead-load entry and
    // index 0 is the ordinary row.
    const CombinationList noDead(Table(0.00009, {{1, 1, 0, 0, 0}}));
    EXPECT_EQ(noDead.Rows(), Texts({u"1D + 1L"}));
    EXPECT_FALSE(noDead.IsDeadLoad(0));
}

// After Delete(1) removes "1.2D + 1.6L", the list holds the dead load, {1.2, 1, 1.6} and {0.9, 0,
// -1}. Store puts these in rows 0, 1 and 2, and clears row 3 and the stray column 9 entirely.
TEST(CombinationList, StoreWritesDeadFactorToRowZeroAndOrdinariesToRowsOneOnward) {
    BeamRecord beam = Table(1.4, {{1.2, 1.6, 0, 0, 0}, {1.2, 1, 1.6, 0, 0}, {0.9, 0, -1, 0, 0}});
    beam.loadFactor[2][9] = 5.0;  // unused columns are cleared too
    CombinationList list(beam);
    EXPECT_EQ(list.Delete(1), 1);  // the former row 2 is selected
    list.Store(beam);
    EXPECT_EQ(Factor(beam, 0, 0), 1.4);
    EXPECT_EQ(Factor(beam, 1, 2), 1.6);
    EXPECT_EQ(Factor(beam, 2, 0), 0.9);
    EXPECT_EQ(Factor(beam, 2, 2), -1.0);
    EXPECT_EQ(Factor(beam, 2, 9), 0.0);
    for (int j = 0; j < kCaseSlots; ++j) EXPECT_EQ(Factor(beam, 3, j), 0.0);

    // Without a dead-load record the first ordinary combination goes to row
    // 1, and row 0 stays empty.
    CombinationList noDead(Table(0, {{1.2, 1.6, 0, 0, 0}}));
    // Storing into the same beam overwrites the earlier 1.4 at [0][0] with 0 and clears row 2's
    // former 0.9.
    noDead.Store(beam);
    EXPECT_EQ(Factor(beam, 0, 0), 0.0);
    EXPECT_EQ(Factor(beam, 1, 0), 1.2);
    EXPECT_EQ(Factor(beam, 2, 0), 0.0);

    // Read back, the stored list is the same list.
    EXPECT_EQ(CombinationList(beam).Rows(), noDead.Rows());
}

// Copy returns the index of the new row. The copy is ordinary, so Store writes 1.4 both to the
// dead slot and to row 1.
TEST(CombinationList, ACopyOfTheDeadLoadRowIsAnOrdinaryCombination) {
    CombinationList list(Table(1.4, {}));
    EXPECT_EQ(list.Copy(0), 1);
    EXPECT_FALSE(list.IsDeadLoad(1));
    EXPECT_EQ(list.Rows(), Texts({u"1.4D", u"1.4D"}));
    BeamRecord beam = Table(0, {});
    list.Store(beam);
    EXPECT_EQ(Factor(beam, 0, 0), 1.4);
    EXPECT_EQ(Factor(beam, 1, 0), 1.4);
}

TEST(CombinationList, LimitsAndSelectionRefusals) {
    std::vector<Factors> rows(14, Factors{1, 1, 0, 0, 0});
    // Fills rows 1 to ordinary with {1, 1, 0, 0, 0} after the given dead factor.
    auto fill = [&rows](double dead, std::size_t ordinary) {
        BeamRecord beam = Table(dead, {});
        for (std::size_t k = 0; k < ordinary; ++k)
            for (int j = 0; j < kLoadCaseCount; ++j) beam.loadFactor[k + 1][j] = rows[k][static_cast<std::size_t>(j)];
        return CombinationList(beam);
    };
    const std::u16string newFull = u"Only 15 load combinations may be entered!";
    const std::u16string copyFull = u"Only 15 load combinations are allowed!";

    // One dead-load row plus 14 ordinary rows is the limit. New and Copy refuse with different
    // messages.
    const CombinationList full = fill(1.4, 14);  // 15 rows
    EXPECT_EQ(full.Count(), 15);
    EXPECT_EQ(full.RefuseNew(), newFull);
    EXPECT_EQ(full.RefuseCopy(3), copyFull);
    EXPECT_EQ(full.RefuseCopy(-1), copyFull);  // the limit is told first

    // Without a dead-load record 14 ordinary combinations fill rows 1 to 14.
    const CombinationList fullWithoutDead = fill(0, 14);
    // Only 14 rows here, yet both new and copy are refused: ordinary rows 1 to 14 are all taken.
    EXPECT_EQ(fullWithoutDead.Count(), 14);
    EXPECT_EQ(fullWithoutDead.RefuseNew(), newFull);
    EXPECT_EQ(fullWithoutDead.RefuseCopy(0), copyFull);

    const CombinationList some = fill(1.4, 2);
    EXPECT_EQ(some.RefuseNew(), std::nullopt);
    EXPECT_EQ(some.RefuseCopy(1), std::nullopt);
    // With room left, a selection of -1 is refused with the selection message. Edit of the
    // dead-load row is allowed, but deleting it is not.
    EXPECT_EQ(some.RefuseCopy(-1), u"You must select a load combination to copy!");
    EXPECT_EQ(some.RefuseEdit(-1), u"You must select a load to edit!");
    EXPECT_EQ(some.RefuseEdit(0), std::nullopt);
    EXPECT_EQ(some.RefuseDelete(-1), u"You must select a load combination to delete!");
    EXPECT_EQ(some.RefuseDelete(0), u"The dead load combination cannot be deleted!");
    EXPECT_EQ(some.RefuseDelete(1), std::nullopt);
    // An ordinary first row (no dead-load record) may go.
    EXPECT_EQ(fill(0, 2).RefuseDelete(0), std::nullopt);
}

// Delete returns the index to select next. Deleting the last of three rows gives 1, deleting the
// last of two gives 0, and deleting the only row, or deleting on an empty list, gives -1. Delete
// itself removes index 0 here even though it is the dead-load row.
TEST(CombinationList, DeleteSelectsTheSameIndexOrTheLastRow) {
    CombinationList list(Table(1.4, {{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}}));
    EXPECT_EQ(list.Delete(2), 1);
    EXPECT_EQ(list.Delete(1), 0);
    EXPECT_EQ(list.Delete(0), -1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Delete(0), -1);
}

// Fields show two decimals, so 0.00003 shows as "0". A dead-load record leaves its other four
// texts blank.
TEST(LoadFactors, FieldsForNewAndModify) {
    EXPECT_EQ(NewLoadFactorFields().texts, (std::array<std::u16string, 5>{u"0", u"0", u"0", u"0", u"0"}));
    StoredValues stored;
    const LoadFactorFields dead = LoadFactorFieldsFrom({CombinationKind::DeadLoad, {1.4, 0, 0, 0, 0}}, stored);
    EXPECT_TRUE(dead.deadLoad);
    EXPECT_EQ(dead.texts, (std::array<std::u16string, 5>{u"1.4", u"", u"", u"", u""}));
    const LoadFactorFields ordinary = LoadFactorFieldsFrom(Ordinary({1.2, 0.00003, -0.5, 0, 1.6}), stored);
    EXPECT_FALSE(ordinary.deadLoad);
    EXPECT_EQ(ordinary.texts, (std::array<std::u16string, 5>{u"1.2", u"0", u"-0.5", u"0", u"1.6"}));
}

TEST(LoadFactors, ChecksStopAtTheFirstFailureInFieldOrder) {
    struct Case {
        bool deadLoad;
        std::array<std::u16string_view, 5> texts;
        std::u16string_view message;
        int control;
    };
    // Empty fields are reported first, in field order, before any value is parsed. A blank " "
    // counts as empty, and with wind and earthquake both empty, wind is named. Parsing then goes
    // field by field, so the invalid dead factor "1.2x" is named before live's "y". The dead
    // factor must exceed 0.0001, so 0.00009 is refused.
    const Case cases[] = {
        {false, {u" ", u"x", u"x", u"x", u"x"}, u"You must enter a dead load factor!", kDeadFactorEdit},
        {false, {u"x", u"", u"1", u"1", u"1"}, u"You must enter a live load factor!", kLiveFactorEdit},
        {false, {u"x", u"1", u"", u"", u"1"}, u"You must enter a wind load factor!", kWindFactorEdit},
        {false, {u"x", u"1", u"1", u"", u"1"}, u"You must enter an earthquake load factor!", kEarthquakeFactorEdit},
        {false, {u"x", u"1", u"1", u"1", u""}, u"You must enter a roof load factor!", kRoofFactorEdit},
        {false, {u"1.2x", u"y", u"1", u"1", u"1"}, u"Invalid value for dead load factor!", kDeadFactorEdit},
        {false, {u"0", u"1", u"1", u"1", u"1"}, u"Dead load factor must be greater than zero!", kDeadFactorEdit},
        {false, {u"0.00009", u"1", u"1", u"1", u"1"}, u"Dead load factor must be greater than zero!", kDeadFactorEdit},
        {false, {u"-1", u"1", u"1", u"1", u"1"}, u"Dead load factor must be greater than zero!", kDeadFactorEdit},
        {false, {u"1", u"1..6", u"1", u"1", u"1"}, u"Invalid value for live load factor!", kLiveFactorEdit},
        {false, {u"1", u"1", u"nan", u"1", u"1"}, u"Invalid value for wind load factor!", kWindFactorEdit},
        {false, {u"1", u"1", u"1", u"1,0", u"1"}, u"Invalid value for earthquake load factor!", kEarthquakeFactorEdit},
        {false, {u"1", u"1", u"1", u"1", u"R"}, u"Invalid value for roof load factor!", kRoofFactorEdit},
        // The dead-load record: only its Dead field counts.
        {true, {u"", u"", u"", u"", u""}, u"You must enter a dead load factor!", kDeadFactorEdit},
        {true, {u"abc", u"", u"", u"", u""}, u"Invalid value for dead load factor!", kDeadFactorEdit},
        {true, {u"-1", u"", u"", u"", u""}, u"Dead load factor must be greater than zero!", kDeadFactorEdit},
    };
    // With nothing stored, every field is parsed from its text.
    const StoredValues none;
    for (const Case& c : cases) {
        LoadFactorFields fields;
        fields.deadLoad = c.deadLoad;
        for (std::size_t j = 0; j < 5; ++j) fields.texts[j] = std::u16string(c.texts[j]);
        EXPECT_TRUE(FailsWith(CheckLoadFactors(fields, none), c.message, c.control)) << Utf16ToUtf8(c.message);
    }
}

TEST(LoadFactors, AcceptedValuesMakeTheRecord) {
    const StoredValues none;
    // Surrounding spaces, a leading "+" and exponent form are accepted.
    LoadFactorFields fields{{u" 1.2 ", u"-1", u"0", u"+0.5", u"1e0"}, false};
    const LoadCombStructType ordinary = Passed(CheckLoadFactors(fields, none));
    EXPECT_EQ(ordinary.kind, CombinationKind::Ordinary);
    EXPECT_EQ(ordinary.factor, (Factors{1.2, -1, 0, 0.5, 1}));

    // A dead-load record keeps only its Dead factor and stores 0 for the other four.
    fields = {{u"1.4", u"9", u"9", u"9", u"9"}, true};  // disabled fields are not stored
    const LoadCombStructType dead = Passed(CheckLoadFactors(fields, none));
    EXPECT_EQ(dead.kind, CombinationKind::DeadLoad);
    EXPECT_EQ(dead.factor, (Factors{1.4, 0, 0, 0, 0}));

    // Untouched fields keep their values beyond the two decimals shown.
    StoredValues stored;
    // The 0.006 field shows "0.01", yet unchanged texts give back the stored 1.234 and 0.006. An
    // edited field such as "1.5" is parsed from its text.
    fields = LoadFactorFieldsFrom(Ordinary({1.234, 0.006, 0, 0, 0}), stored);
    EXPECT_EQ(fields.texts[1], u"0.01");
    const LoadCombStructType kept = Passed(CheckLoadFactors(fields, stored));
    EXPECT_EQ(kept.factor, (Factors{1.234, 0.006, 0, 0, 0}));
    fields.texts[0] = u"1.5";
    EXPECT_EQ(Passed(CheckLoadFactors(fields, stored)).factor[0], 1.5);
}

}  // namespace
}  // namespace kelvara::checks
