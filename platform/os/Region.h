#pragma once
// Window regions: a window's shape built from rectangles. A region given to a window
// belongs to it; the rectangles combined into it are values and free themselves.

#include <QRect>
#include <QRegion>

#include <span>

class QWidget;

// A rectangle region from (left, top) to (right, bottom), right and bottom excluded.
QRegion CreateRectRgn(int left, int top, int right, int bottom);

// The first region exclusive-or every rectangle of the list, which must not overlap
// each other and must come sorted by rows, top to bottom and left to right: the same
// as combining them one at a time, in one step instead of one per rectangle.
QRegion CombineRgnXor(const QRegion& first, std::span<const QRect> rectangles);

// The region made of the rectangles, which must not overlap each other and must come
// sorted by rows as above.
QRegion CreateRgnFromRects(std::span<const QRect> rectangles);

// Gives the window its shape; outside it the window is not drawn and takes no input.
// Where the platform cannot cut windows, the window becomes see-through instead and
// its controls are not drawn outside the shape: the desktop shows there, though the
// window still takes the input.
void SetWindowRgn(QWidget& window, const QRegion& region, bool redraw);
