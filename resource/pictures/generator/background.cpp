// The main window's background. Its key-coloured pixels are cut out of the window,
// so the outline drawn here is the window's outline: a machine-like frame of pipes,
// with a wheel and a tube of green liquid, around two white panels that sit behind
// the topic list and the document viewer.
//
// The outline is not drawn freehand. The window's shape, and the tests of it, rest
// on known figures of this picture: how many pixels are cut, in how many runs, which
// enclosed holes there are and where, and the two pieces that remain. So the parts
// are laid out by hand and their few free measures (corner roundings, the depth of a
// deck, the height of the vents, the width of the feet) are searched until every
// figure comes out exactly. The drawing then only colours what the outline keeps.
#include "pictures.h"
#include "quantise.h"
#include "shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace {

constexpr int W = kBackgroundWidth;
constexpr int H = kBackgroundHeight;

// ---------------------------------------------------------------------------------
// The figures the outline must meet.

struct Area {
    long pixels;
    int left, top, right, bottom;  // inclusive; rows counted from the top
};

// See-through areas enclosed by the frame: holes in the window.
constexpr Area kHoles[4] = {
    {2085, 15, 44, 66, 121},
    {300, 49, 129, 54, 180},
    {291, 39, 189, 54, 219},
    {193, 255, 276, 289, 286},
};
// The two pieces of the window: the frame, and the panel around the viewer.
constexpr Area kFrame = {58533, 2, 0, 475, 296};
constexpr Area kPanel = {57829, 172, 70, 474, 260};
// Runs of key pixels, row by row: each becomes one rectangle cut from the window.
constexpr long kKeyRuns = 1026;

bool sameArea(const Component& c, const Area& a)
{
    return c.pixels == a.pixels && c.left == a.left && c.top == a.top && c.right == a.right &&
           c.bottom == a.bottom;
}

bool covers(const Shape& s, const Area& a)
{
    Mask m(W, H);
    m.fill(s, 1);
    const auto parts = components(m, 1);
    return parts.size() == 1 && sameArea(parts[0], a);
}

[[noreturn]] void noFit(const char* what)
{
    throw std::logic_error(std::string("no measures give ") + what + " its known size");
}

bool debugging()
{
    return std::getenv("PICTURES_DEBUG") != nullptr;
}

void report(const Mask& m)
{
    const auto key = components(m, 0);
    const auto solid = components(m, 1);
    std::fprintf(stderr, "background: %ld key pixels in %ld runs; %zu window pieces, %zu key areas\n", m.count(0),
                 runCount(m, 0), solid.size(), key.size());
    for (const auto& c : solid)
        std::fprintf(stderr, "  window %ld px, x %d..%d, y %d..%d\n", c.pixels, c.left, c.right, c.top, c.bottom);
    for (const auto& c : key)
        std::fprintf(stderr, "  key %ld px, x %d..%d, y %d..%d%s\n", c.pixels, c.left, c.right, c.top, c.bottom,
                     c.touchesBorder ? " (outside)" : "");
}

// ---------------------------------------------------------------------------------
// The holes. Each is a shape of two free measures, searched so that it covers
// exactly its area.

// Slot with half-elliptic ends, centred on x = cx, spanning [top, bottom).
Shape slot(double cx, double top, double bottom, double halfWidth, double endLength)
{
    Shape s;
    const double a = halfWidth, b = endLength;
    s.contains = [=](double x, double y) {
        const double dx = x - cx;
        if (std::abs(dx) > a || y < top || y > bottom)
            return false;
        const double cy = std::clamp(y, top + b, bottom - b);
        const double dy = y - cy;
        return (dx * dx) / (a * a) + (dy * dy) / (b * b) <= 1.0;
    };
    QPainterPath p;
    p.moveTo(cx - a, top + b);
    p.lineTo(cx - a, bottom - b);
    p.arcTo(QRectF(cx - a, bottom - 2 * b, 2 * a, 2 * b), 180, 180);
    p.lineTo(cx + a, top + b);
    p.arcTo(QRectF(cx - a, top, 2 * a, 2 * b), 0, 180);
    p.closeSubpath();
    s.path = p;
    return s;
}

// The big opening in the top-left corner, framed by the left pipe, the pipe into
// the wheel and the strut: a triangle whose long side bends in a little.
Shape holeTriangle(double r, double bend)
{
    const Area& t = kHoles[0];
    const QPointF a(t.right + 1 - r, t.top + r), b(t.left + r, t.bottom + 1 - r);
    const QPointF mid = (a + b) / 2 - QPointF(bend, bend) * (1 / std::sqrt(2.0));
    return roundedPolygon({{t.left + r, t.top + r}, a, mid, b}, r);
}

// Upright slot in the tube's bracket.
Shape holeSlot(double halfWidth, double endLength)
{
    const Area& t = kHoles[1];
    return slot((t.left + t.right + 1) / 2.0, t.top, t.bottom + 1, halfWidth, endLength);
}

// Arrow-headed opening between the green tube and the topic list's frame; its point
// sits a pixel low, as the pixel count wants an odd middle row.
Shape holeArrow(double r, double shoulder)
{
    const Area& t = kHoles[2];
    const double right = t.right + 1 - r, top = t.top + r, bottom = t.bottom + 1 - r;
    return roundedPolygon({{right, top}, {right, bottom}, {shoulder, bottom},
                           {t.left + r, (t.top + t.bottom + 1) / 2.0 + 1.0}, {shoulder, top}},
                          r);
}

