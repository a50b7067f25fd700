#pragma once
// Ways to make a save fail part way for the fault tests: a file size limit
// that stops writing at a chosen byte, and a small file system that fills up.
// Each undoes itself when it goes out of scope.

#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

// Writes past `bytes` bytes of any file fail with EFBIG while this lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Without this the kernel ends the process at the first refused write.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

// A memory file system of `kilobytes` mounted on `folder` while this lives.
// Mounting needs the right to; `active()` is false where it was refused.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& folder, int kilobytes) : folder_(folder) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        active_ = ::mount("valembra-test", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (active_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool active() const { return active_; }

private:
    std::string folder_;
    bool active_ = false;
};
