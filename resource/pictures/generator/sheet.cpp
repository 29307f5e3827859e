// A contact sheet for reviewing the pictures: everything enlarged, see-through
// pixels as a checkerboard, and a mock-up of the window with its buttons, labels
// and white controls in place. Made from the reduced pictures, as written.
#include "pictures.h"

#include <QFont>
#include <QPainter>

namespace {

// A pixel is clear where transparent marks it non-zero or, when transparent is null, where its
// index equals keyIndex; clear pixels become 0, fully see-through, and the others are forced
// opaque.
QImage fromIndexed(const IndexedImage& img, const std::vector<uint8_t>* transparent, int keyIndex)
{
    QImage out(img.width, img.height, QImage::Format_ARGB32);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::size_t i = std::size_t(y) * img.width + x;
            const bool clear = transparent ? (*transparent)[i] != 0 : img.indices[i] == keyIndex;
            out.setPixel(x, y, clear ? 0u : (img.palette[img.indices[i]] | 0xFF000000u));
        }
    return out;
}

// With applyMask a non-zero mask byte makes the pixel see-through; without it the colour under the
// mask shows too.
QImage fromStrip(const Strip& s, bool applyMask)
{
    QImage out(s.width, s.height, QImage::Format_ARGB32);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const std::size_t i = std::size_t(y) * s.width + x;
            out.setPixel(x, y, applyMask && s.mask[i] ? 0u : (s.colour[i] | 0xFF000000u));
        }
    return out;
}

// Cells alternate by their index counted from r's corner, so every rectangle starts with the same
// cell; the clip trims the last cells to r.
void checker(QPainter& p, const QRect& r, int cell)
{
    p.save();
    p.setClipRect(r);
    for (int y = r.top(); y <= r.bottom(); y += cell)
        for (int x = r.left(); x <= r.right(); x += cell)
            p.fillRect(QRect(x, y, cell, cell), ((x - r.left()) / cell + (y - r.top()) / cell) % 2
                                                    ? QColor(200, 200, 200) : QColor(240, 240, 240));
    p.restore();
}

// Scales img by an integer factor; with checkerboard, see-through pixels show the pattern behind
// them.
void put(QPainter& p, const QImage& img, QPoint at, int scale, bool checkerboard)
{
    const QRect r(at, img.size() * scale);
    if (checkerboard)
        checker(p, r, 8);
    p.drawImage(r, img);
}

void caption(QPainter& p, QPoint at, const QString& text)
{
    p.setPen(Qt::black);
    p.drawText(at, text);
}

} // namespace

