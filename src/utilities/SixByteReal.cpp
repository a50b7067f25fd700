#include "utilities/SixByteReal.h"

#include <cmath>

namespace valembra {

namespace {

constexpr int significantBits = 40;
constexpr int smallestExponent = -128;  // 2^-128, the smallest magnitude held
constexpr int overflowExponent = 127;   // 2^127, the first magnitude not held

}  // namespace

std::optional<SixByteReal> SixByteReal::store(long double value) {
    if (std::isnan(value) || std::isinf(value)) {
        return std::nullopt;
    }
    if (value == 0 || std::fabs(value) < std::ldexp(1.0L, smallestExponent)) {
        return SixByteReal{};
    }
    // value = fraction * 2^exponent with 0.5 <= |fraction| < 1; the scaled
    // fraction is exact in long double's 64-bit significand, and roundl rounds
    // halves away from zero. A carry to 2^40 is still exact after scaling back.
    int exponent = 0;
    const long double fraction = std::frexp(value, &exponent);
    const long double rounded = std::round(std::ldexp(fraction, significantBits));
    const long double stored = std::ldexp(rounded, exponent - significantBits);
    if (std::fabs(stored) >= std::ldexp(1.0L, overflowExponent)) {
        return std::nullopt;
    }
    return SixByteReal{stored};
}

}  // namespace valembra
