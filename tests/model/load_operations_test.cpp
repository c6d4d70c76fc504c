#include "model/LoadOperations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <span>

#include "model/Text.h"

namespace kelvara {
namespace {

LoadInfoStructType Load(int type, int span, int number, std::u16string_view loadCase, double value = 1.0) {
    LoadInfoStructType l{};
    l.loadType = type;
    l.spanNumber = span;
    l.loadNumber = number;
    CopyToField(std::span(l.loadCase), loadCase);
    l.endMomentLeft = type == kEndMomentLoad ? value : 0.0;
    l.uniformLoad = type == kUniformLoad ? value : 0.0;
    l.uniformDistToEnd = type == kUniformLoad ? value + 1 : 0.0;
    l.concentratedLoad = type == kConcentratedLoad ? value : 0.0;
    l.linearLoadAtEnd = type == kLinearLoad ? value : 0.0;
    l.triangularPeakLoad = type == kTriangularLoad ? value : 0.0;
    return l;
}

std::unique_ptr<ProjectData> Empty() {
    auto p = std::make_unique<ProjectData>();
    ClearProjectData(*p);
    return p;
}

// The arrays the list stands for, built by adding each listed load to an
// empty project: equal bytes mean the operations kept list and arrays in step.
void ExpectInStep(const ProjectData& p) {
    auto fresh = Empty();
    fresh->beam.mainSpanLength = p.beam.mainSpanLength;
    fresh->beam.leftCantileverLength = p.beam.leftCantileverLength;
    fresh->beam.rightCantileverLength = p.beam.rightCantileverLength;
    for (const auto& l : p.loads) ASSERT_EQ(AddLoad(*fresh, l), LoadChange::Added) << "two listed loads share a slot";
    EXPECT_EQ(std::memcmp(&fresh->beam, &p.beam, sizeof p.beam), 0) << "the arrays disagree with the list";
}

TEST(LoadOperations, AddWritesTheSlotAndALoadOfATakenSlotReplacesTheListedOne) {
    auto p = Empty();
    EXPECT_EQ(AddLoad(*p, Load(kUniformLoad, 2, 10, u"Roof", 100)), LoadChange::Added);
    EXPECT_EQ(AddLoad(*p, Load(kLinearLoad, 0, 1, u"Dead", 3)), LoadChange::Added);
    EXPECT_EQ(+p->beam.uniformLoad[2][9][4], 100.0);
    EXPECT_EQ(AddLoad(*p, Load(kUniformLoad, 2, 10, u"Roof", 50)), LoadChange::Replaced);
    ASSERT_EQ(p->loads.size(), 2u);
    EXPECT_EQ(p->loads[0].uniformLoad, 50.0);  // in the place of the one it replaced
    EXPECT_EQ(+p->beam.uniformLoad[2][9][4], 50.0);
    // An end moment's slot is its case alone.
    EXPECT_EQ(AddLoad(*p, Load(kEndMomentLoad, 0, 1, u"Live", 5)), LoadChange::Added);
    EXPECT_EQ(AddLoad(*p, Load(kEndMomentLoad, 0, 2, u"live", 7)), LoadChange::Replaced);
    EXPECT_EQ(+p->beam.endMomentLeft[1], 7.0);
    EXPECT_EQ(p->loads.size(), 3u);
    ExpectInStep(*p);
}

TEST(LoadOperations, ALoadThatAddressesNoSlotChangesNothing) {
    const LoadInfoStructType cases[] = {
        Load(kUniformLoad, 0, 1, u"Snow"),         Load(kUniformLoad, 0, 0, u"Dead"),
        Load(kUniformLoad, 0, 11, u"Dead"),        Load(kConcentratedLoad, 0, 11, u"Dead"),
        Load(kLinearLoad, 0, 6, u"Dead"),          Load(kTriangularLoad, 1, 6, u"Dead"),
        Load(kUniformLoad, 3, 1, u"Dead"),         Load(kUniformLoad, -1, 1, u"Dead"),
        Load(kEndMomentLoad, 1, 1, u"Dead"),       Load(5, 0, 1, u"Dead"),
    };
    for (const auto& l : cases) {
        auto p = Empty();
        const auto before = std::make_unique<BeamRecord>(p->beam);
        EXPECT_EQ(AddLoad(*p, l), LoadChange::NoSlot) << "type " << l.loadType << " span " << l.spanNumber;
        EXPECT_TRUE(p->loads.empty());
        EXPECT_EQ(std::memcmp(before.get(), &p->beam, sizeof p->beam), 0);
    }
}

// However many loads come, the list holds at most one per slot:
// 3 spans x 5 cases x (10 + 10 + 5 + 5) + 5 end moments.
TEST(LoadOperations, TheListNeverOutgrowsTheTable) {
    auto p = Empty();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> type(0, 4), span(0, 2), number(1, 10), loadCase(0, 4);
    for (int i = 0; i < 20000; ++i) {
        const int t = type(random);
        const int s = t == kEndMomentLoad ? 0 : span(random);
        AddLoad(*p, Load(t, s, number(random), LoadCaseName(loadCase(random)), i));
    }
    EXPECT_EQ(p->loads.size(), 3u * 5u * 30u + 5u);
    ExpectInStep(*p);
}

TEST(LoadOperations, ReplaceMovesALoadAndRefusesASlotHeldByAnother) {
    auto p = Empty();
    AddLoad(*p, Load(kConcentratedLoad, 0, 1, u"Dead", 4));
    AddLoad(*p, Load(kConcentratedLoad, 0, 2, u"Dead", 6));
    EXPECT_FALSE(ReplaceLoad(*p, 0, Load(kConcentratedLoad, 0, 2, u"Dead", 9)));  // held by entry 1
    EXPECT_FALSE(ReplaceLoad(*p, 2, Load(kConcentratedLoad, 0, 3, u"Dead", 9)));  // no entry 2
    EXPECT_FALSE(ReplaceLoad(*p, 0, Load(kConcentratedLoad, 0, 11, u"Dead", 9)));
    EXPECT_EQ(+p->beam.concentratedLoad[0][0][0], 4.0);
    EXPECT_TRUE(ReplaceLoad(*p, 0, Load(kConcentratedLoad, 1, 1, u"Wind", 9)));
    EXPECT_EQ(+p->beam.concentratedLoad[0][0][0], 0.0);  // its old slot is cleared
    EXPECT_EQ(+p->beam.concentratedLoad[1][0][2], 9.0);
    EXPECT_TRUE(ReplaceLoad(*p, 1, Load(kConcentratedLoad, 0, 2, u"Dead", 8)));  // its own slot
    ExpectInStep(*p);
}

TEST(LoadOperations, RemoveRenumbersTheLoadsAboveAsTheManagerDoes) {
    auto p = Empty();
    for (int n = 1; n <= 3; ++n) AddLoad(*p, Load(kUniformLoad, 0, n, u"Dead", 10.0 * n));
    AddLoad(*p, Load(kUniformLoad, 0, 3, u"Live", 99));   // another case: keeps its number
    AddLoad(*p, Load(kUniformLoad, 1, 3, u"Dead", 77));   // another span: keeps its number
    AddLoad(*p, Load(kEndMomentLoad, 0, 1, u"Dead", 1));
    AddLoad(*p, Load(kEndMomentLoad, 0, 2, u"Live", 2));
    AddLoad(*p, Load(kEndMomentLoad, 0, 3, u"Wind", 3));

    ASSERT_TRUE(RemoveLoad(*p, 1));  // uniform load 2 of Dead on the main span
    EXPECT_EQ(p->loads[0].loadNumber, 1);
    EXPECT_EQ(p->loads[1].loadNumber, 2);  // the former 3
    EXPECT_EQ(p->loads[2].loadNumber, 3);
    EXPECT_EQ(p->loads[3].loadNumber, 3);
    EXPECT_EQ(+p->beam.uniformLoad[0][1][0], 30.0);
    EXPECT_EQ(+p->beam.uniformLoad[0][2][0], 0.0);
    EXPECT_EQ(NextLoadNumber(*p, kUniformLoad, 0, 0), 3);

    ASSERT_TRUE(RemoveLoad(*p, 4));  // the Dead end moment
    EXPECT_EQ(p->loads[4].loadNumber, 1);
    EXPECT_EQ(p->loads[5].loadNumber, 2);
    EXPECT_EQ(+p->beam.endMomentLeft[0], 0.0);
    EXPECT_EQ(NextLoadNumber(*p, kEndMomentLoad, 0, 0), 3);
    EXPECT_FALSE(RemoveLoad(*p, 6));
    ExpectInStep(*p);
}

TEST(LoadOperations, StoreSpanDataWritesTheSpansAndSupportWidths) {
    auto p = Empty();
    StoreSpanData(*p, {.mainSpanLength = 288, .leftCantileverLength = -1, .rightCantileverLength = 60,
                       .leftSupportWidth = 12, .rightSupportWidth = 14});
    EXPECT_EQ(+p->beam.mainSpanLength, 288.0);
    EXPECT_EQ(+p->beam.leftCantileverLength, -1.0);
    EXPECT_EQ(+p->beam.rightCantileverLength, 60.0);
    EXPECT_EQ(+p->design.leftSupportWidth, 12.0);
    EXPECT_EQ(+p->design.rightSupportWidth, 14.0);
}

}  // namespace
}  // namespace kelvara
