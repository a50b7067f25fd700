#pragma once
// An allocator for blocks that may grow to megabytes and are filled at once,
// as the cells and the text of a large table are. Below 2 MiB it is the
// standard allocator. From there on, a block is mapped on its own, aligned
// to 2 MiB and rounded up to a multiple of it, and the system is asked to
// back it with huge pages: each fresh 4 KiB page costs a fault of its own,
// so filling 4 MiB takes a thousand faults one way and two the other. Only
// advice: where the system declines it, the block is ordinary memory.

#include <cstddef>
#include <limits>
#include <new>

namespace valembra {

inline constexpr std::size_t hugePageBytes = std::size_t{2} << 20;

// A block of at least hugePageBytes; throws std::bad_alloc when none is left.
void* allocateHugePages(std::size_t bytes);
// Gives back a block from allocateHugePages, with the same `bytes`.
void freeHugePages(void* block, std::size_t bytes) noexcept;

template <class T>
class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <class U>
    explicit HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        const std::size_t bytes = count * sizeof(T);
        return static_cast<T*>(bytes >= hugePageBytes ? allocateHugePages(bytes)
                                                      : ::operator new(bytes));
    }

    void deallocate(T* block, std::size_t count) noexcept {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= hugePageBytes) {
            freeHugePages(block, bytes);
        } else {
            ::operator delete(block);
        }
    }

    friend bool operator==(const HugePageAllocator&, const HugePageAllocator&) { return true; }
};

}  // namespace valembra
