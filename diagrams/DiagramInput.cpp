#include "diagrams/DiagramInput.h"

#include <cmath>

namespace kelvara::diagrams {
namespace {

double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }


}  // namespace

double DiagramInput::SpanLength(int span) const {
    const double length = span == 0 ? mainSpanLength : span == 1 ? leftCantileverLength : rightCantileverLength;
    return std::isfinite(length) && length > 0.0 ? length : 0.0;
}

double DiagramInput::SpanStart(int span) const {
    const double main = SpanLength(1);
    if (span == 1) return 0.0;
    if (span == 0) return main;
    return main + SpanLength(0);
}

double DiagramInput::TotalLength() const { return SpanLength(0) + SpanLength(1) + SpanLength(2); }

calc::SectionGeometry DiagramInput::Geometry() const {
    return calc::SectionGeometryOf(design, FiniteOrZero(mainSpanLength), FiniteOrZero(leftCantileverLength),
                                   FiniteOrZero(rightCantileverLength));
}

std::pair<calc::Span, double> DiagramInput::Locate(double beamX) const {
    if (SpanExists(1) && beamX < SpanStart(0)) return {calc::Span::kLeftCantilever, beamX};
    const double rightStart = SpanStart(2);
    if (SpanExists(2) && beamX > rightStart) return {calc::Span::kRightCantilever, beamX - rightStart};
    return {calc::Span::kMain, beamX - SpanStart(0)};
}

double DiagramInput::DepthAt(double beamX) const {
    const auto [span, x] = Locate(beamX);
    return FiniteOrZero(calc::SectionAt(Geometry(), span, x).depth);
}

double DiagramInput::BarArea(int barIndex) const {
    if (barIndex < 1 || barIndex >= kRebarTableEntries) return 0.0;
    const double area = rebar.area[barIndex];
    return std::isfinite(area) && area > 0.0 ? area : 0.0;
}

calc::StationTableView FactoredTable(const ResultRecord& result, int span, int combinationCount) {
    return calc::ResultTableView(result, 1, span, combinationCount);
}

DiagramInput MakeDiagramInput(const ProjectData& project, const ResultRecord& result,
                              const DesignOutcomeBlock& outcome, const RebarTableRecord& rebar,
                              const DiagramScale& scale) {
    DiagramInput in;
    in.units = project.units;
    in.design = project.design;
    in.mainSpanLength = project.beam.mainSpanLength;
    in.leftCantileverLength = project.beam.leftCantileverLength;
    in.rightCantileverLength = project.beam.rightCantileverLength;
    in.leftHaunch = project.sectionState.leftHaunch != 0;
    in.rightHaunch = project.sectionState.rightHaunch != 0;
    in.combinationCount = project.units.loadCombinationCount;
    for (int s = 0; s < kSpanCount; ++s) in.factored[s] = FactoredTable(result, s, in.combinationCount);
    in.scale = scale;
    in.outcome = outcome;
    in.rebar = rebar;
    in.stirrupBarArea = FiniteOrZero(result.stirrupBarArea);
    return in;
}

}  // namespace kelvara::diagrams
