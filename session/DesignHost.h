// What a design run asks of whoever drives it: the desktop program answers
// with its dialogs and message boxes, the command line by rule, tests by
// script.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "StageTables.h"
#include "model/ProjectData.h"

namespace kelvara::session {

// The results the design sequence dialogs end with.
enum class DialogResult : int {
    Ok = 1,  // the last dialog of a run accepts the design
    Back = 10,
    Next = 11,
    Cancel = 12,
};

enum class StirrupDialogMode : int {
    Cantilevers = 0,
    MainSpan = 1,
};

enum class MessageIcon { None, Warning };

// One small interface for every message a run shows (a message box with an
// OK button).
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
};

// The choice points of a run. Each gets the records as they stand and ends
// with a dialog result; what the engineer chose is written into the records
// or tables it was given.
class DesignChoices {
public:
    virtual ~DesignChoices() = default;

    // The sections at mid-span and at the supports: edits the section fields
    // of project.design and project.sectionState. Only Next goes on.
    virtual DialogResult BeamSection(ProjectData& project) = 0;
    // The sections at the cantilever tips (asked only for a beam with a
    // cantilever): edits the tip fields of project.design.
    virtual DialogResult CantileverSection(ProjectData& project) = 0;
    // Sets table.chosen (preset to the recommended row).
    virtual DialogResult BottomBars(const ProjectData& project, BottomBarTable& table) = 0;
    // Sets the chosen row of each table that has rows (preset to its
    // recommended row). Asked only when some table has rows.
    virtual DialogResult TopBars(const ProjectData& project, TopBarTables& tables) = 0;
    virtual DialogResult Deflections(const ProjectData& project, const DeflectionTable& table) = 0;
    // Ok accepts the design; Next (main span of a beam with cantilevers)
    // goes on to the cantilevers.
    virtual DialogResult StirrupSpacings(StirrupDialogMode mode, const ProjectData& project,
                                         const StirrupTables& tables) = 0;
};

// The view around a run; every hook may be left empty.
struct ViewHooks {
    std::function<void()> showGeometry;       // before the run: the view shows the beam's geometry
    std::function<void()> resetViewButtons;   // when the run ends: geometry view pressed, load view released
    std::function<void(const std::filesystem::path&)> showReport;  // after a written report
};

}  // namespace kelvara::session
