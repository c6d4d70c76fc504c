#include "SessionMessages.h"

namespace kelvara::session {

namespace {
constexpr int32_t kBarNotFound = -1;  // also: a deflection beyond its limit
constexpr int32_t kStirrupNotFound = 100;
constexpr int32_t kCannotDesign = 101;
constexpr int32_t kCrackedInertiaError = 102;

std::string_view ShearMessage(int32_t code) {
    switch (code) {
        case 103: return "WARNING - Cannot Design Shear Steel Given This Section";
        case 104: return "WARNING - More than 30 Changes in Shear Steel Spacing";
        case 105: return "WARNING - Concentrated load is too close to a support, beam is considered 'deep' per 11.8.1";
        case 106:
            return "WARNING - Concentrated load is too close to a support, cantilever is considered a bracket per "
                   "11.9.1";
        case 107: return "WARNING - Section is too weak in shear, max shear steel exceeded";
        case 108: return "WARNING - Ln/Db < 4, beam is considered 'deep' per ACI 11.8.3";
        case 109: return "WARNING - Section inadequate for torsion per ACI 11.6.3.1";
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
            return code == kCannotDesign ? kCannotDesignSection : std::string_view();
        case Stage::BottomBars:
        case Stage::TopBars:
            if (code == kStirrupNotFound) return kCannotFindStirrup;
            if (code == kCannotDesign) return kCannotDesignSection;
            return {};
        case Stage::BottomBarChoice:
        case Stage::TopBarChoice:
            return code == kBarNotFound ? kCannotFindBar : std::string_view();
        case Stage::Deflections:
            if (code == kBarNotFound) return "WARNING - Deflections Beyond Limit - Revise Section";
            if (code == kCrackedInertiaError) return "ERROR - Attempting to Calculate Icr";
            return {};
        case Stage::Stirrups: return ShearMessage(code);
        case Stage::Analysis:
        case Stage::Report: return {};
    }
    return {};
}

std::string ReportNotWrittenMessage(const std::filesystem::path& reportPath) {
    return "ERROR - The Report File Was Not Written:\n" + reportPath.string();
}

std::string ReportOverProjectMessage(const std::filesystem::path& reportPath) {
    return "The report cannot be written over the project file:\n" + reportPath.string();
}

}  // namespace kelvara::session
