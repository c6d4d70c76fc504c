// The engineer's choice of top bars and the cut-offs in tension zones that
// the stirrup design must know.
#include <cctype>
#include <string_view>

#include "engine/design/TopBarCandidateDesign.h"
#include "model/Text.h"

namespace kelvara::design {
namespace {

constexpr double kTolerance = 0.0001;

bool SameBarName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int BarOf(const TopBarCandidate& c, int table) { return table == kRightTable ? c.rightBarIndex : c.leftBarIndex; }

// The first accepted candidate whose bar size has the name shown in the
// chosen row of a table; nothing for a row outside the table.
const TopBarCandidate* ChosenCandidate(const TopBarStageInput& in, const TopBarStage& stage, int table, int row) {
    const TopBarTable& t = stage.tables[static_cast<std::size_t>(table)];
    if (row < 0 || row >= t.count || row >= kMaxBarCandidates) return nullptr;
    const std::string_view name = FieldText(std::span<const char>(t.rows[static_cast<std::size_t>(row)].barName));
    const int count = std::min<int>(stage.candidateCount, kMaxBarCandidates);
    for (int i = 0; i < count; ++i) {
        const TopBarCandidate& c = stage.candidates[static_cast<std::size_t>(i)];
        const int bar = BarOf(c, table);
        if (bar <= 0 || bar >= kRebarTableEntries) continue;
        if (SameBarName(FieldText(std::span<const char>(in.rebar.name[bar])), name)) return &c;
    }
    return nullptr;
}

// The fields of one support position (0 left, 2 right), field by field: the
// records are packed.
void CopySupport(const TopBarCandidate& from, int p, TopBarCandidate& to) {
    to.layers[p] = from.layers[p];
    to.bars[p] = from.bars[p];
    to.layerBars[p][0] = from.layerBars[p][0];
    to.layerBars[p][1] = from.layerBars[p][1];
    to.centroid[p][0] = from.centroid[p][0];
    to.centroid[p][1] = from.centroid[p][1];
    to.asRequired[p] = from.asRequired[p];
    to.asCompression[p] = from.asCompression[p];
    to.depth[p] = from.depth[p];
    to.width[p] = from.width[p];
    to.unused180[p] = from.unused180[p];
    to.designMoment[p] = from.designMoment[p];
    to.layerCentroid[p][0] = from.layerCentroid[p][0];
    to.layerCentroid[p][1] = from.layerCentroid[p][1];
    to.phi[p] = from.phi[p];
    if (p == 0) {
        to.leftBarIndex = from.leftBarIndex;
        to.bottomCentroid = from.bottomCentroid;
        to.leftDevelopmentLength[0] = from.leftDevelopmentLength[0];
        to.leftDevelopmentLength[1] = from.leftDevelopmentLength[1];
        to.percentCutLeft = from.percentCutLeft;
        to.cutoffLeft[0] = from.cutoffLeft[0];
        to.cutoffLeft[1] = from.cutoffLeft[1];
    } else {
        to.rightBarIndex = from.rightBarIndex;
        to.rightDevelopmentLength[0] = from.rightDevelopmentLength[0];
        to.rightDevelopmentLength[1] = from.rightDevelopmentLength[1];
        to.percentCutRight = from.percentCutRight;
        to.cutoffRight[0] = from.cutoffRight[0];
        to.cutoffRight[1] = from.cutoffRight[1];
    }
}

}  // namespace

bool ChooseTopBars(const TopBarStageInput& in, const TopBarStage& stage, TopBarChoice choice,
                   DesignOutcomeBlock& outcome) {
    if (!stage.designed) return false;  // nothing to choose from after a failed design
    const auto filled = [&](int table) { return stage.tables[static_cast<std::size_t>(table)].count > 0; };
    TopBarCandidate selected{};
    if (filled(kSpanTable) && !filled(kLeftTable) && !filled(kRightTable)) {
        const TopBarCandidate* c = ChosenCandidate(in, stage, kSpanTable, choice.span);
        if (c == nullptr) return false;
        selected = *c;
    } else {
        bool whole = false;
        if (filled(kLeftTable)) {
            const TopBarCandidate* c = ChosenCandidate(in, stage, kLeftTable, choice.left);
            if (c == nullptr) return false;
            const double spanSteel = c->asRequired[1];
            whole = spanSteel > kTolerance;
            if (whole) selected = *c;
            else CopySupport(*c, 0, selected);
        }
        if (!whole && filled(kRightTable)) {
            const TopBarCandidate* c = ChosenCandidate(in, stage, kRightTable, choice.right);
            if (c == nullptr) return false;
            CopySupport(*c, 2, selected);
            // d' belongs to the left support's bar size when there is one.
            if (!filled(kLeftTable)) selected.bottomCentroid = c->bottomCentroid;
        }
    }
    outcome.top = selected;
    RecordTensionZoneCutoffs(in, outcome);
    return true;
}

void RecordTensionZoneCutoffs(const TopBarStageInput& in, DesignOutcomeBlock& outcome) {
    const double span = in.beam.mainSpanLength;
    double leftMin = span;
    double leftMax = 0.0;
    double rightMin = span;
    double rightMax = 0.0;
    const auto widen = [](double& low, double& high, double x) {
        low = std::min(low, x);
        high = std::max(high, x);
    };
    if (in.design.allowCutsInTensionZone[0] == 'Y') {
        const double topLeft[2] = {outcome.top.cutoffLeft[0], outcome.top.cutoffLeft[1]};
        const double topRight[2] = {outcome.top.cutoffRight[0], outcome.top.cutoffRight[1]};
        const double bottomLeft = outcome.bottom.cutoffLeft;
        const double bottomRight = outcome.bottom.cutoffRight;
        ForEachCombination(in, [&](int c, const CombinationMoments& m) {
            if (!(m.saggingMoment > 0)) return;  // no location of a largest sagging moment
            const auto hogs = [&](double x) {
                return calc::EvaluateAt(in.moments, c, x, calc::SideRule::Smaller).moment < 0;
            };
            const auto sags = [&](double x) {
                return calc::EvaluateAt(in.moments, c, x, calc::SideRule::Larger).moment > 0;
            };
            // Top bars end in tension where the moment still hogs.
            if (topLeft[0] > kTolerance && topLeft[0] < m.saggingX && hogs(topLeft[0]))
                widen(leftMin, leftMax, topLeft[0]);
            if (topLeft[1] > kTolerance && hogs(topLeft[1])) leftMax = std::max(leftMax, topLeft[1]);
            if (topRight[0] > kTolerance && span - topRight[0] > m.saggingX && hogs(span - topRight[0]))
                widen(rightMin, rightMax, topRight[0]);
            if (topRight[1] > kTolerance && hogs(span - topRight[1])) rightMax = std::max(rightMax, topRight[1]);
            // Bottom bars end in tension where the moment still sags.
            if (bottomLeft > kTolerance && sags(bottomLeft)) widen(leftMin, leftMax, bottomLeft);
            if (bottomRight > kTolerance && sags(span - bottomRight)) widen(rightMin, rightMax, bottomRight);
        });
    }
    outcome.tensionCutoffLeftMin = leftMin;
    outcome.tensionCutoffLeftMax = leftMax;
    outcome.tensionCutoffRightMin = rightMin;
    outcome.tensionCutoffRightMax = rightMax;
}

}  // namespace kelvara::design
