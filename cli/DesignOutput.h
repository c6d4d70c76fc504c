// What `kelvara-cli design` prints for one project: the tables the design
// dialogs would show, in the project's units, as text or as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "DesignRun.h"

namespace kelvara::cli {

// The bar options with the chosen rows marked, the maximum deflections and
// the stirrup zones of a run, as far as it got.
void PrintDesignText(const DesignRequest& request, const DesignRunResult& run, std::ostream& out);

// The same as one JSON object, with the figures of the chosen layouts
// (As required and provided, phi Mn, cut-offs, development lengths) when the
// design completed. A number that is not finite comes out as null.
nlohmann::ordered_json DesignJson(const DesignRequest& request, const DesignRunResult& run);

// JSON as printed, indented by two. Every text of it is valid UTF-8 (names
// go through ShownText); should one not be, its bad bytes become U+FFFD
// rather than ending the program.
std::string DumpJson(const nlohmann::ordered_json& json);

}  // namespace kelvara::cli
