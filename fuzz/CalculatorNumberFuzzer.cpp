// Feeds arbitrary text to the calculator's number reader. Whatever it reads
// must be a finite number that its own general format writes back in a form
// the reader takes again, to the same value at the precision written; and
// the text shown for a result is that value in the general format.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "utilities/CalculatorText.h"
#include "utilities/SixByteReal.h"

using namespace valembra;

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<long double> value = parseCalculatorNumber(text);
    if (!value) {
        return 0;
    }
    if (!std::isfinite(*value)) {
        fail("read a number that is not finite", text);
    }
    const std::string written = formatCalculatorGeneral(*value);
    const std::optional<long double> again = parseCalculatorNumber(written);
    if (!again) {
        fail("the general format wrote a text the reader refuses", written);
    }
    if (formatCalculatorGeneral(*again) != written) {
        fail("the general format does not read back to itself", written);
    }
    if (const std::optional<SixByteReal> stored = SixByteReal::store(*value)) {
        const std::string result = formatCalculatorResult(*stored);
        // A result is its value in the general format at 1 to 12 digits.
        bool produced = false;
        for (int digits = 1; digits <= 12 && !produced; ++digits) {
            produced = formatCalculatorGeneral(stored->value(), digits) == result;
        }
        if (!produced || !parseCalculatorNumber(result)) {
            fail("a result text that is not its value in the general format", result);
        }
    }
    return 0;
}
