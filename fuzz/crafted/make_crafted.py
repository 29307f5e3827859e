#!/usr/bin/env python3
"""Crafted exhaustion inputs: small files that claim or cause far more work than their size.

    make_crafted.py OUTDIR          the small versions, as kept in fuzz/corpus/*/crafted-*
    make_crafted.py OUTDIR --full   the sizes of the reliability run, for measuring by hand

Each must end, in the viewer or the form reader, in a clean error or a bounded result.
"""
import os
import struct
import sys
import zlib


def png(width, height, bit_depth, colour_type, row):
    """A PNG whose every row is `row` (filter byte included), compressed as tightly as zlib can."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    compressor = zlib.compressobj(9)
    data = b"".join(compressor.compress(row) for _ in range(height)) + compressor.flush()
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def hex_lines(data):
    text = data.hex()
    return "\r\n".join(text[i:i + 128] for i in range(0, len(text), 128))


def rtf(body):
    return ("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + body + "\\par}").encode("ascii")


def picture(kind, data, shown_px):
    twips = shown_px * 15
    return "{\\pict\\%s\\picwgoal%d\\pichgoal%d %s}" % (kind, twips, twips, hex_lines(data))


def huge_png(side, pictures):
    # One bit a pixel: 2 KB a row of 16384, deflated about 1000 to 1.
    one = png(side, side, 1, 0, b"\x00" + b"\xff" * (side // 8))
    return rtf(" ".join(picture("pngblip", one, 96) for _ in range(pictures)))


def huge_rgba_png(side, pictures):
    # The reliability run's picture: 8-bit RGBA, 1 GB of pixels in about 1 MB.
    one = png(side, side, 8, 6, b"\x00" + b"\x00" * (side * 4))
    return rtf(" ".join(picture("pngblip", one, 96) for _ in range(pictures)))


def huge_dib(width, height):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, 0, 0, 0, 2, 0)
    stride = (width + 31) // 32 * 4
    return rtf(picture("dibitmap0", header + b"\x00\x00\x00\x00\xff\xff\xff\x00" + bytes(stride * height), 96))


def links(count, distinct):
    return rtf(" ".join("www.a%d" % i if distinct else "www.a" for i in range(count)))


def long_word(length):
    return rtf("a" * length)


def many_pictures(count):
    dot = png(1, 1, 1, 0, b"\x00\x80")
    return rtf("".join(picture("pngblip", dot, 1) for _ in range(count)))


def huge_spacing(paragraphs):
    # Each paragraph claims 31680 twips (2112 px) of space before and after it.
    return rtf("\\sb31680\\sa31680 " + "".join("a\\par " for _ in range(paragraphs)))


def bmp(width, height):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, 0, 0, 0, 2, 0)
    stride = (width + 31) // 32 * 4
    dib = header + b"\x00\x00\x00\x00\xff\xff\xff\x00" + bytes(stride * height)
    return b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 14 + 40 + 8) + dib


def picture_data(width, height):
    bitmap = bmp(width, height)
    return b"\x07TBitmap" + struct.pack("<I", len(bitmap)) + bitmap


def image_list(side, count):
    header = b"IL" + struct.pack("<HHHHHHiH", 0x0101, count, count, 4, side, side, -1, 0) + b"\xff" * 8
    rows = (count + 3) // 4
    return header + bmp(4 * side, rows * side)


SMALL = {
    "rtf/crafted-huge-png.rtf": lambda: huge_png(16384, 1),
    "rtf/crafted-same-links.rtf": lambda: links(10000, False),
    "rtf/crafted-long-word.rtf": lambda: long_word(60000),
    "rtf/crafted-many-pictures.rtf": lambda: many_pictures(400),
    "rtf/crafted-huge-spacing.rtf": lambda: huge_spacing(45),
}

FULL = {
    "rtf/full-huge-rgba-png.rtf": lambda: huge_rgba_png(16384, 1),
    "rtf/full-four-huge-rgba-png.rtf": lambda: huge_rgba_png(16384, 4),
    "rtf/full-huge-png.rtf": lambda: huge_png(16384, 4),
    "rtf/full-huge-dib.rtf": lambda: huge_dib(8192, 8192),
    "rtf/full-same-links-10k.rtf": lambda: links(10000, False),
    "rtf/full-same-links-20k.rtf": lambda: links(20000, False),
    "rtf/full-same-links-40k.rtf": lambda: links(40000, False),
    "rtf/full-distinct-links-20k.rtf": lambda: links(20000, True),
    "rtf/full-long-word.rtf": lambda: long_word(2000000),
    "rtf/full-many-pictures.rtf": lambda: many_pictures(20000),
    "rtf/full-huge-spacing.rtf": lambda: huge_spacing(45),
    "picture/full-huge-1bpp": lambda: picture_data(16384, 16384),
    "image_list/full-64-of-1024": lambda: image_list(1024, 64),
}


def main():
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] != "--full"):
        sys.exit(__doc__)
    cases = FULL if len(sys.argv) == 3 else SMALL
    for name, make in cases.items():
        path = os.path.join(sys.argv[1], name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(make())


if __name__ == "__main__":
    main()
