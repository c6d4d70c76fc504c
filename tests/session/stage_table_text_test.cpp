// The stage tables' texts that the dialogs and the command line share: the
// cell formats, the bounds a table's count and recommended row are held to,
// and which list the top-bar dialog shows above.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "model/StirrupTable.h"
#include "model/Units.h"
#include "session/StageTableText.h"

namespace kelvara::session {
namespace {

TEST(StageTableText, CellFormats) {
    const struct {
        std::string shown, expected;
    } cases[] = {
        {StagePercent(33), " 33%"},
        {StagePercent(100), "100%"},
        {StagePercent(0), "  0%"},
        {StageNumber(12.5), "12.5"},
        {StageNumber(3.0), "3"},
        {StageNumber(-0.004), "0"},
        {StageNumber(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {StageNumber(-std::numeric_limits<double>::infinity()), "-inf"},
        {StageNumberOrBlank(0.00009), ""},
        {StageNumberOrBlank(-0.00009), ""},
        {StageNumberOrBlank(0.0002), "0"},
        {StageNumberOrBlank(1.234), "1.23"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, c.expected);
}

TEST(StageTableText, BottomBarRowAndHeadings) {
    BottomBarChoiceRow row{};
    row.designMoment = 123.456;
    row.asRequired = 2.1;
    row.asProvided = 2.37;
    std::memcpy(row.barName, "#8\0\0\0\0\0", 8);
    row.bars = 3;
    row.layers = 1;
    row.percentIntoLeftSupport = 33;
    row.percentIntoRightSupport = 100;
    EXPECT_EQ(BottomBarCells(row), (StageRow{"123.46", "2.1", "2.37", "#8", " 3", " 1", " 33%", "100%"}));
    // A bar name that fills its field is read to the field's end, no further.
    std::memcpy(row.barName, "ABCDEFGH", 8);
    EXPECT_EQ(BottomBarCells(row)[3], "ABCDEFGH");

    UnitsRecord metric{};
    metric.shearMomentForceUnit = static_cast<int16_t>(ParseForceUnit(u"kN"));
    metric.shearMomentLengthUnit = static_cast<int16_t>(ParseLengthUnit(u"m"));
    metric.widthDepthLengthUnit = static_cast<int16_t>(ParseLengthUnit(u"mm"));
    const auto columns = BottomBarColumns(metric);
    ASSERT_EQ(columns.size(), 8u);
    EXPECT_EQ(columns[0].heading, "Design Moment (KN-M)");
    EXPECT_EQ(columns[1].heading, "As Required (mm^2)");
    double total = 0;
    for (const StageColumn& c : columns) total += c.width;
    EXPECT_NEAR(total, 0.98, 1e-9);
}

TEST(StageTableText, RecommendedRowOnlyWithinTheTable) {
    BottomBarTable table;
    std::memcpy(table.rows[1].barName, "#9", 3);
    table.count = 2;
    const std::optional<std::string> none;
    for (const auto& [recommended, expected] : std::initializer_list<std::pair<int32_t, std::optional<std::string>>>{
             {1, "#9"}, {0, ""}, {2, none}, {-1, none}, {99, none}}) {
        table.recommended = recommended;
        EXPECT_EQ(RecommendedBarSize(table), expected) << recommended;
    }
    table.count = 1000;  // a count beyond the rows reads only the rows
    table.recommended = 20;
    EXPECT_EQ(RecommendedBarSize(table), none);
}

TEST(StageTableText, UpperTopBarList) {
    TopBarTables t;
    EXPECT_STREQ(UpperListOf(t).caption, "Left Support");
    t.midSpan.count = 2;
    EXPECT_STREQ(UpperListOf(t).caption, "Mid-Span");
    EXPECT_TRUE(UpperListOf(t).midSpan);
    t.leftSupport.count = 1;
    EXPECT_STREQ(UpperListOf(t).caption, "Left Support");
}

TEST(StageTableText, StirrupZonesWithinTheTable) {
    StirrupTables tables;
    StirrupSpacingTable t{};
    std::strcpy(t.entries[0].firstStirrup, "First Stirrup @ 2 in");
    for (int i = 0; i < kStirrupTableEntries; ++i) {
        std::strcpy(t.entries[i].zone, ("zone " + std::to_string(i)).c_str());
        t.entries[i].al = i;
    }
    std::strcpy(t.entries[3].noneRequired, "None Required beyond 3 ft");
    std::strcpy(t.entries[6].noneRequired, "None Required beyond 6 ft");
    std::memcpy(tables.bytes[kMainSpanRightSide].data(), &t, sizeof t);
    tables.counts[kMainSpanRightSide] = 50;  // more than the ten entries
    const StirrupZones z = ZonesOf(tables, kMainSpanRightSide);
    EXPECT_EQ(z.firstStirrup, "First Stirrup @ 2 in");
    ASSERT_EQ(z.zones.size(), 10u);
    EXPECT_EQ(z.zones[9].first, "zone 9");
    EXPECT_EQ(z.noneRequired, "None Required beyond 6 ft");  // the last one given
    EXPECT_TRUE(ZonesOf(tables, 7).zones.empty());
    tables.counts[kMainSpanRightSide] = -3;
    EXPECT_TRUE(ZonesOf(tables, kMainSpanRightSide).zones.empty());
}

}  // namespace
}  // namespace kelvara::session
