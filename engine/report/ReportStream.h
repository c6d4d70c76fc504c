// The report file: opened once per report, appended to piece by piece, and
// closed. The first write that fails sets the write-error flag; every later
// append is skipped, so a full disk leaves a short file, never a crash.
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
    // Writes the bytes unchanged and flushes.
    void Append(std::string_view text);
    // Flushes and closes; a standard stream is flushed but never closed.
    void Close();

    bool isOpen() const { return file_ != nullptr || memory_ != nullptr; }
    bool writeFailed() const { return writeFailed_; }

private:
    std::FILE* file_ = nullptr;
    std::string* memory_ = nullptr;
    bool writeFailed_ = false;
};

}  // namespace kelvara::report
