// Everything a diagram reads, copied by value from the records a design run
// left behind, the factored station tables included: the next design run
// frees the result arrays, and a diagram still open must not read them.
//
// Positions along the drawing run in inches from the left end of the beam
// (the tip of a left cantilever, else the left support centreline).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calc/StationTable.h"
#include "calc/Section.h"
#include "model/DesignOutcome.h"
#include "model/ProjectData.h"
#include "model/RebarTable.h"
#include "model/Records.h"

namespace kelvara::diagrams {

// The four values of the diagram scale block: the most negative and the most
// positive bending moment (lb-in), 1.5 times the most negative and the most
// positive shear (lb).
using DiagramScale = std::array<double, 4>;

// A station table that owns its columns: a copy of a view, whose own view
// points into the copy (and moves and copies with it).
class StationTableCopy {
public:
    StationTableCopy() = default;
    explicit StationTableCopy(const calc::StationTableView& view);
    StationTableCopy(const StationTableCopy& other) : StationTableCopy(other.view_) {}
    StationTableCopy& operator=(const StationTableCopy& other);
    StationTableCopy(StationTableCopy&& other) noexcept;
    StationTableCopy& operator=(StationTableCopy&& other) noexcept;
    ~StationTableCopy() = default;

    const calc::StationTableView& View() const { return view_; }

private:
    static constexpr std::size_t kColumns = 13;
    void Bind();

    std::vector<int32_t> stationCount_;
    std::array<std::vector<double>, kColumns> columns_;
    calc::StationTableView view_;
};

struct DiagramInput {
    UnitsRecord units{};
    DesignRecord design{};
    double mainSpanLength = 0.0;
    double leftCantileverLength = 0.0;   // > 0 a cantilever
    double rightCantileverLength = 0.0;
    bool leftHaunch = false;   // the section definition has the haunch
    bool rightHaunch = false;
    int combinationCount = 0;
    std::array<StationTableCopy, kSpanCount> factored{};  // by span index
    DiagramScale scale{};
    DesignOutcomeBlock outcome{};
    RebarTableRecord rebar{};
    double stirrupBarArea = 0.0;  // in^2
    // The factors of each combination slot on the five load cases (slot 0
    // the dead-load combination), for the legend.
    std::array<std::array<double, kLoadCaseCount>, kCombinationSlots> loadFactors{};

    bool SpanExists(int span) const { return SpanLength(span) > 0.0; }
    // The length of a span, 0 when it does not exist (or is not finite).
    double SpanLength(int span) const;
    // Where a span starts along the drawing's x axis.
    double SpanStart(int span) const;
    double TotalLength() const;
    calc::SectionGeometry Geometry() const;
    // Total depth of the section at a drawing position: on the cantilever
    // there, else on the main span.
    double DepthAt(double beamX) const;
    // The span under a drawing position and the position along it.
    std::pair<calc::Span, double> Locate(double beamX) const;
    // Bar area of a rebar table entry; 0 outside the table.
    double BarArea(int barIndex) const;
};

// The factored-pass station table of a span (0 main, 1 left cantilever, 2
// right cantilever) in the result arrays. An empty view (no combinations)
// when the counts or addresses do not describe a complete table.
calc::StationTableView FactoredTable(const ResultRecord& result, int span, int combinationCount);

DiagramInput MakeDiagramInput(const ProjectData& project, const ResultRecord& result,
                              const DesignOutcomeBlock& outcome, const RebarTableRecord& rebar,
                              const DiagramScale& scale);

}  // namespace kelvara::diagrams
