// Opening the project input dialogs on the maximal project: construct, fill
// from the records, lay out and render once. Design Parameters includes its
// read of Rebar.dat for the stirrup list. Target: each within 50 ms.
#include <benchmark/benchmark.h>

#include "QtBench.h"

#include <QApplication>
#include <QPixmap>
#include <filesystem>
#include <memory>
#include <span>

#include "app/Prompter.h"
#include "dialogs/ConcreteDesignValuesDlg.h"
#include "dialogs/DefineIOUnitsDlg.h"
#include "dialogs/DeflectionCheckDlg.h"
#include "dialogs/JobInformationDlg.h"
#include "dialogs/SpanDataDlg.h"
#include "model/ProjectData.h"
#include "model/Text.h"

using namespace kelvara;

namespace {

using kelvara::bench::SilentPrompter;

// Two cantilevers, every load slot of every case and span in the list,
// metric units (every field converted) and job texts of full length.
std::unique_ptr<ProjectData> MaximalProject() {
    auto project = std::make_unique<ProjectData>();
    ProjectData& p = *project;
    ClearProjectData(p);
    p.units.spanLoadsLengthUnit = 4;
    p.units.spanLoadsForceUnit = 10;
    p.units.yieldStressLengthUnit = 2;
    p.units.yieldStressForceUnit = 9;
    p.units.weightDensityForceUnit = 10;
    p.units.weightDensityLengthUnit = 4;
    p.units.widthDepthLengthUnit = 2;
    BeamRecord& b = p.beam;
    b.mainSpanLength = 480.0;
    b.leftCantileverLength = 120.0;
    b.rightCantileverLength = 120.0;
    DesignRecord& d = p.design;
    d.leftSupportWidth = d.rightSupportWidth = 16.0;
    d.liveLoadDeflectionRatio = 360.0;
    d.totalLoadDeflectionRatio = 240.0;
    d.clearCoverTop = d.clearCoverBottom = d.clearCoverSide = 1.5;
    d.memberType[0] = 'B';
    CopyToField(std::span(d.stirrupSize), "#4");
    d.stirrupLegs = 2;
    d.concreteStrength = 4000.0;
    d.flexSteelYield = d.shearSteelYield = 60000.0;
    d.tensileStrength = 420.0;
    d.concreteDensity = 150.0 / 1728.0;
    for (auto* text : {&p.job.jobId, &p.job.beamId, &p.job.beamDescription, &p.job.designedBy})
        CopyToField(std::span(*text), std::string(kJobTextSize - 1, 'J'));
    for (int c = 0; c < kLoadCaseCount; ++c) {
        b.deflectionCheck[c][0] = 'Y';
        for (int span = 0; span < kSpanCount; ++span) {
            const int slotCount[] = {kMaxUniformLoads, kMaxConcentratedLoads, kMaxLinearLoads, kMaxTriangularLoads};
            const LoadType types[] = {kUniformLoad, kConcentratedLoad, kLinearLoad, kTriangularLoad};
            for (int t = 0; t < 4; ++t)
                for (int i = 0; i < slotCount[t]; ++i) {
                    LoadInfoStructType load{};
                    load.loadType = types[t];
                    load.spanNumber = span;
                    load.loadNumber = i + 1;
                    load.uniformDistToEnd = load.linearDistToEnd = load.triangularDistToEnd = 24.0 + i;
                    load.concentratedDistToLoad = 12.0 + i;
                    CopyToField(std::span(load.loadCase), LoadCaseName(c));
                    p.loads.push_back(load);
                }
        }
    }
    return project;
}

const std::filesystem::path kRebarFile = KELVARA_SOURCE_DIR "/resources/Rebar.dat";

template <typename Make>
void Open(benchmark::State& state, Make make) {
    auto project = MaximalProject();
    SilentPrompter prompter;
    for (auto _ : state) {
        auto dialog = make(*project, prompter);
        dialog->ensurePolished();
        dialog->adjustSize();
        const QPixmap shot = dialog->grab();  // lays out and paints every control once
        benchmark::DoNotOptimize(shot.cacheKey());
    }
}

void BM_OpenSpanData(benchmark::State& state) {
    Open(state, [](ProjectData& p, app::Prompter& prompter) {
        return std::make_unique<dialogs::CSpanDataDlg>(p, prompter);
    });
}
void BM_OpenDesignParameters(benchmark::State& state) {
    Open(state, [](ProjectData& p, app::Prompter& prompter) {
        return std::make_unique<dialogs::CConcreteDesignValuesDlg>(p, prompter, kRebarFile, nullptr);
    });
}
void BM_OpenDeflectionCheck(benchmark::State& state) {
    Open(state, [](ProjectData& p, app::Prompter&) { return std::make_unique<dialogs::CDeflectionCheckDlg>(p.beam); });
}
void BM_OpenJobInformation(benchmark::State& state) {
    Open(state, [](ProjectData& p, app::Prompter& prompter) {
        return std::make_unique<dialogs::CJobInformationDlg>(p.job, prompter);
    });
}
void BM_OpenUnits(benchmark::State& state) {
    Open(state, [](ProjectData& p, app::Prompter&) { return std::make_unique<dialogs::CDefineIOUnitsDlg>(p.units); });
}

BENCHMARK(BM_OpenSpanData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDesignParameters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDeflectionCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenJobInformation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenUnits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kelvara::bench::RunQtBenchmarks(argc, argv); }
