#include "engine/report/ReportStream.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kelvara::report {

bool ReportStream::Open(const std::string& path) {
    Close();
    writeFailed_ = false;
    if (path.empty()) return false;
    // Binary mode: the document holds no line ends of its own, every byte is
    // written as given.
    file_ = std::fopen(path.c_str(), "wb");
    // The stream's own buffer gathers the pieces; stdio's would only copy
    // them again.
    if (file_ != nullptr) std::setvbuf(file_, nullptr, _IONBF, 0);
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    regularFile_ = false;
    struct stat info {};
    if (file_ != nullptr && ::fstat(fileno(file_), &info) == 0 && S_ISREG(info.st_mode)) {
        regularFile_ = true;
        device_ = static_cast<unsigned long long>(info.st_dev);
        inode_ = static_cast<unsigned long long>(info.st_ino);
    }
    return file_ != nullptr;
}

void ReportStream::RemoveWrittenFile(const std::string& path) {
    if (file_ != nullptr || !regularFile_) return;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if (static_cast<unsigned long long>(info.st_dev) != device_ || static_cast<unsigned long long>(info.st_ino) != inode_)
        return;
    ::unlink(path.c_str());
    regularFile_ = false;
}

void ReportStream::OpenInMemory(std::string& text) {
    Close();
    writeFailed_ = false;
    memory_ = &text;
}

void ReportStream::Append(std::string_view text) {
    if (memory_ != nullptr && !writeFailed_) {
        memory_->append(text);
        return;
    }
    if (file_ == nullptr || writeFailed_ || text.empty()) return;
    buffer_.append(text);
    if (buffer_.size() >= kBufferSize) WriteBuffer();
}

void ReportStream::WriteBuffer() {
    if (file_ == nullptr || buffer_.empty()) return;
    if (!writeFailed_) {
        const std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        if (written != buffer_.size() || std::fflush(file_) != 0) writeFailed_ = true;
    }
    buffer_.clear();
}

void ReportStream::Close() {
    memory_ = nullptr;
    if (file_ == nullptr) return;
    WriteBuffer();
    if (std::fflush(file_) != 0) writeFailed_ = true;
    if (file_ != stdout && file_ != stderr && std::fclose(file_) != 0) writeFailed_ = true;
    file_ = nullptr;
}

}  // namespace kelvara::report
