// kelvara-cli design as whole processes: one design of the simple-span
// example against copying the same file with cp (process start dominates
// both); the typical (simple-span) and the maximal project (every load slot,
// 15 combinations, both cantilevers) each against the floor program
// (design_floor: start, load the engine, read the project, write a file of
// the report's size), to be read as the ratio Design/Floor of one run; and a
// batch of 1000 generated projects with -j 1 and -j 2, in designs per second.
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

// The maximal project, written once by the script beside this file.
const fs::path& MaximalProject() {
    static const fs::path path = [] {
        const fs::path p = Scratch() / "maximal.kvr";
        Run({"python3", (fs::path(KELVARA_SOURCE_DIR) / "bench" / "maximal_project.py").string(), p.string()});
        return p;
    }();
    return path;
}

const fs::path& Project(int which) { return which == 0 ? kExample : MaximalProject(); }

// Floor/0 and Design/0: the typical project; Floor/1 and Design/1: the
// maximal one. The floor writes as many bytes as the design's report.
void Floor(benchmark::State& state) {
    const fs::path project = Project(static_cast<int>(state.range(0)));
    const fs::path report = Scratch() / "floor-design.rtf";
    if (Run({KELVARA_CLI, "design", "--report", report.string(), project.string()}) != 0)
        state.SkipWithError("the design failed");
    const std::string bytes = std::to_string(fs::exists(report) ? fs::file_size(report) : 0);
    const std::string out = (Scratch() / "floor.out").string();
    for (auto _ : state)
        if (Run({KELVARA_DESIGN_FLOOR, project.string(), out, bytes}) != 0) state.SkipWithError("the floor failed");
}
BENCHMARK(Floor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void Design(benchmark::State& state) {
    const fs::path project = Project(static_cast<int>(state.range(0)));
    const std::string report = (Scratch() / "design.rtf").string();
    for (auto _ : state)
        if (Run({KELVARA_CLI, "design", "--report", report, project.string()}) != 0)
            state.SkipWithError("the design failed");
}
BENCHMARK(Design)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    std::vector<std::string> arguments = {KELVARA_CLI, "design", "-j", std::to_string(state.range(1))};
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
BENCHMARK(DesignBatch)->Args({1000, 1})->Args({1000, 2})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(Scratch(), ignored);
    return 0;
}
