// The report stage of a design run: the report written from the engine's
// state, the diagram scale values, and the analysis arrays handed to the
// program for its diagrams.
#pragma once

#include <array>
#include <string>

#include "engine/Engine.h"
#include "engine/report/Report.h"

namespace kelvara::report {

// The engine state the report prints, with the job texts and the section
// state the program passes to the report stage.
ReportInputs InputsOf(const engine::Engine& engine, const JobInfoRecord& job, const SectionState& section);

// The diagram scale values: the most negative and the most positive bending
// moment, 1.5 times the most negative and the most positive shear, over
// every station and combination of the factored pass of every span; the
// moment extremes widened to the design strengths of the chosen bars.
std::array<double, 4> DiagramScale(const ReportInputs& in);

// The design strength phi Mn of the chosen bars (lb-in, a magnitude): region
// 1 the bottom bars at mid-span; with negative moment, 0 the left support, 1
// across the span, 2 the right support. 0 where no bars are chosen.
double PositiveStrength(const ReportInputs& in);
double NegativeStrength(const ReportInputs& in, int position);

// Copies the engine's station tables into the arrays the result record
// points to: for every group and slot with a count above 0 and an address,
// that many elements (at most what the engine holds), then the combination
// flags. Nothing is read or written through a null address.
void CopyResultArrays(const engine::Analysis& analysis, const ResultRecord& result);

}  // namespace kelvara::report
