// The DXF and SVG files: the frame of the DXF file, its records, handles,
// colours and layers, repeatability, and failures to write.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DesignedExample.h"
#include "cli/RuleChoices.h"
#include "session/DesignSession.h"
#include "diagrams/DxfTarget.h"
#include "diagrams/SvgTarget.h"

namespace kelvara::diagrams::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The group code / value pairs of the entities, as (code, value).
std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<std::string>& lines) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) pairs.emplace_back(lines[i], lines[i + 1]);
    return pairs;
}

// A diagram left open while the engineer designs again: the next run frees
// the result arrays the input was made from and fills new ones. The input
// holds its own copy, so it draws what it drew before; a view into the
// freed arrays is a use after free under AddressSanitizer, and is caught
// here without it too, because the new arrays are then overwritten.
TEST(DiagramInput, OutlivesTheResultArraysOfItsRun) {
    const auto ex = DesignExample("two-cantilevers.kvr");
    ASSERT_TRUE(ex);
    const std::string before = DxfDocument(ex->input, DiagramMode::kMoment);

    cli::RuleChoices host({});
    session::DocumentFlags flags;
    session::SessionOptions options;
    options.projectPath = std::filesystem::path(KELVARA_SOURCE_DIR) / "examples" / "two-cantilevers.kvr";
    options.reportPath = std::filesystem::temp_directory_path() / "kelvara-diagram-second-run.rtf";
    const session::RunOutcome second =
        session::DesignSession(ex->run.project, *ex->run.results, flags, host, host).Run(options);
    std::error_code error;
    std::filesystem::remove(options.reportPath, error);
    ASSERT_EQ(second.end, session::RunEnd::Completed);

    ResultRecord& result = ex->run.results->result;
    for (int g = 0; g < kResultGroupCount; ++g)
        for (int slot = 0; slot < kResultSlotCount; ++slot) {
            void* data = result.groups[g].data[slot];
            const int32_t count = result.groups[g].count[slot];
            if (data == nullptr || count <= 0) continue;
            const std::size_t element = g == kStationCountGroup ? sizeof(int32_t) : sizeof(double);
            std::memset(data, 0, static_cast<std::size_t>(count) * element);
        }
    EXPECT_EQ(DxfDocument(ex->input, DiagramMode::kMoment), before);
}

TEST(Dxf, FrameRecordsHandlesAndLayers) {
    const auto ex = DesignExample("two-cantilevers.kvr");
    ASSERT_TRUE(ex);
    for (DiagramMode mode : {DiagramMode::kMoment, DiagramMode::kShear}) {
        const std::string dxf = DxfDocument(ex->input, mode);
        const std::vector<std::string> lines = Lines(dxf);
        ASSERT_GT(lines.size(), 8u);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
                  (std::vector<std::string>{"0", "SECTION", "2", "ENTITIES"}));
        EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
                  (std::vector<std::string>{"0", "ENDSEC", "0", "EOF"}));
        // Every entity: its layer (0 or 2 for a LINE, 1 for a TEXT), then its
        // own handle counting from 1.
        const auto pairs = Pairs(lines);
        unsigned expectedHandle = 0;
        std::set<std::string> layers, lineColours;
        int texts = 0, layer2Lines = 0;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (pairs[i] == std::pair<std::string, std::string>{"0", "LINE"}) {
                ASSERT_LT(i + 6, pairs.size());
                EXPECT_EQ(pairs[i + 1].first, "8");
                layers.insert(pairs[i + 1].second);
                layer2Lines += pairs[i + 1].second == "2";
                EXPECT_EQ(pairs[i + 2].first, "5");
                char hex[16];
                std::snprintf(hex, sizeof hex, "%X", ++expectedHandle);
                EXPECT_EQ(pairs[i + 2].second, hex);
                EXPECT_EQ(pairs[i + 3].first, "62");
                lineColours.insert(pairs[i + 3].second);
                EXPECT_EQ(pairs[i + 4].first, "10");
                EXPECT_EQ(pairs[i + 7].first, "21");
                EXPECT_NE(pairs[i + 4].second.find('.'), std::string::npos);
            } else if (pairs[i] == std::pair<std::string, std::string>{"0", "TEXT"}) {
                ++texts;
                ASSERT_LT(i + 7, pairs.size());
                EXPECT_EQ(pairs[i + 1], (std::pair<std::string, std::string>{"8", "1"}));
                char hex[16];
                std::snprintf(hex, sizeof hex, "%X", ++expectedHandle);
                EXPECT_EQ(pairs[i + 2], (std::pair<std::string, std::string>{"5", hex}));
                EXPECT_EQ(pairs[i + 3], (std::pair<std::string, std::string>{"62", "7"}));
                EXPECT_EQ(pairs[i + 6], (std::pair<std::string, std::string>{"40", "300.000000"}));
                EXPECT_EQ(pairs[i + 8], (std::pair<std::string, std::string>{"50", "0.000000"}));
            }
        }
        EXPECT_GT(expectedHandle, 50u);
        EXPECT_GT(texts, 8);
        EXPECT_GT(layer2Lines, 0);
        EXPECT_EQ(layers, (std::set<std::string>{"0", "2"}));
        // The title first, on layer 1 at x = 0.88 x 32767.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 18),
                  (std::vector<std::string>{"0", "TEXT", "8", "1", "5", "1", "62", "7", "10", "28834.960000", "20",
                                            "22936.900000", "40", "300.000000"}));
        EXPECT_EQ(lines[19], mode == DiagramMode::kMoment ? "MOMENT,Mu" : "SHEAR,Vu");
        // Black axes and outline, green strength, orange reinforcement and
        // the combinations' colours (this example has three: blue, red,
        // magenta).
        EXPECT_EQ(lineColours, (std::set<std::string>{"7", "3", "30", "5", "1", "6"}));
        // The same picture twice gives the same bytes.
        EXPECT_EQ(DxfDocument(ex->input, mode), dxf);
    }
}

