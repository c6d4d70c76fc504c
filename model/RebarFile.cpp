#include "RebarFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "FileIO.h"
#include "Numbers.h"
#include "Text.h"

namespace kelvara {

namespace {

// Each field of a bar line is read through a 32-byte buffer.
constexpr std::size_t kMaxFieldLength = 31;

std::string_view TrimTrailingControls(std::string_view line) {
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
    return line;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLowerAscii(static_cast<unsigned char>(a[i])) != ToLowerAscii(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

void AppendFixed6(std::string& out, double value) {
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value) ? value : 0.0,
                                 std::chars_format::fixed, 6);
    out.append(buffer, r.ec == std::errc{} ? r.ptr : buffer);
}

}  // namespace

std::optional<RebarLine> ParseRebarLine(std::string_view line) {
    line = TrimTrailingControls(line);
    if (line.empty() || line[0] == '*') return std::nullopt;
    std::string_view fields[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t comma = line.find(',');
        if (comma == line.npos && i < 2) return std::nullopt;
        fields[i] = line.substr(0, comma);
        if (fields[i].size() > kMaxFieldLength) return std::nullopt;
        line = comma == line.npos ? std::string_view() : line.substr(comma + 1);
    }
    // The size is the first field with its leading "#" read as a blank.
    std::string_view sizeText = fields[0];
    if (!sizeText.empty() && sizeText[0] == '#') sizeText.remove_prefix(1);
    RebarLine bar{fields[0], ParseInt(sizeText), ParseReal(fields[1]), ParseReal(fields[2])};
    // A bar without a positive diameter and area would later divide by zero.
    if (!(bar.diameter > 0.0) || !(bar.area > 0.0)) return std::nullopt;
    return bar;
}

std::optional<std::vector<RebarStructType>> LoadRebarFile(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return std::nullopt;
    std::vector<RebarStructType> bars;
    for (std::string_view line : SplitLines(std::string_view(*bytes)))
        if (const auto bar = ParseRebarLine(line)) bars.push_back({bar->size, bar->diameter, bar->area});
    return bars;
}

std::string FormatRebarFile(const std::vector<RebarStructType>& bars) {
    std::string text(kRebarFileHeader);
    text += '\n';
    for (const RebarStructType& bar : bars) {
        text += '#';
        text += std::to_string(bar.size);
        text += ", ";
        AppendFixed6(text, bar.diameter);
        text += ", ";
        AppendFixed6(text, bar.area);
        text += '\n';
    }
    return text;
}

std::string SaveRebarFile(const std::filesystem::path& path, const std::vector<RebarStructType>& bars) {
    std::string error = WriteFileAtomically(path, FormatRebarFile(bars));
    return error.empty() ? error : "cannot save '" + path.string() + "': " + error;
}

std::vector<std::string> ReadStirrupSizeList(const std::filesystem::path& path) {
    std::vector<std::string> names;
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return names;
    for (std::string_view line : SplitLines(std::string_view(*bytes)))
        if (const auto bar = ParseRebarLine(line)) names.emplace_back(bar->name);
    return names;
}

void ParseRebarTable(std::string_view bytes, RebarTableRecord& table) {
    std::memset(&table, 0, sizeof table);
    int count = 0;
    for (std::string_view line : SplitLines(bytes)) {
        if (count == kMaxRebarTableBars) break;
        const auto bar = ParseRebarLine(line);
        if (!bar || bar->name.size() >= kBarNameSize) continue;
        ++count;
        CopyToField(std::span(table.name[count]), bar->name);
        table.diameter[count] = bar->diameter;
        table.area[count] = bar->area;
    }
    table.barCount = static_cast<int16_t>(count);
}

void ReadRebarTable(const std::filesystem::path& path, RebarTableRecord& table) {
    const auto bytes = ReadFileBytes(path);
    ParseRebarTable(bytes ? std::string_view(*bytes) : std::string_view(), table);
}

int FindBar(const RebarTableRecord& table, std::string_view name) {
    const int count = std::clamp<int>(table.barCount, 0, kMaxRebarTableBars);
    for (int i = 1; i <= count; ++i)
        if (EqualsIgnoringCase(FieldText(std::span(table.name[i])), name)) return i;
    return 0;
}

}  // namespace kelvara
