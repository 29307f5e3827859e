/*
 * Builds window regions from rectangles and applies one to a window. When the program places
 * windows, the region becomes the window's own mask. Otherwise the window is made translucent and
 * each child widget reaching outside the region is masked.
 */
#include "Region.h"

#include "Screen.h"

#include <QWidget>

namespace {

void SeeThroughOutside(QWidget& window, const QRegion& region)
{
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setAutoFillBackground(false);
    // Child masks are Qt's own clipping, which works on every platform.
    for (QObject* object : window.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && !child->isWindow() && !(QRegion(child->geometry()) - region).isEmpty()) {
            // The region is in the window's coordinates, so it is shifted by the child's position.
            child->setMask(region.translated(-child->pos()));
        }
    }
}

}  // namespace

QRegion CreateRectRgn(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive: (0, 0, 10, 5) covers pixels 0 to 9 across and 0 to 4 down.
    return QRegion(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

QRegion CreateRgnFromRects(std::span<const QRect> rectangles)
{
    QRegion region;
    region.setRects(rectangles.data(), static_cast<int>(rectangles.size()));
    return region;
}

QRegion CombineRgnXor(const QRegion& first, std::span<const QRect> rectangles)
{
    return first.xored(CreateRgnFromRects(rectangles));
}

void SetWindowRgn(QWidget& window, const QRegion& region, bool redraw)
{
    if (ProgramPlacesWindows()) {
        window.setMask(region);
    } else {
        SeeThroughOutside(window, region);
    }
    if (redraw) {
        window.update();
    }
}
