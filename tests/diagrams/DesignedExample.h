// An example project designed as the program designs it: the session runs
// the real engine library stage by stage with the choices by rule, and the
// diagram input views the result arrays it received.
#pragma once

#include <memory>
#include <string>

#include "cli/DesignRun.h"
#include "diagrams/DiagramInput.h"

namespace kelvara::diagrams::testing {

struct DesignedExample {
    cli::DesignRunResult run;
    DiagramInput input;
};

// Designs examples/<name> (the report goes to a temporary folder); fails the
// current test and returns null when the run does not complete.
std::unique_ptr<DesignedExample> DesignExample(const std::string& name);

inline const char* const kExamples[] = {
    "simple-span.kvr",          "propped-point-loads.kvr", "two-cantilevers.kvr",    "metric-tee.kvr",
    "metric-ledger-fixed.kvr",  "slab-hogging.kvr",        "joist-right-cantilever.kvr",
    "tee-haunches-cantilever.kvr"};

}  // namespace kelvara::diagrams::testing
