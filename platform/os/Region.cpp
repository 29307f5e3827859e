#include "Region.h"

#include <QWidget>

QRegion CreateRectRgn(int left, int top, int right, int bottom)
{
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
    window.setMask(region);
    if (redraw) {
        window.update();
    }
}
