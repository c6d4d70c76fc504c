// Many projects designed by a few worker processes. The engine keeps its
// state in the loaded library and is not re-entrant, so parallel designs
// need processes of their own; a worker loads the engine once and designs
// project after project, which spares a process start and a library load per
// project. A worker that dies takes only the project it was designing with
// it: that project fails, a new worker takes its place, the others go on.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kelvara::cli {

struct ProjectRun {
    std::string out;  // what the design printed on standard output
    std::string err;  // and on standard error
    int exitCode = -1;    // the project's status, -1 when its worker did not answer
    int signal = 0;       // the signal that ended the worker during this project, or 0
    // Why it was not designed when the design could not say so itself: no
    // worker could be started, or its worker ended without a signal and
    // without answering. Empty otherwise.
    std::string failure;
};

struct WorkerTasks {
    // Run once in each new worker before its first project.
    std::function<void()> start;
    // Designs project `index`, printing into `out` and `err`; its status.
    std::function<int(std::size_t index, std::string& out, std::string& err)> design;
};

// Designs projects 0 to count - 1 on at most `jobs` workers (forked from this
// process) and calls `finished` for each in the order of the projects as soon
// as it and every project before it have ended. Every worker is waited for
// by its own process id before this returns.
void RunInWorkers(std::size_t count, int jobs, const WorkerTasks& tasks,
                  const std::function<void(std::size_t index, const ProjectRun&)>& finished);

}  // namespace kelvara::cli
