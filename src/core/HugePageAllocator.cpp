/*
 * Maps blocks aligned to hugePageBytes straight from the system and unmaps them again, both sides
 * rounding the size the same way.
 */
#include "core/HugePageAllocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace valembra {

namespace {

std::size_t roundedUp(std::size_t bytes) {
    // The mask works because hugePageBytes is a power of two: 3 MiB becomes 4 MiB, and 4 MiB
    // stays.
    return (bytes + hugePageBytes - 1) & ~(hugePageBytes - 1);
}

}  // namespace

void* allocateHugePages(std::size_t bytes) {
    const std::size_t length = roundedUp(bytes);
    // Either sum may wrap around for a huge request, and the mapping would then be too small.
    if (length < bytes || length + hugePageBytes < length) {
        throw std::bad_alloc();
    }
    // Mapped with a huge page to spare, then trimmed to an aligned start.
    void* mapped = ::mmap(nullptr, length + hugePageBytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    // A mapping at 5 MiB starts its block at 6 MiB, giving back 1 MiB before it and 1 MiB after.
    const std::uintptr_t aligned = roundedUp(start);
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    const std::size_t after = hugePageBytes - (aligned - start);
    if (after > 0) {
        ::munmap(reinterpret_cast<void*>(aligned + length), after);
    }
    auto* block = reinterpret_cast<void*>(aligned);
    ::madvise(block, length, MADV_HUGEPAGE);
    return block;
}

void freeHugePages(void* block, std::size_t bytes) noexcept {
    ::munmap(block, roundedUp(bytes));
}

}  // namespace valembra
