/*
 * Tests the rebar data file, which starts with a fixed header line and has one bar per line as
 * "#size, diameter, area". LoadRebarFile, ReadStirrupSizeList and ReadRebarTable read the same
 * file and must agree on which lines are bars. ReadRebarTable (and ParseRebarTable on text) fills
 * a fixed engine table whose entries start at index 1, and FindBar looks names up in it. Each
 * fixture test works in its own temporary folder.
 */
#include "model/RebarFile.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "model/FileIO.h"

namespace kelvara {
namespace {

namespace fs = std::filesystem;

class RebarFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes that run at the same time out of
        // each other's files.
        folder_ = fs::temp_directory_path() / ("kelvara-rebar-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Write(const std::string& text) {
        const fs::path path = folder_ / "Rebar.dat";
        // Binary mode writes the text byte for byte, so the "\r\n" line end below reaches the
        // readers unchanged.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path folder_;
};

const std::string kHeader = std::string(kRebarFileHeader) + "\n";

TEST_F(RebarFiles, WritesTheFormatAndReadsItBack) {
    const std::vector<RebarStructType> bars = {{4, 0.5, 0.2}, {11, 1.41, 1.56}};
    // Diameter and area are written with six decimals, and each line ends with a single "\n".
    EXPECT_EQ(FormatRebarFile(bars), kHeader + "#4, 0.500000, 0.200000\n#11, 1.410000, 1.560000\n");
    const fs::path path = folder_ / "Rebar.dat";
    ASSERT_EQ(SaveRebarFile(path, bars), "");
    const auto back = LoadRebarFile(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].size, 11);
    EXPECT_EQ((*back)[1].diameter, 1.41);
    EXPECT_EQ((*back)[1].area, 1.56);
    EXPECT_EQ(ReadStirrupSizeList(path), (std::vector<std::string>{"#4", "#11"}));
    RebarTableRecord table;
    ReadRebarTable(path, table);
    EXPECT_EQ(+table.barCount, 2);
    EXPECT_STREQ(table.name[2], "#11");
    EXPECT_EQ(+table.area[2], 1.56);
    EXPECT_EQ(table.name[0][0], '\0');  // entry 0 holds nothing
}

TEST_F(RebarFiles, EveryReaderAgreesOnWhatIsABar) {
    const fs::path path = Write(kHeader +
                                "* a comment line that is far longer than one hundred and twenty-seven bytes, "
                                "#9, 1.128, 1.0, which must never be read as a bar of its own\n"
                                "#3, 0.375, 0.11\r\n"
                                "5, 0.625, 0.31\n"          // no "#": size 5, name "5"
                                "#6, 0.75\n"                // two fields
                                "#7, 0.875, 0\n"            // no area
                                "#8, -1, 0.79\n"            // negative diameter
                                "#9, nan, 1.0\n"            // not a number
                                "#10, 1.270000000000000000000000000001, 1.27\n"  // a field beyond its buffer
                                "#LONGNAME, 1.41, 1.56\n"   // too long for the engine's table
                                "\n"
                                "#14, 1.693, 2.25");        // last line without a line end
    const auto bars = LoadRebarFile(path);
    ASSERT_TRUE(bars);
    std::vector<int> sizes;
    for (const auto& b : *bars) sizes.push_back(b.size);
    // Bad diameters or areas, fields that are too long, blank lines and the over-long comment line
    // are all dropped, while "#LONGNAME" is kept with size 0 because it has no number after the
    // "#". The last line is read even though it has no line end.
    EXPECT_EQ(sizes, (std::vector<int>{3, 5, 0, 14}));
    // Stirrup names are the first field as written, so "5" keeps no "#".
    EXPECT_EQ(ReadStirrupSizeList(path), (std::vector<std::string>{"#3", "5", "#LONGNAME", "#14"}));

    RebarTableRecord table;
    ReadRebarTable(path, table);
    // "#LONGNAME" is too long for a table name, so only 3 of the 4 bars get an entry.
    ASSERT_EQ(table.barCount, 3);
    EXPECT_STREQ(table.name[1], "#3");
    EXPECT_STREQ(table.name[2], "5");
    EXPECT_STREQ(table.name[3], "#14");
    EXPECT_EQ(+table.diameter[3], 1.693);
    EXPECT_EQ(FindBar(table, "#14"), 3);
    EXPECT_EQ(FindBar(table, "#5"), 0);  // the bare number matches no stirrup written with "#"
    EXPECT_EQ(FindBar(table, "5"), 2);
    // 0 is the "not found" result, which works because entry 0 is never filled.
    EXPECT_EQ(FindBar(table, ""), 0);
}

TEST_F(RebarFiles, TheEnginesTableHoldsFifteenBars) {
    std::string text = kHeader;
    for (int size = 1; size <= 20; ++size) text += "#" + std::to_string(size) + ", 1.0, 1.0\n";
    RebarTableRecord table;
    ReadRebarTable(Write(text), table);
    // Of 20 bars only the first 15 fit, and later bars are silently left out.
    EXPECT_EQ(+table.barCount, 15);
    EXPECT_STREQ(table.name[15], "#15");
    EXPECT_EQ(FindBar(table, "#16"), 0);
    EXPECT_EQ(FindBar(table, "#15"), 15);
}

TEST_F(RebarFiles, NamesAreFoundWithoutRegardToCase) {
    RebarTableRecord table;
    ParseRebarTable(kHeader + "#5m, 0.625, 0.31\n", table);
    EXPECT_EQ(FindBar(table, "#5M"), 1);
    // A damaged count never sends the lookup beyond the table.
    table.barCount = 300;
    EXPECT_EQ(FindBar(table, "#none"), 0);
}

TEST_F(RebarFiles, MissingOrEmptyFiles) {
    EXPECT_FALSE(LoadRebarFile(folder_ / "none.dat"));
    EXPECT_TRUE(ReadStirrupSizeList(folder_ / "none.dat").empty());
    RebarTableRecord table;
    // A nonzero fill pattern shows that reading a missing file clears the table rather than
    // leaving old contents in it.
    std::memset(&table, 0x55, sizeof table);
    ReadRebarTable(folder_ / "none.dat", table);
    EXPECT_EQ(+table.barCount, 0);
    EXPECT_EQ(table.name[1][0], '\0');
    // A file with only the header is a valid, empty list, which is different from a missing file.
    const auto onlyHeader = LoadRebarFile(Write(kHeader));
    ASSERT_TRUE(onlyHeader);
    EXPECT_TRUE(onlyHeader->empty());
}

TEST_F(RebarFiles, AFailedSaveIsReported) {
    // The parent folder does not exist, so the save fails and returns a non-empty message.
    EXPECT_NE(SaveRebarFile(folder_ / "missing" / "Rebar.dat", {{4, 0.5, 0.2}}), "");
}

TEST(RebarFile, ShippedFilesHoldTheAstmBars) {
    const fs::path resources = fs::path(KELVARA_SOURCE_DIR) / "resources";
    for (const char* name : {"Rebar.dat", "DefaultRebar.dat"}) {
        const auto bars = LoadRebarFile(resources / name);
        ASSERT_TRUE(bars) << name;
        std::vector<int> sizes;
        for (const auto& b : *bars) sizes.push_back(b.size);
        EXPECT_EQ(sizes, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 18})) << name;
        EXPECT_EQ(bars->back().area, 4.0);
        // Formatting the loaded bars must reproduce each shipped file exactly, so both files are
        // in the canonical format.
        EXPECT_EQ(FormatRebarFile(*bars), ReadFileBytes(resources / name)) << name;
    }
}

}  // namespace
}  // namespace kelvara
