#!/usr/bin/python3
"""Make the program's 18 RTF documents from the readable sources in ../formulas/.

    python3 tools/make_documents.py                 # all documents
    python3 tools/make_documents.py --only Fale     # some of them
    python3 tools/make_documents.py --draft         # allow wrong picture counts

Needs python3 (standard library), latex (texlive-latex-base, -recommended; lmodern),
dvipng and dvisvgm, and node with the pinned temml of tools/node (tools/install-mathml.sh).
Typeset formulas are cached (default /tmp/kalvento-typeset, or
$XDG_CACHE_HOME/kalvento-typeset), so a rerun only typesets what changed.

Topic sources (formulas/<topic name>.txt, UTF-8), one directive per line:

    # comment                       ignored, as are blank lines
    = Elektrostatyka                the heading; must be the topic's name exactly
    * Prawo Coulomba                starts a formula entry: its name, as plain text
    : dla ładunków punktowych:      a caption paragraph (before the picture it labels)
    $ F = \\frac{1}{4\\pi\\varepsilon_0}\\frac{|q_1q_2|}{r^2}
                                    a picture: LaTeX math, typeset in display style;
      ...                           indented lines that follow continue the same picture
    - ładunki jednoimienne ...      a bulleted paragraph
    | Mnożnik | Przedrostek | Symbol    a table row (first row = bold heading row)

In names, captions, bullets and table cells, _{...} makes a subscript and ^{...} a
superscript.  Text is plain Windows-1250 text in the document, so Greek letters
belong in the pictures.  The LaTeX of a picture is also stored in the document as the
picture's description (its alternative text), beside its MathML (made by temml, see
mathml.py) and its reading in Polish words (polish_reading.py).

The help document (formulas/Pomoc.txt) has its own two directives:

    ^ [K:green]AL[V:orange]ENTO     the title; [letter:colour] is an embedded picture
                                    object showing the letter on a glass capsule
    ~ maroon italic 20 | text       a centred paragraph: colour (black, maroon, red,
                                    blue), italic, bold, size in half points; "left"
                                    sets it flush left, indented, wrapped lines
                                    further in (lists)
"""

import argparse
import math
import os
import re
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import mathml          # noqa: E402
import metafile        # noqa: E402
import polish_reading  # noqa: E402
import rtfdoc          # noqa: E402
import texrender       # noqa: E402
import vectors         # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)

# The topics in the order of the program's list, with their picture counts.
TOPICS = [
    ("Elektrostatyka", 11),
    ("Fale", 5),
    ("Fizyka współczesna", 11),
    ("Grawitacja", 6),
    ("Hydrostatyka", 3),
    ("Optyka", 6),
    ("Pole magnetyczne", 10),
    ("Prąd przemienny", 8),
    ("Prąd stały", 7),
    ("Przedrostki", 0),
    ("Ruch drgający", 6),
    ("Ruch obrotowy", 7),
    ("Ruch po okręgu", 4),
    ("Ruch prostoliniowy", 9),
    ("Sprężystość", 2),
    ("Stałe fizyczne", 18),
    ("Termodynamika", 13),
]
HELP_SOURCE = "Pomoc"
HELP_FILE = "Pomoc.RTF"
# Only these two documents carry bullets, and so the Symbol font.
BULLET_TOPICS = {"Elektrostatyka", "Prąd stały"}

# Typesetting: 10 pt LaTeX at 154 dpi, shown at 1/1.6 of the bitmap's pixel size.
# At 96 dpi that puts the formulas at about 10 pt, whose x-height matches the 8 pt
# Arial of the text, and leaves enough pixels to stay sharp when zoomed to 1.5x.
DPI = 154
DISPLAY_SCALE = 1.6
MARGIN = 4              # white border around the ink, bitmap pixels
TWIPS_PER_PX = 15       # at 96 dpi
GOAL_W = (719, 3990)    # \picwgoal limits, twips
GOAL_H = (330, 2564)

HEADER = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1045"
FONTS = ("{\\f0\\fswiss\\fcharset238{\\*\\fname Arial;}Arial CE;}"
         "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fswiss Arial;}")
SYMBOL_FONT = "{\\f3\\fnil\\fcharset2 Symbol;}"
TOPIC_COLOURS = "{\\colortbl ;\\red0\\green0\\blue128;}"
HELP_COLOURS = "{\\colortbl ;\\red128\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
HELP_COLOUR_INDEX = {"black": 0, "maroon": 1, "red": 2, "blue": 3}
BODY = "\\f0\\fs16"
BULLET = "{\\pntext\\f3\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf3\\pnindent0{\\pntxtb\\'b7}}\\fi-200\\li200"
TABLE_TABS = "\\tx1000\\tx2400"
CRLF = rtfdoc.CRLF


