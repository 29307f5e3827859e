#!/usr/bin/python3
"""Check the generated documents against the form the program relies on.

    python3 tools/check_documents.py [--libreoffice] [DOCUMENTS_DIR [SOURCES_DIR]]

Reads the RTF files as they are committed and reports every problem found; the exit
status is 1 if there was any.  It checks the bytes (7-bit ASCII, CRLF), the header,
font and colour tables, the heading paragraph, the picture counts, every picture's
metafile, sizes and description, every formula's MathML (it parses, its root is
<math>) and Polish reading (no LaTeX left in it, the one the reading rules make of the
MathML), the bullets, the prefix table and the help document's objects and addresses;
and that each topic document still matches its source (same pictures, every formula
name present), so a stale document is caught.

With --libreoffice (or KALVENTO_CHECK_LIBREOFFICE=1) and soffice installed, every
formula's MathML also goes through LibreOffice (to an ODF formula, then to PDF) and
the PDF's text must not hold LibreOffice's error mark "\u00bf".
"""

import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_documents as md   # noqa: E402
import metafile               # noqa: E402
import polish_reading         # noqa: E402
import rtfdoc                 # noqa: E402

MATHML_NAMESPACE = "http://www.w3.org/1998/Math/MathML"
LIBREOFFICE_ERROR_MARK = "\u00bf"

HEADER = b"{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1045"
FONT_TABLE = (b"{\\fonttbl{\\f0\\fswiss\\fcharset238{\\*\\fname Arial;}Arial CE;}"
              b"{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fswiss Arial;}")
SYMBOL = b"{\\f3\\fnil\\fcharset2 Symbol;}"
TOPIC_COLOURS = b"{\\colortbl ;\\red0\\green0\\blue128;}"
HELP_COLOURS = b"{\\colortbl ;\\red128\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
# Negative exponents carry a minus sign, not a hyphen: Windows-1250 has no U+2212, so
# the en dash stands for it, as in the captions.
MINUS = "\u2013"
PREFIXES = [("9", "giga", "G"), ("6", "mega", "M"), ("3", "kilo", "k"), ("2", "hekto", "h"),
            ("1", "deka", "da"), (MINUS + "1", "decy", "d"), (MINUS + "2", "centy", "c"),
            (MINUS + "3", "mili", "m"), (MINUS + "6", "mikro", "\u00b5"), (MINUS + "9", "nano", "n"),
            (MINUS + "12", "piko", "p")]


class Report:
    def __init__(self):
        self.problems = []
        self.where = ""

    def fail(self, text):
        self.problems.append("%s: %s" % (self.where, text))

    def expect(self, cond, text):
        if not cond:
            self.fail(text)
        return cond


def check_bytes(rep, data):
    rep.expect(all(b < 128 for b in data), "bytes outside 7-bit ASCII")
    rep.expect(data.count(b"\n") == data.count(b"\r\n") and data.count(b"\r") == data.count(b"\r\n"),
               "line ends other than CRLF")
    rep.expect(data.startswith(HEADER), "does not begin with %r" % HEADER.decode())


def check_tables(rep, data, symbol_expected, colours):
    fonts = FONT_TABLE + (SYMBOL if symbol_expected else b"") + b"}"
    rep.expect(data.startswith(HEADER + fonts), "font table differs from the expected Arial%s entries"
               % (" + Symbol" if symbol_expected else ""))
    if not symbol_expected:
        rep.expect(b"Symbol;" not in data and b"\\f3" not in data, "Symbol font in a document without bullets")
    else:
        body = data.find(b"\\viewkind4")
        uses = [m.start() for m in re.finditer(rb"\\f3(?!\d)", data) if m.start() > body]
        bullet_uses = [m.start() + len(b"{\\pntext") for m in re.finditer(rb"\{\\pntext\\f3\\'b7\\tab\}", data)]
        rep.expect(set(uses) <= set(bullet_uses), "Symbol font used outside a bullet")
    pos = data.find(b"\\viewkind4\\uc1")
    rep.expect(pos > 0 and colours in data[:pos], "colour table is not exactly %r" % colours.decode())
    rep.expect(data.count(b"\\colortbl") == 1, "more than one colour table")


