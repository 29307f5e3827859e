// Shapes that exist twice: once as an exact inside test, which decides every
// see-through pixel (and so the window's outline) without depending on how a
// particular Qt version rasterises a path, and once as a painter path for the
// antialiased drawing of the same outline.
//
// Coordinates are continuous: pixel (x, y) covers [x, x + 1) x [y, y + 1) and is
// inside a shape when its centre (x + 0.5, y + 0.5) is.
#pragma once

#include <QPainterPath>
#include <QPointF>

#include <cstdint>
#include <functional>
#include <vector>

struct Shape {
    std::function<bool(double, double)> contains;
    QPainterPath path;

    bool containsPixel(int x, int y) const { return contains(x + 0.5, y + 0.5); }
};

// Covers the pixel columns x0..x1 and rows y0..y1, both inclusive.
Shape pixelRect(int x0, int y0, int x1, int y1);
// The same block of pixels with its corners rounded by radius r.
Shape pixelRoundRect(int x0, int y0, int x1, int y1, double r);
// ... with elliptic corners, rx across and ry down.
Shape pixelRoundRect(int x0, int y0, int x1, int y1, double rx, double ry);
Shape disc(QPointF centre, double r);
Shape ring(QPointF centre, double outer, double inner);
// Every point within r of the segment a-b.
Shape capsule(QPointF a, QPointF b, double r);
// Every point inside the closed polygon or within r of its outline.
Shape roundedPolygon(const std::vector<QPointF>& corners, double r);
Shape unite(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);

// One byte per pixel, rows from the top.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), bits(std::size_t(w) * h, 0) {}
    uint8_t at(int x, int y) const { return bits[std::size_t(y) * width + x]; }
    uint8_t& at(int x, int y) { return bits[std::size_t(y) * width + x]; }
    bool inBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    void fill(const Shape& s, uint8_t value);
    long count(uint8_t value) const;
};

struct Component {
    long pixels = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive bounds
    bool touchesBorder = false;
};

// 4-connected areas of the pixels equal to value, in the order of their first
// pixel (row by row from the top left).
std::vector<Component> components(const Mask& m, uint8_t value);
// Runs of pixels equal to value, summed over all rows.
long runCount(const Mask& m, uint8_t value);
