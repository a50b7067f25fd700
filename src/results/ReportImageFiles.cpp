/*
 * Makes and recognises the file names of a report's chart images. One side composes numbered names
 * that end in a random tag, trying up to 64 tags for one that no image of the set uses in the
 * folder; the other searches a finished HTML or Markdown report for image links and keeps the
 * names of that same pattern. Both sides share the prefix, suffix and tag length, so a change to
 * the pattern has to reach the composer and the recogniser together. A last function tells what
 * kind of entry a path holds.
 */
#include "results/ReportImageFiles.h"

#include <sys/stat.h>

#include <cstdio>
#include <random>

namespace valembra {

namespace {

constexpr std::string_view imagePrefix = "graphique-";
constexpr std::string_view imageSuffix = ".png";
constexpr std::size_t tagLength = 8;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isTagCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f');
}

// "graphique-NN.png" or "graphique-NN-<tag>.png": the number two digits or
// more, the tag eight lowercase hexadecimal digits.
bool isChartImageName(std::string_view name) {
    if (!name.starts_with(imagePrefix) || !name.ends_with(imageSuffix)) {
        return false;
    }
    // The subtraction cannot wrap below zero: the suffix starts with a dot and the prefix has
    // none, so the two never overlap in a name that got this far.
    std::string_view rest =
        name.substr(imagePrefix.size(), name.size() - imagePrefix.size() - imageSuffix.size());
    std::size_t digits = 0;
    while (digits < rest.size() && isDigit(rest[digits])) {
        ++digits;
    }
    if (digits < 2) {
        return false;
    }
    rest.remove_prefix(digits);
    if (rest.empty()) {
        return true;
    }
    if (rest.size() != tagLength + 1 || rest.front() != '-') {
        return false;
    }
    for (const char c : rest.substr(1)) {
        if (!isTagCharacter(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string chartImageFileName(int index, std::string_view tag) {
    char number[16];
    // Index 0 gives "01" and index 99 gives "100": two digits are the least, as isChartImageName
    // expects.
    std::snprintf(number, sizeof number, "%02d", index + 1);
    return std::string(imagePrefix) + number + "-" + std::string(tag) + std::string(imageSuffix);
}

std::string freshImageTag(const std::string& folder, int count) {
    std::random_device source;
    // Thirty-two random bits fill exactly the eight digits of a tag, leading zeros included.
    std::uniform_int_distribution<unsigned long> digits(0, 0xFFFFFFFFul);
    std::string tag;
    for (int attempt = 0; attempt < 64; ++attempt) {
        char text[tagLength + 1];
        std::snprintf(text, sizeof text, "%08lx", digits(source));
        tag = text;
        bool taken = false;
        for (int index = 0; index < count && !taken; ++index) {
            struct stat entry;
            // lstat also sees a link whose target is gone, which stat would report as missing.
            taken = ::lstat((folder + "/" + chartImageFileName(index, tag)).c_str(), &entry) == 0;
        }
        if (!taken) {
            break;
        }
    }
    return tag;
}

std::vector<std::string> linkedImageNames(std::string_view bytes, std::string_view folderLink) {
    // The links as the writers make them: user text never holds one, since
    // its quotes and brackets are escaped in either format.
    std::vector<std::string> names;
    for (const std::string_view opening :
         {std::string_view("<img src=\""), std::string_view("![image](")}) {
        const char closing = opening.back() == '"' ? '"' : ')';
        const std::string start = std::string(opening) + std::string(folderLink) + "/";
        for (std::size_t at = bytes.find(start); at != std::string_view::npos;
             at = bytes.find(start, at + 1)) {
            const std::size_t from = at + start.size();
            const std::size_t end = bytes.find(closing, from);
            // No closing mark from here on means none for a later link of this format either.
            if (end == std::string_view::npos) {
                break;
            }
            const std::string_view name = bytes.substr(from, end - from);
            if (isChartImageName(name)) {
                names.emplace_back(name);
            }
        }
    }
    return names;
}

EntryKind entryKind(const std::string& path) {
    struct stat entry;
    if (::lstat(path.c_str(), &entry) != 0) {
        return EntryKind::Missing;
    }
    if (S_ISLNK(entry.st_mode)) {
        return EntryKind::SymbolicLink;
    }
    return S_ISDIR(entry.st_mode) ? EntryKind::Folder : EntryKind::Other;
}

}  // namespace valembra
