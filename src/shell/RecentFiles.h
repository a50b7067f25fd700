#pragma once
// The list of recent documents that "&Fichier" shows: the paths of the last
// documents opened or saved, newest first, each once. Storing the list and
// showing it are the main window's business.

#include <cstddef>
#include <string>
#include <vector>

namespace valembra {

constexpr std::size_t recentFileCount = 6;

// The list with `path` in front, taken out of where it stood before, and no
// more than recentFileCount paths.
std::vector<std::string> withRecentFile(std::vector<std::string> list, const std::string& path);

// The list without `path`.
std::vector<std::string> withoutRecentFile(std::vector<std::string> list, const std::string& path);

}  // namespace valembra
