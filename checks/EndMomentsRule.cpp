/*
 * Decides whether the End Moments command is refused. Each end of the beam is read from its
 * cantilever length field as fixed or as carrying a cantilever, and each of the four pairings with
 * no other kind of end gets its own message.
 */
#include "EndMomentsRule.h"

#include "model/Numbers.h"

namespace kelvara::checks {

namespace {
constexpr double kTolerance = 0.0001;
bool Fixed(double end) { return ToleranceCompare(end, Compare::Equal, -1.0, kTolerance); }
bool Cantilever(double end) { return ToleranceCompare(end, Compare::Above, 0.0, kTolerance); }
}  // namespace

std::u16string EndMomentsRefusal(const BeamRecord& beam) {
    const double left = beam.leftCantileverLength;
    const double right = beam.rightCantileverLength;
    if (Fixed(left) && Fixed(right)) return u"End Moments are not applicable if the supports at each end of the beam are fixed!";
    if (Cantilever(left) && Cantilever(right)) return u"End Moments are not applicable if both cantilevers are defined!";
    if (Cantilever(left) && Fixed(right))
        return u"End Moments are not applicable if the left cantilever is defined and the right support is fixed!";
    if (Fixed(left) && Cantilever(right))
        return u"End Moments are not applicable if the the left support is fixed and right cantilever is defined!";
    // Reached when at least one end is neither fixed nor a cantilever.
    return {};
}

}  // namespace kelvara::checks
