// kelvara-cli design as whole processes: one design of the simple-span
// example against copying the same file with cp (process start dominates
// both), and a batch of 1000 generated projects with -j 2, in designs per
// second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/ProjectGenerator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kExample = fs::path(KELVARA_SOURCE_DIR) / "examples" / "simple-span.kvr";

fs::path Scratch() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("kelvara-design-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

// Runs a program with its output discarded; its exit status.
int Run(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void CopyProject(benchmark::State& state) {
    const std::string target = (Scratch() / "copy.kvr").string();
    for (auto _ : state)
        if (Run({"cp", kExample.string(), target}) != 0) state.SkipWithError("cp failed");
}
BENCHMARK(CopyProject)->Unit(benchmark::kMillisecond)->UseRealTime();

void DesignExample(benchmark::State& state) {
    const std::string report = (Scratch() / "simple-span.rtf").string();
    for (auto _ : state)
        if (Run({KELVARA_CLI, "design", "--report", report, kExample.string()}) != 0)
            state.SkipWithError("the design failed");
}
BENCHMARK(DesignExample)->Unit(benchmark::kMillisecond)->UseRealTime();

// Generated projects end with a design or a stage message: the batch's exit
// status is 1 when any did not design, and the rate counts every project.
void DesignBatch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fs::path folder = Scratch() / "batch";
    fs::create_directories(folder);
    std::vector<std::string> arguments = {KELVARA_CLI, "design", "-j", "2"};
    for (int seed = 1; seed <= count; ++seed) {
        const fs::path path = folder / ("beam-" + std::to_string(seed) + ".kvr");
        std::ofstream(path, std::ios::binary) << kelvara::testing::GenerateProject(static_cast<std::uint64_t>(seed)).bytes;
        arguments.push_back(path.string());
    }
    for (auto _ : state) {
        const int status = Run(arguments);
        if (status != 0 && status != 1) state.SkipWithError("the batch did not run");
    }
    state.counters["designs/s"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(DesignBatch)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(Scratch(), ignored);
    return 0;
}
