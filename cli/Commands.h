// The subcommands of kelvara-cli. Each takes its own arguments (after the
// subcommand name), writes results to `out` and errors to `err`, and returns
// the process exit code.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace kelvara::cli {

using Arguments = std::span<const std::string_view>;

int RunCheck(Arguments args, std::ostream& out, std::ostream& err);
int RunAnalyse(Arguments args, std::ostream& out, std::ostream& err);
int RunDesign(Arguments args, std::ostream& out, std::ostream& err);

}  // namespace kelvara::cli
