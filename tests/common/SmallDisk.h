// A small tmpfs of its own, to fill a disk in a test. Mounting needs root;
// a test that cannot mount skips with the reason.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace kelvara::testing {

class SmallDisk {
public:
    // A disk of `bytes` (rounded up to whole pages by the kernel).
    explicit SmallDisk(std::size_t bytes) {
        std::string templ = (std::filesystem::temp_directory_path() / "kelvara-disk-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) {
            why_ = std::string("cannot create a mount point: ") + std::strerror(errno);
            return;
        }
        path_ = templ;
        if (::geteuid() != 0) {
            why_ = "a full disk needs a tmpfs mount, which needs root";
            return;
        }
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return path_; }

    // Fills the disk up to `left` bytes (approximately: whole pages) with a
    // file named "filler".
    void FillLeaving(std::size_t left) {
        std::ofstream filler(path_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) filler.flush();
        filler.close();
        std::filesystem::resize_file(path_ / "filler", std::filesystem::file_size(path_ / "filler") - left);
    }

private:
    std::filesystem::path path_;
    std::string why_;
    bool mounted_ = false;
};

// Skips the test when the disk could not be mounted.
#define KELVARA_NEEDS_SMALL_DISK(disk) \
    if (!(disk).mounted()) GTEST_SKIP() << (disk).why()

}  // namespace kelvara::testing
