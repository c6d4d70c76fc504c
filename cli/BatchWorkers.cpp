#include "BatchWorkers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace kelvara::cli {

namespace {

// The answer to one project, as a worker writes it: this header, then the
// bytes of standard output and of standard error.
struct AnswerHeader {
    std::uint64_t outSize;
    std::uint64_t errSize;
    std::int32_t status;
    std::int32_t unused;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// False at the end of the input or on an error.
bool ReadAll(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

struct Worker {
    pid_t pid = -1;
    int requests = -1;  // this end writes the index of the next project
    int answers = -1;   // this end reads the answers
    std::optional<std::size_t> project;
    std::string received;

    void CloseRequests() {
        if (requests >= 0) ::close(requests);
        requests = -1;
    }
    void CloseAnswers() {
        if (answers >= 0) ::close(answers);
        answers = -1;
    }
};

// A worker's life: the projects it is asked for, one at a time, until the
// requests end. It never returns.
[[noreturn]] void ServeProjects(int requests, int answers, const WorkerTasks& tasks) {
    if (tasks.start) tasks.start();
    std::uint64_t index = 0;
    while (ReadAll(requests, &index, sizeof index)) {
        std::string out, err;
        const int status = tasks.design(static_cast<std::size_t>(index), out, err);
        const AnswerHeader header{out.size(), err.size(), status, 0};
        if (!WriteAll(answers, &header, sizeof header) || !WriteAll(answers, out.data(), out.size()) ||
            !WriteAll(answers, err.data(), err.size()))
            ::_exit(1);
    }
    // _exit, not exit: the buffers and handlers the worker inherited belong
    // to the parent.
    ::_exit(0);
}

class Batch {
public:
    Batch(std::size_t count, int jobs, const WorkerTasks& tasks) : tasks_(tasks), runs_(count), done_(count, false) {
        workers_.resize(static_cast<std::size_t>(std::max(1, jobs)));
    }

    void Run(const std::function<void(std::size_t, const ProjectRun&)>& finished) {
        for (Worker& w : workers_)
            if (!Assign(w)) break;
        std::vector<pollfd> polled;
        std::vector<Worker*> owners;
        while (reported_ < runs_.size()) {
            while (reported_ < runs_.size() && done_[reported_]) {
                finished(reported_, runs_[reported_]);
                runs_[reported_] = ProjectRun{};  // what was printed is not needed twice
                ++reported_;
            }
            polled.clear();
            owners.clear();
            for (Worker& w : workers_)
                if (w.project) {
                    polled.push_back({w.answers, POLLIN, 0});
                    owners.push_back(&w);
                }
            if (polled.empty()) {
                // Nothing is running: whatever could not be started is done.
                if (next_ < runs_.size()) {
                    for (Worker& w : workers_)
                        if (!Assign(w)) break;
                    if (std::none_of(workers_.begin(), workers_.end(), [](const Worker& w) { return w.project; }))
                        for (; next_ < runs_.size(); ++next_) Fail(next_, failure_);
                }
                continue;
            }
            if (::poll(polled.data(), polled.size(), -1) < 0) {
                if (errno == EINTR) continue;
                for (Worker* w : owners) Lost(*w);
                continue;
            }
            for (std::size_t i = 0; i < polled.size(); ++i)
                if (polled[i].revents != 0) Receive(*owners[i]);
        }
        for (Worker& w : workers_) Stop(w);
    }

private:
    // Gives the worker the next project, starting the worker first when it
    // is not running. False when there is no project left or no worker could
    // be started.
    bool Assign(Worker& w) {
        if (next_ >= runs_.size()) return false;
        if (w.pid < 0 && !Start(w)) return false;
        const std::uint64_t index = next_;
        w.project = next_++;
        w.received.clear();
        // A worker that died idle fails the project it was given; the read
        // of its answer finds the end and says how it ended.
        (void)WriteAll(w.requests, &index, sizeof index);
        return true;
    }

    bool Start(Worker& w) {
        int requests[2], answers[2];
        if (::pipe2(requests, O_CLOEXEC) != 0) return StartFailed("cannot create a pipe");
        if (::pipe2(answers, O_CLOEXEC) != 0) {
            ::close(requests[0]);
            ::close(requests[1]);
            return StartFailed("cannot create a pipe");
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            for (int fd : {requests[0], requests[1], answers[0], answers[1]}) ::close(fd);
            return StartFailed("cannot start a design process");
        }
        if (pid == 0) {
            // The other workers' pipes stay with the parent: a copy here
            // would keep a worker from seeing the end of its requests.
            for (Worker& other : workers_) {
                other.CloseRequests();
                other.CloseAnswers();
            }
            ::close(requests[1]);
            ::close(answers[0]);
            ServeProjects(requests[0], answers[1], tasks_);
        }
        ::close(requests[0]);
        ::close(answers[1]);
        w.pid = pid;
        w.requests = requests[1];
        w.answers = answers[0];
        return true;
    }

    bool StartFailed(const char* what) {
        failure_ = std::string(what) + ": " + std::strerror(errno);
        return false;
    }

    void Fail(std::size_t index, const std::string& why) {
        runs_[index].failure = why;
        done_[index] = true;
    }

    void Receive(Worker& w) {
        char buffer[65536];
        const ssize_t n = ::read(w.answers, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) return;
        if (n <= 0) {
            Lost(w);
            return;
        }
        w.received.append(buffer, static_cast<std::size_t>(n));
        AnswerHeader header{};
        if (w.received.size() < sizeof header) return;
        std::memcpy(&header, w.received.data(), sizeof header);
        const std::uint64_t size = sizeof header + header.outSize + header.errSize;
        if (w.received.size() < size) return;
        ProjectRun& run = runs_[*w.project];
        run.out = w.received.substr(sizeof header, header.outSize);
        run.err = w.received.substr(sizeof header + header.outSize, header.errSize);
        run.exitCode = header.status;
        done_[*w.project] = true;
        w.project.reset();
        w.received.clear();
        if (!Assign(w)) Stop(w);
    }

    // The worker ended before it answered: its project fails with how it
    // ended, and a new worker takes the next project.
    void Lost(Worker& w) {
        const std::size_t index = *w.project;
        w.project.reset();
        const int status = Stop(w);
        ProjectRun& run = runs_[index];
        if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
        else
            run.failure = "the design process ended with exit status " +
                          std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + " before it answered";
        done_[index] = true;
        Assign(w);
    }

    // Ends the worker's requests and waits for that worker; its wait status.
    int Stop(Worker& w) {
        w.CloseRequests();
        w.CloseAnswers();
        int status = 0;
        if (w.pid > 0)
            while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
            }
        w.pid = -1;
        return status;
    }

    const WorkerTasks& tasks_;
    std::vector<ProjectRun> runs_;
    std::vector<bool> done_;
    std::vector<Worker> workers_;
    std::size_t next_ = 0;      // the next project to hand out
    std::size_t reported_ = 0;  // projects handed to `finished`
    std::string failure_;       // why the last worker could not be started
};

}  // namespace

void RunInWorkers(std::size_t count, int jobs, const WorkerTasks& tasks,
                  const std::function<void(std::size_t, const ProjectRun&)>& finished) {
    // A worker that dies leaves a pipe without a reader: the write must fail,
    // not end this process.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    Batch(count, jobs, tasks).Run(finished);
    ::sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace kelvara::cli