// Long diamond window in the bottom deck, its sides drawn in a little.
Shape holeDiamond(double r, double bow)
{
    const Area& t = kHoles[3];
    const double mx = (t.left + t.right + 1) / 2.0, my = (t.top + t.bottom + 1) / 2.0;
    const QPointF l(t.left + r, my), top(mx, t.top + r), rt(t.right + 1 - r, my), bot(mx, t.bottom + 1 - r);
    const QPointF c(mx, my);
    auto pulled = [&](QPointF a, QPointF b) {
        const QPointF m = (a + b) / 2;
        const QPointF d = c - m;
        return m + d * (bow / std::hypot(d.x(), d.y()));
    };
    return roundedPolygon({l, pulled(l, top), top, pulled(top, rt), rt, pulled(rt, bot), bot, pulled(bot, l)}, r);
}

struct Range {
    double from, to, step;
};

template <typename Make>
Shape fitHole(int index, Make make, Range a, Range b, const char* what)
{
    for (double x = a.from; x <= a.to + 1e-9; x += a.step)
        for (double y = b.from; y <= b.to + 1e-9; y += b.step) {
            Shape s = make(x, y);
            if (covers(s, kHoles[index]))
                return s;
        }
    noFit(what);
}

// ---------------------------------------------------------------------------------
// The frame. The window's controls fix most of it: the topic list at 62,122
// (100 x 169), the viewer at 180,79 (284 x 172), the buttons at y 20 (x 162, 192,
// 402 and 434, 22 pixels each), the title label 168..456 x 16..48 and the caption
// label 304..464 x 266..290.

constexpr QPointF kWheelCentre(116, 40);
constexpr double kWheelRadius = 40;   // its top touches row 0: the only part that does
constexpr double kPipeRadius = 7;
constexpr double kLeftPipeX = 8.5;    // left pipe, columns 2..14
constexpr double kTopPipeY = 37;      // pipe into the wheel, rows 30..43
constexpr double kBendRadius = 12.5;  // of the pipe's axis in the top-left corner
constexpr int kListLeft = 55, kListTop = 115, kListRight = 167, kListBottom = 294;
constexpr int kDeckLeft = 146, kDeckTop = 13;
constexpr int kLowerLeft = 168, kLowerTop = 264, kLowerBottom = 292;
// The strut from the wheel down to the left pipe runs along the long side of the
// corner opening.
constexpr QPointF kStrutTop(75, 42);
constexpr QPointF kStrutBottom(14, 133);
constexpr double kStrutRadius = 5.5;
constexpr int kVentX[3] = {220, 392, 301};  // left edges; the third only when needed
constexpr int kVentWidth = 9;
constexpr int kFeetX[4] = {6, 92, 214, 430};

// The measures left free for the fit.
struct Outline {
    int deckBottom = 51;     // last row of the top deck
    double deckCorner = 2;   // rounding of the top deck's right end
    double lowerCorner = 2;  // rounding of the bottom deck's right end
    double listCorner = 2;   // rounding of the topic list frame's top right corner
    int vents = 2;           // stubs on top of the deck
    int ventHeight = 6;      // rows they rise above it
    int footWidth = 30;
};

// A vent: a short stem with a cap wider than the stem.
Shape ventShape(int k, int height)
{
    const int x = kVentX[k], top = kDeckTop - height;
    return unite(pixelRoundRect(x, top, x + kVentWidth - 1, top + 2, 1.2),
                 pixelRect(x + 2, top + 2, x + kVentWidth - 3, kDeckTop + 2));
}

// The frame before the holes: pipes, wheel, decks and feet.
void fillFrame(Mask& m, const Outline& o)
{
    const double pr = kPipeRadius;
    // left pipe, its bend and the pipe into the wheel
    m.fill(pixelRect(2, int(kTopPipeY + kBendRadius), 14, 282), 1);
    const QPointF bend(kLeftPipeX + kBendRadius, kTopPipeY + kBendRadius);
    m.fill(intersect(disc(bend, kBendRadius + pr), pixelRect(2, 30, int(bend.x()), int(bend.y()))), 1);
    m.fill(pixelRect(int(bend.x()), 30, int(kWheelCentre.x()), 43), 1);
    // the web that holds the corner opening, and the strut
    m.fill(roundedPolygon({{8, 36}, {kStrutTop.x(), 36}, kStrutBottom, {8, kStrutBottom.y()}}, 2), 1);
    m.fill(capsule(kStrutTop, kStrutBottom, kStrutRadius), 1);
    m.fill(disc(kWheelCentre, kWheelRadius), 1);
    // the column that carries the green tube, and the frame of the topic list,
    // rounded at its top right only
    m.fill(pixelRoundRect(2, 118, kListLeft, kListBottom, 3), 1);
    m.fill(pixelRoundRect(kListLeft - 4, kListTop, kListRight, kListBottom, o.listCorner), 1);
    m.fill(pixelRect(kListLeft - 4, kListTop + 20, kListRight, kListBottom), 1);
    m.fill(pixelRect(kListLeft - 4, kListTop, kListLeft + 4, kListBottom), 1);
    // top deck: title and buttons; rounded at its right end, the left end under the wheel
    m.fill(pixelRoundRect(kDeckLeft, kDeckTop, 475, o.deckBottom, o.deckCorner), 1);
    m.fill(pixelRect(kDeckLeft, kDeckTop, kDeckLeft + 20, o.deckBottom), 1);
    for (int k = 0; k < o.vents; ++k)
        m.fill(ventShape(k, o.ventHeight), 1);
    // bottom deck: caption display; its left end behind the topic list's frame
    m.fill(pixelRoundRect(kLowerLeft - 6, kLowerTop, 475, kLowerBottom, o.lowerCorner), 1);
    m.fill(pixelRect(kLowerLeft - 6, kLowerTop, kLowerLeft + 10, kLowerBottom), 1);
    for (int x : kFeetX)
        m.fill(pixelRoundRect(x, 280, x + o.footWidth, 296, 2.5), 1);
}

