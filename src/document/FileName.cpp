/*
 * Derives file names and formats from the text of a path alone, without touching the disk. Endings
 * are compared by one helper that ignores case, on the part after the last slash.
 */
#include "document/FileName.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace valembra {

namespace {

constexpr std::string_view documentExtension = ".vmb";

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    // Without this check the subtraction below would point before the start of `text`.
    if (text.size() < ending.size()) {
        return false;
    }
    return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
        // The casts matter for accented names: std::tolower is undefined for the negative values
        // such bytes take where char is signed.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::string fileNamePart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string normalizedFileName(std::string_view path) {
    if (endsWithIgnoringCase(fileNamePart(path), documentExtension)) {
        return std::string(path);
    }
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // A dot in a folder name is no extension: in "a.b/c" the dot is at 1 and the name starts at 4,
    // giving "a.b/c.vmb".
    const bool hasExtension = dot != std::string_view::npos && dot >= nameStart;
    std::string normalized(hasExtension ? path.substr(0, dot) : path);
    normalized += documentExtension;
    return normalized;
}

FileFormat fileFormatOf(std::string_view path) {
    const std::string name = fileNamePart(path);
    for (const auto& [extension, format] :
         {std::pair{".xlsx", FileFormat::Xlsx}, std::pair{".ods", FileFormat::Ods},
          std::pair{".csv", FileFormat::Csv}, std::pair{".xlsm", FileFormat::XlsxVariant},
          std::pair{".xltx", FileFormat::XlsxVariant},
          std::pair{".xltm", FileFormat::XlsxVariant}}) {
        // No listed ending is the end of another, so their order does not affect the result.
        if (endsWithIgnoringCase(name, extension)) {
            return format;
        }
    }
    return FileFormat::Vmb;
}

bool isSpreadsheetFile(std::string_view path) {
    return fileFormatOf(path) != FileFormat::Vmb;
}

}  // namespace valembra
