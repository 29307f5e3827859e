#!/usr/bin/python3
"""A formula copied in the viewer pastes into LibreOffice Writer as an equation.

  paste_into_writer.py HOLDER                  a table of formulas written here
  paste_into_writer.py HOLDER --documents DIR  every formula of every topic in DIR

HOLDER is kalvento-formula-clipboard. Run on an X display (xvfb-run): the holder
shows a document, whose pictures carry their LaTeX and MathML as the program's
documents do, and copies one formula after another (by Ctrl+C or by the context
menu); LibreOffice, started on the same display with a profile of its own, pastes
each into a new Writer document through its scripting bridge (python3-uno). Exactly
one Math object must arrive, nothing else, and its formula text must hold what the
MathML says, without the mark of what Math could not read.

Exits 77 (skipped) when LibreOffice Writer and Math or python3-uno are missing.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

from writer import MATH_CLASS_ID, SKIP, office_missing, paste_into_new_document, start_office, stop_office

NS = 'xmlns="http://www.w3.org/1998/Math/MathML" display="block"'

# name, LaTeX (the picture's description), MathML (7-bit, as the documents carry it),
# pieces LibreOffice's formula text must hold (its own notation: symbols as themselves,
# an accent arrow as "csup toward", a gathered block as a matrix), how the holder copies.
FORMULAS = [
    ("coulomb", r"F = \frac{1}{4\pi\varepsilon_0}\frac{q_1 q_2}{r^2}",
     f'<math {NS}><mrow><mi>F</mi><mo>=</mo><mfrac><mn>1</mn><mrow><mn>4</mn><mi>&#x3C0;</mi><msub><mi>&#x3B5;</mi>'
     '<mn>0</mn></msub></mrow></mfrac><mfrac><mrow><msub><mi>q</mi><mn>1</mn></msub><msub><mi>q</mi><mn>2</mn></msub>'
     '</mrow><msup><mi>r</mi><mn>2</mn></msup></mfrac></mrow></math>',
     ["ε", "π", "frac", "q _ 1 q _ 2", "r ^ 2"], "keys"),
    ("fraction-with-units", r"a = \frac{\Delta v}{\Delta t} = 2\,\frac{\mathrm{m}}{\mathrm{s}^2}",
     f'<math {NS}><mrow><mi>a</mi><mo>=</mo><mfrac><mrow><mi mathvariant="normal">&#x394;</mi><mi>v</mi></mrow>'
     '<mrow><mi mathvariant="normal">&#x394;</mi><mi>t</mi></mrow></mfrac><mo>=</mo><mn>2</mn>'
     '<mspace width="0.1667em"></mspace><mfrac><mi mathvariant="normal">m</mi><msup><mi mathvariant="normal">s</mi>'
     '<mn>2</mn></msup></mfrac></mrow></math>',
     ["nitalic Δ v", "frac", "nitalic s ^ 2"], "menu"),
    ("vector", r"\vec{F} = m\vec{a}",
     f'<math {NS}><mrow><mover><mi>F</mi><mo stretchy="false" style="transform:scale(0.75) translate(10%, 30%);">'
     '&#x2192;</mo></mover><mo>=</mo><mi>m</mi><mover><mi>a</mi><mo stretchy="false" '
     'style="transform:scale(0.75) translate(10%, 30%);">&#x2192;</mo></mover></mrow></math>',
     ["F csup toward", "a csup toward"], "keys"),
    ("nuclide", r"{}^{238}_{92}\mathrm{U} \to {}^{234}_{90}\mathrm{Th} + {}^{4}_{2}\mathrm{He}",
     f'<math {NS}><mrow><mmultiscripts><mi mathvariant="normal">U</mi><mprescripts></mprescripts><mn>92</mn>'
     '<mn>238</mn></mmultiscripts><mo>&#x2192;</mo><mmultiscripts><mi mathvariant="normal">Th</mi><mprescripts>'
     '</mprescripts><mn>90</mn><mn>234</mn></mmultiscripts><mo>+</mo><mmultiscripts><mi mathvariant="normal">He'
     '</mi><mprescripts></mprescripts><mn>2</mn><mn>4</mn></mmultiscripts></mrow></math>',
     ["nitalic U lsup 238 lsub 92", "nitalic Th lsup 234 lsub 90"], "menu"),
    ("polish-text", r"E_k = \frac{mv^2}{2}\ \text{(energia kinetyczna ciała)}",
     f'<math {NS}><mrow><msub><mi>E</mi><mi>k</mi></msub><mo>=</mo><mfrac><mrow><mi>m</mi><msup><mi>v</mi><mn>2</mn>'
     '</msup></mrow><mn>2</mn></mfrac><mtext>&#xA0;</mtext><mtext>(energia kinetyczna cia&#x142;a)</mtext></mrow>'
     '</math>',
     ["(energia kinetyczna ciała)", "frac"], "keys"),
    ("gathered", r"\begin{gathered} p = mv \\ E = \frac{p^2}{2m} \end{gathered}",
     f'<math {NS}><mtable><mtr><mtd><mrow><mi>p</mi><mo>=</mo><mi>m</mi><mi>v</mi></mrow></mtd></mtr><mtr><mtd>'
     '<mrow><mi>E</mi><mo>=</mo><mfrac><msup><mi>p</mi><mn>2</mn></msup><mrow><mn>2</mn><mi>m</mi></mrow></mfrac>'
     '</mrow></mtd></mtr></mtable></math>',
     ["matrix{", "p = m v", "##", "frac"], "menu"),
]


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIP)


def png(width, height):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in (x * 5 % 256, y * 9 % 256, 200))
                    for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def rtf_text(text):
    """Text in a Windows-1250 document: letters beyond ASCII as \\'xx."""
    escaped = text.replace("\\", "\\\\").replace("{", "\\{").replace("}", "\\}")
    return "".join(c if ord(c) < 128 else "\\'%02x" % c.encode("cp1250")[0] for c in escaped)


