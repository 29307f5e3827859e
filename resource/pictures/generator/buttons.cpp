// The four round command buttons, three looks each. The window draws a button with
// its bottom-left colour left out, so everything outside the round face is fuchsia
// and nothing else may be: the face's rim is antialiased against grey instead.
#include "pictures.h"
#include "shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <stdexcept>

namespace {

// 22 / 2 gives 11.0, the centre of the button square.
constexpr double kCentre = kButtonSize / 2.0;
// With pixel centres tested against this radius, 92 of the 484 pixels (23 in each
// corner) lie outside the face.
constexpr double kFaceRadius = 11.18;

// This order matches the symbols array in drawButtonStrip, which decides each group's slot
// position.
enum class Symbol { Close, Help, Print, Search };

// Hover looks lift every colour towards white; `lift` is 0 for the normal look.
QColor lifted(QColor c, double lift)
{
    // Moves each channel the fraction lift of the way to 255, rounded. With v = 96 and lift 0.28:
    // 96 + 159 × 0.28 + 0.5 = 141.02, giving 141. Alpha is unchanged.
    auto up = [lift](int v) { return int(v + (255 - v) * lift + 0.5); };
    return QColor(up(c.red()), up(c.green()), up(c.blue()), c.alpha());
}

void strokeWithOutline(QPainter& p, const QPainterPath& path, double width, QColor fill, QColor edge)
{
    p.setBrush(Qt::NoBrush);
    // The outline pen is 1.3 wider, leaving 0.65 of edge colour on each side of the fill stroke
    // drawn on top. Reversing the two strokes would bury the fill. The brush is cleared so that
    // closed subpaths are not filled.
    p.setPen(QPen(edge, width + 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void drawSymbol(QPainter& p, Symbol s, double lift)
{
    auto L = [lift](QColor c) { return lifted(c, lift); };
    switch (s) {
    case Symbol::Close: {
        QPainterPath cross;
        cross.moveTo(7.2, 7.2);
        cross.lineTo(14.8, 14.8);
        cross.moveTo(14.8, 7.2);
        cross.lineTo(7.2, 14.8);
        // Shadows use translucent black that is never lifted and are offset by (0.6, 0.8). They
        // are drawn first so that the symbol covers them.
        p.setPen(QPen(QColor(0, 0, 0, 60), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(cross.translated(0.6, 0.8));
        strokeWithOutline(p, cross, 2.5, L(QColor(226, 28, 24)), L(QColor(110, 8, 8)));
        break;
    }
    case Symbol::Help: {
        QPainterPath q;
        q.moveTo(7.9, 8.6);
        q.cubicTo(7.9, 4.9, 14.3, 4.6, 14.3, 8.3);
        q.cubicTo(14.3, 10.6, 11.1, 10.7, 11.1, 13.4);
        p.setPen(QPen(QColor(0, 0, 0, 55), 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(q.translated(0.6, 0.8));
        strokeWithOutline(p, q, 2.3, L(QColor(36, 96, 230)), L(QColor(10, 30, 110)));
        p.setPen(QPen(L(QColor(10, 30, 110)), 0.9));
        p.setBrush(L(QColor(36, 96, 230)));
        // The dot under the question mark's curve.
        p.drawEllipse(QPointF(11.1, 16.4), 1.55, 1.55);
        break;
    }
    case Symbol::Print: {
        p.setPen(QPen(L(QColor(70, 70, 74)), 0.9));
        // sheet waiting at the back
        p.setBrush(L(QColor(250, 250, 250)));
        p.drawRect(QRectF(7.5, 4.5, 7, 5));
        // body
        QLinearGradient body(0, 9, 0, 15);
        body.setColorAt(0, L(QColor(150, 152, 158)));
        body.setColorAt(1, L(QColor(84, 86, 92)));
        p.setBrush(body);
        p.setPen(QPen(L(QColor(46, 46, 50)), 0.9));
        p.drawRoundedRect(QRectF(4.5, 9, 13, 6), 1.4, 1.4);
        // the printed sheet coming out
        p.setBrush(L(QColor(255, 255, 255)));
        p.setPen(QPen(L(QColor(70, 70, 74)), 0.9));
        p.drawRect(QRectF(7.5, 13, 7, 5));
        p.setPen(QPen(L(QColor(120, 120, 126)), 0.8));
        p.drawLine(QPointF(8.8, 15), QPointF(13.2, 15));
        p.drawLine(QPointF(8.8, 16.6), QPointF(12.2, 16.6));
        // status light
        p.setPen(Qt::NoPen);
        p.setBrush(L(QColor(40, 40, 40)));
        p.drawEllipse(QPointF(15.6, 11), 0.8, 0.8);
        break;
    }
    case Symbol::Search: {
        QPainterPath handle;
        handle.moveTo(12.9, 12.9);
        handle.lineTo(16.8, 16.8);
        p.setPen(QPen(QColor(0, 0, 0, 60), 3.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(handle.translated(0.6, 0.8));
        strokeWithOutline(p, handle, 2.9, L(QColor(245, 140, 20)), L(QColor(120, 56, 0)));
        QRadialGradient glass(QPointF(8.2, 8.0), 5.0);
        glass.setColorAt(0, L(QColor(255, 255, 255)));
        glass.setColorAt(1, L(QColor(168, 206, 236)));
        p.setBrush(glass);
        p.setPen(QPen(L(QColor(58, 60, 66)), 1.7));
        p.drawEllipse(QPointF(9.6, 9.6), 4.3, 4.3);
        break;
    }
    }
}

QImage drawButton(Symbol s, double lift)
{
    // Painting happens in the premultiplied format. The opaque grey fill leaves no pixel
    // see-through, so the RGB32 conversion at the end loses nothing.
    QImage img(kButtonSize, kButtonSize, QImage::Format_ARGB32_Premultiplied);
    // The grey the rim is antialiased against; the corners become fuchsia later.
    img.fill(lifted(QColor(96, 98, 102), lift));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(kCentre, kCentre);

    QLinearGradient rim(0, 0, kButtonSize, kButtonSize);
    rim.setColorAt(0, lifted(QColor(220, 222, 226), lift));
    rim.setColorAt(1, lifted(QColor(70, 72, 76), lift));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(c, kFaceRadius, kFaceRadius);

    // The focal point sits up and to the left of the centre, which places the highlight there.
    QRadialGradient face(QPointF(8.5, 7.5), 12.5, QPointF(7.5, 6.5));
    face.setColorAt(0, lifted(QColor(250, 250, 251), lift));
    face.setColorAt(0.55, lifted(QColor(214, 216, 220), lift));
    face.setColorAt(1, lifted(QColor(150, 153, 158), lift));
    p.setBrush(face);
    p.setPen(QPen(lifted(QColor(108, 110, 116), lift), 0.8));
    // The face is 1.5 smaller than the rim, so a ring of the rim gradient stays visible around it.
    p.drawEllipse(c, kFaceRadius - 1.5, kFaceRadius - 1.5);

    drawSymbol(p, s, lift);
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace

Strip drawButtonStrip()
{
    // This disc is the test for which pixels are kept; every pixel outside it becomes fuchsia with
    // mask 1.
    const Shape face = disc(QPointF(kCentre, kCentre), kFaceRadius);
    Strip st;
    st.width = 4 * kButtonSize;
    // The grid has room for kButtonCapacity slots: (14 + 3) / 4 = 4 rows, so the strip is 88 × 88.
    // Only slots 0–11 are filled below; the others stay black with mask 1.
    st.height = ((kButtonCapacity + 3) / 4) * kButtonSize;
    st.colour.assign(std::size_t(st.width) * st.height, qRgb(0, 0, 0));
    st.mask.assign(std::size_t(st.width) * st.height, 1);

    const Symbol symbols[4] = {Symbol::Close, Symbol::Help, Symbol::Print, Symbol::Search};
    for (int group = 0; group < 4; ++group) {
        const QImage normal = drawButton(symbols[group], 0.0);
        // Hover lifts every colour 28% towards white.
        QImage hover = drawButton(symbols[group], 0.28);
        // Antialiased edges need not move the same way when colours are lifted; keep
        // every hover pixel at least as light as the normal one, channel by channel.
        for (int y = 0; y < kButtonSize; ++y)
            for (int x = 0; x < kButtonSize; ++x) {
                const QRgb a = normal.pixel(x, y), b = hover.pixel(x, y);
                hover.setPixel(x, y, qRgb(std::max(qRed(a), qRed(b)), std::max(qGreen(a), qGreen(b)),
                                          std::max(qBlue(a), qBlue(b))));
            }
        // The third look of each group reuses the normal image.
        const QImage* looks[3] = {&normal, &hover, &normal};
        for (int k = 0; k < 3; ++k) {
            const int index = 3 * group + k;
            // The slot is 3 × group + k, laid four per row. Group 1 hover is index 4, so column 0
            // and row 1, which gives ox = 0 and oy = 22.
            const int ox = (index % 4) * kButtonSize, oy = (index / 4) * kButtonSize;
            for (int y = 0; y < kButtonSize; ++y)
                for (int x = 0; x < kButtonSize; ++x) {
                    const std::size_t i = std::size_t(oy + y) * st.width + (ox + x);
                    if (face.containsPixel(x, y)) {
                        // Alpha is forced to FF so that the comparison with kFuchsia, which
                        // carries alpha FF, can match.
                        const QRgb c = looks[k]->pixel(x, y) | 0xFF000000u;
                        // A fuchsia face pixel would become see-through in the window, so the
                        // strip is refused instead.
                        if (c == kFuchsia)
                            throw std::logic_error("a button face pixel came out fuchsia");
                        st.colour[i] = c;
                        st.mask[i] = 0;
                    } else {
                        st.colour[i] = kFuchsia;
                        st.mask[i] = 1;
                    }
                }
        }
    }
    return st;
}
