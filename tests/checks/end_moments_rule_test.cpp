/*
 * Checks when the End Moments editor is refused: EndMomentsRefusal returns the refusal text for
 * the beam, or an empty string when the editor may open. In these cases a negative cantilever
 * length acts as a fixed end, a positive one as a cantilever, and zero or 0.00005 as a pinned end;
 * a pinned end on either side lets the editor open.
 */
#include <gtest/gtest.h>

#include "checks/EndMomentsRule.h"

namespace kelvara::checks {
namespace {

TEST(EndMomentsRule, RefusedUnlessAnEndIsPinned) {
    const struct {
        double left, right;
        const char16_t* message;  // null: the loads manager opens
    } cases[] = {
        {-1, -1, u"End Moments are not applicable if the supports at each end of the beam are fixed!"},
        {60, 48, u"End Moments are not applicable if both cantilevers are defined!"},
        {60, -1, u"End Moments are not applicable if the left cantilever is defined and the right support is fixed!"},
        {-1, 48, u"End Moments are not applicable if the the left support is fixed and right cantilever is defined!"},
        {0, -1, nullptr},
        {-1, 0, nullptr},
        {0, 0, nullptr},
        {60, 0, nullptr},
        {0.00005, -1, nullptr},    // a cantilever this short is a pinned end
        {-1.00005, -1, u"End Moments are not applicable if the supports at each end of the beam are fixed!"},
    };
    for (const auto& c : cases) {
        BeamRecord beam{};
        beam.leftCantileverLength = c.left;
        beam.rightCantileverLength = c.right;
        // A null message stands for the empty string, and streaming both lengths names the case
        // that fails.
        EXPECT_EQ(EndMomentsRefusal(beam), c.message ? std::u16string(c.message) : std::u16string())
            << c.left << " " << c.right;
    }
}

}  // namespace
}  // namespace kelvara::checks
