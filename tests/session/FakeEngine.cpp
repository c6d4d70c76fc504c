// A stand-in for the engine library that the session tests load in its
// place. It exports the entry points with the engine's C signatures, answers
// with what the test's script file says, and logs every call, one line each:
//   <entry point> [arguments]
//
// Script: one line per entry point, "Name key=value ...", or "Name#n ..." for
// its n-th call of the run only (that line wins over the plain one). Keys:
//   code=N                      the stage code (default 1)
//   combinations=N stations=N   SolveEntryPoint: counts it reports (2, 4)
//   count=N recommended=N       SolveEntryPoint3 and 5
//   counts=a,b,c[,d] recommended=a,b,c   SolveEntryPoint4 and 6
//   write=0                     SolveEntryPoint7: leave the report unwritten
//   stream=1                    SolveEntryPoint7: hand back an open stream
//   abort=TEXT                  SolveEntryPoint: abort the process when the
//                               footer (the report's path) contains TEXT
// Built several times, each variant lacking one entry point (FAKE_OMIT_*).
#define VANTREL_BUILDING_LIBRARY
#include "vantrel/vantrel.h"

#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/DesignOutcome.h"
#include "model/RebarTable.h"
#include "model/Records.h"

namespace {

using Options = std::map<std::string, std::string>;

// Calls so far in this load of the library: the session unloads it after
// every run, so each run starts from zero.
std::map<std::string, int>& CallCounts() {
    static std::map<std::string, int> counts;
    return counts;
}

Options ScriptFor(const std::string& name, int call) {
    Options plain, numbered;
    const char* path = std::getenv("KELVARA_FAKE_ENGINE_SCRIPT");
    if (path == nullptr) return plain;
    std::ifstream in(path);
    std::string line;
    const std::string numberedName = name + "#" + std::to_string(call);
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string head;
        words >> head;
        Options* target = head == name ? &plain : head == numberedName ? &numbered : nullptr;
        if (target == nullptr) continue;
        std::string word;
        while (words >> word) {
            const auto eq = word.find('=');
            if (eq != std::string::npos) (*target)[word.substr(0, eq)] = word.substr(eq + 1);
        }
    }
    for (const auto& [key, value] : numbered) plain[key] = value;
    return plain;
}

Options Called(const std::string& name, const std::string& arguments = {}) {
    const int call = ++CallCounts()[name];
    if (const char* log = std::getenv("KELVARA_FAKE_ENGINE_LOG")) {
        std::ofstream out(log, std::ios::app);
        out << name << (arguments.empty() ? "" : " ") << arguments << '\n';
    }
    return ScriptFor(name, call);
}

int32_t Int(const Options& o, const std::string& key, int32_t fallback) {
    const auto it = o.find(key);
    return it == o.end() ? fallback : static_cast<int32_t>(std::strtol(it->second.c_str(), nullptr, 10));
}

std::vector<int32_t> Ints(const Options& o, const std::string& key, std::vector<int32_t> fallback) {
    const auto it = o.find(key);
    if (it == o.end()) return fallback;
    std::vector<int32_t> values;
    std::istringstream in(it->second);
    std::string item;
    while (std::getline(in, item, ',')) values.push_back(static_cast<int32_t>(std::strtol(item.c_str(), nullptr, 10)));
    values.resize(fallback.size(), 0);
    return values;
}

