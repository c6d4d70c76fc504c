// The name of a dialog field as the project file names it, for messages
// about a project the dialogs would not accept.
#pragma once

#include <string_view>

namespace kelvara::cli {

std::string_view SpanDataFieldName(int control);
std::string_view DesignParameterFieldName(int control);
std::string_view BeamSectionFieldName(int control);
std::string_view CantileverSectionFieldName(int control);

}  // namespace kelvara::cli
