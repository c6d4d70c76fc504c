// Perform Design: one design run of the project in memory with the desktop
// program as its host. The stage order, Back, every message, the report
// path, the sections stored back and the document flags come from
// session::DesignSession; this side shows its dialogs and message boxes.
#pragma once

#include <QDialog>
#include <functional>

#include "session/DesignSession.h"

namespace kelvara::app {

class CKelvaraApp;
class CMainFrame;
class Prompter;

// The run's choice points answered by the design sequence dialogs, its
// messages by the program's message boxes.
class CDesignHost final : public session::DesignChoices, public session::MessageSink {
public:
    // `show` runs a dialog and gives its result; empty: QDialog::exec.
    CDesignHost(CKelvaraApp& app, QWidget* parent, std::function<int(QDialog&)> show = {});

    session::DialogResult BeamSection(ProjectData& project) override;
    session::DialogResult CantileverSection(ProjectData& project) override;
    session::DialogResult BottomBars(const ProjectData& project, session::BottomBarTable& table) override;
    session::DialogResult TopBars(const ProjectData& project, session::TopBarTables& tables) override;
    session::DialogResult Deflections(const ProjectData& project, const session::DeflectionTable& table) override;
    session::DialogResult StirrupSpacings(session::StirrupDialogMode mode, const ProjectData& project,
                                          const session::StirrupTables& tables) override;
    void ShowMessage(std::string_view text, session::MessageIcon icon) override;

    // The design checks of the finished design, before the report opens.
    void ShowDesignChecks();

private:
    int Show(QDialog& dialog);

    CKelvaraApp& app_;
    QWidget* parent_;
    std::function<int(QDialog&)> show_;
};

// Runs Perform Design for the main window's project. The main window keeps
// its project, results and flags in CKelvaraApp; a run that ends any way but
// with a written report leaves the results invalid.
session::RunOutcome PerformDesign(CKelvaraApp& app, CMainFrame& frame);

}  // namespace kelvara::app
