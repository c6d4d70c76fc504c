#include "FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace kelvara {

namespace fs = std::filesystem;

std::optional<std::string> ReadFileBytes(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const auto size = fs::file_size(path, ec);
    if (ec || size > kMaxFileSize) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::string WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return "cannot create a file in " + folder.string() + ": " + std::strerror(errno);

    std::string error;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0 && error.empty()) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = std::string("cannot write: ") + std::strerror(errno);
        else {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    if (error.empty() && ::fsync(fd) != 0) error = std::string("cannot flush: ") + std::strerror(errno);
    // The file keeps the permissions it had; a new one gets the usual 0644
    // rather than mkstemp's 0600.
    if (error.empty()) {
        struct stat old {};
        const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        ::fchmod(fd, mode);
    }
    if (::close(fd) != 0 && error.empty()) error = std::string("cannot close: ") + std::strerror(errno);
    if (error.empty() && std::rename(temp.c_str(), path.c_str()) != 0)
        error = std::string("cannot replace the file: ") + std::strerror(errno);
    if (!error.empty()) ::unlink(temp.c_str());
    return error;
}

namespace {

template <typename Char>
std::vector<std::basic_string_view<Char>> SplitLinesImpl(std::basic_string_view<Char> text) {
    std::vector<std::basic_string_view<Char>> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(Char('\n'), start);
        const std::size_t next = end == text.npos ? text.size() : end + 1;
        if (end == text.npos) end = text.size();
        std::size_t length = end - start;
        if (length > 0 && text[start + length - 1] == Char('\r')) --length;
        lines.push_back(text.substr(start, std::min(length, kMaxLineLength)));
        start = next;
    }
    return lines;
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) { return SplitLinesImpl(text); }
std::vector<std::u16string_view> SplitLines(std::u16string_view text) { return SplitLinesImpl(text); }

std::u16string DecodeUtf16Le(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    if (!text.empty() && text.front() == u'\uFEFF') text.erase(0, 1);
    return text;
}

void AppendUtf16Le(std::string& out, std::u16string_view text) {
    for (char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
}

void AppendUtf16Le(std::string& out, std::string_view ascii) {
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
}

}  // namespace kelvara
