#!/usr/bin/python3
"""Render every picture of the generated documents into one PNG per document.

    python3 tools/contact_sheets.py [OUTPUT_DIR] [--only NAME]

Default output: <repository>/build/contact-sheets/.  The pictures are read back from
the committed RTF files (not from the sources), so the sheet shows what the program
will show.  Each picture appears twice: its bitmap at 1:1 inside a thin blue frame
(so clipping at an edge shows), and beside it at display size (1/1.6, box-filtered),
roughly as a reader sees it at 96 dpi.  The label gives the formula's name and the
bitmap and display sizes.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import metafile   # noqa: E402
import pngio      # noqa: E402
import rtfdoc     # noqa: E402
import texrender  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.dirname(HERE)
REPO = os.path.dirname(os.path.dirname(CONTENT))

BACKGROUND = (236, 236, 236)
FRAME = (90, 140, 255)
GAP = 14
LABEL_DPI = 110


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = bytearray(bytes(BACKGROUND) * (width * height))

    def paste(self, x0, y0, image):
        w, h, rows = image
        for y in range(h):
            if 0 <= y0 + y < self.h:
                start = ((y0 + y) * self.w + x0) * 3
                self.px[start:start + w * 3] = rows[y]

    def rect(self, x0, y0, w, h, colour):
        for x in range(x0, x0 + w):
            for y in (y0, y0 + h - 1):
                i = (y * self.w + x) * 3
                self.px[i:i + 3] = bytes(colour)
        for y in range(y0, y0 + h):
            for x in (x0, x0 + w - 1):
                i = (y * self.w + x) * 3
                self.px[i:i + 3] = bytes(colour)

    def png(self):
        rows = [bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3]) for y in range(self.h)]
        return pngio.encode(self.w, self.h, rows)


def shrink(image, factor):
    """Box-filter an image down by a (non-integer) factor."""
    w, h, rows = image
    ow, oh = max(1, round(w / factor)), max(1, round(h / factor))

    def weights(n_in, n_out):
        table = []
        for o in range(n_out):
            a, b = o * n_in / n_out, (o + 1) * n_in / n_out
            ws = []
            i = int(a)
            while i < b and i < n_in:
                lo, hi = max(a, i), min(b, i + 1)
                if hi > lo:
                    ws.append((i, (hi - lo) / (b - a)))
                i += 1
            table.append(ws)
        return table

    wx, wy = weights(w, ow), weights(h, oh)
    tmp = []
    for row in rows:
        out = []
        for ws in wx:
            for c in range(3):
                out.append(sum(row[3 * i + c] * f for i, f in ws))
        tmp.append(out)
    result = []
    for ws in wy:
        line = bytearray()
        for k in range(ow * 3):
            line.append(min(255, max(0, round(sum(tmp[i][k] * f for i, f in ws)))))
        result.append(bytes(line))
    return ow, oh, result


def enlarge(image, k):
    w, h, rows = image
    out = []
    for row in rows:
        line = b"".join(row[3 * x:3 * x + 3] * k for x in range(w))
        out.extend([line] * k)
    return w * k, h * k, out


def labels_for(doc):
    """Formula name (and caption) of each picture, from the paragraph structure."""
    paras = doc.paragraphs
    holders = {p.paragraph for p in doc.pictures}

    def filled(i):
        return i in holders or bool(paras[i].strip())

    out = []
    for pic in doc.pictures:
        i = pic.paragraph - 1
        captions = []
        while i > 1 and filled(i) and filled(i - 1):
            if i not in holders:
                captions.append(paras[i].strip())
            i -= 1
        name = paras[i].strip() if i >= 0 else ""
        label = name
        if captions:
            label += " -- " + captions[0]
        out.append(label)
    return out


def sheet(doc_name, data, cache, scale):
    doc = rtfdoc.read(data)
    items = []
    labels = labels_for(doc)
    pages = []
    pics = []
    for n, (pic, label) in enumerate(zip(doc.pictures, labels), start=1):
        image = metafile.parse(pic.data)
        w, h, _ = image
        goal = (pic.words.get("picwgoal"), pic.words.get("pichgoal"))
        text = "%d. %s   [%dx%d px, %dx%d twips]" % (n, label[:150], w, h, goal[0], goal[1])
        pages.append(texrender.text_page(text))
        pics.append(image)
    label_images = texrender.render(pages, LABEL_DPI, cache) if pages else []
    for image, label_image, pic in zip(pics, label_images, doc.pictures):
        if pic.in_object:
            shown = enlarge(image, 4)
        else:
            shown = shrink(image, scale)
        items.append((label_image, image, shown))
    if not items:
        return None
    width = max(max(l[0], 2 + i[0] + 2 + GAP + s[0]) for l, i, s in items) + 2 * GAP
    height = GAP + sum(l[1] + 4 + max(i[1] + 2, s[1]) + GAP for l, i, s in items)
    canvas = Canvas(width, height)
    y = GAP
    for label_image, image, shown in items:
        canvas.paste(GAP, y, label_image)
        y += label_image[1] + 4
        canvas.rect(GAP, y, image[0] + 2, image[1] + 2, FRAME)
        canvas.paste(GAP + 1, y + 1, image)
        canvas.paste(GAP + image[0] + 2 + GAP, y + 1, shown)
        y += max(image[1] + 2, shown[1]) + GAP
    return canvas.png()


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("output", nargs="?", default=os.path.join(REPO, "build", "contact-sheets"))
    ap.add_argument("--documents", default=os.path.join(CONTENT, "documents"))
    ap.add_argument("--cache", default=texrender.default_cache_dir())
    ap.add_argument("--only", action="append", metavar="NAME")
    args = ap.parse_args(argv)
    sys.path.insert(0, HERE)
    import make_documents
    os.makedirs(args.output, exist_ok=True)
    names = [(n, n + ".rtf") for n, _ in make_documents.TOPICS]
    names.append(("Pomoc", make_documents.HELP_FILE))
    status = 0
    for name, filename in names:
        if args.only and name not in args.only:
            continue
        path = os.path.join(args.documents, filename)
        if not os.path.exists(path):
            print("missing %s" % path, file=sys.stderr)
            status = 1
            continue
        with open(path, "rb") as f:
            data = f.read()
        try:
            png = sheet(name, data, args.cache, make_documents.DISPLAY_SCALE)
        except (rtfdoc.RtfError, metafile.MetafileError, texrender.TexError) as exc:
            print("%s: %s" % (filename, exc), file=sys.stderr)
            status = 1
            continue
        if png is None:
            print("%-22s no pictures" % name)
            continue
        out = os.path.join(args.output, name + ".png")
        with open(out, "wb") as f:
            f.write(png)
        print("%-22s %s" % (name, out))
    return status


if __name__ == "__main__":
    sys.exit(main())
