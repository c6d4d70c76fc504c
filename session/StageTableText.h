// The texts of the tables a design run shows between the engine stages: the
// column headings with their units, the cells of every row (numbers with two
// decimals and trailing zeros removed, values near zero left blank,
// percentages in three places) and the stirrup zones. The desktop program's
// dialogs and the command line show the same texts from here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DesignHost.h"
#include "StageTables.h"
#include "model/Records.h"

namespace kelvara::session {

// One column of a stage table: its heading, its width as a fraction of the
// list's width, and whether its cells are texts (aligned left) or numbers.
struct StageColumn {
    std::string heading;
    double width = 0.0;
    bool text = false;
};

using StageRow = std::vector<std::string>;

// The short name of a unit code, trailing blanks removed; "?" for a code
// outside the unit table.
std::string ShortUnitName(int code);

// The units the tables name: "kip-ft", "in^2", "in", "in", "ft".
struct StageUnitNames {
    std::string moment, area, deflection, section, span;
};
StageUnitNames StageUnitNamesOf(const UnitsRecord& units);

// Two decimals, trailing zeros and point removed; a value that is not finite
// reads "NaN", "inf" or "-inf", never as a number.
std::string StageNumber(double value);
// Empty for a value within 0.0001 of zero.
std::string StageNumberOrBlank(double value);
// "%3d%%": 33 reads " 33%".
std::string StagePercent(int32_t value);

// A bar size or other text field of a table, as UTF-8.
std::string StageText(const char* field, std::size_t size);
template <std::size_t N>
std::string StageText(const char (&field)[N]) {
    return StageText(field, N);
}

std::vector<StageColumn> BottomBarColumns(const UnitsRecord& units);
StageRow BottomBarCells(const BottomBarChoiceRow& row);

std::vector<StageColumn> TopBarColumns(const UnitsRecord& units);
StageRow TopBarCells(const TopBarChoiceRow& row);

// The bar size of a table's recommended row, or nothing when the row is
// not one of the table's.
std::optional<std::string> RecommendedBarSize(const BottomBarTable& table);
std::optional<std::string> RecommendedBarSize(const TopBarTable& table);

// The top-bar dialog's upper list: the left support, or the mid-span when
// the left support needs no top bars (negative moment across the span).
struct UpperTopBarList {
    const char* caption;  // "Left Support" or "Mid-Span"
    bool midSpan;
};
UpperTopBarList UpperListOf(const TopBarTables& tables);

std::vector<StageColumn> DeflectionColumns(const UnitsRecord& units);
// The rows in use (at most the table's capacity).
std::vector<StageRow> DeflectionRows(const DeflectionTable& table);

std::vector<StageColumn> StirrupColumns(const UnitsRecord& units);

// One side's stirrup list as the dialog fills it.
struct StirrupZones {
    std::string firstStirrup;
    std::vector<std::pair<std::string, double>> zones;  // text, Al (display unit)
    std::string noneRequired;  // the last entry's "None Required" text that is not empty
};
StirrupZones ZonesOf(const StirrupTables& tables, int side);

// The texts of a stirrup spacing dialog by mode, and the tables of its two
// lists (sides of StirrupSide).
struct StirrupDialogText {
    const char* title;
    const char* leftGroup;
    const char* rightGroup;
    int leftSide;
    int rightSide;
};
StirrupDialogText StirrupDialogTextOf(StirrupDialogMode mode);

// Whether a side has a span: the main span always, a cantilever when its
// length exceeds 0.0001.
bool StirrupSideExists(const BeamRecord& beam, int side);

}  // namespace kelvara::session
