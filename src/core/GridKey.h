#pragma once
// The keys that the grid's key-down hook reports. Character stands for every
// key that types into the cell, backspace included.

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