def check_picture(rep, pic, n, formula):
    w = pic.words
    label = "picture %d" % n
    if not rep.expect(w.get("wmetafile") == 8, "%s is not \\wmetafile8" % label):
        return
    try:
        width, height, _rows = metafile.parse(pic.data)
    except (metafile.MetafileError, rtfdoc.RtfError) as exc:
        rep.fail("%s: %s" % (label, exc))
        return
    gw, gh = w.get("picwgoal"), w.get("pichgoal")
    if not rep.expect(gw is not None and gh is not None and w.get("picw") and w.get("pich"),
                      "%s lacks \\picw, \\pich, \\picwgoal or \\pichgoal" % label):
        return
    rep.expect(719 <= gw <= 3990 and 330 <= gh <= 2564,
               "%s display size %dx%d twips outside 719-3990 x 330-2564" % (label, gw, gh))
    # \picw is the same size as \picwgoal, in hundredths of a millimetre
    rep.expect(abs(w["picw"] - gw * 2540 / 1440) <= 2 and abs(w["pich"] - gh * 2540 / 1440) <= 2,
               "%s \\picw/\\pich disagree with its goal size" % label)
    if formula:
        rep.expect(width >= 1.5 * gw / 15 - 0.5 and height >= 1.5 * gh / 15 - 0.5,
                   "%s has %dx%d px for a %dx%d twip display: not sharp at 1.5x" % (label, width, height, gw, gh))
        desc = pic.description
        rep.expect(desc is not None and desc.strip(), "%s has no wzDescription (LaTeX source)" % label)
        if desc:
            depth = 0
            for ch in re.sub(r"\\[{}]", "", desc):
                depth += {"{": 1, "}": -1}.get(ch, 0)
                if depth < 0:
                    break
            rep.expect(depth == 0, "%s description has unbalanced braces: %s" % (label, desc))
        check_math(rep, pic, label)


def check_math(rep, pic, label):
    """The formula's MathML parses with a <math> root; its reading holds no LaTeX and is
    what the reading rules make of that MathML."""
    mathml = pic.properties.get(rtfdoc.MATHML)
    reading = pic.properties.get(rtfdoc.READING)
    if not rep.expect(mathml, "%s has no wzMathML" % label):
        return
    try:
        root = ET.fromstring(mathml)
    except ET.ParseError as exc:
        rep.fail("%s MathML does not parse: %s" % (label, exc))
        return
    rep.expect(root.tag == "{%s}math" % MATHML_NAMESPACE, "%s MathML root is %s, not <math>" % (label, root.tag))
    if not rep.expect(reading and reading.strip(), "%s has no wzReading" % label):
        return
    rep.expect(not re.search(r"[\\{}_^]", reading), "%s reading keeps LaTeX: %s" % (label, reading))
    rep.expect(reading.endswith("."), "%s reading does not end with a full stop: %s" % (label, reading))
    try:
        fresh = polish_reading.read(mathml)
    except polish_reading.ReadingError as exc:
        rep.fail("%s: %s" % (label, exc))
        return
    rep.expect(fresh == reading, "%s reading is not what the reading rules make: regenerate the documents"
               % label)


def check_libreoffice(formulas, soffice):
    """Labels of the formulas whose MathML LibreOffice marks as an error: all of
    them go through one soffice run to ODF and one to PDF."""
    bad = []
    with tempfile.TemporaryDirectory(prefix="kalvento-mathml-") as tmp:
        names = []
        for n, (_label, mathml) in enumerate(formulas):
            name = os.path.join(tmp, "f%03d.mml" % n)
            with open(name, "w", encoding="utf-8") as f:
                f.write('<?xml version="1.0" encoding="UTF-8"?>\n' + mathml)
            names.append(name)
        profile = "-env:UserInstallation=file://" + os.path.join(tmp, "profile")
        for target in ("odf", "pdf"):
            inputs = names if target == "odf" else sorted(glob.glob(os.path.join(tmp, "*.odf")))
            try:
                subprocess.run([soffice, "--headless", profile, "--convert-to", target, "--outdir", tmp]
                               + inputs, capture_output=True, check=False, timeout=900)
            except subprocess.TimeoutExpired:
                break   # what was not converted counts as failed below
        for n, (label, _mathml) in enumerate(formulas):
            pdf = os.path.join(tmp, "f%03d.pdf" % n)
            text = ""
            if os.path.exists(pdf):
                run = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, check=False)
                text = run.stdout.decode("utf-8", "replace")
            if not text.strip() or LIBREOFFICE_ERROR_MARK in text:
                bad.append(label)
    return bad


def mathml_of(filename, data):
    """(label, MathML) of a document's pictures; a document that does not read has
    none (check_topic reports why)."""
    try:
        pictures = rtfdoc.read(data).pictures
    except rtfdoc.RtfError:
        return []
    return [("%s: picture %d" % (filename, n), p.properties.get(rtfdoc.MATHML, ""))
            for n, p in enumerate(pictures, start=1)]


def check_sources(rep, name, doc, sources):
    """The committed document must be what its source makes: same pictures, same names."""
    path = os.path.join(sources, name + ".txt")
    if not os.path.exists(path):
        return
    try:
        topic = md.parse_topic(path)
    except md.SourceError as exc:
        rep.fail("source: %s" % exc)
        return
    wanted = [" ".join(p[1].split()) for p in topic.pictures()]
    found = [" ".join((p.description or "").split()) for p in doc.pictures]
    rep.expect(wanted == found, "pictures differ from formulas/%s.txt: regenerate the documents" % name)
    texts = set(doc.paragraphs)
    missing = [e.name for e in topic.entries if rtfdoc.plain_of_marked(e.name) not in texts]
    rep.expect(not missing, "formula names missing from the document: %s" % missing)


