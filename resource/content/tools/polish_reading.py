"""How a formula is read aloud in Polish: words made from the picture's MathML.

    read(mathml) -> "F równa się: jeden przez cztery pi epsilon zero epsilon r, ..."

No packaged tool reads mathematics in Polish, so these are our own rules, one reader
method per structure of temml's MathML: fractions ("a przez b", numeric ones as
ordinals, "ułamek ... koniec ułamka" around sums and nested fractions), roots, powers
and negative powers, subscripts, vectors, bars, absolute values, sums and integrals
with their limits, nuclides (mass and atomic number), primes and degrees, units after
a number, and table rows.  Every equation ends with a full stop, so that a screen
reader pauses between them.  reading_words.py names the symbols.
"""

import re
import xml.etree.ElementTree as ET

from reading_words import (BRACKET_UNITS, ELEMENTS, FEMININE, FUNCTIONS, GENITIVE, GREEK,
                           LETTERS, ONES, OPERATORS, PER_UNIT, RELATIONS, SYMBOLS, TEXTS, UNITS,
                           WORDS, cardinal, ordinal)

NS = "{http://www.w3.org/1998/Math/MathML}"

# Punctuation tokens: joined to the word before them; of two in a row the stronger stays.
PAUSE, COLON, STOP = ",", ":", "."
_STRENGTH = {PAUSE: 1, COLON: 2, STOP: 3}

SIGNS = ("+", "−", "-", "±", "∓")
INTEGRALS = ("∫", "∮")
THIN_SPACE = "0.2778em"   # \; between digit groups: 299 792 458


class ReadingError(ValueError):
    pass


# ---------------------------------------------------------------- the MathML tree

class _Letters:
    """Adjacent upright letters read as one identifier (\\mathrm{kg} -> kg), with the
    power written on the last of them."""

    def __init__(self, letters, power=None):
        self.letters = letters
        self.power = power

    def __iter__(self):
        return iter(())

    def __len__(self):
        return 0


def _tag(el):
    return "letters" if isinstance(el, _Letters) else el.tag.replace(NS, "")


def _text(el):
    if isinstance(el, _Letters):
        return el.letters
    return (el.text or "").replace("\u00a0", " ").strip()


def _args(el, n):
    """The n arguments of a script or fraction element."""
    kids = list(el)
    if len(kids) < n:
        raise ReadingError("<%s> has %d arguments, expected %d" % (_tag(el), len(kids), n))
    return kids[:n]


def _kids(el):
    """Children, with the presentation-only wrappers (mstyle, mpadded) opened."""
    out = []
    for k in el:
        t = _tag(k)
        if t in ("mstyle", "mpadded"):
            out.extend(_kids(k))
        elif t == "mphantom" or (t == "mrow" and not len(k) and not _text(k)):
            continue   # nothing to say, like the {} of "{}="
        else:
            out.append(k)
    return out


def _mo(el):
    return _text(el) if _tag(el) == "mo" else None


def _integer(el):
    text = _text(el)
    return int(text) if _tag(el) == "mn" and re.fullmatch(r"\d+", text) else None


def _is_space(el):
    t = _tag(el)
    return t == "mspace" or (t == "mtext" and not _text(el))


def _is_wide_space(el):
    """\\quad or wider: the gap between two equations on a line."""
    m = re.match(r"([\d.]+)em", el.get("width", "")) if _tag(el) == "mspace" else None
    return bool(m) and float(m.group(1)) >= 1.0


def _fence(el):
    """The opening bracket of an mrow that is a bracketed group, or None."""
    kids = _kids(el) if _tag(el) == "mrow" else []
    if len(kids) >= 2 and _mo(kids[0]) in ("(", "[", "|") and _mo(kids[-1]) in (")", "]", "|"):
        return _mo(kids[0])
    return None


