#include "checks/RebarList.h"

#include "CheckTesting.h"

namespace kelvara::checks {
namespace {

RebarList Sizes(std::initializer_list<int> sizes) {
    std::vector<RebarStructType> bars;
    for (int s : sizes) bars.push_back({s, s / 8.0, 0.1 * s});
    return RebarList(bars);
}

std::vector<int> SizesOf(const RebarList& list) {
    std::vector<int> sizes;
    for (const RebarStructType& bar : list.Bars()) sizes.push_back(bar.size);
    return sizes;
}

TEST(RebarList, RowsShowNameDiameterAndArea) {
    const RebarList list(std::vector<RebarStructType>{{4, 0.5, 0.2}, {11, 1.41, 1.56}, {9, 1.128, 1.0}, {3, 0.3754, 0.105}});
    const auto rows = list.Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::array<std::u16string, 3>{u"#4", u"0.5", u"0.2"}));
    EXPECT_EQ(rows[1], (std::array<std::u16string, 3>{u"#11", u"1.41", u"1.56"}));
    EXPECT_EQ(rows[2], (std::array<std::u16string, 3>{u"#9", u"1.128", u"1"}));
    EXPECT_EQ(rows[3], (std::array<std::u16string, 3>{u"#3", u"0.375", u"0.1"}));
}

TEST(RebarList, InsertAndReplaceKeepSizeOrder) {
    RebarList list = Sizes({4, 5, 8});
    EXPECT_EQ(list.Insert({6, 0.75, 0.44}), 2);  // between 5 and 8
    EXPECT_EQ(list.Insert({2, 0.25, 0.05}), 0);  // before the first
    EXPECT_EQ(list.Insert({10, 1.27, 1.27}), 5);  // after the last
    EXPECT_EQ(SizesOf(list), (std::vector<int>{2, 4, 5, 6, 8, 10}));

    // Same size: replaced where it stands; new size: moved to its place.
    EXPECT_EQ(list.Replace(2, {5, 0.6, 0.3}), 2);
    EXPECT_EQ(list.Bars()[2].diameter, 0.6);
    EXPECT_EQ(list.Replace(2, {9, 1.128, 1.0}), 4);
    EXPECT_EQ(SizesOf(list), (std::vector<int>{2, 4, 6, 8, 9, 10}));
    EXPECT_EQ(list.Replace(4, {1, 0.1, 0.01}), 0);
    EXPECT_EQ(SizesOf(list), (std::vector<int>{1, 2, 4, 6, 8, 10}));
    EXPECT_EQ(list.Replace(6, {3, 1, 1}), -1);  // no such row: nothing changes
    EXPECT_EQ(list.Count(), 6);

    // A file's unsorted list: a new bar goes before the first larger size.
    RebarList unsorted = Sizes({8, 4, 9});
    EXPECT_EQ(unsorted.Insert({5, 1, 1}), 0);
}

TEST(RebarList, RemoveSelectsTheSamePositionOrTheLast) {
    RebarList list = Sizes({3, 4, 5});
    EXPECT_EQ(list.Remove(1), 1);
    EXPECT_EQ(list.Remove(1), 0);
    EXPECT_EQ(list.Remove(0), -1);
    EXPECT_EQ(list.Remove(0), -1);
}

TEST(RebarList, ProposedCopySizeIsTheFirstGapCountingFromOne) {
    struct Case {
        std::initializer_list<int> sizes;
        int proposed;
    };
    const Case cases[] = {{{1, 2, 5}, 3}, {{1, 2, 3}, 4}, {{}, 1}, {{3, 4, 5}, 1}, {{1, 3}, 2}};
    for (const Case& c : cases) EXPECT_EQ(Sizes(c.sizes).ProposedCopySize(), c.proposed);
}

TEST(RebarList, SixteenBarsAtMost) {
    RebarList list;
    for (int s = 1; s <= 15; ++s) list.Insert({s, 1, 1});
    EXPECT_EQ(list.RefuseAdd(), std::nullopt);
    list.Insert({16, 1, 1});
    EXPECT_EQ(list.RefuseAdd(), u"Cannot define more than 16 reinforcing bars!");
}

BarFields Fields(std::u16string_view size, std::u16string_view diameter, std::u16string_view area) {
    return {std::u16string(size), std::u16string(diameter), std::u16string(area)};
}

