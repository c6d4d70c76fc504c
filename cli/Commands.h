// The subcommands of kelvara-cli, defined once for the parser and its help.
// Each Add function adds its subcommand to the command line; when the
// subcommand is chosen, parsing sets `run` to the call that carries it out
// with the parsed options, writing results to `out` and errors to `err` and
// returning the process exit status.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace kelvara::cli {

using CommandRun = std::function<int(std::ostream& out, std::ostream& err)>;

inline constexpr int kUsageError = 2;

void AddCheckCommand(CLI::App& app, CommandRun& run);
void AddAnalyseCommand(CLI::App& app, CommandRun& run);
void AddDesignCommand(CLI::App& app, CommandRun& run);

// The whole command line: parses `args` (after the program name) and runs
// the chosen command. Help and --version exit with 0, a usage error with 2
// (the message on `err`).
int RunCommandLine(std::vector<std::string> args, std::ostream& out, std::ostream& err);

}  // namespace kelvara::cli
