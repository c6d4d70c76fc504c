#include <filesystem>
#include <ostream>

#include "Commands.h"
#include "ProjectSummary.h"
#include "model/ProjectFile.h"

namespace kelvara::cli {

int RunCheck(Arguments args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: kelvara-cli check FILE.kvr\n";
        return 2;
    }
    const std::filesystem::path path(args[0]);
    ProjectData project;
    ReadReport report;
    if (const std::string error = LoadProject(path, {}, project, &report); !error.empty()) {
        err << "kelvara-cli: " << error << '\n';
        return 1;
    }
    if (report.sections == 0) {
        err << "kelvara-cli: '" << path.string() << "' is not a project file: no section of a project was found\n";
        return 1;
    }
    out << "Project " << path.string() << (report.legacy ? " (earlier 8-bit form)" : "") << "\n\n";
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
            << UnreadValuesText(report);
    if (report.skippedFactors > 0)
        out << "\nNote: " << report.skippedFactors
            << " load factor(s) skipped: their combination or case number is out of range\n";
    return 0;
}

}  // namespace kelvara::cli
