/*
 * Builds each shape as a pair of an exact inside test on continuous coordinates and a QPainterPath
 * of the same outline, and combines shapes by set operations applied to both halves at once.
 * Mask::fill uses only the inside test, sampling pixel centres within the path's padded bounding
 * box, so the path bounds the scan and is otherwise kept for drawing. components and runCount then
 * measure a filled mask: 4-connected areas with their bounds and whether they reach the mask's
 * edge, and horizontal runs per row.
 */
#include "shapes.h"

#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Distance to the nearest point of segment a-b: t is p's projection as a fraction along the
// segment, clamped so points beyond either end measure to that end; a zero-length segment gives t
// = 0, the distance to a.
double segmentDistance(QPointF p, QPointF a, QPointF b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x() + t * dx - p.x(), ey = a.y() + t * dy - p.y();
    return std::sqrt(ex * ex + ey * ey);
}

bool insidePolygon(QPointF p, const std::vector<QPointF>& poly)
{
    bool in = false;
    // Even-odd ray cast to the right of p; j trails i, so each pair is one edge, the closing edge
    // first.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const QPointF& a = poly[i];
        const QPointF& b = poly[j];
        // An edge counts only when its ends lie on opposite sides of p's row; the strict
        // comparison at both ends counts a vertex on the row once and excludes horizontal edges,
        // so the division below never divides by zero.
        if ((a.y() > p.y()) != (b.y() > p.y())) {
            const double x = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (p.x() < x)
                in = !in;
        }
    }
    return in;
}

} // namespace

Shape pixelRect(int x0, int y0, int x1, int y1)
{
    Shape s;
    // x1 + 1 makes column x1 inclusive: pixelRect(2, 3, 4, 5) spans x in [2, 5), so pixel 4
    // (centre 4.5) is in and pixel 5 (centre 5.5) is out.
    const double l = x0, t = y0, r = x1 + 1.0, b = y1 + 1.0;
    s.contains = [=](double x, double y) { return x >= l && x < r && y >= t && y < b; };
    s.path.addRect(QRectF(l, t, r - l, b - t));
    return s;
}

Shape pixelRoundRect(int x0, int y0, int x1, int y1, double rad)
{
    return pixelRoundRect(x0, y0, x1, y1, rad, rad);
}

