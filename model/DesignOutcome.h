// The bar layouts the design stages propose and the engineer chooses, shared
// byte for byte by the engine and the program (the program's views, dialogs
// and diagrams read them). Internal units: inches, square inches, lb-in.
//
// Positions are 0 left support face, 1 mid-span, 2 right support face.
#pragma once

#include <cstddef>
#include <cstdint>

#include "StirrupTable.h"

namespace kelvara {

inline constexpr int kPositionCount = 3;
inline constexpr int kMaxBarCandidates = 13;
inline constexpr int kMaxStirrupZones = 30;  // per side

#pragma pack(push, 1)

// One bottom-bar layout for one bar size.
struct BarCandidate {
    int16_t layers[kPositionCount];         // 0, 1 or 2
    int16_t bars[kPositionCount];           // total bars
    int16_t layerBars[kPositionCount][2];   // bars in layer 1 and in layer 2
    int16_t barIndex;                       // rebar table index of the bar size
    int16_t fourThirdsFlag;                 // 1 raised to 4/3 of required, 0 not, -1 undecided
    double topCentroid;                     // d': top face to top bars of this size
    double bottomCentroid[kPositionCount];  // bottom face to the bottom bars' centroid
    double asRequired[kPositionCount];
    double asCompression[kPositionCount];
    double depth[kPositionCount];           // total depth h
    double width[kPositionCount];           // bottom (web) width
    double unused156[kPositionCount];       // zero at the supports
    double designMoment[kPositionCount];
    double layerCentroid[kPositionCount][2];  // first layer, outer layer
    double developmentLength[kPositionCount];
    double percentIntoLeftSupport;
    double percentIntoRightSupport;
    double cutoffLeft;   // from the left support centreline; 0 = no cut
    double cutoffRight;  // from the right support centreline
    double phi[kPositionCount];
};

// One top-bar layout for one bar size.
struct TopBarCandidate {
    int16_t layers[kPositionCount];
    int16_t bars[kPositionCount];
    int16_t layerBars[kPositionCount][2];  // top (first) layer, lower (second) layer
    int16_t leftBarIndex;
    int16_t rightBarIndex;
    double centroid[kPositionCount][2];    // top face to all top steel, to the bars past the first cut-off
    double bottomCentroid;                 // d': bottom face to the compression steel
    double asRequired[kPositionCount];
    double asCompression[kPositionCount];
    double depth[kPositionCount];
    double width[kPositionCount];          // width of the compression face
    double unused180[kPositionCount];
    double designMoment[kPositionCount];   // negative, with its sign
    double layerCentroid[kPositionCount][2];
    double leftDevelopmentLength[2];       // Ld1, Ld2
    double rightDevelopmentLength[2];
    double percentCutLeft;
    double percentCutRight;
    double cutoffLeft[2];                  // first and second, from the left support centreline
    double cutoffRight[2];                 // from the right support centreline
    double phi[kPositionCount];
};

// A row of the bottom-bar choices table, in display units.
struct BottomBarChoiceRow {
    double designMoment;
    double asRequired;  // at mid-span
    double asProvided;  // mid-span bars x bar area
    char barName[8];
    int32_t bars;
    int32_t layers;
    int32_t percentIntoLeftSupport;
    int32_t percentIntoRightSupport;
};

// A row of a top-bar choices table, in display units.
struct TopBarChoiceRow {
    char barName[8];
    double designMoment;
    double asRequired;
    int32_t bars;
    int32_t layers;
};

// What the design stages settle, returned to the program at the report stage.
struct DesignOutcomeBlock {
    BarCandidate bottom;
    TopBarCandidate top;
    // Where bars are cut in a tension zone, for the stirrup design: from the
    // left support centreline (minimum, maximum) and from the right.
    double tensionCutoffLeftMin;
    double tensionCutoffLeftMax;
    double tensionCutoffRightMin;
    double tensionCutoffRightMax;
    uint8_t reserved744[4080 - 744];
    // The stirrup zones of each side (main span left, main span right, left
    // cantilever, right cantilever), zone 0 first: where each zone starts,
    // from that side's support centreline; its spacing (1000 where no
    // stirrups are needed, 0 where there is no zone); and the torsion steel,
    // always 0 (no torsion reinforcement is designed).
    double stirrupZoneStart[kStirrupSides][kMaxStirrupZones];
    double stirrupZoneSpacing[kStirrupSides][kMaxStirrupZones];
    double stirrupZoneAvh[kStirrupSides][kMaxStirrupZones];
    double stirrupZoneAl[kStirrupSides][kMaxStirrupZones];
    double stirrupZoneS2[kStirrupSides][kMaxStirrupZones];
};

#pragma pack(pop)

static_assert(sizeof(BarCandidate) == 332);
static_assert(offsetof(BarCandidate, barIndex) == 24);
static_assert(offsetof(BarCandidate, topCentroid) == 28);
static_assert(offsetof(BarCandidate, bottomCentroid) == 36);
static_assert(offsetof(BarCandidate, asRequired) == 60);
static_assert(offsetof(BarCandidate, asCompression) == 84);
static_assert(offsetof(BarCandidate, depth) == 108);
static_assert(offsetof(BarCandidate, width) == 132);
static_assert(offsetof(BarCandidate, unused156) == 156);
static_assert(offsetof(BarCandidate, designMoment) == 180);
static_assert(offsetof(BarCandidate, layerCentroid) == 204);
static_assert(offsetof(BarCandidate, developmentLength) == 252);
static_assert(offsetof(BarCandidate, percentIntoLeftSupport) == 276);
static_assert(offsetof(BarCandidate, percentIntoRightSupport) == 284);
static_assert(offsetof(BarCandidate, cutoffLeft) == 292);
static_assert(offsetof(BarCandidate, cutoffRight) == 300);
static_assert(offsetof(BarCandidate, phi) == 308);

static_assert(sizeof(TopBarCandidate) == 380);
static_assert(offsetof(TopBarCandidate, leftBarIndex) == 24);
static_assert(offsetof(TopBarCandidate, rightBarIndex) == 26);
static_assert(offsetof(TopBarCandidate, centroid) == 28);
static_assert(offsetof(TopBarCandidate, bottomCentroid) == 76);
static_assert(offsetof(TopBarCandidate, asRequired) == 84);
static_assert(offsetof(TopBarCandidate, asCompression) == 108);
static_assert(offsetof(TopBarCandidate, depth) == 132);
static_assert(offsetof(TopBarCandidate, width) == 156);
static_assert(offsetof(TopBarCandidate, unused180) == 180);
static_assert(offsetof(TopBarCandidate, designMoment) == 204);
static_assert(offsetof(TopBarCandidate, layerCentroid) == 228);
static_assert(offsetof(TopBarCandidate, leftDevelopmentLength) == 276);
static_assert(offsetof(TopBarCandidate, rightDevelopmentLength) == 292);
static_assert(offsetof(TopBarCandidate, percentCutLeft) == 308);
static_assert(offsetof(TopBarCandidate, percentCutRight) == 316);
static_assert(offsetof(TopBarCandidate, cutoffLeft) == 324);
static_assert(offsetof(TopBarCandidate, cutoffRight) == 340);
static_assert(offsetof(TopBarCandidate, phi) == 356);

static_assert(sizeof(BottomBarChoiceRow) == 48);
static_assert(offsetof(BottomBarChoiceRow, barName) == 24);
static_assert(offsetof(BottomBarChoiceRow, bars) == 32);
static_assert(offsetof(BottomBarChoiceRow, percentIntoRightSupport) == 44);
static_assert(sizeof(TopBarChoiceRow) == 32);
static_assert(offsetof(TopBarChoiceRow, designMoment) == 8);
static_assert(offsetof(TopBarChoiceRow, bars) == 24);

static_assert(sizeof(DesignOutcomeBlock) == 8880);
static_assert(offsetof(DesignOutcomeBlock, top) == 332);
static_assert(offsetof(DesignOutcomeBlock, tensionCutoffLeftMin) == 712);
static_assert(offsetof(DesignOutcomeBlock, tensionCutoffRightMax) == 736);
static_assert(offsetof(DesignOutcomeBlock, reserved744) == 744);
static_assert(offsetof(DesignOutcomeBlock, stirrupZoneStart) == 4080);
static_assert(offsetof(DesignOutcomeBlock, stirrupZoneSpacing) == 5040);
static_assert(offsetof(DesignOutcomeBlock, stirrupZoneAvh) == 6000);
static_assert(offsetof(DesignOutcomeBlock, stirrupZoneAl) == 6960);
static_assert(offsetof(DesignOutcomeBlock, stirrupZoneS2) == 7920);

}  // namespace kelvara
