// Standard output as the commands write it: through a buffer of our own that
// keeps the reason of the first write that failed (a full disk, /dev/full),
// so that a command can fail with it instead of ending with status 0.
#pragma once

#include <unistd.h>

#include <array>
#include <cerrno>
#include <streambuf>

namespace kelvara::cli {

class StandardOutputBuffer : public std::streambuf {
public:
    StandardOutputBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    StandardOutputBuffer(const StandardOutputBuffer&) = delete;
    StandardOutputBuffer& operator=(const StandardOutputBuffer&) = delete;

    // The errno of the first write that failed, 0 when none did.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    // Writes what the buffer holds; after a failure the rest is dropped.
    bool Drain() {
        const char* p = pbase();
        while (p < pptr() && error_ == 0) {
            const ssize_t n = ::write(STDOUT_FILENO, p, static_cast<std::size_t>(pptr() - p));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) error_ = n < 0 ? errno : EIO;
            else p += n;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return error_ == 0;
    }

    std::array<char, 1 << 16> buffer_{};
    int error_ = 0;
};

}  // namespace kelvara::cli
