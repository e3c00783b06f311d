#pragma once
// The program's own icon (a wage plot on a teal tile), the one the desktop entry names. Its sizes
// are rendered at build time from resources/icons/karuneo.svg and compiled in, so a window shows it
// without any file of the installation or the icon theme.

#include <QIcon>

namespace app {

// Every size of the icon, 16 to 256 pixels; a window picks the one its screen needs.
QIcon programIcon();

// The desktop entry's name without ".desktop": the window system matches windows to the entry by it.
inline constexpr char desktopFileName[] = "jp.karuneo.Karuneo";

} // namespace app
