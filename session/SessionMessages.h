// Every message a design run can end with, and the stage codes that end it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kelvara::session {

// The engine stages in the order a run calls them.
enum class Stage {
    Analysis,            // SolveEntryPoint
    Sections,            // SolveEntryPoint1
    CantileverSections,  // SolveEntryPoint2
    BottomBars,          // SolveEntryPoint3
    BottomBarChoice,     // SolveEntryPoint3a
    TopBars,             // SolveEntryPoint4
    TopBarChoice,        // SolveEntryPoint4a
    Deflections,         // SolveEntryPoint5
    Stirrups,            // SolveEntryPoint6
    Report,              // SolveEntryPoint7
};

// The message that ends the run for a stage's code, or empty when the code
// lets the run go on (any code a stage is not known to return is success).
std::string_view StageFailureMessage(Stage stage, int32_t code);

inline constexpr std::string_view kNoLoadsMessage =
    "You must define at least one load before you perform the design.";
inline constexpr std::string_view kEngineNotLoadedMessage = "Engine DLL failed to load!";

// The deflection check measures every combination against the dead-load
// combination, so a run without its Dead factor is refused before it starts.
inline constexpr std::string_view kNoDeadLoadFactorMessage =
    "You must define a positive Dead load factor in the dead load combination before you perform the design.";
// The analysis found nothing to analyse: every load is zero or no
// combination uses a loaded case.
inline constexpr std::string_view kNothingToDesignMessage =
    "You must define at least one non-zero load in a load case that a load combination uses before you "
    "perform the design.";
// The report is written beside the project file.
inline constexpr std::string_view kProjectNotSavedMessage =
    "You must save the project before you perform the design.";
inline constexpr std::string_view kResultMemoryMessage = "ERROR - Not Enough Memory for the Analysis Results";

// The bar choice dialogs' own messages, for a host that answers Next
// without a row.
inline constexpr std::string_view kChooseBottomBarMessage =
    "You must choose a reinforcing bar from the list before you can proceed!!!";
inline constexpr std::string_view kChooseLeftTopBarMessage =
    "You must choose a reinforcing bar from the left support list before you can proceed!!!";
inline constexpr std::string_view kChooseMidSpanTopBarMessage =
    "You must choose a reinforcing bar from the mid span list before you can proceed!!!";
inline constexpr std::string_view kChooseRightTopBarMessage =
    "You must choose a reinforcing bar from the right support list before you can proceed!!!";

// "ERROR - The Report File Was Not Written:\n<path>", and "\n<reason>"
// when the reason is known.
std::string ReportNotWrittenMessage(const std::filesystem::path& reportPath, std::string_view reason = {});
// "The report cannot be written over the project file:\n<path>".
std::string ReportOverProjectMessage(const std::filesystem::path& reportPath);

}  // namespace kelvara::session
