#include "shell/RecoveryNames.h"

#include <signal.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <optional>

namespace valembra {

namespace {

bool needsEscape(unsigned char byte) {
    // A raw line feed would end the name early, and a raw percent sign could be read back as an
    // escape. Bytes from 0x80 up pass unchanged, so UTF-8 text stays as it is.
    return byte < 0x20 || byte == 0x7f || byte == '%';
}

void appendEscaped(std::string& out, std::string_view name) {
    constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            out += '%';
            // The high four bits come first: a line feed, 0x0A, becomes "%0A".
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string unescaped(std::string_view line) {
    std::string name;
    name.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A percent sign without two hex digits after it is kept as it stands, so "50%" reads back
        // as "50%".
        if (line[i] == '%' && i + 2 < line.size() && hexValue(line[i + 1]) >= 0 &&
            hexValue(line[i + 2]) >= 0) {
            name += static_cast<char>(hexValue(line[i + 1]) * 16 + hexValue(line[i + 2]));
            i += 2;
        } else {
            name += line[i];
        }
    }
    return name;
}

// The text up to the next line end, which is taken off `bytes`.
std::string_view takeLine(std::string_view& bytes) {
    const std::size_t end = bytes.find('\n');
    // Without a line end this takes all that is left, and a missing second line gives an empty
    // name.
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    return line;
}

// The command name of a process, from its folder under /proc, or nothing.
std::optional<std::string> commandOf(const std::string& processFolder) {
    std::ifstream comm(processFolder + "/comm");
    std::string name;
    if (!std::getline(comm, name)) {
        return std::nullopt;
    }
    return name;
}

// Whether the process of this folder under /proc has ended and waits only
// for its parent to reap it (a zombie), or is being taken away: its state,
// the letter after the command name in parentheses, says so.
bool hasEnded(const std::string& processFolder) {
    std::ifstream stat(processFolder + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return false;
    }
    const std::size_t name = line.rfind(')');
    if (name == std::string::npos || name + 2 >= line.size()) {
        return false;
    }
    const char state = line[name + 2];
    return state == 'Z' || state == 'X' || state == 'x';
}

}  // namespace

std::string writeRecoveryNames(const RecoveryNames& names) {
    std::string bytes;
    appendEscaped(bytes, names.caption);
    bytes += '\n';
    appendEscaped(bytes, names.fileName);
    bytes += '\n';
    return bytes;
}

RecoveryNames readRecoveryNames(std::string_view bytes) {
    RecoveryNames names;
    names.caption = unescaped(takeLine(bytes));
    names.fileName = unescaped(takeLine(bytes));
    return names;
}

RecoveryNames readPlainRecoveryNames(std::string_view bytes) {
    RecoveryNames names;
    names.caption = takeLine(bytes);
    names.fileName = takeLine(bytes);
    return names;
}

int processOfOwner(std::string_view owner) {
    int pid = 0;
    const auto [end, error] = std::from_chars(owner.data(), owner.data() + owner.size(), pid);
    // The number must be positive and followed by 'x': "4321x9f" gives 4321, while "4321", "x9f"
    // and a number too large for an int give 0.
    return error == std::errc() && end != owner.data() && end != owner.data() + owner.size() &&
                   *end == 'x' && pid > 0
               ? pid
               : 0;
}

bool sameProgramRuns(int pid) {
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno != EPERM)) {
        return false;
    }
    const std::string folder = "/proc/" + std::to_string(pid);
    // Killed, it stays in the table of processes until its parent reaps it,
    // and the signal above still reaches it there.
    if (hasEnded(folder)) {
        return false;
    }
    // After a restart of the system the number may be some other program's.
    const std::optional<std::string> theirs = commandOf(folder);
    const std::optional<std::string> ours = commandOf("/proc/self");
    return !theirs || !ours || *theirs == *ours;
}

}  // namespace valembra
