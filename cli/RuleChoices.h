// The design run's choice points answered by rule, for the command line:
// the sections the project holds, accepted only when the section dialogs'
// checks pass on Next; the recommended row of every bar table unless a bar
// size is named; Next past the deflections; OK on the last stirrup table.
#pragma once

#include <string>
#include <vector>

#include "session/DesignHost.h"

namespace kelvara::cli {

// Bar sizes named by the engineer ("#8"); empty takes the recommended row.
struct BarChoices {
    std::string bottom;
    std::string topLeft;   // the left-support list
    std::string topSpan;   // the mid-span list (offered when the left support needs no top bars)
    std::string topRight;  // the right-support list
};

class RuleChoices : public session::DesignChoices, public session::MessageSink {
public:
    explicit RuleChoices(BarChoices bars) : bars_(std::move(bars)) {}

    session::DialogResult BeamSection(ProjectData& project) override;
    session::DialogResult CantileverSection(ProjectData& project) override;
    session::DialogResult BottomBars(const ProjectData& project, session::BottomBarTable& table) override;
    session::DialogResult TopBars(const ProjectData& project, session::TopBarTables& tables) override;
    session::DialogResult Deflections(const ProjectData& project, const session::DeflectionTable& table) override;
    session::DialogResult StirrupSpacings(session::StirrupDialogMode mode, const ProjectData& project,
                                          const session::StirrupTables& tables) override;

    void ShowMessage(std::string_view text, session::MessageIcon icon) override;

    // The message boxes of the run, in order.
    const std::vector<std::string>& Messages() const { return messages_; }
    // Why a choice point ended the run (a failed section check, a bar size
    // not offered), or empty.
    const std::string& Refusal() const { return refusal_; }

private:
    session::DialogResult Refuse(std::string reason);

    BarChoices bars_;
    std::vector<std::string> messages_;
    std::string refusal_;
};

}  // namespace kelvara::cli
