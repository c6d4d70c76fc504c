// The rebar data file ("Rebar.dat", and the factory copy "DefaultRebar.dat"):
// 8-bit text, a header line, then one "#size, diameter, area" line per bar,
// in inches and square inches. Lines starting with "*" are comments.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RebarTable.h"

namespace kelvara {

inline constexpr std::string_view kRebarFileHeader =
    "***** REBAR DATA FILE: SIZE, DIAMETER, AREA - PER LINE *****";

// One bar line as every reader sees it. A line is a bar when it is not a
// comment, has at least three comma-separated fields of at most 31 characters
// each, and a positive, finite diameter and area.
struct RebarLine {
    std::string_view name;  // the first field as written, e.g. "#5"
    int size;               // the first field read as an integer after its "#"
    double diameter;
    double area;
};
std::optional<RebarLine> ParseRebarLine(std::string_view line);

// The bars of the file, in file order, for the rebar database editor.
// Nothing when the file does not exist.
std::optional<std::vector<RebarStructType>> LoadRebarFile(const std::filesystem::path& path);

// The whole file for a list of bars, as bytes.
std::string FormatRebarFile(const std::vector<RebarStructType>& bars);

// Writes the list atomically. Returns an empty text on success, else a
// one-line reason; on failure the old file is left as it was.
std::string SaveRebarFile(const std::filesystem::path& path, const std::vector<RebarStructType>& bars);

// The bar names for the stirrup size list, in file order; empty when the file
// cannot be read.
std::vector<std::string> ReadStirrupSizeList(const std::filesystem::path& path);

// The engine's bar table: the first 15 bars of the file in entries 1 to 15
// (names longer than 7 characters are skipped). The table is zeroed first and
// stays empty when the file cannot be read.
void ReadRebarTable(const std::filesystem::path& path, RebarTableRecord& table);
void ParseRebarTable(std::string_view bytes, RebarTableRecord& table);

// Index (1..barCount) of a bar name in the table, compared without regard to
// case, or 0 when it is not there.
int FindBar(const RebarTableRecord& table, std::string_view name);

}  // namespace kelvara
