#pragma once
// The program's own generator of draws, shared by the robustness draws and
// the completions of a document's open cells, so that one seed gives the
// same numbers on every machine.

#include <array>
#include <cstdint>

namespace valembra {

// xoshiro256** seeded through splitmix64: small, fast, and the same numbers
// on every machine, which the standard library's distributions do not promise.
class DrawGenerator {
public:
    explicit DrawGenerator(std::uint64_t seed) {
        for (std::uint64_t& word : state_) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t next() {
        const std::uint64_t result = rotate(state_[1] * 5, 7) * 9;
        const std::uint64_t shifted = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= shifted;
        state_[3] = rotate(state_[3], 45);
        return result;
    }

    // A multiple of 2^-53 in [0, 1): the top 53 bits, exactly representable.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // One of 0 .. count - 1 from 32 random bits (multiply and keep the high
    // half); two picks share one draw of the generator.
    int below(int count) {
        if (spareBits_ == 0) {
            spare_ = next();
            spareBits_ = 2;
        }
        const std::uint64_t bits = spare_ & 0xffffffffULL;
        spare_ >>= 32;
        --spareBits_;
        return static_cast<int>((bits * static_cast<std::uint64_t>(count)) >> 32);
    }

private:
    static std::uint64_t rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 4> state_{};
    std::uint64_t spare_ = 0;
    int spareBits_ = 0;
};

}  // namespace valembra
