"""The outline (SVG) of each formula picture, drawn by the program where the bitmap
would be enlarged: on a zoomed viewer, a screen of more than one device pixel per
pixel, and on paper.

An outline is named by its picture's description, the LaTeX as the document stores it
(blanks folded to one space): the first 16 hex digits of its SHA-256 in UTF-8. The
description is what survives a regeneration unchanged as long as the formula does,
while the bitmap's bytes change with any TeX or dvipng update; the program reads the
same description from the picture and finds its outline without any table.

Each outline's viewBox is the picture's whole bitmap frame (margin and padding
included), so the program draws it into the picture's own rectangle and the ink lands
where the bitmap's ink is.
"""

import hashlib
import os
import re

SUFFIX = ".svg"

_ROOT = re.compile(r"<svg\b[^>]*>", re.S)
_VIEWBOX = re.compile(r"viewBox='([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)'")


class VectorError(ValueError):
    pass


def description_key(latex):
    """The name of a picture's outline, from its LaTeX as the document stores it."""
    stored = " ".join(latex.split())
    return hashlib.sha256(stored.encode("utf-8")).hexdigest()[:16]


def framed(svg, ink, frame, dpi, display_scale):
    """The outline dvisvgm drew (viewBox in points around the exact ink), its root
    replaced by one whose viewBox is the bitmap's frame.

    ink: (width, height) of the bitmap's ink in pixels (dvipng's tight box);
    frame: (width, height, left, top) of the framed bitmap and where the ink sits in it.
    The outline's ink is centred on the bitmap's: the two boxes differ by under a pixel.
    """
    root = _ROOT.search(svg)
    box = _VIEWBOX.search(root.group(0)) if root else None
    if not box:
        raise VectorError("dvisvgm wrote no viewBox")
    x, y, w, h = (float(v) for v in box.groups())
    pt = 72.0 / dpi  # one bitmap pixel in points
    ink_w, ink_h = ink
    frame_w, frame_h, left, top = frame
    vx = x - left * pt - (ink_w * pt - w) / 2
    vy = y - top * pt - (ink_h * pt - h) / 2
    head = ("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
            "version='1.2' baseProfile='tiny' width='%.2f' height='%.2f' viewBox='%.3f %.3f %.3f %.3f'>"
            % (frame_w / display_scale, frame_h / display_scale, vx, vy, frame_w * pt, frame_h * pt))
    body = svg[root.end():]
    return head + re.sub(r"\n+", "\n", body).strip() + "\n"


def write(folder, outlines, prune):
    """Write {key: svg} into folder; with prune, remove outlines no picture names."""
    os.makedirs(folder, exist_ok=True)
    for key, svg in outlines.items():
        path = os.path.join(folder, key + SUFFIX)
        data = svg.encode("ascii")
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        except FileNotFoundError:
            pass
        with open(path + ".part", "wb") as f:
            f.write(data)
        os.replace(path + ".part", path)
    if prune:
        for name in os.listdir(folder):
            if name.endswith(SUFFIX) and name[:-len(SUFFIX)] not in outlines:
                os.remove(os.path.join(folder, name))