Shape pixelRoundRect(int x0, int y0, int x1, int y1, double rx, double ry)
{
    Shape s;
    const double l = x0, t = y0, r = x1 + 1.0, b = y1 + 1.0;
    // Radii are capped at half the side so opposite corners meet rather than overlap.
    rx = std::min(rx, (r - l) / 2);
    ry = std::min(ry, (b - t) / 2);
    s.contains = [=](double x, double y) {
        if (x < l || x >= r || y < t || y >= b)
            return false;
        // Clamping to the rectangle shrunk by the radii gives the nearest corner centre; along the
        // straight sides dx or dy is zero, and in a corner the normalised offset must lie in the
        // unit circle.
        const double dx = (x - std::clamp(x, l + rx, r - rx)) / rx;
        const double dy = (y - std::clamp(y, t + ry, b - ry)) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
    s.path.addRoundedRect(QRectF(l, t, r - l, b - t), rx, ry);
    return s;
}

Shape disc(QPointF c, double r)
{
    Shape s;
    s.contains = [=](double x, double y) {
        const double dx = x - c.x(), dy = y - c.y();
        return dx * dx + dy * dy <= r * r;
    };
    s.path.addEllipse(c, r, r);
    return s;
}

Shape ring(QPointF c, double outer, double inner)
{
    return subtract(disc(c, outer), disc(c, inner));
}

Shape capsule(QPointF a, QPointF b, double r)
{
    Shape s;
    // The inside test and the round-capped stroke of width 2r cover the same points; simplified
    // merges the stroke's overlapping pieces.
    s.contains = [=](double x, double y) { return segmentDistance(QPointF(x, y), a, b) <= r; };
    QPainterPath line(a);
    line.lineTo(b);
    QPainterPathStroker stroker;
    stroker.setWidth(2 * r);
    stroker.setCapStyle(Qt::RoundCap);
    s.path = stroker.createStroke(line).simplified();
    return s;
}

Shape roundedPolygon(const std::vector<QPointF>& corners, double r)
{
    Shape s;
    // Inside the polygon or within r of any edge; with r = 0, points exactly on the outline still
    // count.
    s.contains = [=](double x, double y) {
        const QPointF p(x, y);
        if (insidePolygon(p, corners))
            return true;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
            if (segmentDistance(p, corners[j], corners[i]) <= r)
                return true;
        return false;
    };
    QPolygonF poly;
    for (const QPointF& p : corners)
        poly << p;
    poly << corners.front();
    QPainterPath outline;
    outline.addPolygon(poly);
    outline.closeSubpath();
    if (r > 0) {
        QPainterPathStroker stroker;
        stroker.setWidth(2 * r);
        stroker.setJoinStyle(Qt::RoundJoin);
        stroker.setCapStyle(Qt::RoundCap);
        // The stroke is centred on the outline, so r of its width lies outside; united with the
        // filled polygon it covers what the inside test accepts.
        s.path = outline.united(stroker.createStroke(outline)).simplified();
    } else {
        s.path = outline;
    }
    return s;
}

Shape unite(const Shape& a, const Shape& b)
{
    Shape s;
    // The inside tests are copied into the new lambda, so the result keeps working after a and b
    // are gone.
    auto fa = a.contains, fb = b.contains;
    s.contains = [=](double x, double y) { return fa(x, y) || fb(x, y); };
    s.path = a.path.united(b.path);
    return s;
}

Shape subtract(const Shape& a, const Shape& b)
{
    Shape s;
    auto fa = a.contains, fb = b.contains;
    s.contains = [=](double x, double y) { return fa(x, y) && !fb(x, y); };
    s.path = a.path.subtracted(b.path);
    return s;
}

Shape intersect(const Shape& a, const Shape& b)
{
    Shape s;
    auto fa = a.contains, fb = b.contains;
    s.contains = [=](double x, double y) { return fa(x, y) && fb(x, y); };
    s.path = a.path.intersected(b.path);
    return s;
}

void Mask::fill(const Shape& s, uint8_t value)
{
    // The 2-pixel padding catches centres the inside test accepts just outside the path's box; the
    // scan is then clipped to the mask.
    const QRectF box = s.path.boundingRect().adjusted(-2, -2, 2, 2);
    const int x0 = std::max(0, int(std::floor(box.left())));
    const int y0 = std::max(0, int(std::floor(box.top())));
    const int x1 = std::min(width - 1, int(std::ceil(box.right())));
    const int y1 = std::min(height - 1, int(std::ceil(box.bottom())));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (s.containsPixel(x, y))
                at(x, y) = value;
}

long Mask::count(uint8_t value) const
{
    return long(std::count(bits.begin(), bits.end(), value));
}

std::vector<Component> components(const Mask& m, uint8_t value)
{
    std::vector<Component> out;
    // Pixels are marked when pushed, so each is pushed and counted once.
    std::vector<uint8_t> seen(m.bits.size(), 0);
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            if (m.at(x, y) != value || seen[std::size_t(y) * m.width + x])
                continue;
            Component c;
            c.left = c.right = x;
            c.top = c.bottom = y;
            stack.assign(1, {x, y});
            seen[std::size_t(y) * m.width + x] = 1;
            // An explicit stack rather than recursion, so a large area cannot exhaust the call
            // stack; visiting order does not matter since only the count and bounds are kept.
            while (!stack.empty()) {
                auto [px, py] = stack.back();
                stack.pop_back();
                ++c.pixels;
                c.left = std::min(c.left, px);
                c.right = std::max(c.right, px);
                c.top = std::min(c.top, py);
                c.bottom = std::max(c.bottom, py);
                if (px == 0 || py == 0 || px == m.width - 1 || py == m.height - 1)
                    c.touchesBorder = true;
                const int nx[4] = {px - 1, px + 1, px, px};
                const int ny[4] = {py, py, py - 1, py + 1};
                for (int k = 0; k < 4; ++k) {
                    if (!m.inBounds(nx[k], ny[k]))
                        continue;
                    const std::size_t i = std::size_t(ny[k]) * m.width + nx[k];
                    if (!seen[i] && m.bits[i] == value) {
                        seen[i] = 1;
                        stack.push_back({nx[k], ny[k]});
                    }
                }
            }
            out.push_back(c);
        }
    return out;
}

long runCount(const Mask& m, uint8_t value)
{
    long runs = 0;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.at(x, y) == value && (x == 0 || m.at(x - 1, y) != value))
                ++runs;
    return runs;
}
