"""The MathML of a formula picture, made from its LaTeX with temml (tools/node).

temml is given the picture's LaTeX after `normalise`, a few rewrites that keep the
meaning and give LibreOffice (and our reading rules) MathML they understand: the
nuclide macro of Fizyka współczesna becomes \\prescript, |...| becomes
\\lvert...\\rvert, \\arraycolsep goes, an aligned cell that begins with its relation
gets an empty group before it, and an integral's limits are grouped.  The sources and
the pictures' descriptions keep the LaTeX as written.

All pictures go to node in one batch (tools/node/to_mathml.js), so node starts once
per run.  `tools/install-mathml.sh` installs the pinned temml.
"""

import json
import os
import re
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
NODE_DIR = os.path.join(HERE, "node")
SCRIPT = os.path.join(NODE_DIR, "to_mathml.js")


class MathMLError(RuntimeError):
    pass


# ---------------------------------------------------------------- normalising

def _group(text, i):
    """The braced group starting at text[i] ('{'): its content and the index after it."""
    if i >= len(text) or text[i] != "{":
        raise MathMLError("expected '{' at %d in %r" % (i, text))
    depth = 0
    for j in range(i, len(text)):
        if text[j] == "\\":
            continue
        if text[j] == "{" and text[j - 1] != "\\":
            depth += 1
        elif text[j] == "}" and text[j - 1] != "\\":
            depth -= 1
            if depth == 0:
                return text[i + 1:j], j + 1
    raise MathMLError("unbalanced braces in %r" % text)


_NUCLIDE_DEF = re.compile(r"\\def\\([a-zA-Z]+)#1#2#3#4")


def _nuclide_macro(latex):
    """\\def\\n#1#2#3#4{...\\makebox...} used as \\n{width}{A}{Z}{X} -> \\prescript{A}{Z}{\\mathrm{X}}."""
    m = _NUCLIDE_DEF.search(latex)
    if not m:
        return latex
    body, end = _group(latex, m.end())
    if "\\makebox" not in body:
        return latex
    latex = latex[:m.start()] + latex[end:]
    call = re.compile(r"\\%s(?![a-zA-Z])\s*" % re.escape(m.group(1)))
    out, pos = [], 0
    for c in call.finditer(latex):
        if c.start() < pos:
            continue
        args, i = [], c.end()
        for _ in range(4):
            arg, i = _group(latex, i)
            args.append(arg)
        out.append(latex[pos:c.start()])
        # A mark after the nuclide (an excited nucleus, X*) belongs to its symbol.
        mark = re.match(r"\s*\^\s*\{([^{}]*)\}", latex[i:])
        symbol = "\\mathrm{%s}" % args[3]
        if mark:
            symbol = "%s^{%s}" % (symbol, mark.group(1))
            i += mark.end()
        out.append("\\prescript{%s}{%s}{%s}" % (args[1], args[2], symbol))
        pos = i
    out.append(latex[pos:])
    return "".join(out)


def _absolute_values(latex):
    """|x| -> \\lvert x\\rvert, the bars taken in pairs."""
    parts = re.split(r"(?<!\\)\|", latex)
    if len(parts) % 2 == 0:
        raise MathMLError("odd number of '|' in %r" % latex)
    out = [parts[0]]
    for k, part in enumerate(parts[1:]):
        out.append("\\lvert " if k % 2 == 0 else "\\rvert ")
        out.append(part)
    return "".join(out)


def _drop_arraycolsep(latex):
    return re.sub(r"\\arraycolsep\s*=?\s*-?[\d.]+\s*(pt|em|ex|mm)\s*", "", latex)


def _plain_arrays(latex):
    """Rules between an array's columns and rows go: LibreOffice marks them as errors,
    and the table reads the same without them."""
    latex = re.sub(r"(\\begin\{array\}\{)([^{}]*)\}", lambda m: m.group(1) + m.group(2).replace("|", "") + "}", latex)
    return re.sub(r"\\hline\s*", "", latex)


def _scripts_for_libreoffice(latex):
    """E_{n_2} -> E_{{}n_2} and X^{*} -> X^{\\text{*}}: LibreOffice reads a subscript that is
    itself subscripted as a second subscript of the base, and a bare star as an operator
    with nothing to act on; both are error marks there."""
    latex = re.sub(r"_\{(\\?[A-Za-z]+_(?:\{[^{}]*\}|\w))\}", r"_{{}\1}", latex)
    return re.sub(r"\^\s*\{\s*\*\s*\}", r"^{\\text{*}}", latex)


def _relations_into_cells(latex):
    """In aligned rows, 'a &= b' -> 'a & {}= b': a cell no longer begins with the bare
    relation, which LibreOffice cannot lay out, and still carries it in its text."""
    def fix(m):
        body = re.sub(r"&\s*(=|\\approx)", lambda r: "&{}" + r.group(1), m.group(2))
        return m.group(1) + body + m.group(3)
    return re.sub(r"(\\begin\{aligned\})(.*?)(\\end\{aligned\})", fix, latex, flags=re.S)


def _integral_limits(latex):
    """\\int_{V_1}^{V_2} -> \\int_{{}V_1}^{{}V_2}: LibreOffice reads a limit that is itself
    a subscripted symbol as the integral's second subscript; an empty group first keeps
    it one limit."""
    out, pos = [], 0
    for m in re.finditer(r"\\o?int(?![a-zA-Z])", latex):
        if m.start() < pos:
            continue
        i = m.end()
        out.append(latex[pos:i])
        while i < len(latex) and latex[i] in "_^" and latex[i + 1:i + 2] == "{":
            arg, end = _group(latex, i + 1)
            out.append("%s{{}%s}" % (latex[i], arg))
            i = end
        pos = i
    out.append(latex[pos:])
    return "".join(out)


def normalise(latex):
    """What temml is given for a picture's LaTeX."""
    latex = " ".join(latex.split())
    for step in (_nuclide_macro, _plain_arrays, _absolute_values, _drop_arraycolsep,
                 _relations_into_cells, _scripts_for_libreoffice, _integral_limits):
        latex = step(latex)
    return latex


# ---------------------------------------------------------------- converting

def node_ready():
    return os.path.isdir(os.path.join(NODE_DIR, "node_modules", "temml"))


def convert(latexes):
    """MathML for each LaTeX (already normalised), in one node run."""
    if not latexes:
        return []
    if not node_ready():
        raise MathMLError("temml is not installed: run bash tools/install-mathml.sh")
    try:
        run = subprocess.run(["node", SCRIPT], input=json.dumps(latexes).encode("utf-8"),
                             capture_output=True, check=False)
    except OSError as exc:
        raise MathMLError("cannot run node: %s" % exc) from None
    if run.returncode != 0:
        raise MathMLError("node failed: %s" % run.stderr.decode("utf-8", "replace").strip())
    results = json.loads(run.stdout.decode("utf-8"))
    out = []
    for latex, res in zip(latexes, results):
        if "error" in res:
            raise MathMLError("temml: %s in %s" % (res["error"], latex))
        out.append(tidy(res["mathml"]))
    return out


def tidy(mathml):
    """Drop temml's browser styling, keep what describes the formula."""
    mathml = mathml.replace(' class="tml-display" style="display:block math;"', "")
    mathml = re.sub(r' class="[^"]*"', "", mathml)
    return mathml


def ascii_xml(mathml):
    """Every character outside ASCII as an XML character reference."""
    return "".join(ch if ord(ch) < 128 else "&#x%X;" % ord(ch) for ch in mathml)
