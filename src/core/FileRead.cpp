#include "core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/MessageText.h"

std::string readFailureMessage(const std::string& path, int error) {
    return "Le fichier " + path + " n'a pas pu être lu : " + systemReason(error) + ".";
}

std::string notRegularFileMessage(const std::string& path, mode_t mode) {
    return "Le fichier " + path + " n'a pas pu être lu : c'est " + std::string(fileKindName(mode)) +
           ", pas un document.";
}

FileBytes readRegularFile(const std::string& path, std::int64_t limit,
                          const std::string& tooLargeMessage) {
    FileBytes file;
    // Opening does not wait for a pipe's writer, nor makes a terminal ours.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
        file.errorMessage = readFailureMessage(path, errno);
    } else if (!S_ISREG(status.st_mode)) {
        file.errorMessage = notRegularFileMessage(path, status.st_mode);
    } else if (status.st_size > limit) {
        file.errorMessage = tooLargeMessage;
    } else {
        file.bytes.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        // A file that grows while it is read is read as far as it was.
        while (done < file.bytes.size()) {
            const ssize_t count =
                ::read(descriptor, file.bytes.data() + done, file.bytes.size() - done);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                file.errorMessage = readFailureMessage(path, errno);
                file.bytes.clear();
                break;
            }
            if (count == 0) {
                file.bytes.resize(done);  // it shrank
                break;
            }
            done += static_cast<std::size_t>(count);
        }
    }
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    return file;
}
