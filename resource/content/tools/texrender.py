"""Typeset LaTeX pages into bitmaps with latex + dvipng, and into SVG outlines with
dvisvgm, with a cache on disk.

All pages that are not cached yet go into one LaTeX document (one page each), so a
full regeneration costs one latex run and one dvipng run instead of a hundred.
Results are cached by a hash of the whole page source and the resolution, so an
unchanged formula is never typeset twice.  Only regenerating the documents needs
TeX; building the program reads the committed RTF files.
"""

import hashlib
import os
import re
import shutil
import subprocess
import tempfile

import pngio

PREAMBLE = r"""\documentclass{article}
\usepackage[T1]{fontenc}
\usepackage[utf8]{inputenc}
\usepackage{lmodern}
\usepackage{amsmath}
\usepackage{amssymb}
\pagestyle{empty}
\begin{document}
"""


class TexError(RuntimeError):
    pass


def default_cache_dir():
    base = os.environ.get("XDG_CACHE_HOME") or "/tmp"
    return os.path.join(base, "kalvento-typeset")


def math_page(latex):
    """Page source for one formula picture: display style math."""
    if not latex.strip():
        raise TexError("empty formula")
    if re.search(r"(?<!\\)%", latex):
        raise TexError("a formula may not contain a LaTeX comment (%%): %s" % latex)
    if "\n\n" in latex or re.search(r"\n\s*\n", latex):
        raise TexError("a formula may not contain a blank line: %s" % latex)
    return "$\\displaystyle %s$" % latex


def text_page(text, size=r"\small", family=r"\sffamily"):
    """Page source for a line of plain text (labels of the contact sheets)."""
    special = {"\\": r"\textbackslash{}", "{": r"\{", "}": r"\}", "$": r"\$", "&": r"\&",
               "#": r"\#", "_": r"\_", "%": r"\%", "^": r"\^{}", "~": r"\~{}"}
    escaped = "".join(special.get(ch, ch) for ch in text)
    return "{%s%s %s}" % (size, family, escaped)


def _key(page, dpi):
    h = hashlib.sha256()
    h.update(PREAMBLE.encode("utf-8"))
    h.update(b"\0%d\0" % dpi)
    h.update(page.encode("utf-8"))
    return h.hexdigest()


# Glyphs as paths (no fonts, which Qt SVG cannot use), boxes around the ink itself,
# three decimals of a point (under 1/300 of a bitmap pixel), relative path commands
# and dvisvgm's own optimisations: about a third of the size of its defaults.
SVG_OPTIONS = ["--no-fonts", "--exact-bbox", "--precision=3", "--relative", "--optimize"]
VECTOR = "svg"  # the "resolution" of an outline in the cache's keys


def _run(cmd, cwd):
    proc = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          stdin=subprocess.DEVNULL)
    return proc.returncode, proc.stdout.decode("utf-8", "replace")


def _latex_errors(log_text):
    lines = log_text.splitlines()
    out = []
    for i, line in enumerate(lines):
        if line.startswith("!"):
            out.extend(lines[i:i + 3])
    return "\n".join(out) or log_text[-2000:]


def _cached(page, dpi, cache_dir):
    if dpi == VECTOR:
        return os.path.join(cache_dir, _key(page, 0) + ".svg")
    return os.path.join(cache_dir, _key(page, dpi) + ".png")


def _draw(dpi, work):
    """Run dvipng or dvisvgm over batch.dvi; page n is written to page<n>.png/.svg."""
    if dpi == VECTOR:
        return _run(["dvisvgm"] + SVG_OPTIONS + ["--page=1-", "--output=page%5p.svg",
                                                 "batch.dvi"], work)
    return _run(["dvipng", "-q", "-D", str(dpi), "-T", "tight", "-bg", "White",
                 "-o", "page%05d.png", "batch.dvi"], work)


def _typeset_batch(pages, dpi, cache_dir):
    """Typeset pages (all uncached) and store each result in the cache."""
    for tool in ("latex", "dvisvgm" if dpi == VECTOR else "dvipng"):
        if shutil.which(tool) is None:
            raise TexError("%s not found: install texlive-latex-base, "
                           "texlive-latex-recommended, dvipng and dvisvgm "
                           "(tools/install-typesetting.sh)" % tool)
    with tempfile.TemporaryDirectory(prefix="kalvento-tex-") as work:
        src = PREAMBLE + "".join("%s\n\\clearpage\n" % p for p in pages) + "\\end{document}\n"
        with open(os.path.join(work, "batch.tex"), "w", encoding="utf-8") as f:
            f.write(src)
        rc, _out = _run(["latex", "-interaction=nonstopmode", "-halt-on-error", "batch.tex"], work)
        if rc != 0:
            log = ""
            log_path = os.path.join(work, "batch.log")
            if os.path.exists(log_path):
                with open(log_path, encoding="utf-8", errors="replace") as f:
                    log = f.read()
            raise TexError(_latex_errors(log))
        rc, out = _draw(dpi, work)
        if rc != 0:
            raise TexError("drawing the pages failed:\n" + out)
        ext = ".svg" if dpi == VECTOR else ".png"
        for n, page in enumerate(pages, start=1):
            drawn = os.path.join(work, "page%05d%s" % (n, ext))
            if not os.path.exists(drawn):
                raise TexError("no picture was drawn for page %d: %s" % (n, page))
            os.makedirs(cache_dir, exist_ok=True)
            final = _cached(page, dpi, cache_dir)
            shutil.copyfile(drawn, final + ".part")
            os.replace(final + ".part", final)


def _typeset_missing(pages, dpi, cache_dir):
    """Typeset what is not cached; a batch that fails is retried page by page so that
    the error names the page."""
    missing = []
    for p in pages:
        if p not in missing and not os.path.exists(_cached(p, dpi, cache_dir)):
            missing.append(p)
    if missing:
        try:
            _typeset_batch(missing, dpi, cache_dir)
        except TexError:
            for p in missing:
                try:
                    _typeset_batch([p], dpi, cache_dir)
                except TexError as exc:
                    raise TexError("cannot typeset:\n  %s\n%s" % (p, exc)) from None
            raise


def render(pages, dpi, cache_dir=None):
    """Return one (width, height, RGB rows) per page source, typesetting what is not cached."""
    cache_dir = cache_dir or default_cache_dir()
    _typeset_missing(pages, dpi, cache_dir)
    images = []
    for p in pages:
        with open(_cached(p, dpi, cache_dir), "rb") as f:
            images.append(pngio.decode(f.read()))
    return images


def render_outlines(pages, cache_dir=None):
    """Return one SVG text per page source (dvisvgm, glyphs as paths, the viewBox in
    points around the exact ink), typesetting what is not cached."""
    cache_dir = cache_dir or default_cache_dir()
    _typeset_missing(pages, VECTOR, cache_dir)
    outlines = []
    for p in pages:
        with open(_cached(p, VECTOR, cache_dir), encoding="utf-8") as f:
            outlines.append(f.read())
    return outlines
