// The main window's load commands: End Moments, Concentrated, Uniform,
// Linear and Triangular Loads, each opening the loads manager of its type.
#pragma once

namespace kelvara::app {
class CKelvaraApp;
class CMainFrame;
}  // namespace kelvara::app

namespace kelvara::dialogs {

// Each command shows the loads picture, opens the manager (End Moments only
// where an end of the main span is pinned) and shows the loads picture again;
// every change in the manager marks the input changed.
void ConnectLoadDialogs(app::CMainFrame& frame, app::CKelvaraApp& app);

}  // namespace kelvara::dialogs
