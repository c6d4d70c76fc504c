#include "diagrams/DiagramTarget.h"

namespace kelvara::diagrams {

Rgb ScreenColour(const Pen& pen) {
    switch (pen.role) {
        case PenRole::kCurve:
        case PenRole::kStem: {
            static constexpr Rgb kCombination[5] = {
                {0, 0, 255}, {255, 0, 0}, {255, 0, 255}, {128, 0, 64}, {192, 192, 192}};
            const int c = pen.combination >= 1 ? pen.combination : 1;
            return kCombination[(c - 1) % 5];
        }
        case PenRole::kStrength:
            return {0, 200, 0};
        case PenRole::kReinforcement:
            return {255, 128, 64};
        case PenRole::kAxis:
            break;
    }
    return {0, 0, 0};
}

}  // namespace kelvara::diagrams
