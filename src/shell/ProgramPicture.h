#pragma once
// The program's pictures, drawn as SVG files in pictures/ and built into the
// program: its icon (a podium of three ranked bars) and the tool-bar glyphs,
// each with a normal and a disabled image. Where they are shown is left to
// the windows.

#include <QIcon>
#include <QPixmap>

namespace valembra {

enum class ToolGlyph { New, Open, Save, Copy, Paste, Results };

// The program's icon, stretched to fill `size`.
QPixmap programPicture(QSize size);
// The program's icon at every size, for window title bars and task lists.
QIcon programIcon();
// A tool-bar button's glyph: its normal image, and its disabled image for the
// disabled mode.
QIcon toolGlyph(ToolGlyph glyph);

}  // namespace valembra
