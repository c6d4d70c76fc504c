// How long each dialog of a design run takes to open on the maximal beam
// (every load slot of the five load cases on a 40 ft span with two 10 ft
// cantilevers, 15 combinations): construct, fill, and render once with
// QWidget::grab. Target: 50 ms each. The engine core designs the beam once
// with the recommended rows; the dialogs are shown from its tables.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Prompter.h"
#include "bench/DesignedBeams.h"
#include "dialogs/BarChoiceDialogs.h"
#include "dialogs/ResultDialogs.h"
#include "dialogs/SectionDialogs.h"
#include "engine/Engine.h"
#include "session/DesignSession.h"

namespace {

using namespace kelvara;

using kelvara::bench::SilentPrompter;

// The maximal beam's records and the tables of its run, as a design run
// hands them to the dialogs.
struct MaximalRun {
    ProjectData project;
    session::DesignResults results;
    bool designed = false;

    MaximalRun() {
        engine::Engine e;
        bench::MaximalBeam(e, bench::FullRebarFile("design-dialogs-bench"));
        e.RunAnalysis({});
        if (!e.HasMainSpanAnalysis()) return;
        bench::DesignRecommended(e);
        project.units = e.records().units;
        project.design = e.records().design;
        project.beam = e.records().beam;
        project.sectionState.beamType = 0;
        session::CopySectionsIn(project);
        project.section = {};
        session::StageTables& t = results.tables;
        const engine::StageTableCounts counts = e.stageCounts();
        t.bottom.rows = e.bottomBars().rows;
        t.bottom.count = counts.bottomBarRows;
        t.bottom.recommended = t.bottom.chosen = counts.bottomBarRecommended;
        session::TopBarTable* top[] = {&t.top.leftSupport, &t.top.midSpan, &t.top.rightSupport};
        for (int i = 0; i < 3; ++i) {
            top[i]->rows = e.topBars().tables[static_cast<std::size_t>(i)].rows;
            top[i]->count = counts.topBarRows[i];
            top[i]->recommended = top[i]->chosen = counts.topBarRecommended[i];
        }
        std::memcpy(t.deflections.bytes.data(), &e.deflectionCheck().table, t.deflections.bytes.size());
        t.deflections.count = counts.deflectionRows;
        for (int side = 0; side < 4; ++side) {
            std::memcpy(t.stirrups.bytes[static_cast<std::size_t>(side)].data(),
                        &e.stirrupTables().tables[static_cast<std::size_t>(side)], session::kStirrupTableSize);
            t.stirrups.counts[static_cast<std::size_t>(side)] = e.stirrupTables().counts[static_cast<std::size_t>(side)];
        }
        designed = true;
    }
};

MaximalRun& Run() {
    static MaximalRun run;
    return run;
}

template <typename Make>
void Open(benchmark::State& state, Make make) {
    MaximalRun& run = Run();
    if (!run.designed) {
        state.SkipWithError("the maximal beam was not designed");
        return;
    }
    for (auto _ : state) {
        auto dialog = make(run);
        const QPixmap shot = dialog->grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}

SilentPrompter prompter;

void BM_BeamDesign(benchmark::State& s) {
    Open(s, [](MaximalRun& r) { return std::make_unique<dialogs::CBeamDesignDlg>(r.project, prompter); });
}
void BM_CantileverDesign(benchmark::State& s) {
    Open(s, [](MaximalRun& r) { return std::make_unique<dialogs::CCantileverDesignDlg>(r.project, prompter); });
}
void BM_BottomBars(benchmark::State& s) {
    Open(s, [](MaximalRun& r) {
        return std::make_unique<dialogs::CPossibleBottomBarChoicesDlg>(r.project, r.results.tables.bottom, prompter);
    });
}
void BM_TopBars(benchmark::State& s) {
    Open(s, [](MaximalRun& r) {
        return std::make_unique<dialogs::CPossibleTopBarChoicesDlg>(r.project, r.results.tables.top, prompter);
    });
}
void BM_Deflections(benchmark::State& s) {
    Open(s, [](MaximalRun& r) {
        return std::make_unique<dialogs::CMaximumDeflectionsDlg>(r.project, r.results.tables.deflections);
    });
}
void BM_MainSpanStirrups(benchmark::State& s) {
    Open(s, [](MaximalRun& r) {
        return std::make_unique<dialogs::CPossibleStirrupSpacingsDlg>(session::StirrupDialogMode::MainSpan, r.project,
                                                                      r.results.tables.stirrups);
    });
}
void BM_CantileverStirrups(benchmark::State& s) {
    Open(s, [](MaximalRun& r) {
        return std::make_unique<dialogs::CPossibleStirrupSpacingsDlg>(session::StirrupDialogMode::Cantilevers,
                                                                      r.project, r.results.tables.stirrups);
    });
}

}  // namespace

BENCHMARK(BM_BeamDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CantileverDesign)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BottomBars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopBars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deflections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainSpanStirrups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CantileverStirrups)->Unit(benchmark::kMillisecond);

// The dialogs need a QApplication, made before any benchmark runs, on the
// offscreen platform unless one is named.
int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    // The cold first open: the first dialog of a run after the program
    // started, fonts and styles not yet loaded (the beam's design is made
    // first and not counted).
    if (Run().designed) {
        QElapsedTimer clock;
        clock.start();
        {
            dialogs::CBeamDesignDlg first(Run().project, prompter);
            benchmark::DoNotOptimize(first.grab().cacheKey());
        }
        std::fprintf(stderr, "cold first open (Beam Design): %.1f ms\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
