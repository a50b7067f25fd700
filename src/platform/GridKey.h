#pragma once
// The keys that the grid's key-down hook reports. The entry rules only tell
// Up and Down apart; the others matter to the grid's own movement.

enum class GridKey { Up, Down, PageUp, PageDown, Left, Right, Home, End, Enter, Delete, Other };
