/*
 * Reads files whole, writes them through a temporary file, and converts text between bytes, lines
 * and UTF-16. InputFile handles reading. Its constructor opens and checks the file and records any
 * refusal in its problem text. Read is called only while that text is empty, as ReadFileBytes
 * does, and FileReadProblem runs the checks alone. Writing wraps a mkstemp file in a ChunkWriter
 * and lets the producer feed it. It then flushes, sets the mode, closes and renames, and each step
 * is skipped once an earlier one set an error.
 */
#include "FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace kelvara {

namespace fs = std::filesystem;

namespace {

// Turns the errno of a failed open into the short reason the header lists; any other error, such
// as EACCES, gets ErrorText behind "cannot open: ".
std::string OpenFailure(int error) {
    switch (error) {
    case ENOENT: return "no such file";
    case ENOTDIR: return "no such file (a part of the path is not a folder)";
    case ELOOP: return "a symbolic link loop";
    default: return "cannot open: " + ErrorText(error);
    }
}

// A file opened for reading whole; `problem` says why not. Non-blocking, so
// that a named pipe given as a file never hangs the reader.
class InputFile {
public:
    // The checks use fstat on the open descriptor rather than the path, so they judge the very
    // file Read will read. On a refusal the descriptor stays open until the destructor closes it.
    explicit InputFile(const fs::path& path) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) {
            problem_ = OpenFailure(errno);
            return;
        }
        struct stat info {};
        if (::fstat(fd_, &info) != 0) problem_ = "cannot open: " + ErrorText(errno);
        else if (S_ISDIR(info.st_mode)) problem_ = "a directory";
        else if (!S_ISREG(info.st_mode)) problem_ = "not a regular file";
        else if (static_cast<std::uintmax_t>(info.st_size) > kMaxFileSize) problem_ = TooLarge(static_cast<std::uintmax_t>(info.st_size));
        else size_ = static_cast<std::size_t>(info.st_size);
    }
    ~InputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    const std::string& problem() const { return problem_; }

    // The whole file; a file that grew past the limit since it was opened is
    // refused as too large.
    std::optional<std::string> Read() {
        // Starts at the size fstat gave. A full buffer grows to twice its size plus 4096, capped
        // at kMaxFileSize + 1, so one byte past the limit is enough to refuse the file. Example: a
        // file reporting 0 bytes reads into 4096 bytes, then 12288. A zero read means end of file,
        // and the buffer is cut to what was read.
        std::string bytes(size_, '\0');
        std::size_t have = 0;
        for (;;) {
            if (have == bytes.size()) bytes.resize(std::min<std::size_t>(bytes.size() * 2 + 4096, kMaxFileSize + 1));
            const ssize_t n = ::read(fd_, bytes.data() + have, bytes.size() - have);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem_ = "cannot read: " + ErrorText(errno);
                return std::nullopt;
            }
            if (n == 0) break;
            have += static_cast<std::size_t>(n);
            if (have > kMaxFileSize) {
                problem_ = TooLarge(have);
                return std::nullopt;
            }
        }
        bytes.resize(have);
        return bytes;
    }

private:
    static std::string TooLarge(std::uintmax_t size) {
        return "too large: " + std::to_string(size) + " bytes, more than the " +
               std::to_string(kMaxFileSize / (1024 * 1024)) + " MB a file may have";
    }

    int fd_ = -1;
    std::size_t size_ = 0;
    std::string problem_;
};

}  // namespace

// Both quota and space errors read as one "disk full"; any other number takes the C library's
// text.
std::string ErrorText(int error) {
    if (error == ENOSPC || error == EDQUOT) return "disk full";
    return std::strerror(error);
}

std::string FileReadProblem(const fs::path& path) { return InputFile(path).problem(); }

// Reads only when the checks passed; reason receives the problem either way, and it is empty after
// a successful read.
std::optional<std::string> ReadFileBytes(const fs::path& path, std::string* reason) {
    InputFile file(path);
    std::optional<std::string> bytes;
    if (file.problem().empty()) bytes = file.Read();
    if (reason != nullptr) *reason = file.problem();
    return bytes;
}

std::string WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    return WriteFileAtomically(path, [bytes](const ChunkWriter& write) { return write(bytes); });
}

std::string WriteFileAtomically(const fs::path& path, const std::function<bool(const ChunkWriter&)>& produce) {
    // A rename would put a file in the place of a device or a pipe.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) return "not a regular file";
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // Beside the target, so the final rename stays within one folder; for report.txt the name is
    // .report.txt.XXXXXX, whose last six characters mkstemp replaces.
    std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return "cannot create a file in " + folder.string() + ": " + ErrorText(errno);

    std::string error;
    // Writes a chunk in as many write calls as it takes; once error is set, this and every later
    // call writes nothing and returns false. A write returning 0 counts as EIO, so the loop cannot
    // spin.
    const ChunkWriter write = [fd, &error](std::string_view bytes) {
        const char* p = bytes.data();
        std::size_t left = bytes.size();
        while (left > 0 && error.empty()) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) error = "cannot write: " + ErrorText(n < 0 ? errno : EIO);
            else {
                p += n;
                left -= static_cast<std::size_t>(n);
            }
        }
        return error.empty();
    };
    if (!produce(write) && error.empty()) error = "cannot write: the bytes could not be made";
    if (error.empty() && ::fsync(fd) != 0) error = "cannot flush: " + ErrorText(errno);
    // The file keeps the permissions it had; a new one gets the usual 0644
    // rather than mkstemp's 0600.
    if (error.empty()) {
        struct stat old {};
        const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        ::fchmod(fd, mode);
    }
    // Close runs even after an error, so the descriptor is released; its own failure is reported
    // only when nothing failed before.
    if (::close(fd) != 0 && error.empty()) error = "cannot close: " + ErrorText(errno);
    if (error.empty() && std::rename(temp.c_str(), path.c_str()) != 0)
        error = "cannot replace the file: " + ErrorText(errno);
    // On any failure the temporary file is removed and the file at path stays as it was.
    if (!error.empty()) ::unlink(temp.c_str());
    return error;
}

namespace {

// A CR right before a line feed is dropped, and a line longer than kMaxLineLength keeps only its
// start. Example: "a\r\nb" gives "a" and "b", and "a\n" gives only "a". "\n\n" gives two empty
// lines, and empty text gives none. The views point into text, which must outlive them.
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

// Bytes pair low byte first, so 0x41 0x00 gives u'A'; a byte order mark (bytes FF FE) is removed
// only at the front.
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
