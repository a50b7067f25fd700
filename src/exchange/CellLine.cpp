#include "exchange/CellLine.h"

namespace valembra {

std::string oneLineText(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            continue;  // the LF after it makes the space
        }
        line += c == '\r' || c == '\n' ? ' ' : c;
    }
    return line;
}

}  // namespace valembra
