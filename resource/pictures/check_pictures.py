#!/usr/bin/env python3
"""Checks the window's pictures in this folder against what the program relies on.

Usage: python3 check_pictures.py [FOLDER]

Reads Tlo.bmp, Ikony.bmp, Ikony-mask.bmp, Przyciski.bmp, Przyciski-mask.bmp,
MAINICON.ico and the desktop icons in hicolor/, prints one line per failed check
and exits with 1 if any failed (0 when all pass). A file that is missing or malformed is reported, not a crash.
"""

import os
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

WIDTH, HEIGHT = 478, 299
KEY_INDEX = 245
KEY_COLOUR = (252, 0, 252)
FUCHSIA = (255, 0, 255)

# Controls of the main window (left, top, width, height).
TOPIC_LIST = (62, 122, 100, 169)
VIEWER = (180, 79, 284, 172)
SEARCH_PANEL = (180, 208, 285, 41)
TITLE_LABEL = (168, 16, 289, 33)
CAPTION_LABEL = (304, 266, 161, 25)
BUTTON_LEFTS = (434, 402, 192, 162)
BUTTON_TOP = 20

# The enclosed see-through areas: pixels, then columns and rows (inclusive).
HOLES = [
    (2085, 15, 66, 44, 121),
    (300, 49, 54, 129, 180),
    (291, 39, 54, 189, 219),
    (193, 255, 289, 276, 286),
]


class Malformed(Exception):
    pass


class Report:
    def __init__(self):
        self.failures = []

    def check(self, ok, what):
        if not ok:
            self.failures.append(what)
        return ok


def u16(b, o):
    return struct.unpack_from("<H", b, o)[0]


def u32(b, o):
    return struct.unpack_from("<I", b, o)[0]


def i32(b, o):
    return struct.unpack_from("<i", b, o)[0]


def stride(width, bpp):
    return (width * bpp + 31) // 32 * 4


def parse_dib(data, offset, name, height_factor=1):
    """Reads a BITMAPINFOHEADER bitmap starting at offset (for an icon image the
    stated height is doubled). Returns a dict; rows run from the top."""
    if len(data) < offset + 40:
        raise Malformed("%s: too short for a bitmap header" % name)
    size, width, height, planes, bpp, compression, image_size, _, _, used, _ = struct.unpack_from(
        "<IiiHHIIiiII", data, offset)
    if size != 40:
        raise Malformed("%s: bitmap header is %d bytes, not 40 (BITMAPINFOHEADER)" % (name, size))
    if width <= 0 or height == 0 or planes != 1 or compression != 0:
        raise Malformed("%s: width %d, height %d, planes %d, compression %d" % (name, width, height, planes,
                                                                              compression))
    if bpp not in (1, 8, 32):
        raise Malformed("%s: %d bits per pixel" % (name, bpp))
    bottom_up = height > 0
    h = abs(height) // height_factor
    colours = used if used else (1 << bpp if bpp <= 8 else 0)
    pal_off = offset + 40
    palette = []
    for k in range(colours):
        if pal_off + 4 * k + 4 > len(data):
            raise Malformed("%s: palette runs past the end of the file" % name)
        b, g, r, _ = data[pal_off + 4 * k:pal_off + 4 * k + 4]
        palette.append((r, g, b))
    return {"width": width, "height": h, "stated_height": height, "bpp": bpp, "bottom_up": bottom_up,
            "palette": palette, "colours_used_field": used, "image_size": image_size,
            "pixel_offset": pal_off + 4 * colours}


