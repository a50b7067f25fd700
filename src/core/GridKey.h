#pragma once
// The keys that the grid's key-down hook reports, and the text around the
// place where a typed character goes. Character stands for every key that
// types into the cell, backspace included.

#include <string>

namespace valembra {

enum class GridKey {
    Up,
    Down,
    PageUp,
    PageDown,
    Left,
    Right,
    Home,
    End,
    Enter,
    Delete,
    Character,
    Other
};

// The cell editor's text (UTF-8) on either side of where a typed character
// goes; a selection, which the character replaces, is in neither.
struct EditorText {
    std::string before;
    std::string after;
};

}  // namespace valembra
