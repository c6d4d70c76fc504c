// kelvara-cli check: reads a project and prints a summary of it.
#include <filesystem>
#include <memory>
#include <ostream>

#include "Commands.h"
#include "ProjectSummary.h"
#include "ShownText.h"
#include "model/ProjectFile.h"
#include "session/ProjectFiles.h"

namespace kelvara::cli {

namespace {

int RunCheck(const std::filesystem::path& path, std::ostream& out, std::ostream& err) {
    ProjectData project;
    ReadReport report;
    if (const std::string error = LoadProject(path, {}, project, &report); !error.empty()) {
        err << "kelvara-cli: " << ShownPath(path) << ": " << error << '\n';
        return 1;
    }
    if (report.sections == 0) {
        err << "kelvara-cli: " << ShownPath(path) << ": not a project file: no section of a project was found\n";
        return 1;
    }
    out << "Project " << ShownPath(path) << (report.legacy ? " (earlier 8-bit form)" : "") << "\n\n";
    PrintProjectSummary(project, out);
    if (report.skippedLoads > 0)
        out << "\nNote: " << report.skippedLoads
            << " load(s) skipped: their span or load number addresses no load slot\n";
    if (report.replacedLoads > 0)
        out << "\nNote: " << report.replacedLoads
            << " load(s) replaced by a later load of the file with the same span, load number and case\n";
    if (report.unreadCount > 0)
        out << "\nNote: " << report.unreadCount
            << " value(s) do not read as numbers in full and were read as 0 or cut at the first bad character:\n"
            << session::UnreadValuesText(report);
    if (report.skippedFactors > 0)
        out << "\nNote: " << report.skippedFactors
            << " load factor(s) skipped: their combination or case number is out of range\n";
    return 0;
}

}  // namespace

void AddCheckCommand(CLI::App& app, CommandRun& run) {
    auto file = std::make_shared<std::string>();
    CLI::App* check = app.add_subcommand("check", "read a project and print a summary of it");
    check->add_option("FILE.kvr", *file, "the project file")->required();
    check->callback([file, &run] {
        run = [file](std::ostream& out, std::ostream& err) { return RunCheck(*file, out, err); };
    });
}

}  // namespace kelvara::cli
