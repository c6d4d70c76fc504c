#include "ReportPath.h"

#include "model/Text.h"

namespace kelvara::session {

namespace {
constexpr std::string_view kProjectExtension = ".kvr";
constexpr std::string_view kReportExtension = ".rtf";

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    const std::string_view tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char a = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
        if (a != suffix[i]) return false;
    }
    return true;
}
}  // namespace

std::filesystem::path ReportPathFor(const std::filesystem::path& projectPath) {
    std::string name = projectPath.filename().string();
    if (name.empty() || name == "." || name == "..") return {};
    if (EndsWithIgnoringCase(name, kProjectExtension))
        name.replace(name.size() - kProjectExtension.size(), kProjectExtension.size(), kReportExtension);
    else
        name += kReportExtension;
    std::filesystem::path report = projectPath;
    report.replace_filename(name);
    return report;
}

std::string ReportFooterText(const std::filesystem::path& reportPath) {
    const std::string narrow = Utf16ToCp1252(Utf8ToUtf16(reportPath.string()));
    std::string footer;
    footer.reserve(narrow.size());
    for (const char c : narrow) {
        footer += c;
        if (c == '\\') footer += '\\';
    }
    return footer;
}

}  // namespace kelvara::session
