"""Writing and reading the small RTF dialect of our documents.

Writing: text goes out as 7-bit ASCII with Polish letters as \\'hh escapes of their
Windows-1250 bytes; pictures as \\pict\\wmetafile8 groups with hex lines.
Reading: a small tokenizer that follows groups and destinations well enough to list
the paragraphs (plain text) and the pictures of a document, for the checker and the
contact sheets.  It reads only what our generator writes; it is no general RTF reader.
"""

import re

CRLF = "\r\n"
HEX_LINE = 128


class RtfError(ValueError):
    pass


def escape_text(text, where="text"):
    """Plain text -> RTF: cp1250 escapes, braces and backslashes escaped."""
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ch == "\t":
            out.append("\\tab ")
        elif ch == "\n":
            raise RtfError("line break inside %s: %r" % (where, text))
        elif 32 <= ord(ch) < 127:
            out.append(ch)
        else:
            try:
                b = ch.encode("cp1250")
            except UnicodeEncodeError:
                raise RtfError("character %r (U+%04X) has no Windows-1250 byte, in %s: %r"
                               % (ch, ord(ch), where, text)) from None
            out.append("\\'%02x" % b[0])
    return "".join(out)


_MARKUP = re.compile(r"([_^])\{([^{}]*)\}")


def marked_text(text, where="text"):
    """Text with _{sub} and ^{super} markup -> RTF."""
    out = []
    pos = 0
    for m in _MARKUP.finditer(text):
        out.append(escape_text(text[pos:m.start()], where))
        kind = "\\sub" if m.group(1) == "_" else "\\super"
        out.append("{%s %s}" % (kind, escape_text(m.group(2), where)))
        pos = m.end()
    out.append(escape_text(text[pos:], where))
    return "".join(out)


def plain_of_marked(text):
    """What a reader sees of marked text: the markup removed."""
    return _MARKUP.sub(lambda m: m.group(2), text)


def hex_lines(data):
    h = data.hex()
    return CRLF.join(h[i:i + HEX_LINE] for i in range(0, len(h), HEX_LINE))


# The picture's shape properties: its LaTeX, its MathML (7-bit, XML character
# references) and its Polish reading.
DESCRIPTION, MATHML, READING = "wzDescription", "wzMathML", "wzReading"


def pict_group(metafile_bytes, picw, pich, goalw, goalh, description=None, mathml=None, reading=None):
    """A \\pict\\wmetafile8 group; description, MathML and reading become shape properties."""
    head = "{\\pict\\wmetafile8\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d" % (picw, pich, goalw, goalh)
    props = []
    for name, value in ((DESCRIPTION, description), (MATHML, mathml), (READING, reading)):
        if value is not None:
            text = escape_text(" ".join(value.split()), "picture property " + name)
            props.append("{\\sp{\\sn %s}{\\sv %s}}" % (name, text))
    if props:
        head += "{\\*\\picprop" + "".join(props) + "}"
    return head + CRLF + hex_lines(metafile_bytes) + CRLF + "}"


# ---------------------------------------------------------------- reading

_TOKEN = re.compile(rb"\\([a-zA-Z]+)(-?\d+)? ?|\\'([0-9a-fA-F]{2})|\\(.)|([{}])|([^\\{}\r\n]+)|[\r\n]+",
                    re.S)

# Destinations whose text is not document text.
_SKIP = {"fonttbl", "colortbl", "stylesheet", "info", "pntext", "pn", "objdata", "objclass",
         "sn", "sp", "picprop", "sv", "pntxtb", "pntxta", "generator"}


class Picture:
    def __init__(self):
        self.words = {}
        self.hex = []
        self.properties = {}   # shape property name -> value
        self.property_name = None
        self.in_object = False
        self.paragraph = 0  # index of the paragraph that holds it

    @property
    def description(self):
        return self.properties.get(DESCRIPTION)

    @property
    def data(self):
        h = b"".join(self.hex)
        if len(h) % 2:
            raise RtfError("odd number of hex digits in a picture")
        try:
            return bytes.fromhex(h.decode("ascii"))
        except ValueError:
            raise RtfError("bad hex digits in a picture") from None


class ObjectInfo:
    def __init__(self):
        self.words = {}
        self.objclass = ""
        self.data_hex = []
        self.result = None

    @property
    def data(self):
        return bytes.fromhex(b"".join(self.data_hex).decode("ascii"))


