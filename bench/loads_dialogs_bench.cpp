// The loads manager opening on the maximal project (every load slot of every
// case and span taken: 455 loads): copy the list, filter it, build the
// rows, lay out and render once; and an editor opening on one of its loads.
// Target: each within 50 ms.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>
#include <QPixmap>
#include <memory>
#include <span>

#include "app/Prompter.h"
#include "dialogs/LoadEditors.h"
#include "dialogs/LoadsManagerDlg.h"
#include "model/LoadOperations.h"
#include "model/Text.h"

using namespace kelvara;

namespace {

using kelvara::bench::SilentPrompter;

// A 40 ft main span with two 10 ft cantilevers (every span listed), metric
// units, every slot full (end moments too, though these ends could not take
// them), descriptions of full length.
std::unique_ptr<ProjectData> MaximalProject() {
    auto project = std::make_unique<ProjectData>();
    ProjectData& p = *project;
    ClearProjectData(p);
    p.units.spanLoadsLengthUnit = 4;
    p.units.spanLoadsForceUnit = 10;
    p.beam.mainSpanLength = 480.0;
    p.beam.leftCantileverLength = 120.0;
    p.beam.rightCantileverLength = 120.0;
    const std::u16string description(kLoadDescriptionSize - 1, u'D');
    const int slotCount[] = {1, kMaxUniformLoads, kMaxConcentratedLoads, kMaxLinearLoads, kMaxTriangularLoads};
    for (int type = kEndMomentLoad; type <= kTriangularLoad; ++type)
        for (int c = 0; c < kLoadCaseCount; ++c)
            for (int span = 0; span < (type == kEndMomentLoad ? 1 : kSpanCount); ++span)
                for (int i = 0; i < slotCount[type]; ++i) {
                    LoadInfoStructType load{};
                    load.loadType = type;
                    load.spanNumber = span;
                    load.loadNumber = i + 1;
                    load.endMomentLeft = 1000.0 * (c + 1);
                    load.uniformDistToEnd = load.linearDistToEnd = load.triangularDistToEnd = 24.0 + i;
                    load.concentratedDistToLoad = 12.0 + i;
                    load.uniformLoad = load.concentratedLoad = load.linearLoadAtEnd = load.triangularPeakLoad = 100;
                    CopyToField(std::span(load.loadCase), LoadCaseName(c));
                    CopyToField(std::span(load.description), description);
                    AddLoad(p, load);
                }
    return project;
}

void Render(QWidget& dialog) {
    dialog.ensurePolished();
    dialog.adjustSize();
    const QPixmap shot = dialog.grab();  // lays out and paints every control once
    benchmark::DoNotOptimize(shot.cacheKey());
}

void BM_OpenLoadsManager(benchmark::State& state) {
    auto project = MaximalProject();
    if (project->loads.size() != 455) state.SkipWithError("the maximal project should hold 455 loads");
    SilentPrompter prompter;
    const int type = static_cast<int>(state.range(0));
    for (auto _ : state) {
        dialogs::CLoadsManagerDlg dialog(*project, type, prompter, {});
        Render(dialog);
    }
}

void BM_OpenLoadEditor(benchmark::State& state) {
    auto project = MaximalProject();
    SilentPrompter prompter;
    checks::LoadsManager manager(*project, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto editor =
            dialogs::MakeLoadEditor(manager, dialogs::CLoadEditorDlg::Mode::Modify, 0, prompter, nullptr);
        Render(*editor);
    }
}

BENCHMARK(BM_OpenLoadsManager)->DenseRange(kEndMomentLoad, kTriangularLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLoadEditor)->DenseRange(kEndMomentLoad, kTriangularLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kelvara::bench::RunQtBenchmarks(argc, argv); }
