#include "core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

namespace valembra {

Result<std::string> readRegularFile(const std::string& path, std::int64_t limit,
                                    FailureKind tooLarge) {
    std::string bytes;
    std::optional<Failure> failure;
    // Opening does not wait for a pipe's writer, nor makes a terminal ours.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
        failure = systemFailure(FailureKind::Unreadable, path, errno);
    } else if (!S_ISREG(status.st_mode)) {
        failure = specialFileFailure(FailureKind::NotRegularFile, path, status.st_mode);
    } else if (status.st_size > limit) {
        failure = fileFailure(tooLarge, path);
    } else {
        bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        // A file that grows while it is read is read as far as it was.
        while (done < bytes.size()) {
            const ssize_t count = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                failure = systemFailure(FailureKind::Unreadable, path, errno);
                break;
            }
            if (count == 0) {
                bytes.resize(done);  // it shrank
                break;
            }
            done += static_cast<std::size_t>(count);
        }
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    if (failure) {
        return std::move(*failure);
    }
    return bytes;
}

}  // namespace valembra