def sheet():
    """The formulas, a paragraph each, as the program's documents hold them."""
    picture = png(120, 30).hex()
    body = ""
    for _, latex, mathml, _, _ in FORMULAS:
        body += ("{\\pict{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv " + rtf_text(latex) + "}}"
                 "{\\sp{\\sn wzMathML}{\\sv " + mathml + "}}}\\pngblip\\picw120\\pich30\\picwgoal1800\\pichgoal450 "
                 + picture + "}\\par ")
    return ("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial CE;}}"
            "\\pard\\f0\\fs20 Wzory:\\par " + body + "koniec}\r\n").encode("ascii")


class Holder:
    """The viewer on the display, copying a document's formulas on request."""

    def __init__(self, program, document):
        self.process = subprocess.Popen([program, document], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def copy(self, index, method):
        self.process.stdin.write(f"{method} {index}\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if answer != f"copied {index}":
            raise SystemExit(f"the holder did not copy formula {index}: {answer!r} (exit {self.process.poll()})")

    def close(self):
        self.process.stdin.close()
        if self.process.wait(timeout=30) != 0:
            raise SystemExit(f"the holder ended with {self.process.returncode}")


def check_paste(context, holder, index, method, label, words):
    """Copies formula index, pastes it, and says what is wrong, if anything."""
    holder.copy(index, method)
    pasted = paste_into_new_document(context)
    print(f"{label} ({method}): {pasted['formula']!r}, {pasted['size'][0]} x {pasted['size'][1]} (1/100 mm)")
    if pasted["objects"] != 1 or pasted["class"] != MATH_CLASS_ID or pasted["graphics"] or pasted["text"].strip():
        return (f"{label}: {pasted['objects']} objects of class {pasted['class']!r}, "
                f"{pasted['graphics']} pictures, text {pasted['text']!r}")
    missing = [word for word in words if word not in pasted["formula"]]
    # "<?>" is the mark of what Math could not read.
    if missing or "<?>" in pasted["formula"] or not pasted["formula"].strip():
        return f"{label}: formula {pasted['formula']!r} lacks {missing}"
    return None


def paste_table(context, holder_program, workdir):
    document = os.path.join(workdir, "wzory.rtf")
    with open(document, "wb") as out:
        out.write(sheet())
    holder = Holder(holder_program, document)
    try:
        return [failure for index, (name, _, _, words, method) in enumerate(FORMULAS)
                if (failure := check_paste(context, holder, index, method, name, words))]
    finally:
        holder.close()


def paste_documents(context, holder_program, folder):
    failures = []
    total = 0
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if not name.endswith(".rtf"):
            continue
        with open(path, "rb") as data:
            count = data.read().count(b"\\sn wzDescription}")
        holder = Holder(holder_program, path)
        try:
            for index in range(count):
                method = "menu" if index % 2 else "keys"
                failure = check_paste(context, holder, index, method, f"{name} #{index}", [])
                if failure:
                    failures.append(failure)
        finally:
            holder.close()
        total += count
    print(f"{total} formulas pasted, {len(failures)} wrong")
    return failures


def main():
    if len(sys.argv) not in (2, 4) or (len(sys.argv) == 4 and sys.argv[2] != "--documents"):
        raise SystemExit(__doc__)
    holder = sys.argv[1]
    missing = office_missing()
    if missing:
        skip(missing)

    with tempfile.TemporaryDirectory(prefix="kalvento-paste-") as workdir:
        office, context = start_office(workdir)
        try:
            if len(sys.argv) == 4:
                failures = paste_documents(context, holder, sys.argv[3])
            else:
                failures = paste_table(context, holder, workdir)
        finally:
            stop_office(office, context)
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