def check_topic(rep, name, count, data, sources=None):
    bullets = name in md.BULLET_TOPICS
    check_bytes(rep, data)
    check_tables(rep, data, bullets, TOPIC_COLOURS)
    heading = b"\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs16 " + rtfdoc.escape_text(name).encode() + b"\\cf0\\b0\\par"
    rep.expect(heading in data, "heading paragraph is not centred, bold, navy, 8 pt")
    try:
        doc = rtfdoc.read(data)
    except rtfdoc.RtfError as exc:
        rep.fail("cannot read: %s" % exc)
        return
    rep.expect(doc.paragraphs[:1] == [name], "first paragraph is %r, expected %r"
               % (doc.paragraphs[:1], name))
    rep.expect(len(doc.paragraphs) > 1 and doc.paragraphs[1] == "", "no empty paragraph after the heading")
    rep.expect(len(doc.pictures) == count, "%d pictures, expected %d" % (len(doc.pictures), count))
    rep.expect(not doc.objects, "embedded objects in a topic document")
    for n, pic in enumerate(doc.pictures, start=1):
        check_picture(rep, pic, n, formula=True)
        # a picture sits in a paragraph of its own, under a formula's name or caption
        holder = doc.paragraphs[pic.paragraph] if pic.paragraph < len(doc.paragraphs) else None
        rep.expect(holder is not None and holder.strip() == "", "picture %d shares its paragraph with text" % n)
        rep.expect(pic.paragraph >= 3 and doc.paragraphs[pic.paragraph - 1].strip() != ""
                   or any(p.paragraph == pic.paragraph - 1 for p in doc.pictures),
                   "picture %d has no name or caption above it" % n)
    # the MathML's namespace is the one address a topic may hold
    low = data.lower().replace(MATHML_NAMESPACE.lower().encode(), b"")
    for word in (b"http", b"www", b"@", b"\\field", b"hyperlink"):
        rep.expect(word not in low, "contains %r" % word.decode())
    if bullets:
        rep.expect(len(doc.bullets) >= 2, "expected a few bulleted paragraphs, found %d" % len(doc.bullets))
    else:
        rep.expect(not doc.bullets, "bulleted paragraphs in a document that has no Symbol font")
    texts = "\n".join(doc.paragraphs)
    rep.expect("\ufffd" not in texts, "undecodable text")
    if sources:
        check_sources(rep, name, doc, sources)
    if name == "Przedrostki":
        check_prefixes(rep, doc, data)


def check_prefixes(rep, doc, data):
    rows = [p for p in doc.paragraphs[2:] if p.strip()]
    if not rep.expect(len(rows) == 12, "prefix table has %d rows, expected 12" % len(rows)):
        return
    rep.expect(rows[0].split("\t") == ["Mno\u017cnik", "Przedrostek", "Symbol"],
               "prefix heading row is %r" % rows[0])
    for row, (exp, prefix, symbol) in zip(rows[1:], PREFIXES):
        rep.expect(row.split("\t") == ["10" + exp, prefix, symbol], "prefix row %r, expected 10^%s %s %s"
                   % (row, exp, prefix, symbol))
        rep.expect(("10{\\super %s}" % rtfdoc.escape_text(exp)).encode() in data,
                   "exponent %s is not a superscript" % exp)


