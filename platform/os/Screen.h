#pragma once
// The screen as the window's placement sees it: the full size of the primary display,
// not its work area.

#include <QSize>

QSize PrimaryScreenSize();

// Whether the program may place its windows and cut their shape. X11 lets it; a
// Wayland compositor places windows itself and ignores a window's mask.
bool ProgramPlacesWindows();
