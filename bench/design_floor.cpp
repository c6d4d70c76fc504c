// The floor of a whole design process: what any run of `kelvara-cli design`
// must do and nothing more. It starts, loads the engine library from its own
// folder, reads the project and writes a file of the report's size.
// design_cli_bench measures the design against it.
//
//     design_floor PROJECT.kvr OUTPUT BYTES
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/ProjectData.h"
#include "model/ProjectFile.h"
#include "session/EngineLibrary.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: design_floor PROJECT.kvr OUTPUT BYTES\n");
        return 2;
    }
    std::setlocale(LC_ALL, "C");
    kelvara::session::EngineLibrary engine;
    if (!engine.Load(kelvara::session::ProgramFolder())) {
        std::fprintf(stderr, "design_floor: the engine library did not load\n");
        return 1;
    }
    kelvara::ProjectData project;
    if (const std::string problem = kelvara::LoadProject(argv[1], "", project); !problem.empty()) {
        std::fprintf(stderr, "design_floor: %s: %s\n", argv[1], problem.c_str());
        return 1;
    }
    const std::string bytes(std::strtoul(argv[3], nullptr, 10), ' ');
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) return 1;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
