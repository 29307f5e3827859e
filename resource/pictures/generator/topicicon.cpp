// The topic icon: two glass capsules with metal end caps, green over orange, each
// bearing a red capital, K and V. The 32-pixel picture is reduced to a 256-colour
// palette first, and that reduced picture is both the image list's image and the
// program icon's first image, so the two can never drift apart.
#include "pictures.h"
#include "quantise.h"
#include "shapes.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// 188 of the 1,024 pixels of the 32-pixel image are see-through.
constexpr long kTransparentPixels = 188;

struct CapsuleGeometry {
    double top = 0, bottom = 0;       // in 32-pixel units, edges not pixel indices
    double left = 0, right = 32;
    double capWidth = 7;              // metal end caps
    double glassInset = 1;            // glass is that much thinner than the caps
    double capRadius = 4;             // rounding of the caps' outer corners
};

struct IconGeometry {
    CapsuleGeometry green, orange;
};

// Cap-glass-cap outline: caps rounded on their outer corners only.
Shape capsuleShape(const CapsuleGeometry& g)
{
    const double r = g.capRadius;
    auto cap = [&](double x0, double x1, bool roundLeft) {
        Shape s;
        const double t = g.top, b = g.bottom;
        s.contains = [=](double x, double y) {
            if (x < x0 || x >= x1 || y < t || y >= b)
                return false;
            const double cx = roundLeft ? std::max(x, x0 + r) : std::min(x, x1 - r);
            const double cy = std::clamp(y, t + r, b - r);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        };
        QPainterPath body;
        body.addRoundedRect(QRectF(x0, t, x1 - x0, b - t), r, r);
        QPainterPath square;
        if (roundLeft)
            square.addRect(QRectF(x1 - r, t, r, b - t));
        else
            square.addRect(QRectF(x0, t, r, b - t));
        s.path = body.united(square).simplified();
        return s;
    };
    Shape glass;
    {
        const double x0 = g.left + g.capWidth, x1 = g.right - g.capWidth;
        const double t = g.top + g.glassInset, b = g.bottom - g.glassInset;
        glass.contains = [=](double x, double y) { return x >= x0 && x < x1 && y >= t && y < b; };
        glass.path.addRect(QRectF(x0, t, x1 - x0, b - t));
    }
    return unite(unite(cap(g.left, g.left + g.capWidth, true), cap(g.right - g.capWidth, g.right, false)),
                 glass);
}

std::vector<uint8_t> transparency(const IconGeometry& g, int size)
{
    const Shape a = capsuleShape(g.green), b = capsuleShape(g.orange);
    const double s = size / 32.0;
    std::vector<uint8_t> t(std::size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double px = (x + 0.5) / s, py = (y + 0.5) / s;
            t[std::size_t(y) * size + x] = (a.contains(px, py) || b.contains(px, py)) ? 0 : 1;
        }
    return t;
}

// The outline is fixed by design except for the caps' corner radii, which are
// searched so that the 32-pixel image has exactly its count of see-through pixels.
IconGeometry geometry()
{
    IconGeometry g;
    g.green.top = 0;
    g.green.bottom = 15;
    g.orange.top = 17;
    g.orange.bottom = 32;
    for (int step = 0; step <= 60; ++step) {
        const double r = 3.0 + 0.05 * step;
        for (double dr : {0.0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 0.6, 0.7, 0.8}) {
            g.green.capRadius = r;
            g.orange.capRadius = r + dr;
            const auto t = transparency(g, 32);
            long n = 0;
            for (uint8_t v : t)
                n += v;
            if (n == kTransparentPixels)
                return g;
        }
    }
    throw std::logic_error("no cap rounding gives the topic icon its see-through pixel count");
}