struct Geometry {
    Outline outline;
    Shape panel;  // the piece around the viewer
    Shape holes[4];
    Mask mask;    // 1 where the window is
};

Mask windowMask(const Geometry& g, const Outline& o)
{
    Mask m(W, H);
    fillFrame(m, o);
    for (const Shape& h : g.holes)
        m.fill(h, 0);
    m.fill(g.panel, 1);
    return m;
}

// First the vents, which add one run per row each; then the deck's depth and the
// feet's width, which take pixels by the dozen; then the rounding of three corners,
// which take a few pixels each and change no run.
Outline fitOutline(const Geometry& g)
{
    Outline o;
    auto runs = [&](const Outline& x) { return runCount(windowMask(g, x), 0); };
    bool runsFit = false;
    for (int vents = 2; vents <= 3 && !runsFit; ++vents)
        for (int h = 2; h <= 10 && !runsFit; ++h) {
            o.vents = vents;
            o.ventHeight = h;
            runsFit = runs(o) == kKeyRuns;
        }
    if (!runsFit)
        noFit("the key runs");

    auto framePixels = [&](const Outline& x) { return windowMask(g, x).count(1) - kPanel.pixels; };
    const double radii[] = {2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8, 8.5, 9, 9.5, 10, 11, 12, 13, 14};
    for (int bottom = 44; bottom <= 62; ++bottom)
        for (int foot = 30; foot >= 18; --foot) {
            o.deckBottom = bottom;
            o.footWidth = foot;
            o.deckCorner = o.lowerCorner = o.listCorner = 2;
            const long base = framePixels(o);
            const long excess = base - kFrame.pixels;
            if (excess < 0)
                continue;
            // each corner's saving, measured on its own: the corners lie far apart
            std::vector<std::pair<double, long>> deck, lower, list;
            for (double r : radii) {
                Outline x = o;
                x.deckCorner = r;
                deck.push_back({r, base - framePixels(x)});
                x = o;
                x.lowerCorner = r;
                lower.push_back({r, base - framePixels(x)});
                x = o;
                x.listCorner = r;
                list.push_back({r, base - framePixels(x)});
            }
            for (const auto& [rd, sd] : deck)
                for (const auto& [rl, sl] : lower)
                    for (const auto& [rc, sc] : list) {
                        if (sd + sl + sc != excess)
                            continue;
                        Outline x = o;
                        x.deckCorner = rd;
                        x.lowerCorner = rl;
                        x.listCorner = rc;
                        if (framePixels(x) == kFrame.pixels && runs(x) == kKeyRuns)
                            return x;
                    }
        }
    noFit("the frame");
}

Geometry geometry()
{
    Geometry g;
    g.holes[0] = fitHole(0, holeTriangle, {1.0, 5.0, 0.05}, {0.0, 8.0, 0.1}, "the corner opening");
    g.holes[1] = fitHole(1, holeSlot, {2.55, 3.45, 0.05}, {0.5, 12.0, 0.05}, "the slot");
    g.holes[2] = fitHole(2, holeArrow, {1.0, 6.0, 0.05}, {48.0, 54.0, 0.1}, "the arrow opening");
    g.holes[3] = fitHole(3, holeDiamond, {0.3, 3.0, 0.05}, {0.0, 3.0, 0.05}, "the diamond window");

    // The viewer's panel: a rectangle whose corners each give up 11 pixels, which
    // takes corners a shade wider than high.
    bool found = false;
    for (double r = 5.0; r <= 9.0 && !found; r += 0.05)
        for (double squash = 0.0; squash <= 1.5 && !found; squash += 0.05) {
            Shape p = pixelRoundRect(kPanel.left, kPanel.top, kPanel.right, kPanel.bottom, r, r - squash);
            if (covers(p, kPanel)) {
                g.panel = p;
                found = true;
            }
        }
    if (!found)
        noFit("the viewer's panel");

    g.outline = fitOutline(g);
    g.mask = windowMask(g, g.outline);

    // Check the whole, not just the parts that were fitted.
    const auto pieces = components(g.mask, 1);
    const auto keys = components(g.mask, 0);
    bool ok = pieces.size() == 2 && sameArea(pieces[0], kFrame) && sameArea(pieces[1], kPanel) &&
              keys.size() == 5 && runCount(g.mask, 0) == kKeyRuns;
    for (std::size_t k = 1; ok && k < keys.size(); ++k)
        ok = !keys[k].touchesBorder && sameArea(keys[k], kHoles[k - 1]);
    if (debugging()) {
        const Outline& o = g.outline;
        std::fprintf(stderr, "outline: deck bottom %d, corners %.1f %.1f %.1f, vents %d x %d, feet %d\n",
                     o.deckBottom, o.deckCorner, o.lowerCorner, o.listCorner, o.vents, o.ventHeight, o.footWidth);
        report(g.mask);
    }
    if (!ok)
        throw std::logic_error("the background's outline does not come out as fitted");
    return g;
}

