#include "document/TextEncoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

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
    bool convert(std::string_view& input, std::string& output, std::size_t bytesPerInputByte) {
        const std::size_t used = output.size();
        output.resize(used + input.size() * bytesPerInputByte + 4);
        // iconv's interface is not const-correct; it never writes the input.
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output.data() + used;
        std::size_t outLeft = output.size() - used;
        const std::size_t result = iconv(descriptor_, &in, &inLeft, &out, &outLeft);
        const int error = errno;
        output.resize(output.size() - outLeft);
        input.remove_prefix(input.size() - inLeft);
        iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return result != static_cast<std::size_t>(-1) || (error != EILSEQ && error != EINVAL);
    }

  private:
    iconv_t descriptor_;
};

void appendCodePoint(std::string& output, unsigned codePoint) {
    if (codePoint < 0x80) {
        output += static_cast<char>(codePoint);
        return;
    }
    if (codePoint < 0x800) {
        output += static_cast<char>(0xC0 | (codePoint >> 6));
    } else {
        output += static_cast<char>(0xE0 | (codePoint >> 12));
        output += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    output += static_cast<char>(0x80 | (codePoint & 0x3F));
}

// Converts `bytes` to UTF-8, handing each byte iconv refuses to `replace`
// and going on with the next one.
template <typename Replace>
std::string toUtf8(const char* from, std::string_view bytes, Replace replace) {
    if (isAscii(bytes)) {
        return std::string(bytes);
    }
    std::string output;
    output.reserve(bytes.size() + bytes.size() / 2);
    Converter converter("UTF-8", from);
    while (!bytes.empty()) {
        if (!converter.valid() || !converter.convert(bytes, output, 3)) {
            if (bytes.empty()) {
                break;
            }
            replace(output, static_cast<unsigned char>(bytes.front()));
            bytes.remove_prefix(1);
        }
    }
    return output;
}

}  // namespace

std::optional<std::string> utf8ToWindows1252(std::string_view utf8) {
    if (isAscii(utf8)) {
        return std::string(utf8);
    }
    Converter converter("WINDOWS-1252", "UTF-8");
    std::string output;
    if (!converter.valid() || !converter.convert(utf8, output, 1) || !utf8.empty()) {
        return std::nullopt;
    }
    return output;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    return toUtf8("WINDOWS-1252", bytes,
                  [](std::string& output, unsigned byte) { appendCodePoint(output, byte); });
}

std::string validUtf8(std::string_view bytes) {
    return toUtf8("UTF-8", bytes, [](std::string& output, unsigned byte) {
        appendCodePoint(output, byte < 0x80 ? byte : 0xFFFD);
    });
}
