// kelvara-cli design: designs each project given, with the recommended bar
// choices or the sizes the engineer names, writes its report and prints the
// tables the design dialogs would show.
#include <charconv>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ChildRuns.h"
#include "Commands.h"
#include "DesignOutput.h"
#include "DesignRun.h"
#include "DiagramFiles.h"

namespace kelvara::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kUsageError = 2;
constexpr int kMaxJobs = 256;

constexpr std::string_view kDesignUsage =
    "usage: kelvara-cli design [OPTIONS] FILE.kvr [FILE.kvr ...]\n"
    "\n"
    "Designs each project: analysis, bottom and top bars, deflections and stirrups,\n"
    "and writes its report beside it (FILE.rtf). Takes the recommended row of every\n"
    "bar table unless a bar size is named.\n"
    "\n"
    "options:\n"
    "  --bottom SIZE     bottom bar size, e.g. \"#8\"\n"
    "  --top-left SIZE   top bar size at the left support\n"
    "  --top-span SIZE   top bar size along the span (offered when the left support\n"
    "                    needs no top bars)\n"
    "  --top-right SIZE  top bar size at the right support\n"
    "  --report PATH     write the report to PATH (one FILE only)\n"
    "  --dxf-moment PATH, --dxf-shear PATH\n"
    "                    write the moment or shear diagram as a DXF drawing (one FILE only)\n"
    "  --svg-moment PATH, --svg-shear PATH\n"
    "                    write the moment or shear diagram as an SVG picture (one FILE only)\n"
    "  --json            print the results as JSON instead of tables\n"
    "  -j N, --jobs N    design up to N files at a time, one process each (default 1)\n"
    "  -h, --help        show this help\n"
    "\n"
    "Exit status: 0 when every project was designed with every design check\n"
    "satisfied, 1 when one was not, 2 for a usage error.\n";

struct DesignOptions {
    BarChoices bars;
    std::string report;
    DiagramFiles diagrams;
    bool json = false;
    int jobs = 1;
    bool child = false;  // one file for a parent process: no summary line
    std::vector<std::string> files;
};

struct ParseResult {
    std::optional<DesignOptions> options;
    std::string error;  // a usage error, empty for --help
};

std::optional<int> ParseJobs(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 1 || value > kMaxJobs) return std::nullopt;
    return value;
}

// Whether two paths name one file, whether or not it exists.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    const auto canonical = [&error](const std::string& path) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    };
    const auto canonicalA = canonical(a);
    const auto canonicalB = canonical(b);
    if (error) return a == b;
    return canonicalA == canonicalB;
}

ParseResult Parse(Arguments args) {
    DesignOptions o;
    bool filesOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        if (filesOnly || a == "-" || !a.starts_with("-")) {
            o.files.emplace_back(a);
            continue;
        }
        if (a == "--") {
            filesOnly = true;
            continue;
        }
        if (a == "-h" || a == "--help") return {};
        if (a == "--json") {
            o.json = true;
            continue;
        }
        if (a == "--child") {
            o.child = true;
            continue;
        }
        // An option with a value: "--name VALUE", "--name=VALUE", "-jN".
        std::string_view name = a;
        std::optional<std::string_view> value;
        if (const auto eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
        } else if (a.starts_with("-j") && a.size() > 2) {
            name = "-j";
            value = a.substr(2);
        }
        std::string* target = nullptr;
        if (name == "--bottom") target = &o.bars.bottom;
        else if (name == "--top-left") target = &o.bars.topLeft;
        else if (name == "--top-span") target = &o.bars.topSpan;
        else if (name == "--top-right") target = &o.bars.topRight;
        else if (name == "--report") target = &o.report;
        else if (name == "--dxf-moment") target = &o.diagrams.dxfMoment;
        else if (name == "--dxf-shear") target = &o.diagrams.dxfShear;
        else if (name == "--svg-moment") target = &o.diagrams.svgMoment;
        else if (name == "--svg-shear") target = &o.diagrams.svgShear;
        else if (name != "-j" && name != "--jobs") return {std::nullopt, "unknown option '" + std::string(a) + "'"};
        if (!value) {
            if (i + 1 >= args.size()) return {std::nullopt, "option '" + std::string(name) + "' needs a value"};
            value = args[++i];
        }
        if (value->empty()) return {std::nullopt, "option '" + std::string(name) + "' needs a value"};
        if (target != nullptr) {
            *target = std::string(*value);
            continue;
        }
        const auto jobs = ParseJobs(*value);
        if (!jobs)
            return {std::nullopt, "'" + std::string(*value) + "' is not a number of jobs from 1 to " +
                                      std::to_string(kMaxJobs)};
        o.jobs = *jobs;
    }
    if (o.files.empty()) return {std::nullopt, "no project file given"};
    // Two runs of one project would write one report at once.
    for (std::size_t i = 0; i < o.files.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (SameFile(o.files[i], o.files[j]))
                return {std::nullopt, "'" + o.files[i] + "' names the same project as '" + o.files[j] + "'"};
    if (!o.report.empty() && o.files.size() > 1) return {std::nullopt, "--report takes one project file only"};
    if (o.diagrams.Any() && o.files.size() > 1) return {std::nullopt, "the diagram options take one project file only"};
    return {std::move(o), {}};
}