def _upright_letters(el):
    """The letters of an upright identifier (temml's \\mathrm pieces), or None."""
    t = _tag(el)
    if t == "mpadded":
        return _upright_letters(el[0]) if len(el) == 1 else None
    if t == "mrow":
        kids = [k for k in el if _tag(k) != "mspace"]
        return _upright_letters(kids[0]) if len(kids) == 1 and len(el) <= 2 else None
    if t == "mi":
        text = _text(el)
        if (el.get("mathvariant") == "normal" or len(text) > 1) and re.fullmatch(r"[A-Za-zΩ]+", text):
            return text
    return None


def _merge_letters(kids):
    out = []
    for k in kids:
        letters, power = _upright_letters(k), None
        if letters is None and _tag(k) == "msup" and _upright_letters(_args(k, 2)[0]) is not None:
            letters, power = _upright_letters(k[0]), k[1]
        if letters is None or letters in GREEK:
            out.append(k)
        elif len(letters) == 1 and out and _tag(out[-1]) == "letters" and out[-1].power is None \
                and len(out[-1].letters) <= 2:
            out[-1] = _Letters(out[-1].letters + letters, power)
        else:
            out.append(_Letters(letters, power))
    return out


def _is_unit(el):
    """A unit, a power of one, or a product or quotient of them."""
    t = _tag(el)
    if t == "letters":
        return el.letters in UNITS
    letters = _upright_letters(el)
    if letters is not None:
        return letters in UNITS
    if t == "msup":
        base, exp = _args(el, 2)
        return _is_unit(base) and _tag(exp) in ("mn", "mrow")
    if t == "mfrac":
        return all(_is_unit(x) for x in _args(el, 2))
    if t == "mrow" and _fence(el) == "(":
        return _is_unit_row(_kids(el)[1:-1])   # J/(mol K)
    if t == "mrow" and not _fence(el):
        return _is_unit_row(_kids(el))
    return False


def _is_unit_row(kids):
    kids = _merge_letters(kids)
    return bool(kids) and _is_unit(kids[0]) and all(_is_unit(k) or _text(k) in ("⋅", "/") for k in kids)


def _function(el):
    """The name of a function (sin, ln) as temml wraps it, or None."""
    t = _tag(el)
    if t == "mi":
        return _text(el) if _text(el) in FUNCTIONS else None
    if t == "msup":
        return _function(_args(el, 2)[0])
    if t == "mrow":
        kids = [k for k in _kids(el) if not _is_space(k) and _mo(k) != "\u2061"]
        return _function(kids[0]) if len(kids) == 1 and _tag(kids[0]) == "mi" else None
    return None


def _has_relation(el):
    if _mo(el) in RELATIONS:
        return True
    return _tag(el) in ("mrow", "mstyle") and any(_has_relation(k) for k in el)


def _compound(el):
    """A sum or difference: read inside a fraction or root, its end must be said."""
    return _tag(el) == "mrow" and not _fence(el) and any(_mo(k) in SIGNS for k in _kids(el)[1:])


def _slashed(el):
    """A quotient written with a slash (F_0/m)."""
    return _tag(el) == "mrow" and any(_text(k) == "/" for k in _kids(el))


def _numeric_fraction(el):
    if _tag(el) != "mfrac":
        return False
    a, b = (_integer(x) for x in _args(el, 2))
    return a is not None and b is not None


def _has_fraction(el):
    if _tag(el) == "mfrac":
        return not _numeric_fraction(el)
    return any(_has_fraction(k) for k in el)


def _needs_end(el):
    """Whether a fraction's numerator or denominator makes it 'ułamek ... koniec ułamka'."""
    return _compound(el) or _has_fraction(el) or _slashed(el)


def _is_simple_fraction(el):
    """'a przez b': a fraction read without its end being said."""
    if _tag(el) != "mfrac" or _is_unit(el) or _numeric_fraction(el):
        return False
    return not any(_needs_end(x) for x in _args(el, 2))


# ---------------------------------------------------------------- reading

# What goes between two neighbours in a row, by their kinds: a pause before a unit
# that does not follow its number, "razy" around a fraction read "a przez b".
_GLUE = {("frac", "frac"): [PAUSE, "razy"], ("factor", "frac"): ["razy"],
         ("frac", "factor"): [PAUSE, "razy"], ("frac", "number"): [PAUSE, "razy"]}
