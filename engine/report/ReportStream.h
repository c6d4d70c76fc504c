// The report file: opened once per report, appended to piece by piece, and
// closed. Appends are gathered and written a few kilobytes at a time and at
// the close: a report is thousands of small pieces, and a system call for
// each cost more than writing the report. The first write that fails sets
// the write-error flag; every later append is skipped, so a full disk leaves
// a short file, never a crash. The flag is final only after Close.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kelvara::report {

class ReportStream {
public:
    ReportStream() = default;
    ~ReportStream() { Close(); }
    ReportStream(const ReportStream&) = delete;
    ReportStream& operator=(const ReportStream&) = delete;

    // Replaces an existing file. False when the file cannot be created (the
    // folder is missing, no permission); every append is then a no-op.
    bool Open(const std::string& path);
    // Writes into text instead of a file (tests, benchmarks).
    void OpenInMemory(std::string& text);
    // Takes the bytes unchanged; they reach the file when the buffer fills
    // or at the close.
    void Append(std::string_view text);
    // Writes what is buffered and closes; a standard stream is flushed but
    // never closed.
    void Close();

    // The buffer is written out once it holds this many bytes.
    static constexpr std::size_t kBufferSize = 16 * 1024;

    bool isOpen() const { return file_ != nullptr || memory_ != nullptr; }
    bool writeFailed() const { return writeFailed_; }

    // Removes the file the stream wrote, once closed, when `path` still names
    // that regular file (never a device or a file put there since). A report
    // cut short by a failed write must not pass for a whole one.
    void RemoveWrittenFile(const std::string& path);

private:
    // Writes the buffer to the file; sets the flag when the system refuses.
    void WriteBuffer();

    std::FILE* file_ = nullptr;
    std::string buffer_;
    std::string* memory_ = nullptr;
    bool writeFailed_ = false;
    // The regular file opened (device and inode), to remove it safely.
    bool regularFile_ = false;
    unsigned long long device_ = 0;
    unsigned long long inode_ = 0;
};

}  // namespace kelvara::report
