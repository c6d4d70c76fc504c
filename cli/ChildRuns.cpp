#include "ChildRuns.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

extern char** environ;

namespace kelvara::cli {

namespace {

// A temporary file that receives a child's output; gone when closed.
class Capture {
public:
    Capture() : file_(std::tmpfile()) {
        if (file_ != nullptr) fcntl(fileno(file_), F_SETFD, FD_CLOEXEC);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    ~Capture() {
        if (file_ != nullptr) std::fclose(file_);
    }
    bool Open() const { return file_ != nullptr; }
    int Descriptor() const { return fileno(file_); }

    std::string Contents() const {
        std::string text;
        if (file_ == nullptr || std::fseek(file_, 0, SEEK_SET) != 0) return text;
        char buffer[8192];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
        return text;
    }

private:
    std::FILE* file_;
};

struct Running {
    std::size_t index = 0;
    Capture out;
    Capture err;
};

// Starts one run; false (with the reason in the run) when it cannot.
bool Start(ChildRun& run, Running& running, pid_t& pid) {
    if (!running.out.Open() || !running.err.Open()) {
        run.failure = std::string("cannot create a temporary file: ") + std::strerror(errno);
        return false;
    }
    std::vector<char*> argv;
    static char program[] = "kelvara-cli";
    argv.push_back(program);
    for (std::string& a : run.arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, running.out.Descriptor(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, running.err.Descriptor(), STDERR_FILENO);
    const int error = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        run.failure = std::string("cannot start a design process: ") + std::strerror(error);
        return false;
    }
    return true;
}

}  // namespace

void RunChildren(std::vector<ChildRun>& runs, int jobs, const std::function<void(const ChildRun&)>& finished) {
    const std::size_t limit = static_cast<std::size_t>(jobs < 1 ? 1 : jobs);
    std::map<pid_t, std::unique_ptr<Running>> running;
    std::vector<bool> done(runs.size(), false);
    std::size_t next = 0;      // the next run to start
    std::size_t reported = 0;  // runs handed to `finished`

    const auto report = [&] {
        while (reported < runs.size() && done[reported]) finished(runs[reported++]);
    };
    while (reported < runs.size()) {
        while (next < runs.size() && running.size() < limit) {
            auto slot = std::make_unique<Running>();
            slot->index = next;
            pid_t pid = 0;
            if (Start(runs[next], *slot, pid)) running.emplace(pid, std::move(slot));
            else done[next] = true;
            ++next;
        }
        report();
        if (running.empty()) continue;  // every run started so far has been reported or failed to start

        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            // No child left to wait for: whatever still counts as running is lost.
            for (auto& [lost, slot] : running) {
                runs[slot->index].failure = "the design process was lost";
                done[slot->index] = true;
            }
            running.clear();
            continue;
        }
        const auto it = running.find(pid);
        if (it == running.end()) continue;  // not one of ours
        const Running& slot = *it->second;
        ChildRun& run = runs[slot.index];
        run.out = slot.out.Contents();
        run.err = slot.err.Contents();
        if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
        done[slot.index] = true;
        running.erase(it);
    }
}

}  // namespace kelvara::cli
