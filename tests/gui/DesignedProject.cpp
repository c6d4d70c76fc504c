#include "DesignedProject.h"

#include "app/QtText.h"
#include "cli/RuleChoices.h"
#include "session/DesignSession.h"

namespace kelvara::app::testing {

bool DesignExample(ProgramUnderTest& t, const QString& example) {
    if (!t.frame->Document().OpenByName(ToPath(t.Example(example)))) return false;
    cli::RuleChoices host({});
    session::DocumentFlags flags;
    session::SessionOptions options;
    options.projectPath = t.app->currentProjectPath;
    options.engineFolder = KELVARA_BIN_DIR;
    const session::RunOutcome outcome = session::DesignSession(t.app->project, t.app->results, flags, host, host).Run(options);
    if (outcome.end != session::RunEnd::Completed) {
        qWarning("the design of %s ended: %s", qPrintable(example), outcome.message.c_str());
        return false;
    }
    t.app->projectModified = t.app->projectModified || flags.projectModified;
    t.app->resultsValid = flags.resultsValid;
    t.frame->RefreshFromDocument();
    return t.app->resultsValid;
}

}  // namespace kelvara::app::testing
