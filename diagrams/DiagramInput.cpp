#include "diagrams/DiagramInput.h"

#include <cmath>

namespace kelvara::diagrams {
namespace {

double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }


// The columns of a view in one fixed order, so that a copy can be bound back.
std::array<std::span<const double> calc::StationTableView::*, 13> ColumnMembers() {
    using V = calc::StationTableView;
    return {&V::position,       &V::loadEnd,       &V::loadStart,     &V::coupleEnd,  &V::coupleStart,
            &V::axialLoadEnd,   &V::axialLoadStart, &V::axialForceEnd, &V::axialForceStart,
            &V::shearEnd,       &V::shearStart,     &V::momentEnd,     &V::momentStart};
}

}  // namespace

StationTableCopy::StationTableCopy(const calc::StationTableView& view)
    : stationCount_(view.stationCount.begin(), view.stationCount.end()) {
    const auto members = ColumnMembers();
    for (std::size_t i = 0; i < kColumns; ++i) {
        const std::span<const double> column = view.*members[i];
        columns_[i].assign(column.begin(), column.end());
    }
    view_.combinationCount = view.combinationCount;
    view_.stationCapacity = view.stationCapacity;
    Bind();
}

StationTableCopy& StationTableCopy::operator=(const StationTableCopy& other) {
    if (this != &other) *this = StationTableCopy(other.view_);
    return *this;
}

StationTableCopy::StationTableCopy(StationTableCopy&& other) noexcept
    : stationCount_(std::move(other.stationCount_)), columns_(std::move(other.columns_)), view_(other.view_) {
    Bind();
    other.view_ = {};
}

StationTableCopy& StationTableCopy::operator=(StationTableCopy&& other) noexcept {
    if (this == &other) return *this;
    stationCount_ = std::move(other.stationCount_);
    columns_ = std::move(other.columns_);
    view_ = other.view_;
    Bind();
    other.view_ = {};
    return *this;
}

void StationTableCopy::Bind() {
    view_.stationCount = stationCount_;
    const auto members = ColumnMembers();
    for (std::size_t i = 0; i < kColumns; ++i) view_.*members[i] = columns_[i];
}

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
    for (int s = 0; s < kSpanCount; ++s)
        in.factored[static_cast<std::size_t>(s)] = StationTableCopy(FactoredTable(result, s, in.combinationCount));
    in.scale = scale;
    in.outcome = outcome;
    in.rebar = rebar;
    in.stirrupBarArea = FiniteOrZero(result.stirrupBarArea);
    for (int c = 0; c < kCombinationSlots; ++c)
        for (int i = 0; i < kLoadCaseCount; ++i) {
            const double f = project.beam.loadFactor[c][i];  // by value: a packed field
            in.loadFactors[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = FiniteOrZero(f);
        }
    return in;
}

}  // namespace kelvara::diagrams
