#include "SessionMessages.h"

#include "vantrel/vantrel.h"

namespace kelvara::session {

namespace {
std::string_view ShearMessage(int32_t code) {
    switch (code) {
        case VANTREL_SHEAR_CANNOT_DESIGN: return "WARNING - Cannot Design Shear Steel Given This Section";
        case VANTREL_SHEAR_TOO_MANY_ZONES: return "WARNING - More than 30 Changes in Shear Steel Spacing";
        case VANTREL_SHEAR_DEEP_BEAM_LOAD: return "WARNING - Concentrated load is too close to a support, beam is considered 'deep' per 11.8.1";
        case VANTREL_SHEAR_BRACKET_LOAD:
            return "WARNING - Concentrated load is too close to a support, cantilever is considered a bracket per "
                   "11.9.1";
        case VANTREL_SHEAR_SECTION_TOO_WEAK: return "WARNING - Section is too weak in shear, max shear steel exceeded";
        case VANTREL_SHEAR_DEEP_BEAM_SPAN: return "WARNING - Ln/Db < 4, beam is considered 'deep' per ACI 11.8.3";
        case VANTREL_TORSION_INADEQUATE: return "WARNING - Section inadequate for torsion per ACI 11.6.3.1";
        default: return {};
    }
}

constexpr std::string_view kCannotFindStirrup = "WARNING - Cannot Find Designated Stirrup";
constexpr std::string_view kCannotDesignSection = "SORRY - Cannot Design Using This Section - Try Re-Design";
constexpr std::string_view kCannotFindBar = "WARNING - Cannot Find Designated Bar";
}  // namespace

std::string_view StageFailureMessage(Stage stage, int32_t code) {
    switch (stage) {
        case Stage::Sections:
        case Stage::CantileverSections:
            // The section set-up fails only when there is no analysis of a
            // main span to design, which the bar stages would report alike.
            return code == VANTREL_CANNOT_DESIGN ? kCannotDesignSection : std::string_view();
        case Stage::BottomBars:
        case Stage::TopBars:
            if (code == VANTREL_STIRRUP_NOT_FOUND) return kCannotFindStirrup;
            if (code == VANTREL_CANNOT_DESIGN) return kCannotDesignSection;
            return {};
        case Stage::BottomBarChoice:
        case Stage::TopBarChoice:
            return code == VANTREL_BAR_NOT_FOUND ? kCannotFindBar : std::string_view();
        case Stage::Deflections:
            if (code == VANTREL_DEFLECTION_BEYOND_LIMIT) return "WARNING - Deflections Beyond Limit - Revise Section";
            if (code == VANTREL_CRACKED_INERTIA_ERROR) return "ERROR - Attempting to Calculate Icr";
            return {};
        case Stage::Stirrups: return ShearMessage(code);
        case Stage::Analysis:
        case Stage::Report: return {};
    }
    return {};
}

std::string ReportNotWrittenMessage(const std::filesystem::path& reportPath, std::string_view reason) {
    std::string message = "ERROR - The Report File Was Not Written:\n" + reportPath.string();
    if (!reason.empty()) message += "\n" + std::string(reason);
    return message;
}

std::string ReportOverProjectMessage(const std::filesystem::path& reportPath) {
    return "The report cannot be written over the project file:\n" + reportPath.string();
}

}  // namespace kelvara::session
