#include "DiagramFiles.h"

#include <filesystem>
#include <system_error>

#include "ShownText.h"
#include "diagrams/DxfTarget.h"
#include "diagrams/SvgTarget.h"
#include "model/FileIO.h"

namespace kelvara::cli {

bool WriteDiagramFiles(const DiagramFiles& files, const DesignRunResult& run, std::ostream& err) {
    using diagrams::DiagramMode;
    const session::DesignResults& r = *run.results;
    const diagrams::DiagramInput input =
        diagrams::MakeDiagramInput(run.project, r.result, r.outcome, r.rebarTable, r.diagramScale);
    bool ok = true;
    // Each drawing goes to a new file beside its path, renamed over it when
    // whole: a drawing that fails (a full disk) leaves the file that was there.
    auto write = [&](const std::string& path, auto document, auto stream, const char* what, DiagramMode mode) {
        if (path.empty()) return;
        // A device or a pipe (/dev/stdout) is written as it is: there is no
        // file to keep.
        std::error_code error;
        const auto status = std::filesystem::status(path, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
            !std::filesystem::is_directory(status)) {
            if (!diagrams::WriteWholeFile(path, document(input, mode))) {
                err << "kelvara-cli: " << ShownText(path) << ": the " << what << " was not written\n";
                ok = false;
            }
            return;
        }
        // Streamed into the new file: a drawing of megabytes is never held whole.
        const auto produce = [&](const ChunkWriter& sink) { return stream(input, mode, sink); };
        if (const std::string reason = WriteFileAtomically(path, produce); !reason.empty()) {
            err << "kelvara-cli: " << ShownText(path) << ": the " << what << " was not written: " << ShownText(reason)
                << '\n';
            ok = false;
        }
    };
    write(files.dxfMoment, diagrams::DxfDocument, diagrams::StreamDxf, "DXF drawing", DiagramMode::kMoment);
    write(files.dxfShear, diagrams::DxfDocument, diagrams::StreamDxf, "DXF drawing", DiagramMode::kShear);
    write(files.svgMoment, diagrams::SvgDocument, diagrams::StreamSvg, "SVG picture", DiagramMode::kMoment);
    write(files.svgShear, diagrams::SvgDocument, diagrams::StreamSvg, "SVG picture", DiagramMode::kShear);
    return ok;
}

}  // namespace kelvara::cli