void drawLetter(QPainter& p, QChar letter, QPointF centre)
{
    // Strokes rather than a font: the letters then look the same on every machine.
    // The K's stem and the letters' ends sit on whole pixels of the 32-pixel image.
    QPainterPath path;
    const double cx = std::floor(centre.x()), top = std::floor(centre.y()) - 4.5, bottom = top + 9.5;
    if (letter == 'K') {
        path.moveTo(cx - 2, top);
        path.lineTo(cx - 2, bottom);
        path.moveTo(cx + 3.6, top);
        path.lineTo(cx - 1.2, top + 5.0);
        path.moveTo(cx + 0.2, top + 3.8);
        path.lineTo(cx + 3.8, bottom);
    } else {
        path.moveTo(cx - 3.9, top);
        path.lineTo(cx, bottom - 0.6);
        path.lineTo(cx + 3.9, top);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 0, 0, 90), 2.3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(path.translated(0.6, 0.6));
    p.setPen(QPen(QColor(214, 0, 0), 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(path);
}

void drawCapsule(QPainter& p, const CapsuleGeometry& g, QColor light, QColor mid, QColor dark, QChar letter)
{
    const Shape outline = capsuleShape(g);
    const double t = g.top, b = g.bottom, h = b - t;

    // glass with the liquid's colour, lit from above
    const double gx0 = g.left + g.capWidth - 1, gx1 = g.right - g.capWidth + 1;
    const QRectF glass(gx0, t + g.glassInset + 0.6, gx1 - gx0, h - 2 * g.glassInset - 1.2);
    QLinearGradient body(0, glass.top(), 0, glass.bottom());
    body.setColorAt(0, light);
    body.setColorAt(0.35, mid);
    body.setColorAt(1, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRect(glass);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(gx0 + 1, glass.top() + 1.2, gx1 - gx0 - 2, 1.6), 0.8, 0.8);

    // metal caps
    QLinearGradient metal(0, t, 0, b);
    metal.setColorAt(0, QColor(250, 250, 252));
    metal.setColorAt(0.3, QColor(196, 198, 204));
    metal.setColorAt(0.75, QColor(120, 122, 130));
    metal.setColorAt(1, QColor(76, 78, 86));
    p.setBrush(metal);
    p.save();
    p.setClipPath(outline.path);
    const QRectF inner(g.left + 0.7, t + 0.7, g.right - g.left - 1.4, h - 1.4);
    QPainterPath caps;
    caps.addRoundedRect(QRectF(inner.left(), inner.top(), g.capWidth - 0.7, inner.height()),
                        g.capRadius - 0.7, g.capRadius - 0.7);
    caps.addRoundedRect(QRectF(g.right - g.capWidth, inner.top(), g.capWidth - 0.7, inner.height()),
                        g.capRadius - 0.7, g.capRadius - 0.7);
    p.drawPath(caps);
    // the caps' rims where they grip the glass
    p.setPen(QPen(QColor(60, 62, 70), 0.8));
    p.drawLine(QPointF(g.left + g.capWidth - 0.4, t + 0.8), QPointF(g.left + g.capWidth - 0.4, b - 0.8));
    p.drawLine(QPointF(g.right - g.capWidth + 0.4, t + 0.8), QPointF(g.right - g.capWidth + 0.4, b - 0.8));
    p.restore();

    drawLetter(p, letter, QPointF((g.left + g.right) / 2, (t + b) / 2));
}

struct Rendered {
    QImage colours;
    std::vector<uint8_t> transparent;
};

// Dark behind everything: the outline's antialiased edge then reads on light and
// dark backgrounds alike.
const QColor kBackdrop(40, 40, 44);

void drawCapsules(QPainter& p, const IconGeometry& g)
{
    drawCapsule(p, g.green, QColor(200, 255, 180), QColor(64, 200, 60), QColor(14, 96, 26), 'K');
    drawCapsule(p, g.orange, QColor(255, 230, 170), QColor(252, 150, 28), QColor(160, 70, 0), 'V');
}

Rendered render(const IconGeometry& g, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(kBackdrop);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    drawCapsules(p, g);
    p.end();
    return {img.convertToFormat(QImage::Format_RGB32), transparency(g, size)};
}

// Palette entry 0 is black and serves the see-through pixels; the rest are chosen
// for the visible ones.
IconImage reduce(const Rendered& r, int size)
{
    std::vector<QRgb> visible;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (!r.transparent[std::size_t(y) * size + x])
                visible.push_back(r.colours.pixel(x, y));
    const std::vector<QRgb> chosen = choosePalette(visible, 255);
    IconImage out;
    out.colour.width = out.colour.height = size;
    out.colour.palette.fill(qRgb(0, 0, 0));
    for (std::size_t i = 0; i < chosen.size(); ++i)
        out.colour.palette[i + 1] = chosen[i];
    out.colour.indices.assign(std::size_t(size) * size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::size_t i = std::size_t(y) * size + x;
            if (!r.transparent[i])
                out.colour.indices[i] = uint8_t(1 + nearestColour(chosen, r.colours.pixel(x, y)));
        }
    out.transparent = r.transparent;
    return out;
}

} // namespace

TopicIcon drawTopicIcon()
{
    const IconGeometry g = geometry();
    TopicIcon icon;
    icon.small = reduce(render(g, 32), 32);
    icon.large = reduce(render(g, 48), 48);

    // Image list: four slots wide; the unused slots are black and see-through.
    Strip& st = icon.strip;
    st.width = 4 * kTopicIconSize;
    st.height = ((kTopicIconCapacity + 3) / 4) * kTopicIconSize;
    st.colour.assign(std::size_t(st.width) * st.height, qRgb(0, 0, 0));
    st.mask.assign(std::size_t(st.width) * st.height, 1);
    for (int y = 0; y < kTopicIconSize; ++y)
        for (int x = 0; x < kTopicIconSize; ++x) {
            const std::size_t src = std::size_t(y) * kTopicIconSize + x;
            const std::size_t dst = std::size_t(y) * st.width + x;
            st.colour[dst] = icon.small.colour.palette[icon.small.colour.indices[src]] | 0xFF000000u;
            st.mask[dst] = icon.small.transparent[src];
        }
    return icon;
}

void paintTopicIconOutlined(QPainter& p)
{
    const IconGeometry g = geometry();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBackdrop);
    p.drawPath(capsuleShape(g.green).path.united(capsuleShape(g.orange).path));
    drawCapsules(p, g);
    p.restore();
}
