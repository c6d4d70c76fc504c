// Saving and opening the largest project the records can hold: every load slot
// of every span and case filled, all fifteen combinations, every text at its
// longest. Open and Save run on the user's click, so both must stay far below
// what a person notices.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>

#include "model/ProjectData.h"
#include "model/ProjectFile.h"
#include "model/Text.h"

namespace {

using namespace kelvara;

// One end moment per case, and per span and case every uniform, concentrated,
// linear and triangular slot.
constexpr std::size_t kMaximalLoadCount =
    kLoadCaseCount +
    std::size_t{kLoadCaseCount} * kSpanCount *
        (kMaxUniformLoads + kMaxConcentratedLoads + kMaxLinearLoads + kMaxTriangularLoads);

std::u16string LongText(std::u16string_view start, std::size_t length) {
    std::u16string text(start);
    while (text.size() < length) text += u" load on the beam";
    text.resize(length);
    return text;
}

// A load of the list, already stored in its BeamRecord slot the way the
// reader stores it, so that list and arrays agree as after an Open.
LoadInfoStructType NewLoad(LoadType type, int span, int number, int loadCase) {
    LoadInfoStructType load{};
    load.loadType = type;
    load.spanNumber = span;
    load.loadNumber = number;
    CopyToField(std::span(load.loadCase), LoadCaseName(loadCase));
    CopyToField(std::span(load.description), LongText(u"Case " + std::u16string(LoadCaseName(loadCase)),
                                                      kLoadDescriptionSize - 1));
    return load;
}

std::unique_ptr<ProjectData> MaximalProject() {
    auto project = std::make_unique<ProjectData>();
    ProjectData& p = *project;
    ClearProjectData(p);
    // Feet and kips, so that every value goes through a unit conversion.
    p.units.spanLoadsLengthUnit = 1;
    p.units.spanLoadsForceUnit = 6;
    p.units.shearMomentLengthUnit = 1;
    p.units.shearMomentForceUnit = 6;

    BeamRecord& b = p.beam;
    b.mainSpanLength = 360.0;
    b.leftCantileverLength = 72.0;
    b.rightCantileverLength = 60.0;
    p.design.concreteStrength = 4000.0;
    p.design.flexSteelYield = 60000.0;
    p.design.shearSteelYield = 60000.0;
    p.design.concreteDensity = 150.0 / 1728.0;
    p.design.liveLoadDeflectionRatio = 360.0;
    p.design.totalLoadDeflectionRatio = 240.0;
    p.design.memberType[0] = 'B';
    CopyToField(std::span(p.design.stirrupSize), "#4");
    for (auto* text : {&p.job.jobId, &p.job.beamId, &p.job.beamDescription, &p.job.designedBy})
        CopyToField(std::span(*text), Utf16ToCp1252(LongText(u"Job text", kJobTextSize - 1)));

    for (int c = 0; c < kLoadCaseCount; ++c) {
        const double scale = 1.0 + 0.25 * c;
        LoadInfoStructType moment = NewLoad(kEndMomentLoad, 0, 1, c);
        moment.endMomentLeft = b.endMomentLeft[c] = -12000.0 * scale;
        moment.endMomentRight = b.endMomentRight[c] = 9000.0 * scale;
        p.loads.push_back(moment);

        for (int s = 0; s < kSpanCount; ++s) {
            for (int i = 0; i < kMaxUniformLoads; ++i) {
                LoadInfoStructType load = NewLoad(kUniformLoad, s, i + 1, c);
                load.uniformDistToBegin = b.uniformDistToBegin[s][i][c] = 3.0 * i;
                load.uniformDistToEnd = b.uniformDistToEnd[s][i][c] = 3.0 * i + 24.0;
                load.uniformLoad = b.uniformLoad[s][i][c] = 41.5 * scale;
                p.loads.push_back(load);
            }
            for (int i = 0; i < kMaxConcentratedLoads; ++i) {
                LoadInfoStructType load = NewLoad(kConcentratedLoad, s, i + 1, c);
                load.concentratedDistToLoad = b.concentratedDistToLoad[s][i][c] = 6.0 * i + 1.5;
                load.concentratedLoad = b.concentratedLoad[s][i][c] = 2500.0 * scale;
                p.loads.push_back(load);
            }
            for (int i = 0; i < kMaxLinearLoads; ++i) {
                LoadInfoStructType load = NewLoad(kLinearLoad, s, i + 1, c);
                load.linearDistToBegin = b.linearDistToBegin[s][i][c] = 12.0 * i;
                load.linearDistToEnd = b.linearDistToEnd[s][i][c] = 12.0 * i + 48.0;
                load.linearLoadAtBegin = b.linearLoadAtBegin[s][i][c] = 10.0 * scale;
                load.linearLoadAtEnd = b.linearLoadAtEnd[s][i][c] = 55.0 * scale;
                p.loads.push_back(load);
            }
            for (int i = 0; i < kMaxTriangularLoads; ++i) {
                LoadInfoStructType load = NewLoad(kTriangularLoad, s, i + 1, c);
                load.triangularDistToBegin = b.triangularDistToBegin[s][i][c] = 12.0 * i;
                load.triangularDistToEnd = b.triangularDistToEnd[s][i][c] = 12.0 * i + 36.0;
                load.triangularDistToPeak = b.triangularDistToPeak[s][i][c] = 12.0 * i + 18.0;
                load.triangularPeakLoad = b.triangularPeakLoad[s][i][c] = 80.0 * scale;
                p.loads.push_back(load);
            }
        }
    }

    // The dead-load combination and fourteen user combinations, each with a
    // factor on every case so that every group is written.
    b.loadFactor[0][0] = 1.4;
    b.deflectionCheck[0][0] = 'Y';
    for (int k = 1; k < kCombinationSlots; ++k) {
        for (int c = 0; c < kLoadCaseCount; ++c) b.loadFactor[k][c] = 0.5 + 0.1 * k + 0.01 * c;
        b.deflectionCheck[k][0] = k % 2 == 0 ? 'Y' : 'N';
    }
    return project;
}

void BM_WriteProjectFile(benchmark::State& state) {
    const auto project = MaximalProject();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string file = WriteProjectFile(*project);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteProjectFile)->Unit(benchmark::kMicrosecond);

void BM_ReadProjectFile(benchmark::State& state) {
    const std::string file = WriteProjectFile(*MaximalProject());
    auto project = std::make_unique<ProjectData>();
    // A file that read back short would time a reader that stopped early.
    ClearProjectData(*project);
    const ReadReport report = ReadProjectFile(file, *project);
    if (report.legacy || project->loads.size() != kMaximalLoadCount || report.skippedLoads != 0) {
        state.SkipWithError("the maximal project does not read back with all its loads");
        return;
    }
    for (auto _ : state) {
        ClearProjectData(*project);
        ReadProjectFile(file, *project);
        benchmark::DoNotOptimize(project->loads.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadProjectFile)->Unit(benchmark::kMicrosecond);

}  // namespace