std::string Join(std::initializer_list<int32_t> values) {
    std::string text;
    for (const int32_t v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

}  // namespace

extern "C" {

#ifndef FAKE_OMIT_SolveEntryPoint
void SolveEntryPoint(VantrelUnitsRecord* units, VantrelDesignRecord*, VantrelBeamRecord*, const char* footer,
                     VantrelResultRecord* result) {
    const Options o = Called("SolveEntryPoint", footer == nullptr ? "" : footer);
    if (const auto it = o.find("abort"); it != o.end() && footer != nullptr && std::strstr(footer, it->second.c_str()))
        std::abort();
    const int32_t stations = Int(o, "stations", 4);
    units->loadCombinationCount = static_cast<int16_t>(Int(o, "combinations", 2));
    for (auto& group : result->groups) {
        group.count[0] = stations;
        group.count[3] = stations;
        // An address of the engine's own, which the program must not keep.
        group.data[0] = reinterpret_cast<void*>(std::uintptr_t{0x10});
    }
}
#endif

int32_t SolveEntryPoint1(VantrelUnitsRecord*, VantrelDesignRecord*, VantrelBeamRecord*) {
    return Int(Called("SolveEntryPoint1"), "code", 1);
}

int32_t SolveEntryPoint2(VantrelUnitsRecord*, VantrelDesignRecord*, VantrelBeamRecord*) {
    return Int(Called("SolveEntryPoint2"), "code", 1);
}

int32_t SolveEntryPoint3(VantrelUnitsRecord*, VantrelDesignRecord*, VantrelBeamRecord*, void* list, int32_t* count,
                         int32_t* recommended) {
    const Options o = Called("SolveEntryPoint3");
    *count = Int(o, "count", 3);
    *recommended = Int(o, "recommended", 1);
    auto* rows = static_cast<kelvara::BottomBarChoiceRow*>(list);
    std::memcpy(rows[0].barName, "#8", 3);
    return Int(o, "code", 1);
}

#ifndef FAKE_OMIT_SolveEntryPoint3a
int32_t SolveEntryPoint3a(VantrelUnitsRecord*, VantrelDesignRecord*, VantrelBeamRecord*, int32_t chosenRow) {
    return Int(Called("SolveEntryPoint3a", Join({chosenRow})), "code", 1);
}
#endif

int32_t SolveEntryPoint4(VantrelUnitsRecord*, VantrelDesignRecord*, VantrelBeamRecord*, void*, int32_t* leftCount,
                         int32_t* leftRecommended, void*, int32_t* spanCount, int32_t* spanRecommended, void*,
                         int32_t* rightCount, int32_t* rightRecommended) {
    const Options o = Called("SolveEntryPoint4");
    const std::vector<int32_t> counts = Ints(o, "counts", {2, 0, 2});
    const std::vector<int32_t> recommended = Ints(o, "recommended", {1, 0, 0});
    // A list without rows leaves the caller's buffers as they are.
    int32_t* countOut[] = {leftCount, spanCount, rightCount};
    int32_t* recommendedOut[] = {leftRecommended, spanRecommended, rightRecommended};
    for (std::size_t i = 0; i < 3; ++i) {
        if (counts[i] <= 0) continue;
        *countOut[i] = counts[i];
        *recommendedOut[i] = recommended[i];
    }
    return Int(o, "code", 1);
}

int32_t SolveEntryPoint4a(VantrelUnitsRecord*, VantrelDesignRecord*, VantrelBeamRecord*, int32_t leftRow,
                          int32_t spanRow, int32_t rightRow) {
    return Int(Called("SolveEntryPoint4a", Join({leftRow, spanRow, rightRow})), "code", 1);
}

int32_t SolveEntryPoint5(VantrelUnitsRecord*, VantrelDesignRecord*, VantrelBeamRecord*, void*, int32_t* count) {
    const Options o = Called("SolveEntryPoint5");
    *count = Int(o, "count", 2);
    return Int(o, "code", 1);
}

int32_t SolveEntryPoint6(VantrelUnitsRecord*, VantrelDesignRecord*, VantrelBeamRecord*, void*, int32_t* count1,
                         void*, int32_t* count2, void*, int32_t* count3, void*, int32_t* count4) {
    const Options o = Called("SolveEntryPoint6");
    const std::vector<int32_t> counts = Ints(o, "counts", {3, 3, 0, 0});
    *count1 = counts[0];
    *count2 = counts[1];
    *count3 = counts[2];
    *count4 = counts[3];
    return Int(o, "code", 1);
}

#ifndef FAKE_OMIT_SolveEntryPoint7
int32_t SolveEntryPoint7(VantrelUnitsRecord*, VantrelDesignRecord*, VantrelBeamRecord*, const char* reportPath,
                         const VantrelJobInfoRecord*, const VantrelSectionState*, double* diagramScale,
                         VantrelResultRecord* result, void* designOutcome, VantrelRebarTableRecord* rebarTable,
                         void** reportStream) {
    const Options o = Called("SolveEntryPoint7", reportPath);
    if (Int(o, "write", 1) != 0) {
        if (std::FILE* report = std::fopen(reportPath, "wb")) {
            std::fputs("{\\rtf1 report}", report);
            std::fclose(report);
        }
    }
    // Fill the caller's arrays to their full counts: a short array shows.
    for (auto& group : result->groups)
        for (int slot = 0; slot < kelvara::kResultSlotCount; ++slot) {
            if (group.count[slot] <= 0 || group.data[slot] == nullptr) continue;
            const std::size_t element = &group == &result->groups[kelvara::kStationCountGroup] ? 4 : 8;
            std::memset(group.data[slot], 0x3f, static_cast<std::size_t>(group.count[slot]) * element);
        }
    diagramScale[0] = 1.0;
    static_cast<kelvara::DesignOutcomeBlock*>(designOutcome)->bottom.barIndex = 7;
    rebarTable->barCount = 3;
    *reportStream = nullptr;
    if (Int(o, "stream", 0) != 0) {
        // Left open and unflushed, as an engine that forgot to close it.
        const std::string streamPath = (std::filesystem::path(reportPath).parent_path() / "report.stream").string();
        if (std::FILE* stream = std::fopen(streamPath.c_str(), "wb")) {
            std::fputs("left open", stream);
            *reportStream = stream;
        }
    }
    return 0;
}
#endif

}  // extern "C"
