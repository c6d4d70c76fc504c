// What must hold for any project the readers produce, whatever the bytes, and
// for the file written from it. Shared by the project file fuzzers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ProjectData.h"
#include "model/ProjectFile.h"
#include "model/Text.h"

namespace kelvara::fuzz {

// A broken invariant is a finding: name it and abort, so that libFuzzer keeps
// the input that broke it.
inline void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// The engine and the report read these fields as C strings.
template <typename Char, std::size_t N>
bool Terminated(const Char (&field)[N]) {
    return std::find(field, field + N, Char{}) != field + N;
}

// Where a listed load lives in the BeamRecord arrays, [span][number - 1][case],
// written out again independently of the reader; false when it addresses no
// element.
inline bool Place(const LoadInfoStructType& load, BeamRecord& beam) {
    const int c = LoadCaseIndex(FieldText(std::span(load.loadCase)));
    const int s = load.spanNumber;
    const int n = load.loadNumber - 1;
    const auto in = [&](int maxLoads) { return s >= 0 && s < kSpanCount && n >= 0 && n < maxLoads; };
    if (c < 0) return false;
    switch (load.loadType) {
    case kEndMomentLoad:
        beam.endMomentLeft[c] = load.endMomentLeft;
        beam.endMomentRight[c] = load.endMomentRight;
        return s == 0;
    case kUniformLoad:
        if (!in(kMaxUniformLoads)) return false;
        beam.uniformLoad[s][n][c] = load.uniformLoad;
        beam.uniformDistToBegin[s][n][c] = load.uniformDistToBegin;
        beam.uniformDistToEnd[s][n][c] = load.uniformDistToEnd;
        return true;
    case kConcentratedLoad:
        if (!in(kMaxConcentratedLoads)) return false;
        beam.concentratedLoad[s][n][c] = load.concentratedLoad;
        beam.concentratedDistToLoad[s][n][c] = load.concentratedDistToLoad;
        return true;
    case kLinearLoad:
        if (!in(kMaxLinearLoads)) return false;
        beam.linearLoadAtBegin[s][n][c] = load.linearLoadAtBegin;
        beam.linearLoadAtEnd[s][n][c] = load.linearLoadAtEnd;
        beam.linearDistToBegin[s][n][c] = load.linearDistToBegin;
        beam.linearDistToEnd[s][n][c] = load.linearDistToEnd;
        return true;
    case kTriangularLoad:
        if (!in(kMaxTriangularLoads)) return false;
        beam.triangularPeakLoad[s][n][c] = load.triangularPeakLoad;
        beam.triangularDistToBegin[s][n][c] = load.triangularDistToBegin;
        beam.triangularDistToEnd[s][n][c] = load.triangularDistToEnd;
        beam.triangularDistToPeak[s][n][c] = load.triangularDistToPeak;
        return true;
    default:
        return false;
    }
}

// Every text a C string, and the load arrays exactly what the load list says:
// the engine reads the arrays, the dialogs and the writer the list, so any
// disagreement shows the user loads that are not analysed, or the reverse.
inline void CheckProject(const ProjectData& p) {
    Require(Terminated(p.job.jobId) && Terminated(p.job.beamId) && Terminated(p.job.beamDescription) &&
                Terminated(p.job.designedBy),
            "a job text is not NUL-terminated");
    Require(Terminated(p.design.stirrupSize) && Terminated(p.design.rebarFilePath),
            "a design text is not NUL-terminated");

    // One entry per slot at most, so the list is bounded by the table whatever
    // the file holds: 3 spans x 5 cases x (10 + 10 + 5 + 5) + 5 end moments.
    Require(p.loads.size() <= 455, "the load list holds more loads than the table has slots");
    for (std::size_t i = 0; i < p.loads.size(); ++i)
        for (std::size_t j = i + 1; j < p.loads.size(); ++j) {
            const LoadInfoStructType& a = p.loads[i];
            const LoadInfoStructType& b = p.loads[j];
            const bool sameCase = LoadCaseIndex(FieldText(std::span(a.loadCase))) ==
                                  LoadCaseIndex(FieldText(std::span(b.loadCase)));
            const bool sameSlot = a.loadType == b.loadType && sameCase &&
                                  (a.loadType == kEndMomentLoad ||
                                   (a.spanNumber == b.spanNumber && a.loadNumber == b.loadNumber));
            Require(!sameSlot, "two listed loads share one slot");
        }

    auto expected = std::make_unique<BeamRecord>(p.beam);
    BeamRecord& e = *expected;
    // The load arrays run from the end moments up to the load factors. The
    // record is packed, so they are cleared as bytes: a reference to one of
    // its arrays would be misaligned.
    constexpr std::size_t first = offsetof(BeamRecord, endMomentLeft);
    std::memset(reinterpret_cast<char*>(&e) + first, 0, offsetof(BeamRecord, loadFactor) - first);
    for (const LoadInfoStructType& load : p.loads) {
        Require(Terminated(load.loadCase) && Terminated(load.description), "a load text is not NUL-terminated");
        Require(Place(load, e), "a listed load addresses no element of the load arrays");
    }
    Require(std::memcmp(&e, &p.beam, sizeof e) == 0, "the load arrays disagree with the load list");
}

inline std::u16string_view TrimEnd(std::u16string_view text) {
    while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
    return text;
}
inline std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

// The file written from a project must read back as that project: every
// section, every load in its slot with its case and texts, every unit, every
// text, and no load or factor the reader has to skip. Not asserted: that
// writing the read-back project gives the same bytes again, because it need
// not. A text cut to its field can end in a blank that the reader strips; a
// mark is stored as the low byte of a UTF-16 character but written as
// Windows-1252, so a mark 0x80 is written as U+20AC and reads back as 0xAC;
// and reals pass through six-decimal text and unit factors, which nothing
// promises to be exact.
inline void CheckRoundTrip(const ProjectData& first) {
    ProjectData second;
    ClearProjectData(second);
    const ReadReport r = ReadProjectFile(WriteProjectFile(first), second);
    Require(!r.legacy && r.sections == 12, "a written file does not read back with its twelve sections");
    Require(r.skippedLoads == 0, "a written load does not read back into its slot");
    Require(r.skippedFactors == 0, "a written load factor addresses no combination or case");
    Require(r.replacedLoads == 0, "a written load takes the slot of another on reading back");
    Require(r.unreadCount == 0, "a written value does not read back as a number in full");
    Require(std::memcmp(&first.units, &second.units, sizeof first.units) == 0, "the units do not read back");
    CheckProject(second);

    const auto jobTexts = [](const ProjectData& p) {
        return std::array{FieldText(std::span(p.job.jobId)), FieldText(std::span(p.job.beamId)),
                          FieldText(std::span(p.job.beamDescription)), FieldText(std::span(p.job.designedBy)),
                          FieldText(std::span(p.design.stirrupSize))};
    };
    const auto before = jobTexts(first);
    const auto after = jobTexts(second);
    for (std::size_t i = 0; i < before.size(); ++i)
        Require(after[i] == TrimEnd(before[i]), "a text does not read back");

    // The writer groups the list by load type, keeping the order within a type.
    std::vector<LoadInfoStructType> written = first.loads;
    std::stable_sort(written.begin(), written.end(),
                     [](const auto& a, const auto& b) { return a.loadType < b.loadType; });
    Require(written.size() == second.loads.size(), "the number of loads changes on reading back");
    for (std::size_t i = 0; i < written.size(); ++i) {
        const LoadInfoStructType& a = written[i];
        const LoadInfoStructType& b = second.loads[i];
        Require(a.loadType == b.loadType && a.spanNumber == b.spanNumber && a.loadNumber == b.loadNumber,
                "a load reads back into another slot");
        Require(FieldText(std::span(a.loadCase)) == FieldText(std::span(b.loadCase)),
                "a load reads back in another case");
        Require(FieldText(std::span(b.description)) == TrimEnd(FieldText(std::span(a.description))),
                "a load description does not read back");
    }
}

}  // namespace kelvara::fuzz