// ---------------------------------------------------------------------------------
// Drawing. Light falls from the top left.

struct Tone {
    std::vector<std::pair<double, QColor>> stops;  // from the lit side to the shaded side
};

const Tone kCopper{{{0.0, QColor(110, 50, 22)},
                    {0.16, QColor(186, 98, 50)},
                    {0.32, QColor(246, 184, 132)},
                    {0.46, QColor(222, 140, 82)},
                    {0.78, QColor(146, 66, 30)},
                    {1.0, QColor(62, 26, 12)}}};
const Tone kSteel{{{0.0, QColor(84, 90, 100)},
                   {0.18, QColor(160, 168, 180)},
                   {0.34, QColor(214, 220, 228)},
                   {0.5, QColor(158, 166, 178)},
                   {0.8, QColor(92, 98, 110)},
                   {1.0, QColor(44, 48, 56)}}};

void setStops(QGradient& g, const Tone& t, bool reversed = false, double from = 0.0, double to = 1.0)
{
    for (const auto& [pos, c] : t.stops) {
        const double q = reversed ? 1.0 - pos : pos;
        g.setColorAt(from + (to - from) * q, c);
    }
}

// A straight pipe of radius r from a to b, shaded across its axis.
void pipe(QPainter& p, QPointF a, QPointF b, double r, const Tone& t)
{
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    QPointF n(-d.y() / len, d.x() / len);
    if (n.x() + n.y() < 0)
        n = -n;  // n points to the shaded side
    QLinearGradient g(a - n * r, a + n * r);
    setStops(g, t);
    QPainterPath path;
    path.moveTo(a - n * r);
    path.lineTo(b - n * r);
    path.lineTo(b + n * r);
    path.lineTo(a + n * r);
    path.closeSubpath();
    p.fillPath(path, g);
    p.setPen(QPen(QColor(20, 10, 4, 150), 0.9));
    p.drawLine(a - n * (r - 0.45), b - n * (r - 0.45));
    p.drawLine(a + n * (r - 0.45), b + n * (r - 0.45));
}

