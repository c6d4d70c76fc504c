// A finished design in the desktop program without its design dialogs: the
// example is opened by the document, designed by the session through the
// engine library with the recommended rows, and the results are marked
// valid as a run through the dialogs leaves them.
#pragma once

#include <QString>

#include "AppTesting.h"

namespace kelvara::app::testing {

// False (with a warning) when the example cannot be opened or designed.
bool DesignExample(ProgramUnderTest& t, const QString& example);

}  // namespace kelvara::app::testing
