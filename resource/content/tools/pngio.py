"""Just enough PNG for our pictures: read what dvipng writes, write contact sheets.

Images travel between the tools as (width, height, rows) where rows is a list of
`bytes`, each holding width * 3 bytes of R, G, B from the top row down.  Alpha, if
a file has it, is composed over white, since every picture of ours ends up on a
white page.
"""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class PngError(ValueError):
    pass


def _chunks(data):
    if not data.startswith(PNG_SIGNATURE):
        raise PngError("not a PNG file (bad signature)")
    pos = len(PNG_SIGNATURE)
    while pos < len(data):
        if pos + 8 > len(data):
            raise PngError("truncated chunk header at byte %d" % pos)
        length, ctype = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length or pos + 12 + length > len(data):
            raise PngError("truncated %r chunk at byte %d" % (ctype, pos))
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(ctype + body) & 0xFFFFFFFF != crc:
            raise PngError("CRC mismatch in %r chunk" % ctype)
        yield ctype, body
        pos += 12 + length
        if ctype == b"IEND":
            return
    raise PngError("no IEND chunk")


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, height, stride, bpp):
    """Undo the per-row filters (types 0-4) and return the scanlines."""
    rows = []
    prev = bytearray(stride)
    pos = 0
    for y in range(height):
        if pos + 1 + stride > len(raw):
            raise PngError("image data too short at row %d" % y)
        ftype = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if ftype == 0:
            pass
        elif ftype == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif ftype == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif ftype == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif ftype == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                upleft = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, prev[i], upleft)) & 0xFF
        else:
            raise PngError("unknown filter type %d in row %d" % (ftype, y))
        rows.append(line)
        prev = line
    return rows


def _samples(line, width, channels, depth):
    """Unpack one scanline into a flat list of integer samples."""
    count = width * channels
    if depth == 8:
        return list(line[:count])
    if depth == 16:
        return [line[2 * i] for i in range(count)]  # the high byte is plenty here
    out = []
    per_byte = 8 // depth
    mask = (1 << depth) - 1
    for i in range(count):
        byte = line[i // per_byte]
        shift = 8 - depth * (i % per_byte + 1)
        out.append((byte >> shift) & mask)
    return out


def decode(data):
    """Decode a PNG file's bytes into (width, height, rows of RGB bytes)."""
    header = None
    palette = None
    trns = None
    idat = []
    for ctype, body in _chunks(data):
        if ctype == b"IHDR":
            if len(body) != 13:
                raise PngError("IHDR has %d bytes, expected 13" % len(body))
            header = struct.unpack(">IIBBBBB", body)
        elif ctype == b"PLTE":
            if len(body) % 3:
                raise PngError("PLTE length is not a multiple of 3")
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif ctype == b"tRNS":
            trns = body
        elif ctype == b"IDAT":
            idat.append(body)
    if header is None:
        raise PngError("no IHDR chunk")
    width, height, depth, ctype_, compression, filt, interlace = header
    if width == 0 or height == 0:
        raise PngError("empty image %dx%d" % (width, height))
    if compression != 0 or filt != 0:
        raise PngError("unknown compression or filter method")
    if interlace != 0:
        raise PngError("interlaced PNG is not supported")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(ctype_)
    if channels is None:
        raise PngError("unknown colour type %d" % ctype_)
    allowed = {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}
    if depth not in allowed[ctype_]:
        raise PngError("bit depth %d not allowed for colour type %d" % (depth, ctype_))
    if ctype_ == 3 and not palette:
        raise PngError("palette image without PLTE chunk")
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as exc:
        raise PngError("corrupt image data: %s" % exc) from None
    bits_per_pixel = channels * depth
    stride = (width * bits_per_pixel + 7) // 8
    bpp = max(1, bits_per_pixel // 8)
    lines = _unfilter(raw, height, stride, bpp)

    def over_white(r, g, b, a):
        return (
            (r * a + 255 * (255 - a)) // 255,
            (g * a + 255 * (255 - a)) // 255,
            (b * a + 255 * (255 - a)) // 255,
        )

    rows = []
    for line in lines:
        s = _samples(line, width, channels, depth)
        out = bytearray()
        if ctype_ == 3:
            alphas = trns or b""
            for idx in s:
                if idx >= len(palette):
                    raise PngError("palette index %d out of range" % idx)
                r, g, b = palette[idx]
                a = alphas[idx] if idx < len(alphas) else 255
                out += bytes(over_white(r, g, b, a))
        elif ctype_ in (0, 4):
            scale = 255 // ((1 << min(depth, 8)) - 1)
            for i in range(width):
                v = s[i * channels] * scale
                a = s[i * channels + 1] if ctype_ == 4 else 255
                out += bytes(over_white(v, v, v, a))
        else:
            for i in range(width):
                r, g, b = s[i * channels:i * channels + 3]
                a = s[i * channels + 3] if ctype_ == 6 else 255
                out += bytes(over_white(r, g, b, a))
        rows.append(bytes(out))
    return width, height, rows


def encode(width, height, rows):
    """Encode RGB rows (top row first) as a PNG file, filter type 0 throughout."""
    if len(rows) != height or any(len(r) != width * 3 for r in rows):
        raise ValueError("rows do not match %dx%d" % (width, height))

    def chunk(ctype, body):
        return (struct.pack(">I", len(body)) + ctype + body
                + struct.pack(">I", zlib.crc32(ctype + body) & 0xFFFFFFFF))

    raw = b"".join(b"\x00" + r for r in rows)
    return (PNG_SIGNATURE
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))
