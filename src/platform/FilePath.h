#pragma once
// File names between the window toolkit's text and the system's bytes. A name
// is bytes to the system and need not be UTF-8; Qt's text cannot hold every
// such name, so a name that reaches us as bytes (the command line, a
// document's own file name) stays bytes, and only what the user reads, or
// what a file dialog gives, crosses here.

#include <QString>
#include <string>

namespace valembra {

// The bytes the system takes for a name the user chose in a dialog.
std::string systemPath(const QString& path);

// The text shown for a name; bytes that are no text show as "�".
QString displayedPath(const std::string& path);

}  // namespace valembra