class Document:
    def __init__(self):
        self.paragraphs = []   # plain text of every paragraph, in order
        self.bullets = set()   # indexes of bulleted paragraphs
        self.pictures = []
        self.objects = []


def read(data):
    """Read our RTF bytes into a Document (paragraph texts, pictures, objects)."""
    doc = Document()
    text = []
    stack = []
    state = {"dest": "text", "pict": None, "obj": None, "sv": None, "ignorable": False}
    par_is_bullet = False
    pending_star = False
    for m in _TOKEN.finditer(data):
        word, param, hexbyte, symbol, brace, chars = m.groups()
        dest = state["dest"]
        if brace == b"{":
            stack.append(state)
            state = dict(state)
            pending_star = False
            continue
        if brace == b"}":
            if not stack:
                raise RtfError("unbalanced closing brace at byte %d" % m.start())
            closing = state
            state = stack.pop()
            if closing["dest"] == "pict" and closing["pict"] is not state["pict"]:
                pic = closing["pict"]
                pic.paragraph = len(doc.paragraphs)
                if closing["obj"] is not None:
                    pic.in_object = True
                    closing["obj"].result = pic
                doc.pictures.append(pic)
            if closing["dest"] == "sn" and state["dest"] != "sn" and closing["pict"] is not None:
                closing["pict"].property_name = closing["sv"].decode("cp1250").strip()
            if closing["dest"] == "sv" and state["dest"] != "sv" and closing["pict"] is not None:
                pic = closing["pict"]
                pic.properties[pic.property_name or ""] = closing["sv"].decode("cp1250")
            if closing["obj"] is not None and state["obj"] is not closing["obj"] :
                doc.objects.append(closing["obj"])
            continue
        if word is not None:
            w = word.decode("ascii")
            if pending_star and w not in ("picprop",):
                state["dest"] = "skip"
            pending_star = False
            if dest == "pict" and w not in _SKIP:
                state["pict"].words[w] = int(param) if param is not None else None
            if w == "pict":
                state["dest"] = "pict"
                state["pict"] = Picture()
            elif w == "object":
                state["dest"] = "object"
                state["obj"] = ObjectInfo()
            elif w == "objdata":
                state["dest"] = "objdata"
            elif w == "objclass":
                state["dest"] = "objclass"
            elif w == "result" and state["obj"] is not None:
                state["dest"] = "result"
            elif w == "sv":
                state["dest"] = "sv"
                state["sv"] = b""
            elif w in _SKIP:
                if dest != "pict" or w not in ("picprop", "sp", "sn"):
                    state["dest"] = "skip"
                elif w == "sn":
                    state["dest"] = "sn"
                    state["sv"] = b""
            elif dest == "object" and state["obj"] is not None:
                state["obj"].words[w] = int(param) if param is not None else None
            elif dest == "text" or dest == "result":
                if w == "par":
                    doc.paragraphs.append("".join(text))
                    if par_is_bullet:
                        doc.bullets.add(len(doc.paragraphs) - 1)
                    text = []
                    par_is_bullet = False
                elif w == "pard":
                    par_is_bullet = False
                elif w == "pnlvlblt":
                    par_is_bullet = True
                elif w == "tab":
                    text.append("\t")
            if w == "pnlvlblt":
                par_is_bullet = True
            continue
        if symbol is not None:
            if symbol == b"*":
                pending_star = True
                continue
            if dest in ("sv", "sn") and symbol in (b"\\", b"{", b"}"):
                state["sv"] += symbol
            elif dest in ("text", "result") and symbol in (b"\\", b"{", b"}"):
                text.append(symbol.decode("ascii"))
            continue
        if hexbyte is not None:
            b = bytes([int(hexbyte, 16)])
            if dest in ("text", "result"):
                text.append(b.decode("cp1250"))
            elif dest in ("sv", "sn"):
                state["sv"] += b
            continue
        if chars is not None:
            if dest == "pict":
                state["pict"].hex.append(chars.replace(b" ", b""))
            elif dest == "objdata":
                state["obj"].data_hex.append(chars.replace(b" ", b""))
            elif dest == "objclass":
                state["obj"].objclass += chars.decode("cp1250")
            elif dest in ("sv", "sn"):
                state["sv"] += chars
            elif dest in ("text", "result"):
                text.append(chars.decode("cp1250"))
    if stack:
        raise RtfError("%d group(s) left open at the end" % len(stack))
    if "".join(text).strip():
        doc.paragraphs.append("".join(text))
    return doc
