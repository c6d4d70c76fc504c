// Any bytes as a rebar data file: each line through the bar line parser, and
// the whole through the engine's bar table.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "ProjectChecks.h"
#include "model/FileIO.h"
#include "model/RebarFile.h"

using kelvara::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace kelvara;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The bars the table must hold: the first 15 whose names fit an entry.
    std::vector<RebarLine> fitting;
    for (std::string_view line : SplitLines(bytes)) {
        const auto bar = ParseRebarLine(line);
        if (!bar) continue;
        // A zero, negative or non-finite diameter or area would reach a division in the design.
        Require(bar->diameter > 0.0 && std::isfinite(bar->diameter) && bar->area > 0.0 && std::isfinite(bar->area),
                "a bar without a positive, finite diameter and area");
        Require(bar->name.size() <= 31 && line.substr(0, bar->name.size()) == bar->name &&
                    line.substr(bar->name.size(), 1) == ",",
                "a bar name that is not the line's first field");
        if (bar->name.size() < kBarNameSize && fitting.size() < kMaxRebarTableBars) fitting.push_back(*bar);
    }

    // Filled with garbage first: the parser must zero what it does not set.
    RebarTableRecord table;
    std::memset(&table, 0xA5, sizeof table);
    ParseRebarTable(bytes, table);
    Require(table.barCount >= 0 && table.barCount <= kMaxRebarTableBars, "bar count out of 0..15");
    Require(static_cast<std::size_t>(table.barCount) == fitting.size(), "the table misses or invents bars");
    for (int i = 0; i < kRebarTableEntries; ++i) {
        const char* name = table.name[i];
        Require(std::memchr(name, '\0', kBarNameSize) != nullptr, "a bar name is not NUL-terminated");
        if (i == 0 || i > table.barCount) {
            const char zero[kBarNameSize] = {};
            Require(std::memcmp(name, zero, kBarNameSize) == 0 && table.diameter[i] == 0.0 && table.area[i] == 0.0,
                    "an unused table entry is not zero");
            continue;
        }
        const RebarLine& bar = fitting[static_cast<std::size_t>(i - 1)];
        Require(std::string_view(name, bar.name.size()) == bar.name && table.diameter[i] == bar.diameter &&
                    table.area[i] == bar.area,
                "a table entry differs from its bar line");
        // A stirrup size is looked up by name; the first bar of that name wins.
        const int found = FindBar(table, FieldText(std::span<const char>(name, kBarNameSize)));
        Require(found >= 1 && found <= i, "a bar of the table is not found by its name");
    }
    return 0;
}