for _kind in ("factor", "frac", "ordinal", "uncertain", "function"):
    _GLUE[(_kind, "unit")] = [PAUSE]


class _Row:
    """The words of one mrow being read, and the kind of what was read last."""

    def __init__(self):
        self.out = []
        self.prev = None

    def add(self, words, kind):
        glue = _GLUE.get((self.prev, kind), [])
        if glue == ["razy"] and self.out and self.out[-1] == PAUSE:
            glue = []
        self.out.extend(glue + words)
        self.prev = kind

    def has_relation(self):
        """Whether the current equation already has its relation."""
        marks = [n for n, w in enumerate(self.out) if w in (STOP, "stąd")]
        since = self.out[marks[-1] + 1:] if marks else self.out
        return any(w in ("równa", "jest") for w in since)


class Reader:
    """Reads MathML elements into words and punctuation tokens."""

    def __init__(self, in_subscript=False):
        self.in_subscript = in_subscript

    # --- leaves

    def number(self, text):
        text = text.replace(" ", "")
        if not re.fullmatch(r"\d+", text):
            return [text]   # 6,674: a voice reads decimals well as they are
        if self.in_subscript and len(text) > 1:
            return [ONES[int(d)] for d in text]   # n_{21}: "dwa jeden"
        return cardinal(int(text)).split() if int(text) < 1000 else [text]

    def identifier(self, text):
        for table in (GREEK, SYMBOLS, FUNCTIONS, WORDS):
            if text in table:
                return table[text].split()
        if text == "/":
            return ["przez"]
        return [LETTERS.get(ch, ch) for ch in text]

    def operator(self, text):
        if text in RELATIONS:
            return RELATIONS[text].split()
        if text in (",", ":"):
            return [PAUSE if text == "," else COLON]
        if text in INTEGRALS:
            return OPERATORS[text].split() + ["z"]
        if text in OPERATORS:
            return OPERATORS[text].split()
        if text == "′":
            return ["prim"]
        return [] if text in ("\u2061", "(", ")", "[", "]", "|") else [text]

    def text(self, text):
        return TEXTS.get(text, text).split()

    def letters(self, k):
        if k.letters in UNITS and not self.in_subscript:
            words = UNITS[k.letters].split()
        elif k.letters in WORDS or k.letters in FUNCTIONS:
            words = self.identifier(k.letters)
        elif len(k.letters) <= 3:
            words = [LETTERS.get(ch, ch) for ch in k.letters]   # d_{ZK}: "zet K"
        else:
            words = [k.letters]
        return words if k.power is None else self.power_of(words, k.power)

    # --- structures

    def node(self, el):
        t = _tag(el)
        if t == "mrow" and _fence(el):
            return self.fenced(el)
        if t in ("mrow", "mstyle", "mpadded", "mtd", "math"):
            return self.sequence(_kids(el))
        simple = {"mi": lambda: self.identifier(_text(el)),
                  "mn": lambda: self.number(_text(el)),
                  "mo": lambda: self.operator(_text(el)),
                  "mtext": lambda: self.text(_text(el)),
                  "letters": lambda: self.letters(el)}
        if t in simple:
            return simple[t]()
        if t in ("mspace", "mprescripts", "none"):
            return []
        method = {"mfrac": self.fraction, "msqrt": self.root, "msup": self.power,
                  "msub": self.subscripted, "munder": self.subscripted,
                  "msubsup": self.subscripted_power, "munderover": self.subscripted_power,
                  "mover": self.accent, "mmultiscripts": self.nuclide,
                  "mtable": self.table}.get(t)
        if method is None:
            raise ReadingError("no reading for <%s>" % t)
        return method(el)

    def in_script(self, el):
        return Reader(in_subscript=True).node(el)

    def fraction(self, el):
        num, den = _args(el, 2)
        a, b = _integer(num), _integer(den)
        if a is not None and b is not None and 1 <= a <= 4 and 2 <= b < 100:
            return [FEMININE[a]] + ordinal(b, "nom" if a == 1 else "plural").split()
        if _is_unit(num) and _is_unit(den):
            return self.node(num) + ["na"] + self.node(den)
        top, bottom = self.node(num), self.node(den)
        if _needs_end(num) or _needs_end(den):
            return ["ułamek"] + top + ["przez"] + bottom + ["koniec", "ułamka"]
        return top + ["przez"] + bottom + [PAUSE]

    def root(self, el):
        kids = _kids(el)
        words = ["pierwiastek", "z"] + self.sequence(kids)
        inner = kids[0] if len(kids) == 1 else None
        compound = any(_mo(k) in SIGNS for k in kids[1:]) or (inner is not None and _compound(inner))
        return words + (["koniec", "pierwiastka"] if compound else [PAUSE])

    def power(self, el):
        base, exp = _args(el, 2)
        if _text(exp) == "∘":
            return self.node(base) + ["stopni"]
        return self.power_of(self.node(base), exp)

    def power_of(self, base_words, exp):
        kids = _kids(exp) if _tag(exp) == "mrow" else [exp]
        marks = [_mo(k) for k in kids]
        if kids and all(m == "′" for m in marks):
            return base_words + (["bis"] if len(kids) == 2 else ["prim"] * len(kids))
        if len(kids) == 1 and marks[0] in SIGNS:
            return base_words + [OPERATORS[marks[0]]]   # beta^-: "beta minus"
        if len(kids) == 1 and _text(kids[0]) in ("∗", "*"):
            return base_words + ["z", "gwiazdką"]      # an excited nucleus, X*
        sign = []
        if len(kids) == 2 and marks[0] in ("−", "-") and _integer(kids[1]) is not None:
            sign, kids = ["minus"], kids[1:]
        n = _integer(kids[0]) if len(kids) == 1 else None
        if n in (2, 3) and not sign:
            return base_words + (["kwadrat"] if n == 2 else ["sześcian"])
        if n is not None and 1 <= n < 100:
            return base_words + ["do"] + sign + ordinal(n, "gen").split()
        return base_words + ["do", "potęgi"] + sign + self.sequence(kids) + \
            ([PAUSE] if len(kids) > 1 else [])

    def subscripted(self, el):
        base, sub = _args(el, 2)
        if _mo(base) == "∑":
            return ["suma", "po"] + self.in_script(sub)
        if _mo(base) in INTEGRALS:
            return OPERATORS[_mo(base)].split() + ["po"] + self.in_script(sub) + ["z"]
        parts = _kids(sub) if _tag(sub) == "mrow" else [sub]
        if len(parts) == 3 and _integer(parts[0]) and _text(parts[1]) == "/" and _integer(parts[2]):
            # T_{1/2}: a numeric fraction written with a slash, "T jedna druga"
            frac = ET.Element(NS + "mfrac")
            frac.extend([parts[0], parts[2]])
            return self.node(base) + self.fraction(frac)
        return self.node(base) + self.in_script(sub)

    def subscripted_power(self, el):
        base, lower, upper = _args(el, 3)
        if _mo(base) in INTEGRALS:
            return OPERATORS[_mo(base)].split() + ["od"] + self.in_script(lower) + ["do"] + \
                self.in_script(upper) + ["z"]
        sub = ET.Element(NS + "msub")
        sub.extend([base, lower])
        return self.power_of(self.subscripted(sub), upper)

    def accent(self, el):
        base, mark = _args(el, 2)
        if _text(mark) in ("→", "⃗"):
            return ["wektor"] + self.node(base)
        if _text(mark) in ("‾", "¯", "ˉ"):
            return self.node(base) + ["z", "kreską"]
        return self.node(base) + self.node(mark)

    def nuclide(self, el):
        kids = list(el)
        tags = [_tag(k) for k in kids]
        if not kids or "mprescripts" not in tags:
            raise ReadingError("<mmultiscripts> without prescripts")
        pre = kids[tags.index("mprescripts") + 1:]
        if len(pre) < 2:
            raise ReadingError("<mmultiscripts> without both prescripts")
        symbol, mark = (_args(kids[0], 2) if _tag(kids[0]) == "msup" else (kids[0], None))
        letters = _upright_letters(symbol)
        name = [ELEMENTS[letters]] if letters in ELEMENTS else self.node(symbol)
        if mark is not None:
            name = self.power_of(name, mark)
        return name + ["o", "liczbie", "masowej"] + self.in_script(pre[1]) + \
            ["i", "atomowej"] + self.in_script(pre[0]) + [PAUSE]

    def table(self, el):
        """Each row (gathered, aligned, array) is read as its own sentence; a cell that is
        a label ("walec:") starts a new one."""
        out = []
        for row in (r for r in el if _tag(r) == "mtr"):
            words = []
            for cell in (c for c in row if _tag(c) == "mtd"):
                label = len(cell) and _tag(cell[0]) == "mtext" and _text(cell[0]).endswith(":")
                if label and words:
                    words.append(STOP)
                words.extend(self.node(cell))
            out.extend(words + [STOP] if words else [])
        return out

    def fenced(self, el, remark=False):
        kids = _kids(el)
        opening, inner = _mo(kids[0]), kids[1:-1]
        words = self.sequence(inner)
        if opening == "|":
            return ["moduł", "z"] + words + [PAUSE]
        if opening == "[":
            said = " ".join(words)
            return ["w"] + (BRACKET_UNITS[said].split() if said in BRACKET_UNITS else ["jednostkach"] + words)
        if remark or all(_tag(x) == "mtext" or _is_space(x) for x in inner):
            return [PAUSE] + words + [PAUSE]   # a remark: (wzmocnienie), (p = const)
        return ["nawias"] + words + ["koniec", "nawiasu"]

    # --- rows

    def sequence(self, kids):
        """Read the children of an mrow: one step reads one or a few of them."""
        kids = _merge_letters(kids)
        row = _Row()
        i = 0
        while i < len(kids):
            for step in (self._number, self._relation, self._gap, self._function, self._bracket,
                         self._element):
                after = step(kids, i, row)
                if after is not None:
                    i = after
                    break
        return row.out

    def _number(self, kids, i, row):
        """A number: its digit groups (\\;) joined, and an uncertainty in brackets after it."""
        if _tag(kids[i]) != "mn":
            return None
        text, j = _text(kids[i]), i + 1
        while j + 1 < len(kids) and _tag(kids[j]) == "mspace" and kids[j].get("width") == THIN_SPACE \
                and _tag(kids[j + 1]) == "mn":
            text += _text(kids[j + 1])
            j += 2
        row.add(self.number(text), "number")
        if j < len(kids) and _fence(kids[j]) == "(" and all(_tag(x) == "mn" for x in _kids(kids[j])[1:-1]):
            # 6,674 30(15): "z niepewnością 15"
            row.add(["z", "niepewnością"] + [_text(x) for x in _kids(kids[j])[1:-1]], "uncertain")
            j += 1
        return j

    def _relation(self, kids, i, row):
        """=, ≈, ⇒ ...: a pause before the second relation of an equation, and a colon
        after one whose right side is a product of fractions."""
        text = _mo(kids[i])
        if text not in RELATIONS:
            return None
        if row.out and row.out[-1] not in (STOP, COLON) and \
                (text == "⇒" or text != "→" and row.has_relation()):
            row.out.append(PAUSE)
        row.add(RELATIONS[text].split() + ([COLON] if _product_of_fractions(kids[i + 1:]) else []), "op")
        return i + 1

    def _gap(self, kids, i, row):
        """Spaces; a wide one ends an equation, or opens a remark in brackets."""
        k = kids[i]
        if not _is_space(k):
            return None
        if _is_wide_space(k):
            rest = [x for x in kids[i + 1:] if not _is_space(x)]
            if rest and _fence(rest[0]) == "(" and not any(_mo(x) in RELATIONS for x in rest[1:]):
                row.out.append(PAUSE)
            elif any(_has_relation(x) for x in rest) and any(_has_relation(x) for x in kids[:i]):
                row.out.append(STOP)
            row.prev = None
        return i + 1

    def _function(self, kids, i, row):
        """sin alfa; sin(omega t + fi): "sinus z omega t plus fi," ; ln 2: "logarytm
        naturalny z dwóch"."""
        name = _function(kids[i])
        if name is None:
            return None
        words = self.identifier(name)
        if _tag(kids[i]) == "msup":
            words = self.power_of(words, kids[i][1])
        j = i + 1
        while j < len(kids) and (_mo(kids[j]) == "\u2061" or _is_space(kids[j])):
            j += 1
        if j < len(kids) and _fence(kids[j]) == "(":
            words += ([] if words[-1] == "z" else ["z"]) + self.sequence(_kids(kids[j])[1:-1]) + [PAUSE]
            j += 1
        row.add(words, "function")
        return j

    def _bracket(self, kids, i, row):
        if _fence(kids[i]) is None:
            return None
        previous = kids[i - 1] if i else None
        remark = _fence(kids[i]) == "(" and previous is not None and (
            _tag(previous) == "mtext" and _is_space(previous) or _is_wide_space(previous))
        words = self.fenced(kids[i], remark)
        row.add(words, "remark" if words[:1] == [PAUSE] else "factor")
        return i + 1

    def _element(self, kids, i, row):
        k = kids[i]
        words = self.node(k)
        if _text(k) in ("⋅", "·", "/") and row.prev == "unit":
            # N · m and km/s stay one unit
            row.add(["na"] if _text(k) == "/" else words, "unit")
            return i + 1
        kind = "unit" if _is_unit(k) else "frac" if _is_simple_fraction(k) else \
            "op" if _tag(k) == "mo" else "ordinal" if _numeric_fraction(k) else "factor"
        row.add(words, kind)
        return i + 1


