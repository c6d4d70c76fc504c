// Opening Load Combinations with its 15 rows and the rebar database editor
// with 16 bars (its read of Rebar.dat included): construct, fill, lay out
// and render once. Target: each within 50 ms.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/Prompter.h"
#include "dialogs/LoadCombinationDialogs.h"
#include "dialogs/RebarDatabaseDialogs.h"
#include "model/ProjectData.h"
#include "model/RebarFile.h"

using namespace kelvara;

namespace {

using kelvara::bench::SilentPrompter;

template <typename Make>
void Open(benchmark::State& state, Make make) {
    for (auto _ : state) {
        auto dialog = make();
        dialog->ensurePolished();
        dialog->adjustSize();
        const QPixmap shot = dialog->grab();  // lays out and paints every control once
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}

void BM_OpenLoadCombinations(benchmark::State& state) {
    auto project = std::make_unique<ProjectData>();
    ClearProjectData(*project);
    BeamRecord& beam = project->beam;
    beam.loadFactor[0][0] = 1.4;
    for (int k = 1; k < kCombinationSlots; ++k)
        for (int j = 0; j < kLoadCaseCount; ++j) beam.loadFactor[k][j] = (j % 2 == 0 ? 1.0 : -1.0) * (0.25 * k + j);
    SilentPrompter prompter;
    Open(state, [&beam, &prompter] { return std::make_unique<dialogs::CLoadCombinationOptionsDlg>(beam, prompter); });
}

void BM_OpenRebarDatabase(benchmark::State& state) {
    QTemporaryDir folder;
    const std::filesystem::path file = folder.filePath(QStringLiteral("Rebar.dat")).toStdString();
    std::vector<RebarStructType> bars;
    for (int s = 1; s <= 16; ++s) bars.push_back({s, 0.125 * s, 0.785 * 0.015625 * s * s});
    if (!SaveRebarFile(file, bars).empty()) {
        state.SkipWithError("cannot write the rebar data file");
        return;
    }
    SilentPrompter prompter;
    Open(state, [&file, &prompter] {
        return std::make_unique<dialogs::CReinforcingBarDataBaseDlg>(file, file, prompter);
    });
}

BENCHMARK(BM_OpenLoadCombinations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRebarDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kelvara::bench::RunQtBenchmarks(argc, argv); }