// A pipe bent around centre with the given axis radius, from startDeg over sweepDeg
// (Qt's angles: counter-clockwise, 0 = east). outerLit: the outside of the bend
// faces the light.
void bend(QPainter& p, QPointF centre, double axis, double r, double startDeg, double sweepDeg, const Tone& t,
          bool outerLit)
{
    const double outer = axis + r, inner = axis - r;
    QRadialGradient g(centre, outer);
    const double i = inner / outer;
    g.setColorAt(0, t.stops.front().second);
    setStops(g, t, outerLit, i, 1.0);
    QPainterPath path;
    const QRectF ro(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF ri(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    path.arcMoveTo(ro, startDeg);
    path.arcTo(ro, startDeg, sweepDeg);
    path.arcTo(ri, startDeg + sweepDeg, -sweepDeg);
    path.closeSubpath();
    p.fillPath(path, g);
    QPainterPath edges;
    const QRectF eo = ro.adjusted(0.45, 0.45, -0.45, -0.45), ei = ri.adjusted(-0.45, -0.45, 0.45, 0.45);
    edges.arcMoveTo(eo, startDeg);
    edges.arcTo(eo, startDeg, sweepDeg);
    edges.arcMoveTo(ei, startDeg);
    edges.arcTo(ei, startDeg, sweepDeg);
    p.strokePath(edges, QPen(QColor(20, 10, 4, 150), 0.9));
}

// A collar around a pipe at `at`, across the axis direction `dir`.
void flange(QPainter& p, QPointF at, QPointF dir, double r, double width = 4)
{
    const double len = std::hypot(dir.x(), dir.y());
    const QPointF d = dir / len;
    QPointF n(-d.y(), d.x());
    if (n.x() + n.y() < 0)
        n = -n;
    const double R = r + 1.6;
    QLinearGradient g(at - n * R, at + n * R);
    setStops(g, kSteel);
    QPainterPath path;
    path.moveTo(at - n * R - d * (width / 2));
    path.lineTo(at - n * R + d * (width / 2));
    path.lineTo(at + n * R + d * (width / 2));
    path.lineTo(at + n * R - d * (width / 2));
    path.closeSubpath();
    p.fillPath(path, g);
    p.strokePath(path, QPen(QColor(16, 18, 22, 170), 0.8));
}

void rivet(QPainter& p, QPointF c, double r = 1.7)
{
    QRadialGradient g(c - QPointF(r * 0.45, r * 0.45), r * 1.4);
    g.setColorAt(0, QColor(236, 240, 246));
    g.setColorAt(0.5, QColor(140, 148, 160));
    g.setColorAt(1, QColor(44, 48, 56));
    p.setPen(QPen(QColor(20, 22, 26, 170), 0.6));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// A flat steel plate shaded from top to bottom, with a lit top-left rim and a dark
// bottom-right rim.
void slab(QPainter& p, const QPainterPath& path, QColor top, QColor bottom)
{
    const QRectF b = path.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
    p.save();
    p.setClipPath(path);
    p.strokePath(path.translated(1.2, 1.2), QPen(QColor(255, 255, 255, 70), 1.6));
    p.strokePath(path.translated(-1.2, -1.2), QPen(QColor(0, 0, 0, 90), 1.6));
    p.restore();
}

QPainterPath roundRectPath(double l, double t, double r, double b, double rad)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(l, t, r - l, b - t), rad, rad);
    return path;
}

// Dark glass set into a bezel: the caption display and the sockets of the buttons.
void socket(QPainter& p, QPointF c, double r)
{
    QLinearGradient g(c - QPointF(r, r), c + QPointF(r, r));
    g.setColorAt(0, QColor(22, 24, 28));
    g.setColorAt(0.6, QColor(60, 64, 72));
    g.setColorAt(1, QColor(190, 196, 206));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void drawWheel(QPainter& p)
{
    const QPointF c = kWheelCentre;
    const double R = kWheelRadius;
    // tyre
    QLinearGradient tyre(c - QPointF(R, R), c + QPointF(R, R));
    tyre.setColorAt(0, QColor(196, 204, 214));
    tyre.setColorAt(0.45, QColor(112, 120, 132));
    tyre.setColorAt(1, QColor(40, 44, 52));
    p.setPen(Qt::NoPen);
    p.setBrush(tyre);
    p.drawEllipse(c, R, R);
    // groove on the tyre
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 22, 26, 120), 1.0));
    p.drawEllipse(c, R - 3.2, R - 3.2);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    p.drawEllipse(c + QPointF(0.8, 0.8), R - 3.2, R - 3.2);
    // inner well, dark on the lit side
    const double Ri = R - 7;
    QLinearGradient well(c - QPointF(Ri, Ri), c + QPointF(Ri, Ri));
    well.setColorAt(0, QColor(30, 32, 38));
    well.setColorAt(1, QColor(150, 156, 166));
    p.setPen(Qt::NoPen);
    p.setBrush(well);
    p.drawEllipse(c, Ri, Ri);
    // the radiation sign: a yellow disc with the black trefoil
    const double Ry = Ri - 1.6;
    QRadialGradient yellow(c - QPointF(Ry * 0.35, Ry * 0.4), Ry * 1.35);
    yellow.setColorAt(0, QColor(255, 236, 120));
    yellow.setColorAt(0.55, QColor(250, 204, 24));
    yellow.setColorAt(1, QColor(206, 144, 0));
    p.setBrush(yellow);
    p.drawEllipse(c, Ry, Ry);
    const double hub = Ry * 0.17;
    QPainterPath trefoil;
    trefoil.addEllipse(c, hub, hub);
    for (double centreDeg : {90.0, 210.0, 330.0}) {
        QPainterPath blade;
        const double r0 = hub * 1.5, r1 = hub * 5.0;
        const int steps = 24;
        for (int k = 0; k <= steps; ++k) {
            const double a = (centreDeg - 30 + 60.0 * k / steps) * M_PI / 180;
            const QPointF q = c + QPointF(std::cos(a), std::sin(a)) * r1;
            if (k == 0)
                blade.moveTo(q);
            else
                blade.lineTo(q);
        }
        for (int k = steps; k >= 0; --k) {
            const double a = (centreDeg - 30 + 60.0 * k / steps) * M_PI / 180;
            blade.lineTo(c + QPointF(std::cos(a), std::sin(a)) * r0);
        }
        blade.closeSubpath();
        trefoil.addPath(blade);
    }
    p.setBrush(QColor(26, 22, 18));
    p.drawPath(trefoil);
    // a glint on the sign's glass
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(c.x() - Ry + 2.5, c.y() - Ry + 2.5, 2 * Ry - 5, 2 * Ry - 5), 100 * 16, 60 * 16);
    // bolts round the tyre
    for (int k = 0; k < 8; ++k) {
        const double a = (22.5 + 45.0 * k) * M_PI / 180;
        rivet(p, c + QPointF(std::cos(a), std::sin(a)) * (R - 3.6), 1.5);
    }
}

