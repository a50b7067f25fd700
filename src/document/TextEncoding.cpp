#include "document/TextEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace valembra {

namespace {

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) {
            iconv_close(descriptor_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of `input` as it can, appending to `output`. Returns
    // false when it stopped on a byte it cannot convert; `input` then starts
    // at that byte.
    bool convert(std::string_view& input, std::string& output) {
        char buffer[1 << 16];
        for (;;) {
            // iconv's interface is not const-correct; it never writes the input.
            char* in = const_cast<char*>(input.data());
            std::size_t inLeft = input.size();
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(descriptor_, &in, &inLeft, &out, &outLeft);
            const int error = errno;
            output.append(buffer, sizeof buffer - outLeft);
            input.remove_prefix(input.size() - inLeft);
            if (result == static_cast<std::size_t>(-1) && error == E2BIG) {
                continue;  // the buffer is full: go on with the rest
            }
            iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
            return result != static_cast<std::size_t>(-1);
        }
    }

private:
    iconv_t descriptor_;
};

// The upper half of Windows-1252 (bytes 0x80 to 0xFF) as UTF-8, each byte
// converted once by iconv. Documents are mostly ASCII with a few accents, and
// converting byte by byte through iconv's generic path costs more than the
// rest of reading and writing together.
class UpperHalf {
public:
    static const UpperHalf& get() {
        static const UpperHalf table;
        return table;
    }

    const std::string& utf8(unsigned char byte) const { return utf8_[byte - 0x80]; }

    // The byte whose UTF-8 form `text` starts with, and that form's length;
    // nothing when `text` starts with no such form.
    std::optional<std::pair<char, std::size_t>> byteAt(std::string_view text) const {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text.front()));
        if (length == 0 || text.size() < length) {
            return std::nullopt;
        }
        const std::uint32_t key = pack(text.substr(0, length));
        const auto found =
            std::lower_bound(byUtf8_.begin(), byUtf8_.end(), key,
                             [](const auto& entry, std::uint32_t k) { return entry.first < k; });
        if (found == byUtf8_.end() || found->first != key) {
            return std::nullopt;
        }
        return std::pair{found->second, length};
    }

private:
    UpperHalf() {
        Converter converter("UTF-8", "WINDOWS-1252");
        for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
            const char single = static_cast<char>(byte);
            std::string_view input(&single, 1);
            std::string& form = utf8_[byte - 0x80];
            if (converter.valid() && converter.convert(input, form)) {
                byUtf8_.emplace_back(pack(form), single);
            } else {
                // Left undefined by the code page: read as the character of
                // the same value, which is not written back in Windows-1252.
                form.clear();
                appendUtf8(form, byte);
            }
        }
        std::sort(byUtf8_.begin(), byUtf8_.end());
    }

    // Every character of the code page takes two or three bytes in UTF-8.
    static std::size_t sequenceLength(unsigned char lead) {
        if ((lead & 0xE0) == 0xC0) {
            return 2;
        }
        return (lead & 0xF0) == 0xE0 ? 3 : 0;
    }

    static std::uint32_t pack(std::string_view form) {
        std::uint32_t key = 0;
        for (char c : form) {
            key = key << 8 | static_cast<unsigned char>(c);
        }
        return key;
    }

    std::string utf8_[128];
    std::vector<std::pair<std::uint32_t, char>> byUtf8_;  // sorted by UTF-8 form
};

std::size_t asciiRunLength(std::string_view text) {
    return static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
        text.begin());
}

}  // namespace

std::optional<std::string> utf8ToWindows1252(std::string_view utf8) {
    const UpperHalf& upperHalf = UpperHalf::get();
    std::string output;
    output.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::size_t ascii = asciiRunLength(utf8);
        output.append(utf8.substr(0, ascii));
        utf8.remove_prefix(ascii);
        if (utf8.empty()) {
            break;
        }
        const auto found = upperHalf.byteAt(utf8);
        if (!found) {
            return std::nullopt;
        }
        output += found->first;
        utf8.remove_prefix(found->second);
    }
    return output;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string output;
    output.reserve(bytes.size() + bytes.size() / 8);
    appendWindows1252AsUtf8(output, bytes);
    return output;
}

void appendWindows1252AsUtf8(std::string& output, std::string_view bytes) {
    const UpperHalf& upperHalf = UpperHalf::get();
    while (!bytes.empty()) {
        const std::size_t ascii = asciiRunLength(bytes);
        output.append(bytes.substr(0, ascii));
        bytes.remove_prefix(ascii);
        if (!bytes.empty()) {
            output += upperHalf.utf8(static_cast<unsigned char>(bytes.front()));
            bytes.remove_prefix(1);
        }
    }
}

std::size_t utf8SequenceLength(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // The second byte's range depends on the lead: it rules out overlong
    // forms (E0, F0), surrogates (ED) and code points past U+10FFFF (F4).
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        bytes.remove_prefix(asciiRunLength(bytes));
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0 && !bytes.empty()) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

std::string validUtf8(std::string_view bytes) {
    std::string output;
    output.reserve(bytes.size());
    appendValidUtf8(output, bytes);
    return output;
}

void appendValidUtf8(std::string& output, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t ascii = asciiRunLength(bytes);
        output.append(bytes.substr(0, ascii));
        bytes.remove_prefix(ascii);
        if (bytes.empty()) {
            break;
        }
        const std::size_t length = utf8SequenceLength(bytes);
        if (length == 0) {
            output += "\xEF\xBF\xBD";
            bytes.remove_prefix(1);
        } else {
            output.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
}

void appendUtf8(std::string& output, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        output += static_cast<char>(codePoint);
        return;
    }
    if (codePoint < 0x800) {
        output += static_cast<char>(0xC0 | (codePoint >> 6));
    } else if (codePoint < 0x10000) {
        output += static_cast<char>(0xE0 | (codePoint >> 12));
        output += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    } else {
        output += static_cast<char>(0xF0 | (codePoint >> 18));
        output += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        output += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    output += static_cast<char>(0x80 | (codePoint & 0x3F));
}

}  // namespace valembra