TEST(Dxf, ExportsInARowAreIdenticalAndFailuresReported) {
    const auto ex = DesignExample("simple-span.kvr");
    ASSERT_TRUE(ex);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kelvara-dxf-test";
    std::filesystem::create_directories(dir);
    const auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    ASSERT_EQ(WriteDxf(dir / "a.dxf", ex->input, DiagramMode::kMoment), "");
    const std::string first = read(dir / "a.dxf");
    ASSERT_EQ(WriteDxf(dir / "a.dxf", ex->input, DiagramMode::kMoment), "");
    EXPECT_EQ(read(dir / "a.dxf"), first);
    EXPECT_EQ(first, DxfDocument(ex->input, DiagramMode::kMoment));

    EXPECT_EQ(WriteDxf(dir / "no-such-folder" / "a.dxf", ex->input, DiagramMode::kMoment),
              "Unable to open DXF file for writing!");
    // A full device: the open succeeds, the writes do not.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(WriteDxf("/dev/full", ex->input, DiagramMode::kShear), "Unable to open DXF file for writing!");
        EXPECT_EQ(WriteSvg("/dev/full", ex->input, DiagramMode::kShear), "Unable to open SVG file for writing!");
    }
    std::filesystem::remove_all(dir);
}

TEST(Dxf, LayerSwitching) {
    DxfTarget t;
    const auto layerOfLast = [&t] {
        const std::string& s = t.text();
        const std::size_t at = s.rfind("0\nLINE\n8\n");
        return s.substr(at + 9, 1);
    };
    const Pen curve{PenRole::kCurve, 1}, stem{PenRole::kStem, 1};
    std::vector<std::string> layers;
    for (const Pen& pen : {curve, stem, curve}) {
        t.Line({0, 0}, {1, 1}, pen);
        layers.push_back(layerOfLast());
    }
    t.Begin(DrawGroup::kBottomBarStrength);  // stays on the current layer
    t.Line({0, 0}, {1, 1}, {PenRole::kStrength, 0});
    layers.push_back(layerOfLast());
    t.Begin(DrawGroup::kTopBarStrength);  // layer 2 for the rest of the drawing
    for (const Pen& pen : {Pen{PenRole::kStrength, 0}, Pen{PenRole::kAxis, 0}, stem, Pen{PenRole::kReinforcement, 0}}) {
        t.Line({0, 0}, {1, 1}, pen);
        layers.push_back(layerOfLast());
    }
    EXPECT_EQ(layers, (std::vector<std::string>{"0", "2", "0", "0", "2", "2", "2", "2"}));
}

TEST(Dxf, TextIsWindows1252) {
    DxfTarget target;
    target.Text({1, 2}, "\xB5m\nx", true);  // micro sign in Windows-1252, and a stray line end
    EXPECT_NE(target.text().find("\n1\n\xB5m x\n"), std::string::npos);
    SvgTarget svg;
    svg.Text({10, 20}, "\xB5<&", false);
    EXPECT_NE(svg.Document().find("\xC2\xB5&lt;&amp;"), std::string::npos);
}

}  // namespace
}  // namespace kelvara::diagrams::testing
