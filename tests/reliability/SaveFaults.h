#pragma once
// Ways to make a save fail part way for the fault tests: a file size limit
// that stops writing at a chosen byte, and (support/SmallFileSystem.h) a
// small file system that fills up.
// Each undoes itself when it goes out of scope.

#include <sys/resource.h>

#include <csignal>
#include <string>

#include "support/SmallFileSystem.h"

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
