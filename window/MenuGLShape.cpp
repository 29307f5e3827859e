// The main window's shape, cut from its background picture, and its movement: dragged
// by the picture or the title, snapped to the screen's edges.
#include "KodMenu.h"

#include "platform/os/Region.h"
#include "platform/os/Screen.h"

#include <vector>

namespace {

constexpr int kSnapMargin = 10;

}  // namespace

void TMenuGL::ApplyWindowShape(TImage* picture)
{
    QRegion shape = CreateRectRgn(0, 0, picture->Width(), picture->Height());
    const TBitmap* bitmap = picture->Picture()->Bitmap();
    // Pixels compare by palette index, so only a palette picture gives a shape; any
    // other leaves the whole rectangle rather than misread its colours as indexes.
    if (bitmap != nullptr && bitmap->Image().format() == QImage::Format_Indexed8) {
        const QImage& image = bitmap->Image();
        const uchar key = image.constScanLine(0)[0];
        std::vector<QRect> runs;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width();) {
                if (row[x] != key) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < image.width() && row[x] == key) {
                    ++x;
                }
                runs.emplace_back(start, y, x - start, 1);
            }
        }
        shape = CombineRgnXor(shape, runs);
    }
    SetWindowRgn(*Widget(), shape, true);
}

QPoint TMenuGL::SnapToScreenEdges(QPoint proposed) const
{
    return SnappedToScreen(proposed, QSize(Width(), Height()), PrimaryScreenSize());
}

QPoint SnappedToScreen(QPoint proposed, QSize window, QSize screen)
{
    // The four tests in this order, each on what the ones before left: the right and
    // bottom edges win on a screen too small for the window.
    int x = proposed.x();
    int y = proposed.y();
    if (x < kSnapMargin) {
        x = 0;
    }
    if (y < kSnapMargin) {
        y = 0;
    }
    if (y + window.height() > screen.height() - kSnapMargin) {
        y = screen.height() - window.height();
    }
    if (x + window.width() > screen.width() - kSnapMargin) {
        x = screen.width() - window.width();
    }
    return {x, y};
}

void TMenuGL::TkTytulMouseDown(TPersistent*, ControlTypes::TMouseButton Button, ControlTypes::TShiftState, int X,
                               int Y)
{
    if (Button == ControlTypes::mbLeft) {
        Dragging = true;
        DragOrigin = QPoint(X, Y);
    }
}

void TMenuGL::TkTytulMouseMove(TPersistent*, ControlTypes::TShiftState, int X, int Y)
{
    if (!Dragging) {
        return;
    }
    SetLeft(Left() + (X - DragOrigin.x()));
    SetTop(Top() + (Y - DragOrigin.y()));
}

void TMenuGL::TkTytulMouseUp(TPersistent*, ControlTypes::TMouseButton, ControlTypes::TShiftState, int, int)
{
    Dragging = false;
}