class SourceError(ValueError):
    pass


def _bitmap_limits():
    """Bitmap sizes whose display size stays within the \\picwgoal/\\pichgoal limits."""
    def goal(px):
        return round(px * TWIPS_PER_PX / DISPLAY_SCALE)
    ws = [w for w in range(metafile.MIN_WIDTH, metafile.MAX_WIDTH + 1)
          if GOAL_W[0] <= goal(w) <= GOAL_W[1]]
    hs = [h for h in range(metafile.MIN_HEIGHT, metafile.MAX_HEIGHT + 1)
          if GOAL_H[0] <= goal(h) <= GOAL_H[1]]
    return ws[0], ws[-1], hs[0], hs[-1]


MIN_W, MAX_W, MIN_H, MAX_H = _bitmap_limits()
# The viewer is 284 px wide; less its frame, scroll bar and page margins about 256 px
# remain, so formulas are kept to 250 display px (400 bitmap px) to avoid sideways
# scrolling.
MAX_W = min(MAX_W, round(250 * DISPLAY_SCALE))


# ---------------------------------------------------------------- sources

class Entry:
    def __init__(self, name, line):
        self.name = name
        self.line = line
        self.items = []   # ("caption", text) | ("bullet", text) | ("picture", latex, line)


class Topic:
    def __init__(self, path):
        self.path = path
        self.heading = None
        self.entries = []
        self.table = []   # rows of cells

    def pictures(self):
        return [it for e in self.entries for it in e.items if it[0] == "picture"]


def parse_topic(path):
    topic = Topic(path)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    entry = None
    picture = None   # [latex lines, first line number]

    def where(n):
        return "%s:%d" % (os.path.basename(path), n)

    def flush():
        nonlocal picture
        if picture is not None:
            entry.items.append(("picture", "\n".join(picture[0]).strip(), picture[1]))
            picture = None

    for n, raw in enumerate(lines, start=1):
        line = raw.rstrip()
        if picture is not None and line[:1] in (" ", "\t") and line.strip():
            picture[0].append(line.strip())
            continue
        flush()
        if not line.strip() or line.startswith("#"):
            continue
        kind, text = line[0], line[1:].strip()
        if line[1:2] not in (" ", ""):
            raise SourceError("%s: a directive is one character and a space: %r" % (where(n), line))
        if kind == "=":
            if topic.heading is not None:
                raise SourceError("%s: second heading" % where(n))
            topic.heading = text
        elif kind == "*":
            if topic.heading is None:
                raise SourceError("%s: formula before the heading" % where(n))
            if not text:
                raise SourceError("%s: empty formula name" % where(n))
            entry = Entry(text, n)
            topic.entries.append(entry)
        elif kind in ":-$":
            if entry is None:
                raise SourceError("%s: %r outside a formula entry" % (where(n), kind))
            if not text:
                raise SourceError("%s: empty %r line" % (where(n), kind))
            if kind == ":":
                entry.items.append(("caption", text))
            elif kind == "-":
                entry.items.append(("bullet", text))
            else:
                picture = [[text], n]
        elif kind == "|":
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if topic.table and len(cells) != len(topic.table[0]):
                raise SourceError("%s: row has %d cells, the heading row %d"
                                  % (where(n), len(cells), len(topic.table[0])))
            topic.table.append(cells)
        else:
            raise SourceError("%s: unknown directive %r" % (where(n), kind))
    if picture is not None:
        flush()
    if topic.heading is None:
        raise SourceError("%s: no heading line ('= name')" % os.path.basename(path))
    for e in topic.entries:
        if not e.items:
            raise SourceError("%s: formula %r has nothing under it" % (where(e.line), e.name))
        if e.items[-1][0] == "caption":
            raise SourceError("%s: caption at the end of %r labels no picture"
                              % (where(e.line), e.name))
    return topic


# ---------------------------------------------------------------- pictures

