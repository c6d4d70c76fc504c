// The rebar database as its editor works on it: the list of bars kept in
// size order, its limit, the proposal for a copy's size, and the checks of
// the New/Modify and Copy bar dialogs. Sizes are bar numbers ("#5" is 5),
// diameters inches and areas square inches, whatever the project's units.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "checks/FieldChecks.h"
#include "model/RebarTable.h"

namespace kelvara::checks {

enum RebarControl : int {
    kRebarList = 1209,
    kNewBarButton = 1211,
    kEditBarButton = 1212,
    kCopyBarButton = 1213,
    kDeleteBarButton = 1214,
    kBarSizeEdit = 1215,
    kBarDiameterEdit = 1216,
    kBarAreaEdit = 1217,
    kCopyFromSizeLabel = 1222,
    kCopyToSizeEdit = 1224,
    kResetBarsButton = 1248,
};

inline constexpr int kMaxEditorBars = 16;
// "#" and six digits fill the engine's seven-character bar name.
inline constexpr int kMaxBarSize = 999999;

// "#5"
std::u16string BarName(int size);

class RebarList {
public:
    RebarList() = default;
    explicit RebarList(std::vector<RebarStructType> bars) : bars_(std::move(bars)) {}

    const std::vector<RebarStructType>& Bars() const { return bars_; }
    int Count() const { return static_cast<int>(bars_.size()); }
    const RebarStructType* At(int row) const;

    // A row: "#5", the diameter with three decimals and the area with two,
    // trailing zeros removed.
    std::vector<std::array<std::u16string, 3>> Rows() const;

    // "Cannot define more than 16 reinforcing bars!" when New Bar and Copy
    // Bar may not add one.
    std::optional<std::u16string> RefuseAdd() const;
    // The first n, from 1, for which the n-th bar's size is not n.
    int ProposedCopySize() const;
    // Whether another bar than `except` has this size.
    bool HasSize(int size, int except = -1) const;

    // Each returns the bar's row, the one to select. Insert puts a bar before
    // the first bar with a larger size (or at the end); Replace keeps a bar
    // with its size where it stands and moves one with a new size to its
    // place in size order.
    int Insert(const RebarStructType& bar);
    int Replace(int row, const RebarStructType& bar);
    // The row to select after a bar is removed (the same position, or the
    // last row), -1 when the list is then empty.
    int Remove(int row);
    void Clear() { bars_.clear(); }

private:
    std::vector<RebarStructType> bars_;
};

// The New/Modify bar dialog's texts: size, diameter, area.
using BarFields = std::array<std::u16string, 3>;
inline constexpr std::array<int, 3> kBarControls = {kBarSizeEdit, kBarDiameterEdit, kBarAreaEdit};

// The texts for a bar to modify; `stored` remembers the diameter and area
// shown so that untouched fields keep their values at full precision.
BarFields BarFieldsFrom(const RebarStructType& bar, StoredValues& stored);

// The checks of New (`row` -1) or Modify of the bar at `row`: blanks first,
// then size (a leading "#" allowed; 1 to 999999; unique among the other
// bars), diameter and area (numbers above 0).
CheckResult<RebarStructType> CheckBar(const BarFields& fields, const StoredValues& stored, const RebarList& list,
                                      int row);

// The Copy bar dialog's "To Size": the new size, or the failure.
CheckResult<int> CheckCopySize(std::u16string_view text, const RebarList& list);

}  // namespace kelvara::checks
