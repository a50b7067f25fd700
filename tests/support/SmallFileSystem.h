#pragma once
// A small file system of its own over a folder, for tests of a full disk or
// a read-only one: a tmpfs mounted in a mount namespace that only this test
// process and the children it starts afterwards see, so nothing is left
// mounted elsewhere whatever happens to the test. A process that already runs
// threads (a window test) cannot have a namespace of its own and mounts where
// it stands, unmounting when done. Only root may mount: `available()` is
// false otherwise, and the test skips.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

class SmallFileSystem {
public:
    // Mounts `bytes` of tmpfs over `folder`, which must exist. The namespace
    // is entered once per process, while it has a single thread.
    SmallFileSystem(const std::string& folder, std::size_t bytes) : folder_(folder) {
        if (::geteuid() != 0) {
            return;
        }
        privateNamespace();
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool available() const { return mounted_; }

    // Takes every free byte with one file, or gives them back.
    void fill() {
        const int file =
            ::open(fillerPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const std::vector<char> block(4096, 'x');
        while (file >= 0 && ::write(file, block.data(), block.size()) > 0) {
        }
        if (file >= 0) {
            ::close(file);
        }
    }
    void empty() { ::unlink(fillerPath().c_str()); }

    bool setReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount(nullptr, folder_.c_str(), nullptr, flags, nullptr) == 0;
    }

private:
    std::string fillerPath() const { return folder_ + "/.plein"; }

    static bool privateNamespace() {
        static const bool entered =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return entered;
    }

    std::string folder_;
    bool mounted_ = false;
};
