// The flexural design of the regions: the mid-span region of the bottom
// bars, and, where the chosen top bars need steel, the left support, the
// span under negative moment and the right support. The gross and cracked
// section values are those of the deflection check.
#include <cmath>
#include <optional>
#include <string>

#include "calc/Flexure.h"
#include "calc/SectionProperties.h"
#include "engine/report/ReportLines.h"
#include "engine/report/ReportStage.h"
#include "engine/report/RtfText.h"

namespace kelvara::report {
namespace {

// Everything one region prints, internal units.
struct Region {
    double depth = 0.0;
    double tensionCentroid = 0.0;      // from the tension face
    double compressionCentroid = 0.0;  // from the compression face
    double bottomWidth = 0.0;
    double moment = 0.0;               // Mu, signed
    double asRequired = 0.0;
    double ascRequired = 0.0;
    double asProvided = 0.0;
    double ascProvided = 0.0;
    double ratioWidth = 0.0;           // b of the steel ratios
    double phi = 0.0;
    double phiMn = 0.0;
    calc::GrossSection gross;
    engine::CrackedInertia cracked;
    double crackingMoment = 0.0;
};

double Ratio(double as, double b, double d) {
    const double p = as / (b * d);
    return std::isfinite(p) ? p : 0.0;
}

double DesignStrength(const calc::FlexuralStrengthInput& input) {
    const std::optional<calc::FlexuralStrengthResult> r = calc::FlexuralStrength(input);
    return r ? Finite(r->phiMn) : 0.0;
}

// The mid-span region under positive moment: compression at the top.
Region MidSpanRegion(const ReportInputs& in) {
    const BarCandidate bottom = in.outcome.bottom;
    const DesignRecord& dr = in.design;
    constexpr int p = 1;
    Region r;
    r.depth = bottom.depth[p];
    r.tensionCentroid = bottom.bottomCentroid[p];
    r.compressionCentroid = bottom.topCentroid;
    r.bottomWidth = bottom.width[p];
    r.moment = bottom.designMoment[p];
    r.asRequired = bottom.asRequired[p];
    r.ascRequired = bottom.asCompression[p];
    r.asProvided = bottom.bars[p] * BarArea(in.rebar, bottom.barIndex);
    // No bottom-bar layout relies on compression steel: no top bar is laid
    // out for it, so none is provided.
    r.ascProvided = 0.0;
    const calc::SectionShape shape{r.depth, r.bottomWidth, dr.topWidth, dr.flangeHeight};
    const bool tee = !shape.IsRectangle() && dr.topWidth > r.bottomWidth;
    const double compressionWidth = shape.IsRectangle() ? r.bottomWidth : dr.topWidth;
    r.ratioWidth = std::min(compressionWidth, r.bottomWidth);
    r.phi = bottom.phi[p];
    r.phiMn = DesignStrength({r.asProvided, r.ascProvided, compressionWidth, tee ? r.bottomWidth : 0.0,
                              tee ? dr.flangeHeight : 0.0, r.depth - r.tensionCentroid, r.compressionCentroid,
                              dr.concreteStrength, dr.flexSteelYield});
    const engine::DeflectionSectionResult& s = in.deflection.sections[engine::kMidSpanSection];
    r.gross = s.gross;
    r.cracked = s.cracked;
    r.crackingMoment = s.crackingMoment;
    return r;
}

// A region under negative moment (0 left support, 1 across the span, 2
// right support): the section upside down, compression at the bottom.
Region NegativeRegion(const ReportInputs& in, int p) {
    const TopBarCandidate top = in.outcome.top;
    const DesignRecord& dr = in.design;
    Region r;
    r.depth = top.depth[p];
    r.tensionCentroid = top.centroid[p][0];
    r.compressionCentroid = top.bottomCentroid;
    r.bottomWidth = top.width[p];
    r.moment = top.designMoment[p];
    r.asRequired = top.asRequired[p];
    r.ascRequired = top.asCompression[p];
    r.asProvided = top.bars[p] * BarArea(in.rebar, p == 2 ? top.rightBarIndex : top.leftBarIndex);
    r.ascProvided = 0.0;  // no bottom bar is laid out as compression steel
    r.ratioWidth = r.bottomWidth;
    r.phi = top.phi[p];
    const double d = r.depth - r.tensionCentroid;
    r.phiMn = DesignStrength({r.asProvided, r.ascProvided, r.bottomWidth, 0.0, 0.0, d, r.compressionCentroid,
                              dr.concreteStrength, dr.flexSteelYield});
    if (p != 1) {
        const engine::DeflectionSectionResult& s = in.deflection.sections[static_cast<std::size_t>(p)];
        r.gross = s.gross;
        r.cracked = s.cracked;
        r.crackingMoment = s.crackingMoment;
        return r;
    }
    // Across the span the deflection check keeps no section of its own: the
    // same upside-down section as at a support, with the span's top bars.
    const calc::SectionShape shape{r.depth, r.bottomWidth, dr.topWidth, dr.flangeHeight};
    r.gross = calc::GrossSectionProperties(shape, calc::Bending::kHogging);
    const engine::CompressionZone zone =
        shape.IsRectangle() ? engine::CompressionZone{r.bottomWidth, r.bottomWidth, 0.0}
                            : engine::CompressionZone{dr.topWidth, r.bottomWidth, r.depth - dr.flangeHeight};
    const engine::SectionSteel steel{r.asProvided, d, r.ascProvided, r.compressionCentroid};
    r.cracked = engine::CrackedMomentOfInertia(zone, steel, in.deflection.modularRatio, r.gross.inertia);
    // ACI 318-11 9.5.2.3: Mcr = fr Ig / yt with fr = 7.5 lambda sqrt(f'c).
    const double fr = calc::RuptureModulus(in.deflection.lambda, dr.concreteStrength);
    r.crackingMoment = r.gross.yt > 0.0 ? Finite(fr * r.gross.inertia / r.gross.yt) : 0.0;
    return r;
}

void WriteRegion(ReportLines& out, const ReportInputs& in, const Region& r) {
    const ReportUnits u(in.units);
    const char* len = u.sectionName.c_str();
    const char* force = u.forceName.c_str();
    const char* arm = u.momentLengthName.c_str();
    const double d = r.depth - r.tensionCentroid;
    out.Line("   Cross-Section Information");
    out.Line("     Total Depth             : %10.3f %3.3s\\tab\\tab Distance to Centroid As   : %12.2f %3.3s",
             u.Section(r.depth), len, u.Section(r.tensionCentroid), len);
    out.Line("     Top Width               : %10.3f %3.3s\\tab\\tab Distance to Centroid A's  : %12.2f %3.3s",
             u.Section(in.design.topWidth), len, u.Section(r.compressionCentroid), len);
    if (in.section.beamType == 1) {
        out.Line("     Flange or Recess Depth  : %10.3f %3.3s", u.Section(in.design.flangeHeight), len);
        out.Line("     Bottom Width            : %10.3f %3.3s", u.Section(r.bottomWidth), len);
    }
    out.Line("   For Design Moment, Mu     : %10.3f %3.3s-%-3.3s", u.Moment(r.moment), force, arm);
    out.Line("              Required As    : %10.3f %3.3s^2 (p : %04.3f)", u.Area(r.asRequired), len,
             Ratio(r.asRequired, r.ratioWidth, d));
    out.Line("              Required A's   : %10.3f %3.3s^2 (p : %04.3f)", u.Area(r.ascRequired), len,
             Ratio(r.ascRequired, r.ratioWidth, d));
    out.Line("              Provided As    : %10.3f %3.3s^2 (p : %04.3f)", u.Area(r.asProvided), len,
             Ratio(r.asProvided, r.ratioWidth, d));
    out.Line("              Provided A's   : %10.3f %3.3s^2 (p : %04.3f)", u.Area(r.ascProvided), len,
             Ratio(r.ascProvided, r.ratioWidth, d));
    out.Line("   Reduction Factor, Phi     : %9.2f", Finite(r.phi));
    out.Line("   Moment Capacity, *Mn      : %10.3f %3.3s-%-3.3s", u.Moment(r.phiMn), force, arm);
    out.Line("   Gross Area                : %10.3f %3.3s^2", u.Area(r.gross.area), len);
    out.Line("   Gross Moment of Inertia   : %10.3f %3.3s^4\\tab\\tab Neutral Axis Location     : %12.2f %3.3s",
             u.Inertia(r.gross.inertia), len, u.Section(r.gross.centroid), len);
    out.Line("   \\'0D                   N (Es/Ec) : %9.2lf\\tab\\tab\\tab Modulus, Ec               : %12.2f "
             "%3.3s/%-3.3s^2",
             Finite(in.deflection.modularRatio), u.Stress(in.deflection.modulus), u.stressForceName.c_str(),
             u.stressLengthName.c_str());
    // The deflections are integrated with the analysis's own modulus (57000
    // sqrt(f'c) for normal weight concrete), not the one of the modular
    // ratio above: printed so that a reviewer can repeat a deflection.
    out.Line("   Modulus for Deflections   : %10.2f %3.3s/%-3.3s^2", u.Stress(in.analysis.modulus),
             u.stressForceName.c_str(), u.stressLengthName.c_str());
    out.Line("   Cracked Moment of Inertia : %10.3f %3.3s^4\\tab\\tab Neutral Axis Location     : %12.2f %3.3s",
             u.Inertia(r.cracked.inertia), len, u.Section(r.cracked.neutralAxis), len);
    out.Line("   Cracking Moment           : %10.3f %3.3s-%-3.3s", u.Moment(r.crackingMoment), force, arm);
}

}  // namespace

double PositiveStrength(const ReportInputs& in) {
    return in.outcome.bottom.bars[1] > 0 ? MidSpanRegion(in).phiMn : 0.0;
}

double NegativeStrength(const ReportInputs& in, int position) {
    return TopBarsAt(in, position) ? NegativeRegion(in, position).phiMn : 0.0;
}

void WriteSectionDesign(ReportLines& out, const ReportInputs& in) {
    out.Raw(" Mid-Span Region\\'0D ================\\'0D\\'0D");
    WriteRegion(out, in, MidSpanRegion(in));
    if (TopBarsAt(in, 0)) {
        out.Raw(" At Left Support\\'0D ===============\\'0D\\'0D");
        WriteRegion(out, in, NegativeRegion(in, 0));
    }
    if (TopBarsAt(in, 1)) {
        out.Raw(" Mid-Span Region\\'0D ================\\'0D\\'0D");
        WriteRegion(out, in, NegativeRegion(in, 1));
    }
    if (TopBarsAt(in, 2)) {
        out.Raw(" At Right Support\\'0D ================\\'0D\\'0D");
        WriteRegion(out, in, NegativeRegion(in, 2));
    }
    out.Raw("* Indicates That Nominal Resistance Includes Appropriate Phi Factor\\'0D\\'0D");
}

}  // namespace kelvara::report