def read_rows(data, dib, offset, name):
    w, h, bpp = dib["width"], dib["height"], dib["bpp"]
    s = stride(w, bpp)
    if offset + s * h > len(data):
        raise Malformed("%s: pixel rows run past the end of the file" % name)
    stored = []
    for k in range(h):
        raw = data[offset + k * s:offset + (k + 1) * s]
        if bpp == 8:
            row = list(raw[:w])
        elif bpp == 1:
            row = [(raw[x // 8] >> (7 - x % 8)) & 1 for x in range(w)]
        else:
            row = [(raw[4 * x + 2], raw[4 * x + 1], raw[4 * x]) for x in range(w)]
        stored.append(row)
    return stored[::-1] if dib["bottom_up"] else stored


def read_bmp(path):
    name = os.path.basename(path)
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise Malformed("%s: cannot read (%s)" % (name, e.strerror))
    if len(data) < 54 or data[:2] != b"BM":
        raise Malformed("%s: not a BMP file" % name)
    dib = parse_dib(data, 14, name)
    dib["file_size_field"] = u32(data, 2)
    dib["offset_field"] = u32(data, 10)
    dib["file_length"] = len(data)
    dib["rows"] = read_rows(data, dib, dib["offset_field"], name)
    return dib


def components(grid, value, width, height):
    """4-connected areas of cells equal to value: (pixels, left, right, top, bottom,
    touches_border), in row order of their first cell."""
    seen = [[False] * width for _ in range(height)]
    out = []
    for y0 in range(height):
        for x0 in range(width):
            if seen[y0][x0] or grid[y0][x0] != value:
                continue
            seen[y0][x0] = True
            stack = [(x0, y0)]
            n, l, r, t, b, border = 0, x0, x0, y0, y0, False
            while stack:
                x, y = stack.pop()
                n += 1
                l, r, t, b = min(l, x), max(r, x), min(t, y), max(b, y)
                if x in (0, width - 1) or y in (0, height - 1):
                    border = True
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if 0 <= nx < width and 0 <= ny < height and not seen[ny][nx] and grid[ny][nx] == value:
                        seen[ny][nx] = True
                        stack.append((nx, ny))
            out.append((n, l, r, t, b, border))
    return out


def check_background(folder, rep):
    bmp = read_bmp(os.path.join(folder, "Tlo.bmp"))
    c = rep.check
    c(bmp["width"] == WIDTH and bmp["height"] == HEIGHT,
      "Tlo.bmp: %d x %d, expected %d x %d" % (bmp["width"], bmp["height"], WIDTH, HEIGHT))
    c(bmp["bpp"] == 8, "Tlo.bmp: %d bits per pixel, expected 8" % bmp["bpp"])
    c(bmp["bottom_up"], "Tlo.bmp: rows are stored top-down (negative height); expected bottom-up")
    c(len(bmp["palette"]) == 256, "Tlo.bmp: %d palette entries, expected 256" % len(bmp["palette"]))
    c(bmp["offset_field"] == 14 + 40 + 1024, "Tlo.bmp: pixel data at %d, expected 1078" % bmp["offset_field"])
    expected_length = 14 + 40 + 1024 + stride(WIDTH, 8) * HEIGHT
    c(stride(WIDTH, 8) == 480, "Tlo.bmp: rows are not 480 bytes")
    c(bmp["file_length"] == expected_length and bmp["file_size_field"] == expected_length,
      "Tlo.bmp: %d bytes, size field %d; expected %d" % (bmp["file_length"], bmp["file_size_field"],
                                                          expected_length))
    if bmp["width"] != WIDTH or bmp["height"] != HEIGHT or bmp["bpp"] != 8 or len(bmp["palette"]) != 256:
        return
    pal, rows = bmp["palette"], bmp["rows"]
    c(pal[KEY_INDEX] == KEY_COLOUR, "Tlo.bmp: palette entry 245 is %r, expected %r" % (pal[KEY_INDEX],
                                                                                     KEY_COLOUR))
    others = [k for k, col in enumerate(pal) if col == KEY_COLOUR and k != KEY_INDEX]
    c(not others, "Tlo.bmp: palette entries %r also hold the key colour" % others)
    c(rows[0][0] == KEY_INDEX, "Tlo.bmp: top-left pixel is index %d, expected the key %d" % (rows[0][0],
                                                                                             KEY_INDEX))
    for x, y in ((0, 0), (WIDTH - 1, 0), (0, HEIGHT - 1), (WIDTH - 1, HEIGHT - 1)):
        c(rows[y][x] == KEY_INDEX, "Tlo.bmp: corner (%d, %d) is not the key" % (x, y))
    bad = [y for y in range(HEIGHT) if rows[y][0] != KEY_INDEX or rows[y][-1] != KEY_INDEX]
    c(not bad, "Tlo.bmp: rows %r do not start and end with the key" % bad[:10])
    for y in (HEIGHT - 2, HEIGHT - 1):
        c(all(v == KEY_INDEX for v in rows[y]), "Tlo.bmp: row %d is not all key" % y)
    solid = [[0 if v == KEY_INDEX else 1 for v in row] for row in rows]
    xs = [x for y in range(HEIGHT) for x in range(WIDTH) if solid[y][x]]
    ys = [y for y in range(HEIGHT) if any(solid[y])]
    c(xs and min(xs) == 2 and max(xs) == 475 and min(ys) == 0 and max(ys) == 296,
      "Tlo.bmp: window pixels span columns %s..%s and rows %s..%s, expected 2..475 and 0..296" %
      (min(xs, default=None), max(xs, default=None), min(ys, default=None), max(ys, default=None)))

    key_count = sum(row.count(KEY_INDEX) for row in rows)
    c(key_count == 26560, "Tlo.bmp: %d key pixels, expected 26,560" % key_count)
    runs = sum(1 for row in rows for x, v in enumerate(row) if v == KEY_INDEX and (x == 0 or row[x - 1] != KEY_INDEX))
    c(runs == 1026, "Tlo.bmp: %d runs of key pixels, expected 1,026" % runs)

    key_areas = components(solid, 0, WIDTH, HEIGHT)
    outer = [a for a in key_areas if a[5]]
    enclosed = [a for a in key_areas if not a[5]]
    c(len(outer) == 1 and outer[0][0] == 23691,
      "Tlo.bmp: key areas touching the border: %r, expected one of 23,691 pixels" % [a[0] for a in outer])
    got = sorted(a[:5] for a in enclosed)
    c(got == sorted(HOLES), "Tlo.bmp: enclosed key areas %r, expected %r" % (got, sorted(HOLES)))

    pieces = components(solid, 1, WIDTH, HEIGHT)
    got = sorted(p[:5] for p in pieces)
    want = sorted([(58533, 2, 475, 0, 296), (57829, 172, 474, 70, 260)])
    c(got == want, "Tlo.bmp: window pieces %r, expected the frame and the inner panel %r" % (got, want))

    used = len(set(v for row in rows for v in row))
    c(used == 238, "Tlo.bmp: %d palette entries in use, expected 238" % used)

    def all_solid(left, top, w, h, what):
        missing = [(x, y) for y in range(top, top + h) for x in range(left, left + w)
                   if not (0 <= x < WIDTH and 0 <= y < HEIGHT) or not solid[y][x]]
        c(not missing, "Tlo.bmp: %s has %d see-through pixels under it, e.g. %r" % (what, len(missing), missing[:3]))

    def white_behind(rect, margin, what):
        left, top, w, h = rect
        all_solid(left - margin, top - margin, w + 2 * margin, h + 2 * margin, what + " and its margin")
        off = [(x, y) for y in range(top - margin, top + h + margin) for x in range(left - margin, left + w + margin)
               if 0 <= x < WIDTH and 0 <= y < HEIGHT and pal[rows[y][x]] != (255, 255, 255)]
        c(not off, "Tlo.bmp: %d pixels behind %s (and %d around it) are not white, e.g. %r" %
          (len(off), what, margin, off[:3]))

    white_behind(TOPIC_LIST, 2, "the topic list")
    white_behind(VIEWER, 2, "the viewer")
    all_solid(*SEARCH_PANEL, what="the search panel")
    all_solid(*TITLE_LABEL, what="the title label")
    all_solid(*CAPTION_LABEL, what="the caption label")
    for left in BUTTON_LEFTS:
        all_solid(left, BUTTON_TOP, 22, 22, "the button at x %d" % left)
    # The viewer (and the search panel over it) sit on the inner piece, the topic
    # list on the frame.
    inner = [p for p in pieces if p[0] == 57829]
    if inner:
        _, l, r, t, b, _ = inner[0]
        vl, vt, vw, vh = VIEWER
        c(l < vl and t < vt and r >= vl + vw and b >= vt + vh, "Tlo.bmp: the viewer is not on the inner piece")


def read_strip(folder, base, width, height, rep):
    """Colour bitmap and mask of an image list; None when they cannot be used."""
    colour = read_bmp(os.path.join(folder, base + ".bmp"))
    mask = read_bmp(os.path.join(folder, base + "-mask.bmp"))
    c = rep.check
    ok = c(colour["width"] == width and colour["height"] == height,
           "%s.bmp: %d x %d, expected %d x %d" % (base, colour["width"], colour["height"], width, height))
    ok &= c(colour["bpp"] == 32 and not colour["palette"],
            "%s.bmp: %d bits per pixel with %d palette entries, expected 32 and none" %
            (base, colour["bpp"], len(colour["palette"])))
    c(colour["bottom_up"], "%s.bmp: rows stored top-down; expected bottom-up" % base)
    c(colour["offset_field"] == 54, "%s.bmp: pixel data at %d, expected 54" % (base, colour["offset_field"]))
    ok &= c(mask["width"] == width and mask["height"] == height,
            "%s-mask.bmp: %d x %d, expected %d x %d" % (base, mask["width"], mask["height"], width, height))
    ok &= c(mask["bpp"] == 1 and len(mask["palette"]) == 2,
            "%s-mask.bmp: %d bits per pixel, %d palette entries; expected 1 and 2" %
            (base, mask["bpp"], len(mask["palette"])))
    c(mask["bottom_up"], "%s-mask.bmp: rows stored top-down; expected bottom-up" % base)
    c(mask["offset_field"] == 62, "%s-mask.bmp: pixel data at %d, expected 62" % (base, mask["offset_field"]))
    c(mask["palette"] == [(0, 0, 0), (255, 255, 255)],
      "%s-mask.bmp: palette %r, expected black then white" % (base, mask["palette"]))
    return (colour["rows"], mask["rows"]) if ok else None


def cell(rows, i, size):
    ox, oy = (i % 4) * size, (i // 4) * size
    return [row[ox:ox + size] for row in rows[oy:oy + size]]


def luma(p):
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]


def check_buttons(folder, rep):
    c = rep.check
    size, count, capacity = 22, 12, 14
    strip = read_strip(folder, "Przyciski", 4 * size, ((capacity + 3) // 4) * size, rep)
    if strip is None:
        return
    colour, mask = strip
    corners = None
    for i in range(count):
        img, m = cell(colour, i, size), cell(mask, i, size)
        clear = {(x, y) for y in range(size) for x in range(size) if m[y][x]}
        c(len(clear) == 92, "Przyciski: image %d has %d see-through pixels, expected 92" % (i, len(clear)))
        if corners is None:
            corners = clear
        c(clear == corners, "Przyciski: image %d is see-through in other pixels than image 0" % i)
        for p in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
            c(p in clear and img[p[1]][p[0]] == FUCHSIA, "Przyciski: corner %r of image %d is not fuchsia" % (p, i))
        wrong = [(x, y) for y in range(size) for x in range(size) if (img[y][x] == FUCHSIA) != ((x, y) in clear)]
        c(not wrong, "Przyciski: image %d: fuchsia and see-through differ at %r" % (i, wrong[:4]))
    # every see-through pixel lies in a corner area: the face is one round piece
    if corners:
        grid = [[1 if (x, y) in corners else 0 for x in range(size)] for y in range(size)]
        areas = components(grid, 1, size, size)
        c(len(areas) == 4 and all(a[5] for a in areas),
          "Przyciski: the see-through pixels form %d areas, expected the 4 corners" % len(areas))
        face = components(grid, 0, size, size)
        c(len(face) == 1, "Przyciski: the face falls into %d pieces" % len(face))
    for base in (0, 3, 6, 9):
        normal, hover, pressed = (cell(colour, base + k, size) for k in range(3))
        c(pressed == normal, "Przyciski: image %d differs from image %d" % (base + 2, base))
        c(cell(mask, base + 2, size) == cell(mask, base, size),
          "Przyciski: mask of image %d differs from image %d" % (base + 2, base))
        darker = [(x, y) for y in range(size) for x in range(size)
                  if corners and (x, y) not in corners and any(hover[y][x][k] < normal[y][x][k] for k in range(3))]
        c(not darker, "Przyciski: image %d is darker than image %d at %r" % (base + 1, base, darker[:4]))
        face = [(x, y) for y in range(size) for x in range(size) if corners and (x, y) not in corners]
        if face:
            gain = sum(luma(hover[y][x]) - luma(normal[y][x]) for x, y in face) / len(face)
            c(gain >= 15, "Przyciski: image %d is only %.1f lighter on average than image %d" % (base + 1, gain, base))
            c(any(normal[y][x] != normal[0][0] for x, y in face), "Przyciski: image %d is blank" % base)
    for i in range(count, 16):
        img, m = cell(colour, i, size), cell(mask, i, size)
        c(all(p == (0, 0, 0) for row in img for p in row), "Przyciski: free slot %d is not black" % i)
        c(all(v == 1 for row in m for v in row), "Przyciski: free slot %d is not see-through in the mask" % i)
    # the symbols: red cross, blue question mark, grey printer, orange handle
    def share(i, test):
        img, m = cell(colour, i, size), cell(mask, i, size)
        return sum(1 for y in range(size) for x in range(size) if not m[y][x] and test(img[y][x]))
    c(share(0, lambda p: p[0] > 170 and p[1] < 80 and p[2] < 80) >= 20, "Przyciski: image 0 shows no red cross")
    c(share(3, lambda p: p[2] > 170 and p[0] < 100) >= 15, "Przyciski: image 3 shows no blue question mark")
    c(share(6, lambda p: abs(p[0] - p[1]) < 12 and abs(p[1] - p[2]) < 12 and p[0] < 110) >= 15,
      "Przyciski: image 6 shows no grey printer")
    c(share(9, lambda p: p[0] > 200 and 90 < p[1] < 180 and p[2] < 80) >= 6,
      "Przyciski: image 9 shows no orange handle")


def read_ico(path):
    name = os.path.basename(path)
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise Malformed("%s: cannot read (%s)" % (name, e.strerror))
    if len(data) < 6 or u16(data, 0) != 0 or u16(data, 2) != 1:
        raise Malformed("%s: not an icon file" % name)
    count = u16(data, 4)
    if len(data) < 6 + 16 * count:
        raise Malformed("%s: directory runs past the end of the file" % name)
    images = []
    for k in range(count):
        e = 6 + 16 * k
        w, h, colours, reserved = data[e:e + 4]
        planes, bpp, size, offset = struct.unpack_from("<HHII", data, e + 4)
        if offset + size > len(data):
            raise Malformed("%s: image %d runs past the end of the file" % (name, k))
        dib = parse_dib(data, offset, "%s image %d" % (name, k), height_factor=2)
        xor = read_rows(data, dib, dib["pixel_offset"], name)
        and_dib = dict(dib, bpp=1)
        and_off = dib["pixel_offset"] + stride(dib["width"], dib["bpp"]) * dib["height"]
        and_rows = read_rows(data, and_dib, and_off, name)
        images.append({"entry": (w or 256, h or 256, colours, reserved, planes, bpp, size, offset), "dib": dib,
                       "xor": xor, "and": and_rows,
                       "end": and_off + stride(dib["width"], 1) * dib["height"]})
    return data, images


def check_icons(folder, rep):
    c = rep.check
    try:
        strip = read_strip(folder, "Ikony", 128, 32, rep)
    except Malformed as e:
        rep.failures.append(str(e))
        strip = None
    try:
        data, images = read_ico(os.path.join(folder, "MAINICON.ico"))
    except Malformed as e:
        rep.failures.append(str(e))
        data, images = b"", []
    c(len(images) == 2, "MAINICON.ico: %d images, expected 2" % len(images))
    sizes = {32: 2216, 48: 3752}
    for im in images:
        w, h, colours, reserved, planes, bpp, size, offset = im["entry"]
        dib = im["dib"]
        c(w == h and w in sizes, "MAINICON.ico: an image is %d x %d, expected 32 x 32 or 48 x 48" % (w, h))
        c(colours == 0 and reserved == 0 and planes == 1 and bpp == 8,
          "MAINICON.ico: %d x %d entry: colours %d, planes %d, bits %d; expected 0 (256), 1, 8" %
          (w, h, colours, planes, bpp))
        c(dib["width"] == w and dib["stated_height"] == 2 * h and dib["bpp"] == 8 and len(dib["palette"]) == 256,
          "MAINICON.ico: %d x %d image header: %d x %d, %d bits, %d colours" %
          (w, h, dib["width"], dib["stated_height"], dib["bpp"], len(dib["palette"])))
        if w in sizes:
            c(size == sizes[w], "MAINICON.ico: %d x %d image is %d bytes, expected %d" % (w, h, size, sizes[w]))
        c(im["end"] == offset + size, "MAINICON.ico: %d x %d image: its bitmap ends at %d, not %d" %
          (w, h, im["end"], offset + size))
    if images:
        c(len(data) == 6 + 16 * len(images) + sum(im["entry"][6] for im in images),
          "MAINICON.ico: %d bytes do not match its directory" % len(data))
    by_size = {im["entry"][0]: im for im in images}

    def picture(im):
        pal = im["dib"]["palette"]
        return [[pal[v] for v in row] for row in im["xor"]]

    if strip is not None:
        colour, mask = strip
        icon, m = cell(colour, 0, 32), cell(mask, 0, 32)
        clear = sum(v for row in m for v in row)
        c(clear == 188, "Ikony: %d see-through pixels, expected 188" % clear)
        c(all(icon[y][x] == (0, 0, 0) for y in range(32) for x in range(32) if m[y][x]),
          "Ikony: see-through pixels are not black")
        for i in (1, 2, 3):
            c(all(p == (0, 0, 0) for row in cell(colour, i, 32) for p in row), "Ikony: unused slot %d is not black" % i)
            c(all(v == 1 for row in cell(mask, i, 32) for v in row),
              "Ikony: unused slot %d is not see-through in the mask" % i)
        # two capsules: green over orange, each with red on it; the glass is
        # sampled beside the letter
        def rows_mean(y0, y1):
            px = [icon[y][x] for y in range(y0, y1) for x in (8, 9, 10, 21, 22, 23) if not m[y][x]]
            return [sum(p[k] for p in px) / max(1, len(px)) for k in range(3)]
        top, bottom = rows_mean(2, 14), rows_mean(18, 30)
        c(top[1] > top[0] and top[1] > top[2], "Ikony: the upper capsule is not green (%r)" % top)
        c(bottom[0] > bottom[1] > bottom[2], "Ikony: the lower capsule is not orange (%r)" % bottom)
        for y0, y1, which in ((0, 16, "upper"), (16, 32, "lower")):
            red = sum(1 for y in range(y0, y1) for x in range(32)
                      if not m[y][x] and icon[y][x][0] > 170 and icon[y][x][1] < 70 and icon[y][x][2] < 70)
            c(red >= 12, "Ikony: no red letter on the %s capsule" % which)
        if 32 in by_size:
            im = by_size[32]
            c(picture(im) == icon, "MAINICON.ico: the 32 x 32 image differs from the topic icon")
            c(im["and"] == m, "MAINICON.ico: the 32 x 32 mask differs from the topic icon's mask")
        if 48 in by_size:
            big = by_size[48]["and"]
            clear48 = sum(v for row in big for v in row)
            c(0.12 * 48 * 48 <= clear48 <= 0.26 * 48 * 48,
              "MAINICON.ico: the 48 x 48 image has %d see-through pixels" % clear48)
            same = sum(1 for y in range(32) for x in range(32) if big[(y * 3 + 1) // 2][(x * 3 + 1) // 2] == m[y][x])
            c(same >= 0.9 * 1024, "MAINICON.ico: the 48 x 48 outline does not follow the 32 x 32 one")
    for im in images:
        pal = im["dib"]["palette"]
        w = im["entry"][0]
        dark = all(pal[im["xor"][y][x]] == (0, 0, 0) for y in range(w) for x in range(w) if im["and"][y][x])
        c(dark, "MAINICON.ico: see-through pixels of the %d x %d image are not black" % (w, w))


DESKTOP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def read_png_alpha(path):
    """The alpha channel of an 8-bit RGBA PNG, rows from the top."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Malformed("%s: not a PNG file" % path)
    pos, header, idat = 8, None, b""
    while pos + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if header is None or header[2:5] != (8, 6, 0) or header[6] != 0:
        raise Malformed("%s: not an 8-bit, non-interlaced RGBA PNG" % path)
    width, height = header[0], header[1]
    raw = zlib.decompress(idat)
    row_bytes, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (row_bytes + 1)], bytearray(raw[y * (row_bytes + 1) + 1:(y + 1) * (row_bytes + 1)])
        for i in range(row_bytes):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([line[x * 4 + 3] for x in range(width)])
        previous = line
    return width, height, rows


def check_desktop_icons(folder, rep):
    c = rep.check
    for size in DESKTOP_ICON_SIZES:
        name = os.path.join(folder, "hicolor", "%dx%d.png" % (size, size))
        if not c(os.path.exists(name), "%s is missing" % name):
            continue
        width, height, alpha = read_png_alpha(name)
        if not c((width, height) == (size, size), "%s is %d x %d" % (name, width, height)):
            continue
        corners = [alpha[0][0], alpha[0][size - 1], alpha[size - 1][0], alpha[size - 1][size - 1]]
        # The capsules' rounded ends leave the corners (at 16 pixels, mostly) see-through.
        c(max(corners) < 128, "%s: corners are not see-through" % name)
        c(alpha[size // 4][size // 2] == 255 and alpha[3 * size // 4][size // 2] == 255,
          "%s: the capsules are not opaque" % name)
        c(any(0 < a < 255 for row in alpha for a in row), "%s: the outline is not antialiased" % name)
    name = os.path.join(folder, "hicolor", "scalable.svg")
    if not c(os.path.exists(name), "%s is missing" % name):
        return
    try:
        root = ElementTree.parse(name).getroot()
    except ElementTree.ParseError as e:
        raise Malformed("%s: %s" % (name, e))
    c(root.tag == "{http://www.w3.org/2000/svg}svg" and root.get("viewBox") == "0 0 32 32",
      "%s: not an SVG drawing with the view box 0 0 32 32" % name)
    c(not any(e.tag.endswith("}image") for e in root.iter()), "%s: holds a bitmap, not a drawing" % name)


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    rep = Report()
    for check in (check_background, check_buttons, check_icons, check_desktop_icons):
        try:
            check(folder, rep)
        except Malformed as e:
            rep.failures.append(str(e))
    for f in rep.failures:
        print("FAIL", f)
    if rep.failures:
        print("%d check(s) failed" % len(rep.failures))
        return 1
    print("all picture checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