TEST(CheckBar, FailuresInOrder) {
    const RebarList list = Sizes({4, 5, 8});
    struct Case {
        BarFields fields;
        int row;  // -1: a new bar
        std::u16string_view message;
        int control;
    };
    const std::u16string_view duplicate = u"The reinforcing bar size entered already exists.  Please enter a unique size.";
    const Case cases[] = {
        {Fields(u" ", u"", u""), -1, u"You must enter a reinforcing bar size!", kBarSizeEdit},
        {Fields(u"x", u" ", u""), -1, u"You must enter a reinforcing bar diameter!", kBarDiameterEdit},
        {Fields(u"x", u"x", u""), -1, u"You must enter a reinforcing bar area!", kBarAreaEdit},
        {Fields(u"#", u"x", u"x"), -1, u"Invalid value for size!", kBarSizeEdit},
        {Fields(u"#7a", u"x", u"x"), -1, u"Invalid value for size!", kBarSizeEdit},
        {Fields(u"7.0", u"x", u"x"), -1, u"Invalid value for size!", kBarSizeEdit},
        {Fields(u"##7", u"x", u"x"), -1, u"Invalid value for size!", kBarSizeEdit},
        {Fields(u"0", u"x", u"x"), -1, u"Invalid value for size!", kBarSizeEdit},
        {Fields(u"#-3", u"x", u"x"), -1, u"Invalid value for size!", kBarSizeEdit},
        {Fields(u"1000000", u"x", u"x"), -1, u"Invalid value for size!", kBarSizeEdit},
        {Fields(u"99999999999999999999", u"x", u"x"), -1, u"Invalid value for size!", kBarSizeEdit},
        {Fields(u"#8", u"x", u"x"), -1, duplicate, kBarSizeEdit},
        {Fields(u"8", u"x", u"x"), 1, duplicate, kBarSizeEdit},  // bar 5 changed to 8
        {Fields(u"6", u"1/2", u"x"), -1, u"Invalid value for diameter!", kBarDiameterEdit},
        {Fields(u"6", u"0", u"x"), -1, u"Diameter cannot be negative or zero!", kBarDiameterEdit},
        {Fields(u"6", u"0.00009", u"x"), -1, u"Diameter cannot be negative or zero!", kBarDiameterEdit},
        {Fields(u"6", u"-0.75", u"x"), -1, u"Diameter cannot be negative or zero!", kBarDiameterEdit},
        {Fields(u"6", u"0.75", u"inf"), -1, u"Invalid value for area!", kBarAreaEdit},
        {Fields(u"6", u"0.75", u"-0.44"), -1, u"Area cannot be negative or zero!", kBarAreaEdit},
        {Fields(u"6", u"0.75", u"0.0000001"), -1, u"Area cannot be negative or zero!", kBarAreaEdit},
    };
    const StoredValues none;
    for (const Case& c : cases)
        EXPECT_TRUE(FailsWith(CheckBar(c.fields, none, list, c.row), c.message, c.control)) << Utf16ToUtf8(c.message);
}

TEST(CheckBar, AcceptedBars) {
    const RebarList list = Sizes({4, 5, 8});
    const StoredValues none;
    // With or without "#" the size is 7.
    for (std::u16string_view size : {u"7", u" #7 ", u"#07"}) {
        const RebarStructType bar = Passed(CheckBar(Fields(size, u"0.875", u"0.6"), none, list, -1));
        EXPECT_EQ(bar.size, 7);
        EXPECT_EQ(bar.diameter, 0.875);
        EXPECT_EQ(bar.area, 0.6);
    }
    EXPECT_EQ(Passed(CheckBar(Fields(u"#999999", u"1", u"1"), none, list, -1)).size, 999999);
    // A bar keeps its own size when modified; 9 is free.
    EXPECT_EQ(Passed(CheckBar(Fields(u"#5", u"1", u"1"), none, list, 1)).size, 5);
    EXPECT_EQ(Passed(CheckBar(Fields(u"9", u"1", u"1"), none, list, 1)).size, 9);

    // Untouched fields keep the file's values beyond the decimals shown.
    StoredValues stored;
    const BarFields shown = BarFieldsFrom({9, 1.1284, 1.004}, stored);
    EXPECT_EQ(shown, Fields(u"#9", u"1.128", u"1"));
    const RebarStructType kept = Passed(CheckBar(shown, stored, list, -1));
    EXPECT_EQ(kept.diameter, 1.1284);
    EXPECT_EQ(kept.area, 1.004);
}

TEST(CheckCopySize, FailuresAndTheNewSize) {
    const RebarList list = Sizes({1, 2, 5});
    struct Case {
        std::u16string_view text;
        std::u16string_view message;
    };
    const Case cases[] = {
        {u"  ", u"You must enter a reinforcing bar size!"},
        {u"#0", u"Invalid To Size ID!"},
        {u"-4", u"Invalid To Size ID!"},
        {u"four", u"Invalid To Size ID!"},
        {u"#1000000", u"Invalid To Size ID!"},
        {u"#5", u"To size must be unique!"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(FailsWith(CheckCopySize(c.text, list), c.message, kCopyToSizeEdit)) << Utf16ToUtf8(c.message);
    EXPECT_EQ(Passed(CheckCopySize(u"#3", list)), 3);
    EXPECT_EQ(Passed(CheckCopySize(u" 14", list)), 14);
}

}  // namespace
}  // namespace kelvara::checks
