#include "engine/report/ReportLines.h"

#include <cmath>
#include <span>

#include "engine/report/RtfText.h"
#include "model/Numbers.h"
#include "model/Text.h"

namespace kelvara::report {

void ReportLines::Spaces(int n) {
    if (n > 0) out_.Append(std::string(static_cast<std::size_t>(n), ' '));
}

ReportUnits::ReportUnits(const UnitsRecord& u)
    : span(UnitFactor(u.spanLoadsLengthUnit)),
      spanName(LengthName(u.spanLoadsLengthUnit)),
      loadForce(UnitFactor(u.spanLoadsForceUnit)),
      loadForceName(ForceName(u.spanLoadsForceUnit)),
      section(UnitFactor(u.widthDepthLengthUnit)),
      sectionName(LengthName(u.widthDepthLengthUnit)),
      deflection(UnitFactor(u.displacementLengthUnit)),
      deflectionName(LengthName(u.displacementLengthUnit)),
      force(UnitFactor(u.shearMomentForceUnit)),
      forceName(ForceName(u.shearMomentForceUnit)),
      momentLength(UnitFactor(u.shearMomentLengthUnit)),
      momentLengthName(LengthName(u.shearMomentLengthUnit)),
      stressForce(UnitFactor(u.stressesForceUnit)),
      stressForceName(ForceName(u.stressesForceUnit)),
      stressLength(UnitFactor(u.stressesLengthUnit)),
      stressLengthName(LengthName(u.stressesLengthUnit)),
      yieldForce(UnitFactor(u.yieldStressForceUnit)),
      yieldForceName(ForceName(u.yieldStressForceUnit)),
      yieldLength(UnitFactor(u.yieldStressLengthUnit)),
      yieldLengthName(LengthName(u.yieldStressLengthUnit)),
      densityForce(UnitFactor(u.weightDensityForceUnit)),
      densityForceName(ForceName(u.weightDensityForceUnit)),
      densityLength(UnitFactor(u.weightDensityLengthUnit)),
      densityLengthName(LengthName(u.weightDensityLengthUnit)) {}

double ReportUnits::Span(double x) const { return Finite(x / span); }
double ReportUnits::Section(double x) const { return Finite(x / section); }
double ReportUnits::Area(double x) const { return Finite(x / section / section); }
double ReportUnits::Inertia(double x) const { return Finite(x / section / section / section / section); }
double ReportUnits::Deflection(double x) const { return Finite(x / deflection); }
double ReportUnits::Force(double x) const { return Finite(x / force); }
double ReportUnits::Moment(double x) const { return Finite(x / force / momentLength); }
double ReportUnits::Stress(double x) const { return Finite(x / stressForce * stressLength * stressLength); }

std::string BarName(const RebarTableRecord& rebar, int index) {
    if (index < 1 || index >= kRebarTableEntries) return {};
    return EscapeText(FieldText(std::span<const char>(rebar.name[index])));
}

double BarArea(const RebarTableRecord& rebar, int index) {
    if (index < 1 || index >= kRebarTableEntries) return 0.0;
    return Finite(rebar.area[index]);
}

bool TopBarsAt(const ReportInputs& in, int position) {
    if (position < 0 || position >= kPositionCount) return false;
    const TopBarCandidate top = in.outcome.top;
    const double as = top.asRequired[position];
    return std::isfinite(as) && (as > 0.0 || as < 0.0);
}

}  // namespace kelvara::report