def frame_geometry(w, h, where):
    """(width, height, left, top) of the framed bitmap of w x h ink pixels: the white
    margin, padding to the minimum size; what is too big is refused."""
    ink_w, ink_h = w + 2 * MARGIN, h + 2 * MARGIN
    if ink_w > MAX_W or ink_h > MAX_H:
        raise SourceError("%s: formula is %dx%d px with its margin; at most %dx%d fit - "
                          "split it into lines or pictures" % (where, ink_w, ink_h, MAX_W, MAX_H))
    out_w, out_h = max(ink_w, MIN_W), max(ink_h, MIN_H)
    return out_w, out_h, MARGIN, (out_h - h) // 2


def frame(image, where):
    """Add the white margin, pad to the minimum size, refuse what is too big."""
    w, h, rows = image
    out_w, out_h, _left, top = frame_geometry(w, h, where)
    white = b"\xff" * (out_w * 3)
    out = []
    for y in range(out_h):
        if top <= y < top + h:
            line = b"\xff" * (MARGIN * 3) + rows[y - top]
            out.append(line + b"\xff" * (out_w * 3 - len(line)))
        else:
            out.append(white)
    return out_w, out_h, out


def picture_rtf(image, description, scale=DISPLAY_SCALE, dpi=DPI, goal=None, math=None):
    """math: (MathML, reading) of a formula picture."""
    w, h, rows = image
    wmf = metafile.build(w, h, rows, pixels_per_metre=round(dpi / 0.0254))
    disp_w, disp_h = w / scale, h / scale
    goal_w, goal_h = goal or (round(disp_w * TWIPS_PER_PX), round(disp_h * TWIPS_PER_PX))
    mathml_text, reading = math or (None, None)
    return rtfdoc.pict_group(wmf, round(disp_w * 2540 / 96), round(disp_h * 2540 / 96),
                             goal_w, goal_h, description,
                             mathml.ascii_xml(mathml_text) if mathml_text else None, reading)


def formulas_as_math(topics):
    """(MathML, reading) for every picture of the topics, keyed by id(picture): one
    temml run for them all."""
    pics = [p for t in topics for p in t.pictures()]
    sources = [mathml.normalise(p[1]) for p in pics]
    out = {}
    for pic, text in zip(pics, mathml.convert(sources)):
        try:
            out[id(pic)] = (text, polish_reading.read(text))
        except polish_reading.ReadingError as exc:
            raise SourceError("line %d: %s" % (pic[2], exc)) from None
    return out


def typeset_topic(topic, cache):
    pics = topic.pictures()
    pages = []
    for _kind, latex, n in pics:
        try:
            pages.append(texrender.math_page(latex))
        except texrender.TexError as exc:
            raise SourceError("%s:%d: %s" % (os.path.basename(topic.path), n, exc)) from None
    try:
        images = texrender.render(pages, DPI, cache)
    except texrender.TexError as exc:
        raise SourceError("%s: %s" % (os.path.basename(topic.path), exc)) from None
    framed, errors = {}, []
    for p, img in zip(pics, images):
        try:
            framed[id(p)] = frame(img, "%s:%d" % (os.path.basename(topic.path), p[2]))
        except SourceError as exc:
            errors.append(str(exc))
    if errors:
        raise SourceError("\n".join(errors))
    return framed


def outline_topic(topic, cache):
    """{outline key: framed SVG} of every picture of the topic, each framed as its
    bitmap is (typeset_topic has refused what does not fit)."""
    pics = topic.pictures()
    pages = [texrender.math_page(latex) for _kind, latex, _n in pics]
    try:
        svgs = texrender.render_outlines(pages, cache)
        images = texrender.render(pages, DPI, cache)
    except texrender.TexError as exc:
        raise SourceError("%s: %s" % (os.path.basename(topic.path), exc)) from None
    out = {}
    for (_kind, latex, n), svg, (w, h, _rows) in zip(pics, svgs, images):
        where = "%s:%d" % (os.path.basename(topic.path), n)
        try:
            out[vectors.description_key(latex)] = vectors.framed(
                svg, (w, h), frame_geometry(w, h, where), DPI, DISPLAY_SCALE)
        except vectors.VectorError as exc:
            raise SourceError("%s: %s" % (where, exc)) from None
    return out


# ---------------------------------------------------------------- documents

def head(colours, symbol=False):
    fonts = "{\\fonttbl" + FONTS + (SYMBOL_FONT if symbol else "") + "}"
    return HEADER + fonts + CRLF + colours + CRLF + "\\viewkind4\\uc1"


