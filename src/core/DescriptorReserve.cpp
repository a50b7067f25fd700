#include "core/DescriptorReserve.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace valembra {

namespace {

constexpr std::size_t reserveSize = 8;

// The reserve belongs to the process, as the descriptors themselves do.
struct Reserve {
    bool taken = false;
    int releases = 0;
    std::vector<int> held;
};

Reserve& reserve() {
    static Reserve process;
    return process;
}

// A descriptor that costs nothing but its number.
int openSpare() {
    return ::open("/", O_PATH | O_CLOEXEC);
}

void closeAll(std::vector<int>& descriptors) {
    for (const int descriptor : descriptors) {
        ::close(descriptor);
    }
    descriptors.clear();
}

// Opens spare descriptors until `count` are open or one cannot be; errno
// then says why.
void openSpares(std::vector<int>& descriptors, std::size_t count) {
    while (descriptors.size() < count) {
        const int descriptor = openSpare();
        if (descriptor < 0) {
            return;
        }
        descriptors.push_back(descriptor);
    }
}

}  // namespace

bool holdDescriptorReserve(int needed) {
    std::vector<int> probe;
    const std::size_t wanted = reserveSize + static_cast<std::size_t>(needed);
    openSpares(probe, wanted);
    if (probe.size() < wanted) {
        // Anything but a lack of descriptors says nothing of how many there are.
        const bool tooFew = errno == EMFILE || errno == ENFILE;
        closeAll(probe);
        return !tooFew;
    }
    // The highest numbers stay held: the lowest are the ones opened next.
    Reserve& process = reserve();
    process.held.assign(probe.end() - reserveSize, probe.end());
    probe.resize(probe.size() - reserveSize);
    closeAll(probe);
    process.taken = true;
    return true;
}

std::string tooFewDescriptorsMessage(int needed) {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    const long current = static_cast<long>(std::min<rlim_t>(limit.rlim_cur, 1 << 20));
    std::vector<int> probe;
    openSpares(probe, static_cast<std::size_t>(current));
    const long free = static_cast<long>(probe.size());
    closeAll(probe);
    return "Valembra ne peut pas démarrer : le système ne lui permet que " +
           std::to_string(current) + " fichiers ouverts à la fois, il lui en faut au moins " +
           std::to_string(current - free + needed + static_cast<long>(reserveSize)) + ".";
}

DescriptorReserveRelease::DescriptorReserveRelease() {
    if (reserve().releases++ == 0) {
        closeAll(reserve().held);
    }
}

DescriptorReserveRelease::~DescriptorReserveRelease() {
    Reserve& process = reserve();
    if (--process.releases == 0 && process.taken) {
        openSpares(process.held, reserveSize);
    }
}

}  // namespace valembra
