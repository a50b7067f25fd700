#pragma once
// Paths of document files.

#include <string>
#include <string_view>

// The file-name part of a path: the text after its last "/", or the whole text.
std::string fileNamePart(std::string_view path);
