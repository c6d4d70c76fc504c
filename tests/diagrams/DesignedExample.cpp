#include "DesignedExample.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvara::diagrams::testing {

std::unique_ptr<DesignedExample> DesignExample(const std::string& name) {
    auto ex = std::make_unique<DesignedExample>();
    cli::DesignRequest request;
    request.project = std::filesystem::path(KELVARA_SOURCE_DIR) / "examples" / name;
    request.report = std::filesystem::temp_directory_path() / ("kelvara-diagrams-" + name + ".rtf");
    ex->run = cli::RunDesignFile(request);
    std::error_code error;
    std::filesystem::remove(request.report, error);
    if (!ex->run.designed) {
        ADD_FAILURE() << name << ": not designed: " << ex->run.problem
                      << (ex->run.messages.empty() ? "" : " / " + ex->run.messages.back());
        return nullptr;
    }
    const session::DesignResults& r = *ex->run.results;
    ex->input = MakeDiagramInput(ex->run.project, r.result, r.outcome, r.rebarTable, r.diagramScale);
    return ex;
}

}  // namespace kelvara::diagrams::testing
