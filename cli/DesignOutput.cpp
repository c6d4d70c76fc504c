#include "DesignOutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ShownText.h"
#include "calc/DesignChecks.h"
#include "calc/Flexure.h"
#include "model/DeflectionTable.h"
#include "model/Numbers.h"
#include "model/StirrupTable.h"
#include "model/Text.h"
#include "model/Units.h"

namespace kelvara::cli {

namespace {

using Json = nlohmann::ordered_json;
using session::RunEnd;

constexpr double kBlankTolerance = 0.0001;  // the dialogs leave a value this close to 0 empty

// --- reading the tables -----------------------------------------------------

template <std::size_t N>
std::string Text(const char (&field)[N]) {
    return Utf16ToUtf8(Cp1252ToUtf16(FieldText(std::span(field))));
}

bool HasCantilever(const BeamRecord& beam) {
    return beam.leftCantileverLength > kSpanExistsTolerance || beam.rightCantileverLength > kSpanExistsTolerance;
}

DeflectionTable DeflectionsOf(const session::DeflectionTable& table) {
    static_assert(sizeof(DeflectionTable) == session::kDeflectionTableSize);
    DeflectionTable rows;
    std::memcpy(&rows, table.bytes.data(), sizeof rows);
    return rows;
}

struct StirrupList {
    const char* key;    // JSON name
    const char* title;  // the dialog group's caption
    int side;
};

constexpr StirrupList kMainSpanLists[] = {{"mainSpanLeft", "Left Side", kMainSpanLeftSide},
                                          {"mainSpanRight", "Right Side", kMainSpanRightSide}};
constexpr StirrupList kCantileverLists[] = {{"leftCantilever", "Left Cantilever", kLeftCantileverSide},
                                            {"rightCantilever", "Right Cantilever", kRightCantileverSide}};

// One side's stirrup list as the dialog fills it.
struct StirrupZones {
    std::string firstStirrup;
    std::vector<std::pair<std::string, double>> zones;  // text, Al (display unit)
    std::string noneRequired;
};

StirrupZones ZonesOf(const session::StirrupTables& tables, int side) {
    StirrupSpacingTable t;
    static_assert(sizeof t == session::kStirrupTableSize);
    std::memcpy(&t, tables.bytes[static_cast<std::size_t>(side)].data(), sizeof t);
    StirrupZones z;
    z.firstStirrup = Text(t.entries[0].firstStirrup);
    const int count = std::clamp(tables.counts[static_cast<std::size_t>(side)], 0, kStirrupTableEntries);
    for (int i = 0; i < count; ++i) {
        const double al = t.entries[i].al;
        z.zones.emplace_back(Text(t.entries[i].zone), al);
    }
    for (const StirrupSpacingEntry& e : t.entries)
        if (e.noneRequired[0] != '\0') z.noneRequired = Text(e.noneRequired);
    return z;
}

bool SideExists(const BeamRecord& beam, int side) {
    if (side == kLeftCantileverSide) return beam.leftCantileverLength > kSpanExistsTolerance;
    if (side == kRightCantileverSide) return beam.rightCantileverLength > kSpanExistsTolerance;
    return true;
}

// --- units -----------------------------------------------------------------

std::string ShortName(int code) {
    if (code < 0 || code >= kUnitTableSize) return "?";
    std::string name(UnitTable[static_cast<std::size_t>(code)].shortName);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

struct UnitNames {
    std::string moment, area, deflection, section, span;
};

UnitNames NamesOf(const UnitsRecord& u) {
    return {ShortName(u.shearMomentForceUnit) + "-" + ShortName(u.shearMomentLengthUnit),
            ShortName(u.widthDepthLengthUnit) + "^2", ShortName(u.displacementLengthUnit),
            ShortName(u.widthDepthLengthUnit), ShortName(u.spanLoadsLengthUnit)};
}

// --- text ------------------------------------------------------------------

// Two decimals, trailing zeros removed, as the dialogs show numbers; a value
// that is not finite is shown as such, never as a number.
std::string Number(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return FormatFixed(value, 2);
}

std::string NumberOrBlank(double value) { return std::fabs(value) < kBlankTolerance ? std::string() : Number(value); }

std::string Percent(int32_t value) {
    std::string text = std::to_string(value);
    if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
    return text + "%";
}

// A table of columns with a mark column in front: texts aligned left,
// numbers right.
class TextTable {
public:
    // `textColumns` holds an 'L' for each column aligned left, e.g. "..L".
    explicit TextTable(std::vector<std::string> headings, std::string_view textColumns = {})
        : headings_(std::move(headings)), textColumns_(textColumns) {}
    void Add(bool marked, std::vector<std::string> cells) { rows_.push_back({marked, std::move(cells)}); }

    void Print(std::ostream& out) const {
        std::vector<std::size_t> widths;
        for (const std::string& h : headings_) widths.push_back(h.size());
        for (const Row& r : rows_)
            for (std::size_t i = 0; i < r.cells.size() && i < widths.size(); ++i)
                widths[i] = std::max(widths[i], r.cells[i].size());
        const auto line = [&](bool marked, const std::vector<std::string>& cells) {
            std::string text = marked ? "*" : " ";
            for (std::size_t i = 0; i < widths.size(); ++i) {
                const std::string& cell = i < cells.size() ? cells[i] : std::string();
                const std::string pad(widths[i] - std::min(widths[i], cell.size()), ' ');
                const bool left = i < textColumns_.size() && textColumns_[i] == 'L';
                text += "  " + (left ? cell + pad : pad + cell);
            }
            while (!text.empty() && text.back() == ' ') text.pop_back();
            out << text << '\n';
        };
        line(false, headings_);
        for (const Row& r : rows_) line(r.marked, r.cells);
    }

private:
    struct Row {
        bool marked;
        std::vector<std::string> cells;
    };
    std::vector<std::string> headings_;
    std::string textColumns_;
    std::vector<Row> rows_;
};

void PrintBottomBars(const session::BottomBarTable& t, const UnitNames& u, std::ostream& out) {
    if (t.count <= 0) return;
    const std::size_t recommended = static_cast<std::size_t>(std::clamp(t.recommended, 0, t.count - 1));
    out << "\nBar Options (Bottom Bars): recommended bar size " << Text(t.rows[recommended].barName)
        << ", * marks the chosen row\n";
    TextTable table({"Design Moment (" + u.moment + ")", "As Required (" + u.area + ")",
                     "As Provided (" + u.area + ")", "Bar Size", "# of Bars", "# of Layers", "Left Support",
                     "Right Support"},
                    "...L");
    for (int32_t i = 0; i < t.count; ++i) {
        const BottomBarChoiceRow row = t.rows[static_cast<std::size_t>(i)];
        table.Add(i == t.chosen, {Number(row.designMoment), Number(row.asRequired), Number(row.asProvided),
                                  Text(row.barName), std::to_string(row.bars), std::to_string(row.layers),
                                  Percent(row.percentIntoLeftSupport), Percent(row.percentIntoRightSupport)});
    }
    table.Print(out);
}

void PrintTopBarList(const char* caption, const session::TopBarTable& t, const UnitNames& u, std::ostream& out) {
    const std::size_t recommended = static_cast<std::size_t>(std::clamp(t.recommended, 0, t.count - 1));
    out << "\nBar Options (Top Bars), " << caption << ": recommended bar size " << Text(t.rows[recommended].barName)
        << ", * marks the chosen row\n";
    TextTable table({"Bar Size", "Design Moment (" + u.moment + ")", "As Required (" + u.area + ")", "# of Bars",
                     "# of Layers"},
                    "L");
    for (int32_t i = 0; i < t.count; ++i) {
        const TopBarChoiceRow row = t.rows[static_cast<std::size_t>(i)];
        table.Add(i == t.chosen, {Text(row.barName), Number(row.designMoment), Number(row.asRequired),
                                  std::to_string(row.bars), std::to_string(row.layers)});
    }
    table.Print(out);
}

// The lists the top-bar dialog shows: the left support, or the mid-span
// when the left support needs none; and the right support.
void PrintTopBars(const session::TopBarTables& t, const UnitNames& u, std::ostream& out) {
    if (t.leftSupport.count <= 0 && t.midSpan.count <= 0 && t.rightSupport.count <= 0) {
        out << "\nBar Options (Top Bars): no top bars needed\n";
        return;
    }
    if (t.leftSupport.count > 0) PrintTopBarList("Left Support", t.leftSupport, u, out);
    else if (t.midSpan.count > 0) PrintTopBarList("Mid-Span", t.midSpan, u, out);
    if (t.rightSupport.count > 0) PrintTopBarList("Right Support", t.rightSupport, u, out);
}

void PrintDeflections(const session::DeflectionTable& t, const UnitNames& u, std::ostream& out) {
    if (t.count <= 0) return;
    const DeflectionTable rows = DeflectionsOf(t);
    const std::string unit = " (" + u.deflection + ")";
    out << "\nMaximum Deflections\n";
    TextTable table({"Span", "Load Comb", "Short Total" + unit, "Long Total" + unit, "Max Allow" + unit, "Status",
                     "Short Live Load" + unit, "Max Allow" + unit, "Status"},
                    "LL...L..L");
    for (int i = 0; i < t.count; ++i) {
        const DeflectionRow& r = rows.rows[i];
        table.Add(false, {Text(r.spanName), Text(r.combination), NumberOrBlank(r.shortTermTotal),
                          NumberOrBlank(r.longTermTotal), NumberOrBlank(r.allowedTotal), Text(r.totalStatus),
                          NumberOrBlank(r.shortTermLive), NumberOrBlank(r.allowedLive), Text(r.liveStatus)});
    }
    table.Print(out);
}

void PrintStirrupLists(const char* title, std::span<const StirrupList> lists, const ProjectData& p,
                       const session::StirrupTables& t, const UnitNames& u, std::ostream& out) {
    out << '\n' << title << '\n';
    for (const StirrupList& list : lists) {
        if (!SideExists(p.beam, list.side)) continue;
        const StirrupZones z = ZonesOf(t, list.side);
        out << "  " << list.title << '\n';
        TextTable table({"Number @ Spacing", "Al (" + u.area + ")"}, "L");
        if (!z.firstStirrup.empty()) table.Add(false, {z.firstStirrup, ""});
        for (const auto& [text, al] : z.zones) table.Add(false, {text, NumberOrBlank(al)});
        table.Print(out);
        if (!z.noneRequired.empty()) out << "  " << z.noneRequired << '\n';
    }
}

bool AnyStirrupTable(const session::StirrupTables& t) {
    for (int side = 0; side < kStirrupSides; ++side) {
        if (t.counts[static_cast<std::size_t>(side)] > 0) return true;
        if (t.bytes[static_cast<std::size_t>(side)][0] != 0) return true;  // a first-stirrup text
    }
    return false;
}

// --- JSON ------------------------------------------------------------------

// A number of the output. JSON has no NaN or infinity: such a value comes
// out as null, so that a fault shows instead of a plausible number.
void Put(Json& object, const char* key, double value) { object[key] = value; }

Json BottomBarsJson(const session::BottomBarTable& t) {
    Json options = Json::array();
    for (int32_t i = 0; i < t.count; ++i) {
        const BottomBarChoiceRow row = t.rows[static_cast<std::size_t>(i)];
        Json o{{"barSize", Text(row.barName)}};
        Put(o, "designMoment", row.designMoment);
        Put(o, "asRequired", row.asRequired);
        Put(o, "asProvided", row.asProvided);
        o["bars"] = +row.bars;
        o["layers"] = +row.layers;
        o["percentIntoLeftSupport"] = +row.percentIntoLeftSupport;
        o["percentIntoRightSupport"] = +row.percentIntoRightSupport;
        options.push_back(std::move(o));
    }
    return Json{{"recommended", t.recommended}, {"chosen", t.chosen}, {"options", std::move(options)}};
}

Json TopBarsJson(const session::TopBarTable& t) {
    Json options = Json::array();
    for (int32_t i = 0; i < t.count; ++i) {
        const TopBarChoiceRow row = t.rows[static_cast<std::size_t>(i)];
        Json o{{"barSize", Text(row.barName)}};
        Put(o, "designMoment", row.designMoment);
        Put(o, "asRequired", row.asRequired);
        o["bars"] = +row.bars;
        o["layers"] = +row.layers;
        options.push_back(std::move(o));
    }
    return Json{{"recommended", t.recommended}, {"chosen", t.chosen}, {"options", std::move(options)}};
}

Json DeflectionsJson(const session::DeflectionTable& t) {
    Json rows = Json::array();
    if (t.count <= 0) return rows;
    const DeflectionTable table = DeflectionsOf(t);
    for (int i = 0; i < t.count; ++i) {
        const DeflectionRow& r = table.rows[i];
        Json o{{"span", Text(r.spanName)}, {"combination", Text(r.combination)}};
        Put(o, "shortTermTotal", r.shortTermTotal);
        Put(o, "longTermTotal", r.longTermTotal);
        Put(o, "allowedTotal", r.allowedTotal);
        o["totalStatus"] = Text(r.totalStatus);
        Put(o, "shortTermLive", r.shortTermLive);
        Put(o, "allowedLive", r.allowedLive);
        o["liveStatus"] = Text(r.liveStatus);
        rows.push_back(std::move(o));
    }
    return rows;
}

Json StirrupsJson(const ProjectData& p, const session::StirrupTables& t) {
    Json sides = Json::object();
    for (const auto& lists : {std::span(kMainSpanLists), std::span(kCantileverLists)})
        for (const StirrupList& list : lists) {
            if (!SideExists(p.beam, list.side)) continue;
            const StirrupZones z = ZonesOf(t, list.side);
            Json zones = Json::array();
            for (const auto& [text, al] : z.zones) {
                Json zone{{"text", text}};
                Put(zone, "al", al);
                zones.push_back(std::move(zone));
            }
            sides[list.key] = Json{{"firstStirrup", z.firstStirrup}, {"zones", std::move(zones)},
                                   {"noneRequired", z.noneRequired}};
        }
    return sides;
}

// The figures of the chosen layouts, in the project's units: areas in the
// width/depth unit squared, moments in the moment unit, development lengths
// in the width/depth unit, cut-offs (from the support centrelines) in the
// span unit.
class OutcomeFigures {
public:
    explicit OutcomeFigures(const DesignRunResult& run)
        : p_(run.project), o_(run.results->outcome), bars_(run.results->rebarTable) {}

    Json Bottom() const {
        const BarCandidate c = o_.bottom;
        Json positions = Json::array();
        for (int i = 0; i < kPositionCount; ++i) {
            Json pos{{"position", kPositionNames[i]}, {"bars", +c.bars[i]}, {"layers", +c.layers[i]}};
            Put(pos, "designMoment", Moment(c.designMoment[i]));
            Put(pos, "asRequired", Area(c.asRequired[i]));
            Put(pos, "asProvided", Area(c.bars[i] * BarArea(c.barIndex)));
            Put(pos, "phi", c.phi[i]);
            // The sagging strength of the bottom bars alone, with the top of
            // the section in compression, as the engine's bar stage takes it.
            calc::FlexuralStrengthInput f = Strength(c.depth[i], c.width[i], calc::Bending::kSagging);
            f.d = c.depth[i] - c.bottomCentroid[i];
            PutStrength(pos, f, c.bars[i] * BarArea(c.barIndex));
            Put(pos, "developmentLength", Section(c.developmentLength[i]));
            positions.push_back(std::move(pos));
        }
        Json j{{"barSize", BarName(c.barIndex)}, {"positions", std::move(positions)}};
        Put(j, "percentIntoLeftSupport", c.percentIntoLeftSupport);
        Put(j, "percentIntoRightSupport", c.percentIntoRightSupport);
        Put(j, "cutoffLeft", Span(c.cutoffLeft));
        Put(j, "cutoffRight", Span(c.cutoffRight));
        return j;
    }

    Json Top() const {
        const TopBarCandidate c = o_.top;
        Json positions = Json::array();
        for (int i = 0; i < kPositionCount; ++i) {
            const int16_t index = i == 2 ? c.rightBarIndex : c.leftBarIndex;
            Json pos{{"position", kPositionNames[i]}, {"bars", +c.bars[i]}, {"layers", +c.layers[i]}};
            Put(pos, "designMoment", Moment(c.designMoment[i]));
            Put(pos, "asRequired", Area(c.asRequired[i]));
            Put(pos, "asProvided", Area(c.bars[i] * BarArea(index)));
            Put(pos, "phi", c.phi[i]);
            // The hogging strength of the top bars alone, with the web's
            // bottom face in compression.
            calc::FlexuralStrengthInput f = Strength(c.depth[i], c.width[i], calc::Bending::kHogging);
            f.d = c.depth[i] - c.centroid[i][0];
            PutStrength(pos, f, c.bars[i] * BarArea(index));
            positions.push_back(std::move(pos));
        }
        Json j{{"leftBarSize", BarName(c.leftBarIndex)}, {"rightBarSize", BarName(c.rightBarIndex)},
               {"positions", std::move(positions)}};
        Put(j, "developmentLengthLeft", Section(c.leftDevelopmentLength[0]));
        Put(j, "developmentLengthRight", Section(c.rightDevelopmentLength[0]));
        Json cutoffs{{"left", Json::array()}, {"right", Json::array()}};
        for (int k = 0; k < 2; ++k) {
            cutoffs["left"].push_back(Span(c.cutoffLeft[k]));
            cutoffs["right"].push_back(Span(c.cutoffRight[k]));
        }
        j["cutoffs"] = std::move(cutoffs);
        return j;
    }

private:
    static constexpr const char* kPositionNames[kPositionCount] = {"leftSupport", "midSpan", "rightSupport"};

    double Section(double inches) const { return ToShown(p_.units, Quantity::SectionDimension, inches); }
    double Area(double squareInches) const { return Section(Section(squareInches)); }
    double Span(double inches) const { return ToShown(p_.units, Quantity::SpanLength, inches); }
    double Moment(double poundInches) const { return ToShown(p_.units, Quantity::ResultMoment, poundInches); }
    double BarArea(int index) const {
        return index >= 1 && index < kRebarTableEntries && index <= bars_.barCount ? double{bars_.area[index]} : 0.0;
    }
    std::string BarName(int index) const {
        if (index < 1 || index >= kRebarTableEntries || index > bars_.barCount) return {};
        return std::string(FieldText(std::span(bars_.name[index])));
    }

    calc::FlexuralStrengthInput Strength(double depth, double width, calc::Bending bending) const {
        const calc::SectionShape shape{depth, width, p_.design.topWidth, p_.design.flangeHeight};
        return calc::StrengthInputOf(shape, bending, p_.design.concreteStrength, p_.design.flexSteelYield);
    }

    // phi Mn of the provided tension bars (compression bars not counted),
    // left out when there are no bars or the layout has no usable strength.
    void PutStrength(Json& pos, calc::FlexuralStrengthInput f, double as) const {
        if (!(as > 0.0)) return;
        f.as = as;
        const auto strength = calc::FlexuralStrength(f);
        if (strength) Put(pos, "phiMn", Moment(strength->phiMn));
    }

    const ProjectData& p_;
    const DesignOutcomeBlock& o_;
    const RebarTableRecord& bars_;
};

}  // namespace

void PrintDesignText(const DesignRequest& request, const DesignRunResult& run, std::ostream& out) {
    out << "== " << ShownPath(request.project) << '\n';
    if (run.designed) out << "Designed; report written to " << ShownPath(run.outcome.reportPath) << '\n';
    else out << "Not designed (see the message on standard error)\n";
    if (!run.sessionRan) return;
    const UnitNames u = NamesOf(run.project.units);
    const session::StageTables& t = run.results->tables;
    PrintBottomBars(t.bottom, u, out);
    // The top bars were settled once the deflections were checked.
    if (run.designed || t.deflections.count > 0) PrintTopBars(t.top, u, out);
    PrintDeflections(t.deflections, u, out);
    if (AnyStirrupTable(t.stirrups)) {
        PrintStirrupLists("Main Span Shear Design - Possible Stirrup Spacings", kMainSpanLists, run.project,
                          t.stirrups, u, out);
        if (HasCantilever(run.project.beam))
            PrintStirrupLists("Cantilever Shear Design - Possible Stirrup Spacings", kCantileverLists, run.project,
                              t.stirrups, u, out);
    }
    if (run.designed) {
        out << "\nDesign Checks\n";
        for (const std::string& line : calc::DesignCheckLines(run.results->checks, run.project.units))
            out << "  " << line << '\n';
    }
}

namespace {

// Every checked item with its governing case, in the project's units.
Json ChecksJson(const DesignRunResult& run) {
    Json list = Json::array();
    for (const calc::DesignCheck& c : run.results->checks.checks) {
        const calc::ShownCheck s = calc::ShowCheck(c, run.project.units);
        Json j{{"clause", s.clause}, {"name", s.name}};
        Put(j, "demand", s.demandValue);
        Put(j, "capacity", s.capacityValue);
        j["unit"] = s.unit;
        Put(j, "ratio", c.ratio);
        j["combination"] = c.combination;  // 0: no combination applies
        j["position"] = s.position;
        j["status"] = s.status;
        list.push_back(std::move(j));
    }
    return list;
}

}  // namespace

std::string DumpJson(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace); }

Json DesignJson(const DesignRequest& request, const DesignRunResult& run) {
    const char* status = !run.designed                     ? "failed"
                         : run.outcome.checksSatisfied ? "designed"
                                                       : "checks not satisfied";
    Json j{{"file", ShownPath(request.project)}, {"status", status}};
    Json messages = Json::array();
    for (const std::string& message : run.messages) messages.push_back(ShownText(message));
    j["messages"] = std::move(messages);
    if (!run.problem.empty()) j["problem"] = ShownText(run.problem);
    if (run.designed) j["report"] = ShownPath(run.outcome.reportPath);
    if (!run.sessionRan) return j;
    const UnitNames u = NamesOf(run.project.units);
    j["units"] = Json{{"moment", u.moment}, {"area", u.area}, {"deflection", u.deflection},
                      {"section", u.section}, {"span", u.span}};
    const session::StageTables& t = run.results->tables;
    if (t.bottom.count > 0) j["bottomBars"] = BottomBarsJson(t.bottom);
    Json top = Json::object();
    if (t.top.leftSupport.count > 0) top["leftSupport"] = TopBarsJson(t.top.leftSupport);
    if (t.top.midSpan.count > 0) top["midSpan"] = TopBarsJson(t.top.midSpan);
    if (t.top.rightSupport.count > 0) top["rightSupport"] = TopBarsJson(t.top.rightSupport);
    j["topBars"] = std::move(top);
    j["deflections"] = DeflectionsJson(t.deflections);
    if (AnyStirrupTable(t.stirrups)) j["stirrups"] = StirrupsJson(run.project, t.stirrups);
    if (run.designed) {
        const OutcomeFigures figures(run);
        j["design"] = Json{{"bottomBars", figures.Bottom()}, {"topBars", figures.Top()}};
        j["checks"] = ChecksJson(run);
    }
    return j;
}

}  // namespace kelvara::cli
