// The main window's commands that open the project input dialogs: Span Data,
// Design Parameters, Units, Job Information, Load Combinations and the
// Rebar Database.
#pragma once

namespace kelvara::app {
class CKelvaraApp;
class CMainFrame;
}  // namespace kelvara::app

namespace kelvara::dialogs {

// Connects each command to its dialog. Each shows the geometry picture
// first; an accepted dialog marks the input changed (Job Information: the
// project modified, the results still valid).
void ConnectInputDialogs(app::CMainFrame& frame, app::CKelvaraApp& app);

}  // namespace kelvara::dialogs