void drawTube(QPainter& p)
{
    const double l = 18, r = 36;        // the glass
    const double top = 136, bottom = 266;
    const double level = 156;           // of the liquid
    // the empty glass above the liquid
    QLinearGradient glass(l, 0, r, 0);
    glass.setColorAt(0, QColor(120, 140, 150));
    glass.setColorAt(0.3, QColor(210, 226, 232));
    glass.setColorAt(1, QColor(96, 112, 122));
    p.fillRect(QRectF(l, top, r - l, level - top), glass);
    // green liquid
    QLinearGradient liquid(l, 0, r, 0);
    liquid.setColorAt(0, QColor(14, 96, 26));
    liquid.setColorAt(0.3, QColor(96, 236, 84));
    liquid.setColorAt(0.55, QColor(48, 196, 52));
    liquid.setColorAt(1, QColor(10, 80, 20));
    p.fillRect(QRectF(l, level, r - l, bottom - level), liquid);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 255, 150));
    p.drawEllipse(QRectF(l + 0.5, level - 1.4, r - l - 1, 2.8));
    // bubbles
    const QPointF bubbles[] = {{24, 180}, {30, 196}, {26, 214}, {31, 232}, {23, 246}, {28, 255}, {25, 168}};
    const double sizes[] = {1.6, 1.2, 2.0, 1.4, 1.7, 1.1, 1.0};
    p.setPen(QPen(QColor(220, 255, 210, 200), 0.8));
    p.setBrush(QColor(200, 255, 190, 70));
    for (int k = 0; k < 7; ++k)
        p.drawEllipse(bubbles[k], sizes[k], sizes[k]);
    // reflection along the glass
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(QRectF(l + 3, top + 3, 2.2, bottom - top - 6), 1.1, 1.1);
    p.setPen(QPen(QColor(10, 30, 14, 180), 0.9));
    p.drawLine(QPointF(l + 0.45, top), QPointF(l + 0.45, bottom));
    p.drawLine(QPointF(r - 0.45, top), QPointF(r - 0.45, bottom));
    // end caps
    for (const QRectF& cap : {QRectF(l - 3, top - 10, r - l + 6, 11), QRectF(l - 3, bottom - 1, r - l + 6, 14)}) {
        QLinearGradient g(cap.left(), 0, cap.right(), 0);
        setStops(g, kSteel);
        p.setBrush(g);
        p.setPen(QPen(QColor(16, 18, 22, 170), 0.8));
        p.drawRoundedRect(cap, 2, 2);
        p.setPen(QPen(QColor(20, 22, 26, 110), 0.8));
        p.drawLine(QPointF(cap.left() + 1, cap.top() + 3.5), QPointF(cap.right() - 1, cap.top() + 3.5));
        p.drawLine(QPointF(cap.left() + 1, cap.bottom() - 3.5), QPointF(cap.right() - 1, cap.bottom() - 3.5));
    }
    // clamps holding it to the bracket
    for (double y : {188.0, 236.0}) {
        QLinearGradient g(0, y, 0, y + 5);
        setStops(g, kSteel);
        p.setBrush(g);
        p.setPen(QPen(QColor(16, 18, 22, 170), 0.8));
        p.drawRoundedRect(QRectF(l - 2, y, 22.5, 5), 1.5, 1.5);
        rivet(p, QPointF(l + 19, y + 2.5), 1.4);
    }
}

void drawGauge(QPainter& p, QPointF c, double r, double needleDeg)
{
    QLinearGradient rim(c - QPointF(r, r), c + QPointF(r, r));
    setStops(rim, kSteel);
    p.setPen(QPen(QColor(16, 18, 22, 190), 0.8));
    p.setBrush(rim);
    p.drawEllipse(c, r, r);
    QRadialGradient face(c - QPointF(r * 0.3, r * 0.3), r);
    face.setColorAt(0, QColor(255, 255, 250));
    face.setColorAt(1, QColor(200, 200, 190));
    p.setBrush(face);
    p.setPen(QPen(QColor(30, 30, 30), 0.6));
    p.drawEllipse(c, r - 1.8, r - 1.8);
    p.setPen(QPen(QColor(40, 40, 40), 0.6));
    for (int k = 0; k <= 6; ++k) {
        const double a = (135 + 45.0 * k) * M_PI / 180;
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(c + d * (r - 2.4), c + d * (r - 3.6));
    }
    const double a = needleDeg * M_PI / 180;
    p.setPen(QPen(QColor(210, 20, 16), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * (r - 2.6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(c, 1.0, 1.0);
}

void drawValveWheel(QPainter& p, QPointF c, double r)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 10, 8), 3.2));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(222, 40, 30), 2.0));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(255, 150, 130, 180), 0.8));
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 100 * 16, 70 * 16);
    p.setPen(QPen(QColor(150, 20, 14), 1.4));
    for (int k = 0; k < 3; ++k) {
        const double a = (90 + 120.0 * k) * M_PI / 180;
        p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * r);
    }
    rivet(p, c, 1.6);
}

// Darkens the pixels on the window's outline and bevels the two pixels inside it:
// lit where the outline faces the top left, shaded where it faces the bottom right.
void bevelOutline(QImage& img, const Mask& m)
{
    QImage src = img.copy();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!m.at(x, y))
                continue;
            bool edge = false;
            double facing = 0;  // > 0: the cut lies towards the top left
            int near = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    const bool key = !m.inBounds(nx, ny) || !m.at(nx, ny);
                    if (!key)
                        continue;
                    if (std::abs(dx) + std::abs(dy) == 1)
                        edge = true;
                    if (dx * dx + dy * dy <= 5) {
                        facing += -(dx + dy);
                        ++near;
                    }
                }
            if (!edge && near == 0)
                continue;
            QColor c = src.pixelColor(x, y);
            auto mix = [](QColor a, QColor b, double t) {
                return QColor(int(a.red() + (b.red() - a.red()) * t + 0.5),
                              int(a.green() + (b.green() - a.green()) * t + 0.5),
                              int(a.blue() + (b.blue() - a.blue()) * t + 0.5));
            };
            if (edge) {
                c = mix(c, QColor(16, 18, 22), 0.6);
            } else {
                const double t = std::clamp(facing / (2.5 * near), -1.0, 1.0);
                c = t > 0 ? mix(c, QColor(255, 255, 255), 0.28 * t) : mix(c, QColor(0, 0, 0), -0.3 * t);
            }
            img.setPixelColor(x, y, c);
        }
}

