// Where a design run writes its report, and the footer text that names it
// inside the report.
#pragma once

#include <filesystem>
#include <string>

namespace kelvara::session {

// The report beside the project: a final ".kvr" of the file name (in any
// case) becomes ".rtf", any other name gets ".rtf" appended, so the report
// can never overwrite the project or rename a folder. Empty when the project
// path names no file (a project never saved).
std::filesystem::path ReportPathFor(const std::filesystem::path& projectPath);

// The report path as the report prints it: Windows-1252 text with every
// backslash doubled, so that it reads correctly inside rich text.
std::string ReportFooterText(const std::filesystem::path& reportPath);

}  // namespace kelvara::session