def topic_document(name, topic, images, maths):
    where = os.path.basename(topic.path)
    if topic.heading != name:
        raise SourceError("%s: heading %r is not the topic name %r" % (where, topic.heading, name))
    has_bullets = any(it[0] == "bullet" for e in topic.entries for it in e.items)
    if has_bullets and name not in BULLET_TOPICS:
        raise SourceError("%s: bullets are used only in %s" % (where, ", ".join(sorted(BULLET_TOPICS))))
    out = [head(TOPIC_COLOURS, symbol=name in BULLET_TOPICS)]
    out.append("\\pard\\qc\\cf1\\b" + BODY + " " + rtfdoc.escape_text(name) + "\\cf0\\b0\\par" + CRLF)
    out.append("\\pard" + BODY + "\\par" + CRLF)
    if topic.table:
        for i, row in enumerate(topic.table):
            cells = "\\tab ".join(rtfdoc.marked_text(c, where) for c in row)
            if i == 0:
                cells = "\\b " + cells + "\\b0"
            out.append("\\pard" + TABLE_TABS + BODY + " " + cells + "\\par" + CRLF)
        if topic.entries:
            out.append("\\pard" + BODY + "\\par" + CRLF)
    for k, entry in enumerate(topic.entries):
        if k:
            out.append("\\pard" + BODY + "\\par" + CRLF)
        out.append("\\pard" + BODY + " " + rtfdoc.marked_text(entry.name, where) + "\\par" + CRLF)
        for item in entry.items:
            if item[0] == "caption":
                out.append("\\pard" + BODY + " " + rtfdoc.marked_text(item[1], where) + "\\par" + CRLF)
            elif item[0] == "bullet":
                out.append("\\pard" + BULLET + BODY + " " + rtfdoc.marked_text(item[1], where)
                           + "\\par" + CRLF)
            else:
                out.append("\\pard" + BODY + " " + picture_rtf(images[id(item)], item[1],
                                                                math=maths[id(item)])
                           + "\\par" + CRLF)
    out.append("}" + CRLF)
    return "".join(out)


# ---------------------------------------------------------------- help document

CAPSULE_COLOURS = {"green": (46, 168, 64), "orange": (244, 138, 24)}
LETTER_RED = (230, 0, 0)
LETTER_RIM = (90, 0, 0)
OBJECT_W, OBJECT_H = 48, 22
SUPERSAMPLE = 4


def letter_mask(letter, cache):
    """Coverage (0..1) of a bold sans capital, typeset at 4x the capsule's scale,
    and a dilated copy of it that gives the letter a dark rim on the glass."""
    page = "{\\sffamily\\bfseries %s}" % letter
    w, h, rows = texrender.render([page], 560, cache)[0]
    pad = 4
    w2, h2 = w + 2 * pad, h + 2 * pad
    mask = [[0.0] * w2 for _ in range(h2)]
    for y, row in enumerate(rows):
        for x in range(w):
            mask[y + pad][x + pad] = 1.0 - row[3 * x] / 255.0
    rim = [[0.0] * w2 for _ in range(h2)]
    for y in range(h2):
        for x in range(w2):
            best = 0.0
            for dy in range(-3, 4):
                for dx in range(-3, 4):
                    if dx * dx + dy * dy <= 10 and 0 <= y + dy < h2 and 0 <= x + dx < w2:
                        best = max(best, mask[y + dy][x + dx])
            rim[y][x] = best
    return w2, h2, mask, rim


