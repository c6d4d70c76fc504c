#include "RuleChoices.h"

#include <span>
#include <variant>

#include "FieldNames.h"
#include "checks/SectionChecks.h"
#include "model/Records.h"
#include "model/Text.h"

namespace kelvara::cli {

namespace {

using session::DialogResult;

bool HasCantilever(const BeamRecord& beam) {
    return beam.leftCantileverLength > kSpanExistsTolerance || beam.rightCantileverLength > kSpanExistsTolerance;
}

std::string BarName(const char (&field)[8]) { return std::string(FieldText(std::span(field))); }

bool SameBar(std::string_view a, std::string_view b) {
    return EqualsIgnoringCase(Cp1252ToUtf16(a), Cp1252ToUtf16(b));
}

// The row of the named bar size, or -1; `offered` lists the sizes.
template <typename Row, std::size_t N>
int32_t RowNamed(const std::array<Row, N>& rows, int32_t count, std::string_view name, std::string& offered) {
    int32_t found = -1;
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(N); ++i) {
        const std::string bar = BarName(rows[static_cast<std::size_t>(i)].barName);
        offered += (offered.empty() ? "" : ", ") + bar;
        if (found < 0 && SameBar(bar, name)) found = i;
    }
    return found;
}

}  // namespace

DialogResult RuleChoices::Refuse(std::string reason) {
    refusal_ = std::move(reason);
    return DialogResult::Cancel;
}

DialogResult RuleChoices::BeamSection(ProjectData& project) {
    const auto checked =
        checks::CheckBeamSection(checks::BeamSectionFieldsFrom(project, project.sectionState), project);
    if (const auto* failure = checks::FailureOf(checked))
        return Refuse("the Beam Design dialog would not accept " +
                      std::string(BeamSectionFieldName(failure->focusControl)) + ":\n" +
                      Utf16ToUtf8(failure->message));
    checks::StoreBeamSection(std::get<checks::BeamSectionValues>(checked), project.design, project.sectionState);
    return DialogResult::Next;
}

DialogResult RuleChoices::CantileverSection(ProjectData& project) {
    const auto checked =
        checks::CheckCantileverSection(checks::CantileverSectionFieldsFrom(project, project.sectionState), project);
    if (const auto* failure = checks::FailureOf(checked))
        return Refuse("the Cantilever Design dialog would not accept " +
                      std::string(CantileverSectionFieldName(failure->focusControl)) + ":\n" +
                      Utf16ToUtf8(failure->message));
    checks::StoreCantileverSection(std::get<checks::CantileverSectionValues>(checked), project.design);
    return DialogResult::Next;
}

DialogResult RuleChoices::BottomBars(const ProjectData&, session::BottomBarTable& table) {
    if (bars_.bottom.empty()) return DialogResult::Next;
    std::string offered;
    const int32_t row = RowNamed(table.rows, table.count, bars_.bottom, offered);
    if (row < 0)
        return Refuse("bar size \"" + bars_.bottom + "\" is not among the bottom bar options (" + offered + ")");
    table.chosen = row;
    return DialogResult::Next;
}

DialogResult RuleChoices::TopBars(const ProjectData&, session::TopBarTables& tables) {
    // The upper list shows the left support, or the mid-span when the left
    // support needs no top bars; the lower list the right support.
    const bool upperIsLeft = tables.leftSupport.count > 0;
    struct List {
        const std::string& named;
        session::TopBarTable& table;
        bool offered;
        const char* where;
    };
    const List lists[] = {
        {bars_.topLeft, tables.leftSupport, upperIsLeft, "left support"},
        {bars_.topSpan, tables.midSpan, !upperIsLeft && tables.midSpan.count > 0, "mid-span"},
        {bars_.topRight, tables.rightSupport, tables.rightSupport.count > 0, "right support"},
    };
    for (const List& list : lists) {
        if (list.named.empty()) continue;
        if (!list.offered)
            return Refuse("bar size \"" + list.named + "\" was named for the " + list.where +
                          " top bars, but no " + list.where + " top bar options are offered");
        std::string offered;
        const int32_t row = RowNamed(list.table.rows, list.table.count, list.named, offered);
        if (row < 0)
            return Refuse("bar size \"" + list.named + "\" is not among the " + list.where + " top bar options (" +
                          offered + ")");
        list.table.chosen = row;
    }
    return DialogResult::Next;
}

DialogResult RuleChoices::Deflections(const ProjectData&, const session::DeflectionTable&) {
    return DialogResult::Next;
}

// The main-span dialog reads "Next>" when cantilever tables follow, else
// "OK"; the cantilever dialog always reads "OK".
DialogResult RuleChoices::StirrupSpacings(session::StirrupDialogMode mode, const ProjectData& project,
                                          const session::StirrupTables&) {
    if (mode == session::StirrupDialogMode::MainSpan && HasCantilever(project.beam)) return DialogResult::Next;
    return DialogResult::Ok;
}

void RuleChoices::ShowMessage(std::string_view text, session::MessageIcon) { messages_.emplace_back(text); }

}  // namespace kelvara::cli
