#pragma once
// The calculator's storage format: a 6-byte real with a sign, 40 significant
// bits and an 8-bit exponent biased by 129, so magnitudes from 2^-128 to just
// below 2^127. It only stores and reads back; the arithmetic is done by the
// caller in extended precision (long double) on the values read back.

#include <optional>

namespace valembra {

class SixByteReal {
public:
    // Zero.
    SixByteReal() = default;

    // Rounds to 40 significant bits, ties away from zero. A magnitude below
    // 2^-128 becomes 0; nothing when the rounded magnitude reaches 2^127 (the
    // floating overflow), or when the value is not a number.
    static std::optional<SixByteReal> store(long double value);

    // Reading back is exact.
    long double value() const { return value_; }

    friend bool operator==(const SixByteReal&, const SixByteReal&) = default;

private:
    explicit SixByteReal(long double value) : value_(value) {}

    // Always a value the 6-byte format holds exactly; long double has room for
    // all of them, so the bytes themselves are never needed.
    long double value_ = 0;
};

}  // namespace valembra
