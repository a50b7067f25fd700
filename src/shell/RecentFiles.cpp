/*
 * Takes lists by value and returns the changed one; adding a path removes it first, so it moves to
 * the front instead of standing twice.
 */
#include "shell/RecentFiles.h"

#include <algorithm>

namespace valembra {

std::vector<std::string> withRecentFile(std::vector<std::string> list, const std::string& path) {
    if (path.empty()) {
        return list;
    }
    list = withoutRecentFile(std::move(list), path);
    list.insert(list.begin(), path);
    // Six paths and a new one make seven: the last, the oldest, is dropped.
    if (list.size() > recentFileCount) {
        list.resize(recentFileCount);
    }
    return list;
}

std::vector<std::string> withoutRecentFile(std::vector<std::string> list, const std::string& path) {
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    return list;
}

}  // namespace valembra
