// Any bytes read as a project, checked as the command line checks a project
// before it designs (span data, every load, design parameters), then the
// whole design sequence through the engine's C entry points, as the session
// drives them with the recommended bar choices, down to the report.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checks/DesignParametersCheck.h"
#include "checks/LoadChecks.h"
#include "checks/SpanDataCheck.h"
#include "model/LoadOperations.h"
#include "model/ProjectFile.h"
#include "model/RebarFile.h"
#include "model/Text.h"
#include "session/DesignSession.h"
#include "session/StageTables.h"
#include "vantrel/vantrel.h"

namespace {

using namespace kelvara;

// A broken invariant is a finding: name it and abort.
void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// The rebar data file and the report live in a private folder for the run.
struct Files {
    std::string rebar;
    std::string report;
};

const Files& RunFiles() {
    static const Files files = [] {
        const std::string folder = std::filesystem::temp_directory_path() /
                                   ("kelvara-fuzz-design-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Files f{folder + "/Rebar.dat", folder + "/beam.rtf"};
        std::ofstream(f.rebar) << "#3, 0.375, 0.11\n#4, 0.5, 0.2\n#5, 0.625, 0.31\n#6, 0.75, 0.44\n"
                                  "#7, 0.875, 0.6\n#8, 1.0, 0.79\n#9, 1.128, 1.0\n#10, 1.27, 1.27\n"
                                  "#11, 1.41, 1.56\n#14, 1.693, 2.25\n#18, 2.257, 4.0\n";
        return f;
    }();
    return files;
}

// The checks the command line makes before a design; false when a check
// refuses the project.
bool Accepted(ProjectData& p) {
    if (p.loads.empty() || !(p.beam.loadFactor[0][0] > 0.0001)) return false;
    const auto span = checks::CheckSpanData(checks::SpanDataFieldsFrom(p), p);
    if (!std::holds_alternative<checks::SpanDataValues>(span)) return false;
    StoreSpanData(p, std::get<checks::SpanDataValues>(span));
    for (const LoadInfoStructType& load : p.loads)
        if (checks::FailureOf(checks::CheckLoad(checks::LoadFieldsFrom(load, p.units), p)) != nullptr) return false;
    const std::vector<std::string> sizes = ReadStirrupSizeList(RunFiles().rebar);
    checks::DesignParameterFields fields = checks::DesignParameterFieldsFrom(p, sizes);
    const auto keep = [](const std::u16string&) { return true; };
    const auto design = checks::CheckDesignParameters(fields, p.units, keep);
    if (checks::FailureOf(design) != nullptr) return false;
    checks::StoreDesignParameters(std::get<checks::DesignParameterValues>(design), p.design);
    return true;
}

bool Ok(int32_t code) { return code == VANTREL_SUCCESS; }

void Design(ProjectData& p, session::DesignResults& r) {
    session::ClearStageTables(r.tables);
    session::CopySectionsIn(p);
    SolveEntryPoint(&p.units, &p.design, &p.beam, "fuzz", &r.result);
    // The engine's addresses are not kept: the program allocates its own.
    for (int g = 0; g < kResultGroupCount; ++g)
        for (int s = 0; s < kResultSlotCount; ++s) r.result.groups[g].data[s] = nullptr;
    r.result.combinationInUse = nullptr;
    if (p.units.loadCombinationCount <= 0) return;
    Require(p.units.loadCombinationCount <= kCombinationSlots, "more combinations than the table holds");
    if (!AllocateResultArrays(r.result, p.units.loadCombinationCount)) return;

    if (!Ok(SolveEntryPoint1(&p.units, &p.design, &p.beam))) return;
    if ((p.beam.leftCantileverLength > kSpanExistsTolerance || p.beam.rightCantileverLength > kSpanExistsTolerance) &&
        !Ok(SolveEntryPoint2(&p.units, &p.design, &p.beam)))
        return;

    auto& bottom = r.tables.bottom;
    if (!Ok(SolveEntryPoint3(&p.units, &p.design, &p.beam, bottom.rows.data(), &bottom.count, &bottom.recommended)))
        return;
    Require(bottom.count >= 0 && bottom.count <= kMaxBarCandidates, "the bottom bar list overruns its table");
    if (bottom.recommended < 0 || bottom.recommended >= bottom.count) return;
    if (!Ok(SolveEntryPoint3a(&p.units, &p.design, &p.beam, bottom.recommended))) return;

    auto& t = r.tables.top;
    if (!Ok(SolveEntryPoint4(&p.units, &p.design, &p.beam, t.leftSupport.rows.data(), &t.leftSupport.count,
                             &t.leftSupport.recommended, t.midSpan.rows.data(), &t.midSpan.count,
                             &t.midSpan.recommended, t.rightSupport.rows.data(), &t.rightSupport.count,
                             &t.rightSupport.recommended)))
        return;
    for (const auto* table : {&t.leftSupport, &t.midSpan, &t.rightSupport})
        Require(table->count >= 0 && table->count <= kMaxBarCandidates, "a top bar list overruns its table");
    const auto chosen = [](const session::TopBarTable& table) { return table.count > 0 ? table.recommended : -1; };
    if (!Ok(SolveEntryPoint4a(&p.units, &p.design, &p.beam, chosen(t.leftSupport), chosen(t.midSpan),
                              chosen(t.rightSupport))))
        return;

    auto& deflections = r.tables.deflections;
    const int32_t deflection =
        SolveEntryPoint5(&p.units, &p.design, &p.beam, deflections.bytes.data(), &deflections.count);
    if (!Ok(deflection) && deflection != VANTREL_DEFLECTION_BEYOND_LIMIT) return;

    auto& s = r.tables.stirrups;
    if (!Ok(SolveEntryPoint6(&p.units, &p.design, &p.beam, s.bytes[0].data(), &s.counts[0], s.bytes[1].data(),
                             &s.counts[1], s.bytes[2].data(), &s.counts[2], s.bytes[3].data(), &s.counts[3])))
        return;

    void* stream = nullptr;
    SolveEntryPoint7(&p.units, &p.design, &p.beam, RunFiles().report.c_str(), &p.job, &p.sectionState,
                     r.diagramScale.data(), &r.result, &r.outcome, &r.rebarTable, &stream);
    if (stream != nullptr) std::fclose(static_cast<std::FILE*>(stream));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Static: the records are large and a real document reuses one project.
    static ProjectData project;
    ClearProjectData(project);
    const ReadReport report = ReadProjectFile(std::string_view(reinterpret_cast<const char*>(data), size), project);
    project.design.designMethod = 'U';
    SetRebarFilePath(project.design, RunFiles().rebar);
    if (report.unreadCount > 0 || !Accepted(project)) return 0;
    auto results = std::make_unique<session::DesignResults>();
    Design(project, *results);
    return 0;
}