QImage paint(const Geometry& g)
{
    const Outline& o = g.outline;
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // the frame's plates
    QLinearGradient plate(0, 0, W * 0.4, H);
    plate.setColorAt(0, QColor(96, 104, 116));
    plate.setColorAt(1, QColor(52, 58, 68));
    p.fillRect(img.rect(), plate);

    // feet under everything
    for (int x : kFeetX) {
        QLinearGradient f(0, 286, 0, 297);
        f.setColorAt(0, QColor(70, 72, 78));
        f.setColorAt(1, QColor(24, 24, 28));
        p.setPen(Qt::NoPen);
        p.setBrush(f);
        p.drawRoundedRect(QRectF(x, 280, o.footWidth + 1, 17), 2.5, 2.5);
    }

    // strut, left pipe, the bend into the top pipe and on into the wheel
    pipe(p, kStrutTop, kStrutBottom, kStrutRadius, kCopper);
    flange(p, kStrutTop + (kStrutBottom - kStrutTop) * 0.12, kStrutBottom - kStrutTop, kStrutRadius, 3.5);
    flange(p, kStrutTop + (kStrutBottom - kStrutTop) * 0.86, kStrutBottom - kStrutTop, kStrutRadius, 3.5);
    const QPointF bendTop(kLeftPipeX + kBendRadius, kTopPipeY + kBendRadius);
    pipe(p, QPointF(kLeftPipeX, bendTop.y()), QPointF(kLeftPipeX, 270.5), kPipeRadius, kCopper);
    bend(p, bendTop, kBendRadius, kPipeRadius, 90, 90, kCopper, true);
    pipe(p, QPointF(bendTop.x(), kTopPipeY), QPointF(kWheelCentre.x(), kTopPipeY), kPipeRadius, kCopper);
    flange(p, QPointF(52, kTopPipeY), QPointF(1, 0), kPipeRadius);
    flange(p, QPointF(kLeftPipeX, 96), QPointF(0, 1), kPipeRadius);
    flange(p, QPointF(kLeftPipeX, 226), QPointF(0, 1), kPipeRadius);
    const QPointF bendLow(kLeftPipeX + kBendRadius, 270.5);
    bend(p, bendLow, kBendRadius, kPipeRadius, 180, 90, kCopper, false);

    // the green tube and its bracket
    drawTube(p);
    for (double y = 134; y <= 176; y += 14)
        rivet(p, QPointF(43, y), 1.3);
    drawGauge(p, QPointF(45.5, 244), 7.5, 300);
    p.setPen(QPen(QColor(20, 30, 20), 0.8));
    QRadialGradient lamp(QPointF(45, 264.5), 3.6);
    lamp.setColorAt(0, QColor(210, 255, 200));
    lamp.setColorAt(0.5, QColor(60, 220, 60));
    lamp.setColorAt(1, QColor(10, 90, 20));
    p.setBrush(lamp);
    p.drawEllipse(QPointF(45.5, 265), 3.2, 3.2);

    // the bottom deck comes out from behind the topic list's frame
    QPainterPath lower = roundRectPath(kLowerLeft - 6, kLowerTop, 476, kLowerBottom + 1, o.lowerCorner);
    {
        QPainterPath square;
        square.addRect(QRectF(kLowerLeft - 6, kLowerTop, 17, kLowerBottom + 1 - kLowerTop));
        lower = lower.united(square);
    }
    slab(p, lower, QColor(140, 148, 160), QColor(70, 76, 88));

    // frame of the topic list, white behind the list
    {
        QPainterPath frame = roundRectPath(kListLeft - 4, kListTop, kListRight + 1, kListBottom + 1, o.listCorner);
        QPainterPath square;
        square.addRect(QRectF(kListLeft - 4, kListTop + 20, kListRight + 5 - kListLeft, kListBottom - kListTop - 19));
        slab(p, frame.united(square), QColor(150, 158, 170), QColor(92, 98, 110));
    }
    p.fillRect(QRectF(59, 119, 106, 174), Qt::white);
    p.setPen(QPen(QColor(60, 64, 72), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(58.5, 118.5, 107, 175));
    p.setPen(QPen(QColor(200, 204, 210), 1.0));
    p.drawLine(QPointF(59.5, 119.5), QPointF(164.5, 119.5));
    p.drawLine(QPointF(59.5, 119.5), QPointF(59.5, 292.5));

    // top deck: vents, slab, nameplate, button sockets
    for (int k = 0; k < o.vents; ++k) {
        const double x = kVentX[k], w = kVentWidth, top = kDeckTop - o.ventHeight;
        pipe(p, QPointF(x + w / 2, top + 2), QPointF(x + w / 2, kDeckTop + 2), w / 2 - 2, kCopper);
        QLinearGradient cap(x, 0, x + w, 0);
        setStops(cap, kSteel);
        p.setBrush(cap);
        p.setPen(QPen(QColor(16, 18, 22, 170), 0.8));
        p.drawRoundedRect(QRectF(x, top, w, 3), 1.2, 1.2);
    }
    // rounded at its right end only, as in the outline
    QPainterPath deck = roundRectPath(kDeckLeft, kDeckTop, 476, o.deckBottom + 1, o.deckCorner);
    {
        QPainterPath square;
        square.addRect(QRectF(kDeckLeft, kDeckTop, 21, o.deckBottom + 1 - kDeckTop));
        deck = deck.united(square);
    }
    slab(p, deck, QColor(146, 154, 166), QColor(74, 80, 92));
    const QRectF name(234, 17.5, 157, 29);
    {
        QLinearGradient brass(name.topLeft(), name.bottomLeft());
        brass.setColorAt(0, QColor(236, 200, 110));
        brass.setColorAt(1, QColor(140, 96, 36));
        p.setPen(QPen(QColor(70, 44, 10), 0.9));
        p.setBrush(brass);
        p.drawRoundedRect(name, 5, 5);
        QLinearGradient cream(name.topLeft(), name.bottomLeft());
        cream.setColorAt(0, QColor(252, 246, 226));
        cream.setColorAt(1, QColor(230, 218, 186));
        p.setPen(QPen(QColor(120, 84, 30), 0.8));
        p.setBrush(cream);
        p.drawRoundedRect(name.adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);
        for (QPointF s : {name.topLeft() + QPointF(5.5, 5.5), name.topRight() + QPointF(-5.5, 5.5),
                          name.bottomLeft() + QPointF(5.5, -5.5), name.bottomRight() + QPointF(-5.5, -5.5)})
            rivet(p, s, 1.3);
    }
    for (double cx : {173.0, 203.0, 413.0, 445.0})
        socket(p, QPointF(cx, 31), 12.8);
    for (double x : {226.0, 399.0})
        for (double y : {21.0, 41.0})
            rivet(p, QPointF(x, y), 1.5);

    drawWheel(p);

    // bottom deck: pipe with its valve, window, caption display
    pipe(p, QPointF(kListRight - 2, 278), QPointF(246, 278), 6, kCopper);
    flange(p, QPointF(246, 278), QPointF(1, 0), 6, 4);
    flange(p, QPointF(178, 278), QPointF(1, 0), 6, 4);
    drawValveWheel(p, QPointF(214, 278), 8.5);
    for (QPointF s : {QPointF(250.5, 272), QPointF(294.5, 272), QPointF(250.5, 290), QPointF(294.5, 290)})
        rivet(p, s, 1.4);
    {
        const QRectF disp(299.5, 266.5, 170, 25);
        p.setPen(Qt::NoPen);
        QLinearGradient bezel(disp.topLeft(), disp.bottomRight());
        bezel.setColorAt(0, QColor(24, 26, 30));
        bezel.setColorAt(1, QColor(190, 196, 206));
        p.setBrush(bezel);
        p.drawRoundedRect(disp, 4, 4);
        QLinearGradient glass(0, disp.top(), 0, disp.bottom());
        glass.setColorAt(0, QColor(22, 44, 28));
        glass.setColorAt(1, QColor(6, 18, 10));
        p.setBrush(glass);
        p.drawRoundedRect(disp.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        p.setBrush(QColor(255, 255, 255, 14));
        p.drawRoundedRect(QRectF(disp.left() + 3, disp.top() + 2.5, disp.width() - 6, 6), 2, 2);
    }

    // the viewer's panel
    slab(p, g.panel.path, QColor(170, 178, 190), QColor(100, 108, 120));
    p.fillRect(QRectF(177, 75, 291, 181), Qt::white);
    p.setPen(QPen(QColor(60, 64, 72), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(176.5, 74.5, 292, 182));
    for (QPointF s : {QPointF(174.5, 72.5), QPointF(471.5, 72.5), QPointF(174.5, 258.5), QPointF(471.5, 258.5)})
        rivet(p, s, 1.2);
    p.end();

    bevelOutline(img, g.mask);
    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace

Background drawBackground()
{
    const Geometry g = geometry();
    const Mask& m = g.mask;

    Background bg;
    bg.drawn = paint(g);
    std::vector<QRgb> visible;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (m.at(x, y))
                visible.push_back(bg.drawn.pixel(x, y));
    // 237 colours for the window, one for the key: 238 palette entries in use. Dark
    // to light, which makes the palette easy to read in a viewer.
    std::vector<QRgb> chosen = choosePalette(visible, 237);
    for (QRgb c : chosen)
        if ((c & 0xFFFFFFu) == (kKeyColour & 0xFFFFFFu))
            throw std::logic_error("the window's colours include the key colour");
    std::sort(chosen.begin(), chosen.end(), [](QRgb a, QRgb b) {
        const int la = 299 * qRed(a) + 587 * qGreen(a) + 114 * qBlue(a);
        const int lb = 299 * qRed(b) + 587 * qGreen(b) + 114 * qBlue(b);
        return la != lb ? la < lb : a < b;
    });
    IndexedImage& out = bg.picture;
    out.width = W;
    out.height = H;
    out.palette.fill(qRgb(0, 0, 0));
    for (std::size_t i = 0; i < chosen.size(); ++i)
        out.palette[i] = chosen[i];
    out.palette[kKeyIndex] = kKeyColour & 0xFFFFFFu;
    out.indices.assign(std::size_t(W) * H, uint8_t(kKeyIndex));
    std::map<QRgb, uint8_t> nearest;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (m.at(x, y)) {
                const QRgb c = bg.drawn.pixel(x, y);
                auto it = nearest.find(c);
                if (it == nearest.end())
                    it = nearest.emplace(c, uint8_t(nearestColour(chosen, c))).first;
                out.indices[std::size_t(y) * W + x] = it->second;
            }
    return bg;
}
