// The calculation report: a rich-text document of the input, the analysis
// and the design, written once at the end of a design run.
#pragma once

#include <string>
#include <string_view>

#include "engine/report/Clock.h"
#include "engine/report/ReportLines.h"

namespace kelvara::report {

enum class ReportResult {
    kWritten,
    kNotCreated,   // the file could not be created: nothing was written
    kWriteFailed,  // a write failed: the incomplete file was removed
};

// Writes the whole report at path, replacing any file there. footer: the
// footer text the analysis stage received. now: the moment in the header
// and footer.
ReportResult WriteReport(const std::string& path, const ReportInputs& in, std::string_view footer,
                         const ReportTime& now);

// The document without a file, for tests and benchmarks.
std::string ReportText(const ReportInputs& in, std::string_view footer, const ReportTime& now);

}  // namespace kelvara::report
