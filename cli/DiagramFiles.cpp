#include "DiagramFiles.h"

#include "diagrams/DxfTarget.h"
#include "diagrams/SvgTarget.h"

namespace kelvara::cli {

bool WriteDiagramFiles(const DiagramFiles& files, const DesignRunResult& run, std::ostream& err) {
    using diagrams::DiagramMode;
    const session::DesignResults& r = *run.results;
    const diagrams::DiagramInput input =
        diagrams::MakeDiagramInput(run.project, r.result, r.outcome, r.rebarTable, r.diagramScale);
    bool ok = true;
    auto write = [&](const std::string& path, auto writer, DiagramMode mode) {
        if (path.empty()) return;
        if (const std::string message = writer(path, input, mode); !message.empty()) {
            err << "kelvara-cli: " << path << ": " << message << '\n';
            ok = false;
        }
    };
    write(files.dxfMoment, diagrams::WriteDxf, DiagramMode::kMoment);
    write(files.dxfShear, diagrams::WriteDxf, DiagramMode::kShear);
    write(files.svgMoment, diagrams::WriteSvg, DiagramMode::kMoment);
    write(files.svgShear, diagrams::WriteSvg, DiagramMode::kShear);
    return ok;
}

}  // namespace kelvara::cli
