#pragma once
// The strings a locale name's codes can be: a language code is two or three
// small letters, a territory code two or three capitals or digits. The
// decimal table's generator asks Qt about each of them, and its test checks
// each of them against Qt.

#include <string>
#include <vector>

inline const std::string languageCodeCharacters = "abcdefghijklmnopqrstuvwxyz";
inline const std::string territoryCodeCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Every string of two, then of three characters drawn from `alphabet`.
inline std::vector<std::string> codeStrings(const std::string& alphabet) {
    std::vector<std::string> codes;
    std::vector<std::string> shorter{""};
    for (int length = 1; length <= 3; ++length) {
        std::vector<std::string> longer;
        for (const std::string& start : shorter) {
            for (const char c : alphabet) {
                longer.push_back(start + c);
            }
        }
        if (length >= 2) {
            codes.insert(codes.end(), longer.begin(), longer.end());
        }
        shorter.swap(longer);
    }
    return codes;
}
