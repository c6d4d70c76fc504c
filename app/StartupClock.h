// Milliseconds since this process started, from the kernel's record of its
// start (so dynamic loading and static initialisation count too).
#pragma once

namespace kelvara::app {

double MillisecondsSinceProcessStart();

}  // namespace kelvara::app
