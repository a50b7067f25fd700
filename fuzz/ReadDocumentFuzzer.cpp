// Feeds arbitrary bytes to the document reader. Besides not crashing, what
// the reader makes of any input must survive a save: writing it and reading
// the result back gives the same bytes again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "document/VmbFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string written = writeVmb(readVmb(bytes));
    if (writeVmb(readVmb(written)) != written) {
        std::abort();
    }
    return 0;
}
