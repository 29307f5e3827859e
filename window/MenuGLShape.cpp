// The main window's shape, cut from its background picture, and its movement: dragged
// by the picture or the title, snapped to the screen's edges.
#include "KodMenu.h"

#include "platform/os/Region.h"
#include "platform/os/Screen.h"

#include <QWindow>

#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kSnapMargin = 10;

// The first byte from begin on that is the key, or end.
const uchar* FindByte(const uchar* begin, const uchar* end, uchar key)
{
    const void* found = std::memchr(begin, key, static_cast<std::size_t>(end - begin));
    return found != nullptr ? static_cast<const uchar*>(found) : end;
}

// The first byte from begin on that is not the key, or end; sixteen bytes at a time.
const uchar* FindOtherByte(const uchar* begin, const uchar* end, uchar key)
{
#if defined(__SSE2__)
    const __m128i keys = _mm_set1_epi8(static_cast<char>(key));
    for (; end - begin >= 16; begin += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const int same = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, keys));
        if (same != 0xFFFF) {
            return begin + std::countr_zero(static_cast<unsigned>(~same));
        }
    }
#endif
    while (begin != end && *begin == key) {
        ++begin;
    }
    return begin;
}

enum class RunsOf { Key, OtherPixels };

// The maximal runs of the key index (or of any other index), one pixel high, row by
// row from the top and left to right in each row: the order regions are built in.
std::vector<QRect> Runs(const QImage& image, RunsOf which)
{
    const uchar* const bits = image.constBits();
    const uchar key = bits[0];
    const bool ofKey = which == RunsOf::Key;
    const int width = image.width();
    const int height = image.height();
    const qsizetype stride = image.bytesPerLine();
    std::vector<QRect> runs;
    runs.reserve(static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const uchar* const row = bits + stride * y;
        const uchar* const end = row + width;
        const uchar* start = ofKey ? FindByte(row, end, key) : FindOtherByte(row, end, key);
        while (start != end) {
            const uchar* const after = ofKey ? FindOtherByte(start, end, key) : FindByte(start, end, key);
            runs.emplace_back(static_cast<int>(start - row), y, static_cast<int>(after - start), 1);
            start = ofKey ? FindByte(after, end, key) : FindOtherByte(after, end, key);
        }
    }
    return runs;
}

}  // namespace

void TMenuGL::ApplyWindowShape(TImage* picture)
{
    const QRect bounds(0, 0, picture->Width(), picture->Height());
    QRegion shape = CreateRectRgn(0, 0, bounds.width(), bounds.height());
    const TBitmap* bitmap = picture->Picture()->Bitmap();
    // Pixels compare by palette index, so only a palette picture gives a shape; any
    // other leaves the whole rectangle rather than misread its colours as indexes.
    if (bitmap != nullptr && bitmap->Image().format() == QImage::Format_Indexed8) {
        const QImage& image = bitmap->Image();
        // Cutting every run of the key out of a rectangle of the picture's own size
        // leaves exactly the runs of other pixels: made at once, that region costs a
        // fraction of the cutting. Any other rectangle is cut run by run.
        shape = image.rect() == bounds ? CreateRgnFromRects(Runs(image, RunsOf::OtherPixels))
                                       : CombineRgnXor(shape, Runs(image, RunsOf::Key));
    }
    SetWindowRgn(*Widget(), shape, true);
}

QPoint TMenuGL::SnapToScreenEdges(QPoint proposed) const
{
    // Where the compositor places the window, the program's positions mean nothing.
    if (!ProgramPlacesWindows()) {
        return proposed;
    }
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
    if (Button != ControlTypes::mbLeft) {
        return;
    }
    Dragging = true;
    DragOrigin = QPoint(X, Y);
    // A frameless window that the program cannot move is moved by the compositor,
    // which then keeps the pointer until the button is released.
    if (!ProgramPlacesWindows() && Widget()->windowHandle() != nullptr &&
        Widget()->windowHandle()->startSystemMove()) {
        Dragging = false;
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