QImage contactSheet(const Background& bg, const TopicIcon& icon, const Strip& buttons)
{
    // The background has no separate mask, so its key-index pixels become see-through.
    const QImage back = fromIndexed(bg.picture, nullptr, kKeyIndex);
    const QImage buttonImg = fromStrip(buttons, true);

    // The window as the user sees it, over a desktop-like backdrop.
    QImage window(back.size(), QImage::Format_ARGB32);
    // Starting transparent keeps the background's key pixels see-through, so the desktop gradient
    // drawn later shows through them.
    window.fill(Qt::transparent);
    {
        QPainter w(&window);
        w.drawImage(0, 0, back);
        w.setRenderHint(QPainter::TextAntialiasing);
        QFont title("Liberation Sans");
        title.setPixelSize(19);
        title.setBold(true);
        w.setFont(title);
        w.setPen(QColor(128, 0, 0));
        w.drawText(QRect(168, 16, 289, 33), Qt::AlignCenter, "Kalvento");
        QFont small("Liberation Sans");
        small.setPixelSize(11);
        small.setBold(true);
        w.setFont(small);
        w.setPen(QColor(0, 255, 0));
        w.drawText(QRect(304, 266, 161, 25), Qt::AlignCenter | Qt::TextWordWrap, "Fizyka współczesna");
        const int lefts[4] = {434, 402, 192, 162};
        const int bases[4] = {0, 3, 6, 9};
        // With bases and the hover offset the strip indices are 0, 4, 6 and 9; the strip holds
        // four buttons per row, so 6 is column 2, row 1.
        for (int k = 0; k < 4; ++k) {
            const int i = bases[k] + (k == 1 ? 1 : 0);  // show one hover look too
            w.drawImage(QPoint(lefts[k], 20), buttonImg.copy((i % 4) * kButtonSize, (i / 4) * kButtonSize,
                                                           kButtonSize, kButtonSize));
        }
        // drawRect with a one-pixel pen covers one pixel more than its size, so 283 by 171
        // outlines exactly the 284 by 172 filled area; the same holds below.
        w.fillRect(QRect(180, 79, 284, 172), Qt::white);
        w.setPen(QColor(160, 160, 160));
        w.drawRect(QRect(180, 79, 283, 171));
        w.fillRect(QRect(62, 122, 100, 169), Qt::white);
        w.drawRect(QRect(62, 122, 99, 168));
        // The index -1 matches no pixel, so only the icon's own transparency mask clears pixels.
        const QImage small32 = fromIndexed(icon.small.colour, &icon.small.transparent, -1);
        for (int k = 0; k < 3; ++k)
            w.drawImage(QPoint(96, 128 + 52 * k), small32);
        w.setPen(Qt::black);
        QFont f("Liberation Sans");
        f.setPixelSize(11);
        w.setFont(f);
        const char* names[3] = {"Elektrostatyka", "Fale", "Fizyka współczesna"};
        for (int k = 0; k < 3; ++k)
            w.drawText(QRect(62, 161 + 52 * k, 100, 14), Qt::AlignCenter, QString::fromUtf8(names[k]));
    }

    const int margin = 16;
    // Room for two doubled columns side by side with margins; the 1800 rows are cropped at the
    // end.
    QImage sheet(2 * margin + 2 * 478 * 2 + margin, 1800, QImage::Format_ARGB32);
    sheet.fill(QColor(255, 255, 255));
    QPainter p(&sheet);
    QFont f("Liberation Sans");
    f.setPixelSize(13);
    p.setFont(f);

    int y = margin + 14;
    caption(p, QPoint(margin, y), "Tlo.bmp x2 (key as checkerboard)");
    caption(p, QPoint(2 * margin + 956, y), "window mock-up x2 over a desktop");
    y += 6;
    put(p, back, QPoint(margin, y), 2, true);
    {
        const QRect r(QPoint(2 * margin + 956, y), QSize(956, 598));
        QLinearGradient desk(r.topLeft(), r.bottomRight());
        desk.setColorAt(0, QColor(40, 90, 150));
        desk.setColorAt(1, QColor(220, 140, 60));
        p.fillRect(r, desk);
        // drawImage stretches window to fill r, over the gradient.
        p.drawImage(r, window);
    }
    // Moves below the doubled pictures, a margin and room for the next caption's text.
    y += 598 + margin + 14;

    caption(p, QPoint(margin, y), "Ikony.bmp x4 (colour, then with mask applied)");
    y += 6;
    put(p, fromStrip(icon.strip, false), QPoint(margin, y), 4, false);
    put(p, fromStrip(icon.strip, true), QPoint(margin, y + 136), 4, true);

    const int bx = margin + 512 + margin;
    caption(p, QPoint(bx, y - 6), "Przyciski.bmp x4 (colour; masked)");
    put(p, fromStrip(buttons, false), QPoint(bx, y), 4, false);
    put(p, buttonImg, QPoint(bx + 352 + margin, y), 4, true);

    const int ix = bx + 2 * (352 + margin);
    caption(p, QPoint(ix, y - 6), "MAINICON.ico 32 and 48, x4 and x1");
    const QImage i32 = fromIndexed(icon.small.colour, &icon.small.transparent, -1);
    const QImage i48 = fromIndexed(icon.large.colour, &icon.large.transparent, -1);
    put(p, i32, QPoint(ix, y), 4, true);
    put(p, i48, QPoint(ix, y + 136), 4, true);
    // A dark patch shows the icons' edges against a dark background; the copies above sit on the
    // sheet's white.
    p.fillRect(QRect(ix + 200, y + 136, 120, 60), QColor(30, 30, 30));
    p.drawImage(QPoint(ix + 210, y + 142), i48);
    p.drawImage(QPoint(ix + 270, y + 150), i32);
    p.drawImage(QPoint(ix + 210, y), i48);
    p.drawImage(QPoint(ix + 270, y + 8), i32);
    y += 136 + 200;

    caption(p, QPoint(margin, y), "before reduction to the palette, x2");
    put(p, bg.drawn, QPoint(margin, y + 6), 2, true);
    p.end();
    // Crops the unused height, reserving 598 rows for the doubled bg.drawn plus a margin.
    return sheet.copy(0, 0, sheet.width(), y + 6 + 598 + margin);
}
