// Runs of kelvara-cli itself, one process per project: the engine keeps its
// state in the loaded library and is not re-entrant, so parallel designs
// need processes of their own, and a process that dies takes no other
// design with it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kelvara::cli {

struct ChildRun {
    std::vector<std::string> arguments;  // after the program name
    // Filled when the process has ended.
    std::string out;
    std::string err;
    int exitCode = -1;    // the exit status, or -1 when it did not exit
    int signal = 0;       // the signal that ended it, or 0
    std::string failure;  // why the process could not be started, or empty
};

// Runs every entry with at most `jobs` processes at a time and calls
// `finished` for each in the order of `runs` as soon as it and every run
// before it have ended.
void RunChildren(std::vector<ChildRun>& runs, int jobs, const std::function<void(const ChildRun&)>& finished);

}  // namespace kelvara::cli