def capsule_picture(letter, colour, cache):
    """48x22 RGB rows: a glass capsule with metal end caps and a red capital letter."""
    base = CAPSULE_COLOURS[colour]
    s = SUPERSAMPLE
    mw, mh, mask, rim = letter_mask(letter, cache)
    # The letter is centred on the glass, 13 px tall at the final size.
    lx0 = (24.0 * s) - mw / 2.0
    ly0 = (11.0 * s) - mh / 2.0
    cx0, cx1, cy, radius = 10.0, 38.0, 11.0, 9.0

    def colour_at(x, y):
        # x, y in final pixel units (float)
        px = min(max(x, cx0), cx1)
        dist = math.hypot(x - px, y - cy)
        if dist > radius:
            return (255.0, 255.0, 255.0)
        t = (y - (cy - radius)) / (2 * radius)           # 0 at top, 1 at bottom
        round_ = math.sin(math.pi * min(max(t, 0.0), 1.0))
        highlight = math.exp(-((t - 0.27) / 0.09) ** 2)
        if x < 11.0 or x > 37.0:
            g = 95 + 105 * round_ + 60 * highlight
            if abs(x - 4.5) < 0.6 or abs(x - 43.5) < 0.6 or abs(x - 8.0) < 0.6 or abs(x - 40.0) < 0.6:
                g -= 45
            rgb = (g, g, g + 6)
        elif x < 11.8 or x > 36.2:
            rgb = (70.0, 70.0, 76.0)
        else:
            light = 0.62 + 0.38 * round_
            glass = [min(255.0, c * light + 70 * (1 - round_) * 0.4) for c in base]
            rgb = tuple(c + (255 - c) * 0.85 * highlight for c in glass)
            # the letter
            mx = int((x * s) - lx0)
            my = int((y * s) - ly0)
            if 0 <= mx < mw and 0 <= my < mh:
                edge = 0.7 * rim[my][mx]
                if edge > 0:
                    rgb = tuple(c * (1 - edge) + d * edge for c, d in zip(rgb, LETTER_RIM))
                a = mask[my][mx]
                if a > 0:
                    rgb = tuple(c * (1 - a) + l * a for c, l in zip(rgb, LETTER_RED))
        if dist > radius - 0.9:
            rgb = tuple(c * 0.45 for c in rgb)
        return tuple(min(255.0, max(0.0, c)) for c in rgb)

    rows = []
    for py in range(OBJECT_H):
        row = bytearray()
        for px in range(OBJECT_W):
            acc = [0.0, 0.0, 0.0]
            for sy in range(s):
                for sx in range(s):
                    c = colour_at(px + (sx + 0.5) / s, py + (sy + 0.5) / s)
                    acc = [a + b for a, b in zip(acc, c)]
            row += bytes(round(a / (s * s)) for a in acc)
        rows.append(bytes(row))
    return OBJECT_W, OBJECT_H, rows


def ole_object(image):
    """OLE 1.0 embedded Paint object whose native data is a BMP file of the image."""
    w, h, rows = image
    dib = metafile.build_dib(w, h, rows)
    bmp = b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 54) + dib
    native = bmp + b"\x00" * 10
    if len(native) != 3232:
        raise AssertionError("native data is %d bytes" % len(native))
    cls = b"PBrush\x00"
    return (struct.pack("<II", 0x00000501, 2)
            + struct.pack("<I", len(cls)) + cls
            + struct.pack("<I", 0) + struct.pack("<I", 0)
            + struct.pack("<I", len(native)) + native)


def object_rtf(image, letter):
    w, h, _rows = image
    # The object's frame is 719 x 330 twips; its result picture keeps exactly that size,
    # and the letter it shows as its description, so that a screen reader says it.
    result = picture_rtf(image, letter, scale=1.0, dpi=96, goal=(719, 330))
    return ("{\\object\\objemb{\\*\\objclass Paint.Picture}\\objw719\\objh330{\\*\\objdata " + CRLF
            + rtfdoc.hex_lines(ole_object(image)) + CRLF + "}{\\result " + result + "}}")


def help_document(path, cache):
    where = os.path.basename(path)
    out = [head(HELP_COLOURS)]
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    titles = 0
    for n, raw in enumerate(lines, start=1):
        line = raw.rstrip()
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("^ "):
            titles += 1
            parts = []
            pos = 0
            for m in re.finditer(r"\[([A-Z]):(\w+)\]", line[2:]):
                parts.append(rtfdoc.escape_text(line[2:][pos:m.start()], where))
                if m.group(2) not in CAPSULE_COLOURS:
                    raise SourceError("%s:%d: capsule colour %r; known: %s"
                                      % (where, n, m.group(2), ", ".join(CAPSULE_COLOURS)))
                parts.append(object_rtf(capsule_picture(m.group(1), m.group(2), cache), m.group(1)))
                pos = m.end()
            parts.append(rtfdoc.escape_text(line[2:][pos:], where))
            out.append("\\pard\\qc\\cf1\\b\\f0\\fs24 " + "".join(parts) + "\\b0\\cf0\\par" + CRLF)
        elif line.startswith("~ "):
            if "|" not in line:
                raise SourceError("%s:%d: expected 'style words | text'" % (where, n))
            style, text = line[2:].split("|", 1)
            on, off = [], []
            size = 18
            align = "\\qc"
            for word in style.split():
                if word in HELP_COLOUR_INDEX:
                    if HELP_COLOUR_INDEX[word]:
                        on.append("\\cf%d" % HELP_COLOUR_INDEX[word])
                        off.append("\\cf0")
                elif word in ("italic", "bold"):
                    on.append("\\" + word[0])
                    off.append("\\" + word[0] + "0")
                elif word == "left":
                    align = "\\fi-160\\li400"
                elif word.isdigit() and 12 <= int(word) <= 28:
                    size = int(word)
                else:
                    raise SourceError("%s:%d: unknown style word %r" % (where, n, word))
            body = rtfdoc.escape_text(text.strip(), where)
            if not body:
                on, off = [], []
            out.append("\\pard%s\\f0\\fs%d" % (align, size) + "".join(on) + (" " + body if body else "")
                       + "".join(off) + "\\par" + CRLF)
        else:
            raise SourceError("%s:%d: unknown line %r" % (where, n, line))
    if titles != 1:
        raise SourceError("%s: expected one title line ('^ ...'), found %d" % (where, titles))
    out.append("}" + CRLF)
    return "".join(out)


