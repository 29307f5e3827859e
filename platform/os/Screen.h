#pragma once
// The screen as the window's placement sees it: the full size of the primary display,
// not its work area.

#include <QSize>

QSize PrimaryScreenSize();
