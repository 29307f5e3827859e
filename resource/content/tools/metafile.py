"""Windows metafiles holding one 24-bit bitmap: the only picture form our documents use.

A picture is a placeable-less Windows metafile of exactly four records:
SETWINDOWORG (0, 0), SETWINDOWEXT (bitmap size), STRETCHDIB (SRCCOPY, RGB colours,
a packed bottom-up 24-bit DIB) and the end record.  `build` writes that form and
`parse` reads it back strictly, so the checker and the contact sheets look at the
very bytes the viewer will get.
"""

import struct

META_SETWINDOWORG = 0x020B
META_SETWINDOWEXT = 0x020C
META_STRETCHDIB = 0x0F43
META_EOF = 0x0000
SRCCOPY = 0x00CC0020
DIB_RGB_COLORS = 0

# Limits of the pictures the viewer is promised (bitmap pixels).
MIN_WIDTH, MAX_WIDTH = 48, 428
MIN_HEIGHT, MAX_HEIGHT = 22, 171


class MetafileError(ValueError):
    pass


def _stride(width):
    return (width * 3 + 3) & ~3


def build_dib(width, height, rows, pixels_per_metre=0):
    """Pack RGB rows (top row first) as BITMAPINFOHEADER + bottom-up BGR rows."""
    if len(rows) != height or any(len(r) != width * 3 for r in rows):
        raise ValueError("rows do not match %dx%d" % (width, height))
    stride = _stride(width)
    pad = b"\x00" * (stride - width * 3)
    body = bytearray()
    for row in reversed(rows):
        bgr = bytearray(row)
        bgr[0::3], bgr[2::3] = row[2::3], row[0::3]
        body += bgr + pad
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body),
                         pixels_per_metre, pixels_per_metre, 0, 0)
    return header + bytes(body)


def build(width, height, rows, pixels_per_metre=0):
    """A complete metafile for one bitmap of width x height RGB rows."""
    if not (MIN_WIDTH <= width <= MAX_WIDTH and MIN_HEIGHT <= height <= MAX_HEIGHT):
        raise MetafileError("bitmap %dx%d outside %d-%d x %d-%d" % (
            width, height, MIN_WIDTH, MAX_WIDTH, MIN_HEIGHT, MAX_HEIGHT))
    dib = build_dib(width, height, rows, pixels_per_metre)
    records = []
    records.append(struct.pack("<IHhh", 5, META_SETWINDOWORG, 0, 0))
    records.append(struct.pack("<IHhh", 5, META_SETWINDOWEXT, height, width))
    stretch_params = struct.pack("<IHhhhhhhhh", SRCCOPY, DIB_RGB_COLORS,
                                 height, width, 0, 0,   # source rectangle
                                 height, width, 0, 0)   # destination rectangle
    stretch_words = (6 + len(stretch_params) + len(dib)) // 2
    records.append(struct.pack("<IH", stretch_words, META_STRETCHDIB) + stretch_params + dib)
    records.append(struct.pack("<IH", 3, META_EOF))
    body = b"".join(records)
    total_words = 9 + len(body) // 2
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, total_words, 0, stretch_words, 0)
    return header + body


def parse(data):
    """Check a metafile against the exact form above; return (width, height, rows)."""
    if len(data) < 18:
        raise MetafileError("metafile shorter than its 18-byte header")
    mt_type, hsize, version, size_words, objects, max_record, params = struct.unpack(
        "<HHHIHIH", data[:18])
    if (mt_type, hsize, version, objects, params) != (1, 9, 0x0300, 0, 0):
        raise MetafileError("header fields type=%d size=%d version=%#x objects=%d params=%d"
                            % (mt_type, hsize, version, objects, params))
    if len(data) % 2 or size_words * 2 != len(data):
        raise MetafileError("header says %d words, file has %d bytes" % (size_words, len(data)))
    pos = 18
    records = []
    while pos < len(data):
        if pos + 6 > len(data):
            raise MetafileError("truncated record header at byte %d" % pos)
        words, func = struct.unpack("<IH", data[pos:pos + 6])
        if words < 3 or pos + words * 2 > len(data):
            raise MetafileError("record at byte %d has bad size %d words" % (pos, words))
        records.append((func, data[pos + 6:pos + words * 2], words))
        pos += words * 2
        if func == META_EOF:
            break
    if pos != len(data):
        raise MetafileError("bytes after the end record")
    funcs = [r[0] for r in records]
    if funcs != [META_SETWINDOWORG, META_SETWINDOWEXT, META_STRETCHDIB, META_EOF]:
        raise MetafileError("record sequence %s" % ["%#06x" % f for f in funcs])
    if max(r[2] for r in records) != max_record:
        raise MetafileError("header's largest record %d does not match" % max_record)
    org = struct.unpack("<hh", records[0][1])
    ext_h, ext_w = struct.unpack("<hh", records[1][1])
    if org != (0, 0) or records[0][2] != 5 or records[1][2] != 5 or records[3][2] != 3:
        raise MetafileError("window origin or record sizes not as expected")
    p = records[2][1]
    (rop, usage, sh, sw, sy, sx, dh, dw, dy, dx) = struct.unpack("<IHhhhhhhhh", p[:22])
    if rop != SRCCOPY or usage != DIB_RGB_COLORS:
        raise MetafileError("StretchDIB rop %#x usage %d" % (rop, usage))
    dib = p[22:]
    if len(dib) < 40:
        raise MetafileError("DIB header truncated")
    (bsize, width, height, planes, bits, compression, image_size,
     _xppm, _yppm, used, important) = struct.unpack("<IiiHHIIiiII", dib[:40])
    if (bsize, planes, bits, compression, used, important) != (40, 1, 24, 0, 0, 0):
        raise MetafileError("DIB header size=%d planes=%d bits=%d compression=%d colours=%d"
                            % (bsize, planes, bits, compression, used))
    if height <= 0:
        raise MetafileError("DIB height %d is not a bottom-up bitmap" % height)
    if not (MIN_WIDTH <= width <= MAX_WIDTH and MIN_HEIGHT <= height <= MAX_HEIGHT):
        raise MetafileError("bitmap %dx%d outside the allowed range" % (width, height))
    if (ext_w, ext_h) != (width, height):
        raise MetafileError("window extent %dx%d differs from bitmap" % (ext_w, ext_h))
    if (sx, sy, sw, sh) != (0, 0, width, height) or (dx, dy, dw, dh) != (0, 0, width, height):
        raise MetafileError("StretchDIB rectangles do not cover the bitmap")
    stride = _stride(width)
    if len(dib) != 40 + stride * height or image_size not in (0, stride * height):
        raise MetafileError("DIB holds %d bytes, expected %d" % (len(dib), 40 + stride * height))
    rows = []
    for y in range(height - 1, -1, -1):
        line = dib[40 + y * stride:40 + y * stride + width * 3]
        rgb = bytearray(line)
        rgb[0::3], rgb[2::3] = line[2::3], line[0::3]
        rows.append(bytes(rgb))
    return width, height, rows
