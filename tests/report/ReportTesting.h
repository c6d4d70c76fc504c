// Whole design runs for the report tests: a project file designed through
// every engine stage with the recommended bar rows, and the report written
// with a pinned clock.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/report/Report.h"
#include "engine/report/ReportStage.h"
#include "model/ProjectData.h"

namespace kelvara::testing {

// 3 March 2014, 9:05 in the morning.
inline constexpr report::ReportTime kPinnedTime{2014, 3, 3, 9, 5};

struct DesignedBeam {
    ProjectData project;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::string failure;  // empty when every stage succeeded

    report::ReportInputs Inputs() const {
        return report::InputsOf(*engine, project.job, project.sectionState);
    }
    std::string Report(std::string_view footer = "/projects/beam.rtf") const {
        return report::ReportText(Inputs(), footer, kPinnedTime);
    }
};

// A copy of the program's bar table in a path short enough for the design
// record's field.
std::string RebarFile();

// Reads the project and runs the stages as the program does, taking the
// recommended row of every bar table.
DesignedBeam DesignProject(const std::filesystem::path& project);

std::filesystem::path ExamplePath(const std::string& name);

}  // namespace kelvara::testing