def check_help(rep, data):
    check_bytes(rep, data)
    check_tables(rep, data, False, HELP_COLOURS)
    try:
        doc = rtfdoc.read(data)
    except rtfdoc.RtfError as exc:
        rep.fail("cannot read: %s" % exc)
        return
    rep.expect(len(doc.objects) == 2, "%d embedded objects, expected 2" % len(doc.objects))
    rep.expect(len(doc.pictures) == 2 and all(p.in_object for p in doc.pictures),
               "expected exactly the two object result pictures")
    rep.expect(b"\\pard\\qc\\cf1\\b\\f0\\fs24 {\\object" in data, "title is not a centred 12 pt line")
    rep.expect(doc.paragraphs and doc.paragraphs[0] == "ALENTO",
               "title text around the objects is %r" % (doc.paragraphs[:1],))
    for n, obj in enumerate(doc.objects, start=1):
        label = "object %d" % n
        rep.expect(obj.objclass == "Paint.Picture", "%s class %r" % (label, obj.objclass))
        rep.expect("objemb" in obj.words and obj.words.get("objw") == 719 and obj.words.get("objh") == 330,
                   "%s is not \\objemb\\objw719\\objh330" % label)
        try:
            blob = obj.data
            version, fmt, clen = struct.unpack("<III", blob[:12])
            cls = blob[12:12 + clen]
            pos = 12 + clen
            topic_len, item_len, native_len = struct.unpack("<III", blob[pos:pos + 12])
            native = blob[pos + 12:]
        except (ValueError, struct.error) as exc:
            rep.fail("%s: unreadable OLE data (%s)" % (label, exc))
            continue
        rep.expect((version, fmt) == (0x501, 2), "%s OLE version/format %#x/%d" % (label, version, fmt))
        rep.expect(cls in (b"PBrush\0", b"Paint.Picture\0"), "%s OLE class %r" % (label, cls))
        rep.expect((topic_len, item_len) == (0, 0), "%s topic/item names not empty" % label)
        rep.expect(native_len == 3232 and len(native) == 3232, "%s native data %d/%d bytes, expected 3232"
                   % (label, native_len, len(native)))
        bf = struct.unpack("<2sIHHI", native[:14])
        bi = struct.unpack("<IiiHHI", native[14:34])
        rep.expect(bf == (b"BM", 3222, 0, 0, 54) and bi == (40, 48, 22, 1, 24, 0),
                   "%s native data is not a 48x22 24-bit BMP file" % label)
        rep.expect(native[3222:] == b"\0" * 10, "%s padding is not ten zero bytes" % label)
        if obj.result is None:
            rep.fail("%s has no result picture" % label)
            continue
        check_picture(rep, obj.result, n, formula=False)
        rep.expect((obj.result.words.get("picwgoal"), obj.result.words.get("pichgoal")) == (719, 330),
                   "%s result picture is not 719x330 twips" % label)
        try:
            w, h, rows = metafile.parse(obj.result.data)
            rep.expect((w, h) == (48, 22) and metafile.build_dib(w, h, rows) == native[14:3222],
                       "%s result bitmap differs from its native BMP" % label)
        except metafile.MetafileError:
            pass
    text = "\n".join(doc.paragraphs)
    rep.expect("wersja 1.0" in text, "no version line")
    urls = re.findall(r"https://[^\s]+", text)
    rep.expect(len(urls) == 3 and all(re.match(r"https://([\w.-]+\.)?example\.(org|com|net)(/|$)", u) for u in urls),
               "expected three https:// addresses under example domains, found %r" % urls)
    mails = re.findall(r"[\w.-]+@[\w.-]+", text)
    rep.expect(len(mails) == 1 and re.search(r"@example\.(org|com|net)$", mails[0]),
               "expected one e-mail address under an example domain, found %r" % mails)
    rep.expect(b"\\field" not in data and b"HYPERLINK" not in data, "hyperlink fields")
    rep.expect(b"\\i" in data and b"\\cf2" in data and b"\\cf3" in data, "no italic, red or blue text")


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    with_libreoffice = "--libreoffice" in argv or os.environ.get("KALVENTO_CHECK_LIBREOFFICE") == "1"
    argv = [a for a in argv if a != "--libreoffice"]
    folder = argv[0] if argv else os.path.join(md.CONTENT, "documents")
    sources = argv[1] if len(argv) > 1 else os.path.join(md.CONTENT, "formulas")
    rep = Report()
    expected = {n + ".rtf" for n, _ in md.TOPICS} | {md.HELP_FILE}
    present = set(os.listdir(folder)) if os.path.isdir(folder) else set()
    rep.where = folder
    rep.expect(not (present - expected), "unexpected files %s" % sorted(present - expected))
    total = 0
    formulas = []   # (label, MathML) for LibreOffice
    for name, count in md.TOPICS + [(None, 2)]:
        filename = md.HELP_FILE if name is None else name + ".rtf"
        rep.where = filename
        path = os.path.join(folder, filename)
        if not rep.expect(os.path.exists(path), "missing"):
            continue
        with open(path, "rb") as f:
            data = f.read()
        total += len(data)
        if name is None:
            check_help(rep, data)
        else:
            check_topic(rep, name, count, data, sources)
            if with_libreoffice:
                formulas += mathml_of(filename, data)
    if with_libreoffice:
        soffice = shutil.which("soffice")
        rep.where = "LibreOffice"
        if not soffice or not shutil.which("pdftotext"):
            print("LibreOffice check skipped: soffice or pdftotext is not installed")
        else:
            bad = check_libreoffice(formulas, soffice)
            for label in bad:
                rep.fail("%s: LibreOffice shows its error mark" % label)
            print("LibreOffice: %d of %d formulas convert without the error mark"
                  % (len(formulas) - len(bad), len(formulas)))
    for p in rep.problems:
        print(p)
    print("%d problem(s); %d documents, %d bytes" % (len(rep.problems), len(expected), total))
    return 1 if rep.problems else 0


if __name__ == "__main__":
    sys.exit(main())