# ---------------------------------------------------------------- main

def write(path, text):
    data = text.encode("ascii")   # anything else is a bug in the escaping above
    tmp = path + ".part"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return len(data)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--sources", default=os.path.join(CONTENT, "formulas"))
    ap.add_argument("--out", default=os.path.join(CONTENT, "documents"))
    ap.add_argument("--vectors", default=os.path.join(CONTENT, "vectors"),
                    help="folder of the formulas' outlines (SVG)")
    ap.add_argument("--cache", default=texrender.default_cache_dir())
    ap.add_argument("--only", action="append", metavar="NAME",
                    help="make only this document (topic name or 'Pomoc'); repeatable")
    ap.add_argument("--draft", action="store_true",
                    help="warn instead of failing when a picture count is off")
    args = ap.parse_args(argv)

    known = [n for n, _ in TOPICS] + [HELP_SOURCE]
    for name in args.only or []:
        if name not in known:
            ap.error("unknown document %r; known: %s" % (name, ", ".join(known)))
    os.makedirs(args.out, exist_ok=True)
    total = 0
    failed = 0
    topics = {}
    outlines = {}
    for name, count in TOPICS:
        if args.only and name not in args.only:
            continue
        # One broken source should not hide the state of the others: report and go on.
        try:
            src = os.path.join(args.sources, name + ".txt")
            if not os.path.exists(src):
                raise SourceError("missing source %s" % src)
            topics[name] = parse_topic(src)
        except SourceError as exc:
            print("error: %s" % exc, file=sys.stderr)
            failed += 1
    try:
        maths = formulas_as_math(topics.values())
    except (SourceError, mathml.MathMLError) as exc:
        print("error: %s" % exc, file=sys.stderr)
        return 1
    for name, count in TOPICS:
        if name not in topics:
            continue
        try:
            topic = topics[name]
            found = len(topic.pictures())
            if found != count:
                msg = "%s: %d pictures, the topic needs exactly %d" % (name, found, count)
                if not args.draft:
                    raise SourceError(msg)
                print("warning: " + msg, file=sys.stderr)
            images = typeset_topic(topic, args.cache)
            outlines.update(outline_topic(topic, args.cache))
            size = write(os.path.join(args.out, name + ".rtf"), topic_document(name, topic, images, maths))
            total += size
            print("%-22s %3d pictures %9d bytes" % (name, found, size))
        except (SourceError, texrender.TexError, rtfdoc.RtfError, metafile.MetafileError) as exc:
            print("error: %s" % exc, file=sys.stderr)
            failed += 1
    if not args.only or HELP_SOURCE in args.only:
        try:
            text = help_document(os.path.join(args.sources, HELP_SOURCE + ".txt"), args.cache)
            size = write(os.path.join(args.out, HELP_FILE), text)
            total += size
            print("%-22s %3d pictures %9d bytes" % (HELP_FILE, text.count("{\\pict"), size))
        except (SourceError, texrender.TexError, rtfdoc.RtfError, metafile.MetafileError) as exc:
            print("error: %s" % exc, file=sys.stderr)
            failed += 1
    if failed:
        print("%d document(s) not made" % failed, file=sys.stderr)
        return 1
    # Only a run over every topic knows which outlines no picture names any more.
    vectors.write(args.vectors, outlines, prune=not args.only)
    print("%d outlines, %d bytes" % (len(outlines), sum(len(v) for v in outlines.values())))
    print("total %d bytes" % total)
    return 0


if __name__ == "__main__":
    sys.exit(main())