// What a failed design says on standard error: the reason and the message
// boxes, each exactly as the box would show it.
void PrintProblems(const std::string& file, const DesignRunResult& run, std::ostream& err) {
    if (!run.problem.empty()) err << "kelvara-cli: " << file << ": " << run.problem << '\n';
    for (const std::string& message : run.messages) err << "kelvara-cli: " << file << ":\n" << message << '\n';
    if (!run.designed && run.problem.empty() && run.messages.empty())
        err << "kelvara-cli: " << file << ": the design did not complete\n";
}

// One project in this process. True when it was designed and its design
// checks are satisfied.
bool DesignOne(const DesignOptions& o, const std::string& file, std::ostream& out, std::ostream& err) {
    const DesignRequest request{file, o.report, o.bars};
    const DesignRunResult run = RunDesignFile(request);
    if (o.json) out << DesignJson(request, run).dump(2) << '\n';
    else PrintDesignText(request, run, out);
    out.flush();
    PrintProblems(file, run, err);
    // The drawings show a completed design only.
    if (run.designed && o.diagrams.Any() && !WriteDiagramFiles(o.diagrams, run, err)) return false;
    return run.designed && run.outcome.checksSatisfied;
}

std::vector<std::string> ChildArguments(const DesignOptions& o, const std::string& file) {
    std::vector<std::string> a = {"design", "--child"};
    if (o.json) a.emplace_back("--json");
    const std::pair<const char*, const std::string*> named[] = {{"--bottom", &o.bars.bottom},
                                                                {"--top-left", &o.bars.topLeft},
                                                                {"--top-span", &o.bars.topSpan},
                                                                {"--top-right", &o.bars.topRight}};
    for (const auto& [option, value] : named)
        if (!value->empty()) a.insert(a.end(), {option, *value});
    a.insert(a.end(), {"--", file});
    return a;
}

// Why a child process did not design, when it could not say so itself.
std::string ChildFailure(const ChildRun& run) {
    if (!run.failure.empty()) return run.failure;
    if (run.signal != 0)
        return "the design process was ended by signal " + std::to_string(run.signal) + " (" +
               strsignal(run.signal) + ")";
    if (run.exitCode != 0 && run.exitCode != 1)
        return "the design process ended with exit status " + std::to_string(run.exitCode);
    return {};
}

// Several projects, one process each. Returns the number designed.
int DesignInChildren(const DesignOptions& o, std::ostream& out, std::ostream& err) {
    std::vector<ChildRun> runs(o.files.size());
    for (std::size_t i = 0; i < runs.size(); ++i) runs[i].arguments = ChildArguments(o, o.files[i]);
    int designed = 0;
    Json all = Json::array();
    std::size_t index = 0;
    RunChildren(runs, o.jobs, [&](const ChildRun& run) {
        const std::string& file = o.files[index++];
        const std::string failure = ChildFailure(run);
        if (failure.empty() && run.exitCode == 0) ++designed;
        if (o.json) {
            Json j = Json::parse(run.out, nullptr, false);
            if (j.is_discarded() || !j.is_object()) j = Json{{"file", file}, {"status", "failed"}};
            if (!failure.empty()) {
                j["status"] = "failed";
                j["problem"] = failure;
            }
            all.push_back(std::move(j));
        } else {
            if (index > 1) out << '\n';
            out << run.out;
            out.flush();
        }
        err << run.err;
        if (!failure.empty()) err << "kelvara-cli: " << file << ": " << failure << '\n';
        err.flush();
    });
    if (o.json) out << all.dump(2) << '\n';
    return designed;
}

}  // namespace

int RunDesign(Arguments args, std::ostream& out, std::ostream& err) {
    const ParseResult parsed = Parse(args);
    if (!parsed.options) {
        if (parsed.error.empty()) {
            out << kDesignUsage;
            return 0;
        }
        err << "kelvara-cli design: " << parsed.error << "\n\n" << kDesignUsage;
        return kUsageError;
    }
    const DesignOptions& o = *parsed.options;
    int designed = 0;
    if (o.files.size() == 1) designed = DesignOne(o, o.files.front(), out, err) ? 1 : 0;
    else designed = DesignInChildren(o, out, err);

    const int total = static_cast<int>(o.files.size());
    if (!o.child)
        err << "kelvara-cli: " << total << (total == 1 ? " project: " : " projects: ") << designed << " designed, "
            << total - designed << " failed\n";
    return designed == total ? 0 : 1;
}

}  // namespace kelvara::cli