def _product_of_fractions(kids):
    """Whether an equation's right side (up to its next relation) multiplies two
    fractions: then "równa się:" announces it."""
    run = 0
    for k in kids:
        if _mo(k) in RELATIONS or _is_wide_space(k):
            break
        if _is_space(k):
            continue
        run = run + 1 if _is_simple_fraction(k) else 0
        if run >= 2:
            return True
    return False


# ---------------------------------------------------------------- words to text

def join(tokens):
    """Words and punctuation tokens -> one line of text, with the few inflections that
    depend on the word before: "z dwóch", "na sekundę"."""
    out = []
    for tok in tokens:
        if tok in _STRENGTH:
            if out and out[-1] in _STRENGTH:
                if _STRENGTH[tok] > _STRENGTH[out[-1]]:
                    out[-1] = tok
            elif out:
                out.append(tok)
            continue
        if tok == "koniec" and out and out[-1] == PAUSE:
            out.pop()
        if out and out[-1] == "z":
            tok = GENITIVE.get(tok, tok)
        if out and out[-1] == "na":
            tok = PER_UNIT.get(tok, tok)
        out.append(tok)
    while out and out[-1] in (PAUSE, COLON):
        out.pop()
    text = ""
    for tok in out:
        text += tok if tok in _STRENGTH else (" " if text else "") + tok
    return text


def read(mathml):
    """The Polish reading of one formula picture's MathML (a <math> element)."""
    try:
        root = ET.fromstring(mathml)
    except ET.ParseError as exc:
        raise ReadingError("MathML does not parse: %s" % exc) from None
    if _tag(root) != "math":
        raise ReadingError("MathML root is <%s>, not <math>" % _tag(root))
    kids = _kids(root)
    reader = Reader()
    try:
        if len(kids) == 1 and _tag(kids[0]) == "mtable":
            tokens = reader.table(kids[0])
        else:
            tokens = reader.sequence(kids) + [STOP]
    except RecursionError:
        raise ReadingError("MathML nested too deep") from None
    text = join(tokens)
    if re.search(r"[\\{}_^]", text):
        raise ReadingError("reading keeps LaTeX: %s" % text)
    return text
