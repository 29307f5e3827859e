#!/usr/bin/env python3
"""Writes the crafted form streams of fuzz/corpus/form (crafted-*): nesting far past
the readers' limit, closed and cut off, and lengths that claim more than the stream
holds. Each file stays small; run it again after changing the recipes below."""
import pathlib
import struct

OUT = pathlib.Path(__file__).resolve().parent.parent / "corpus" / "form"

VA_LIST, VA_INT8, VA_STRING, VA_BINARY, VA_COLLECTION, VA_WSTRING = 1, 2, 6, 10, 14, 18


def short(text):
    data = text.encode("ascii")
    return bytes([len(data)]) + data


def root(props=b""):
    return b"TPF0" + short("TTestForm") + short("F") + props


def deep_records(depth, closed):
    body = root(b"\0") + b"".join(short("TWidget") + short(f"W{i}") + b"\0" for i in range(1, depth))
    return body + b"\0" * depth if closed else body


def deep_lists(depth, closed):
    body = root(short("V") + bytes([VA_LIST]) * depth)
    return body + b"\0" * (depth + 2) if closed else body


def deep_collections(depth, closed):
    body = root(short("C") + (bytes([VA_COLLECTION, VA_LIST]) + short("C")) * depth + bytes([VA_INT8, 0]))
    return body + b"\0" * (2 * depth + 2) if closed else body


def panel(props):
    return root(b"\0") + short("TWidget") + short("Panel") + props + b"\0\0\0"


CASES = {
    "crafted-deep-records-closed": deep_records(2000, True),
    "crafted-deep-records-cut": deep_records(2000, False),
    "crafted-deep-lists-closed": deep_lists(20000, True),
    "crafted-deep-lists-cut": deep_lists(40000, False),
    "crafted-deep-collections-closed": deep_collections(10000, True),
    "crafted-deep-collections-cut": deep_collections(10000, False),
    "crafted-child-position-not-an-integer": root(b"\0") + bytes([0xF2, VA_STRING]) + short("x") + short("TWidget"),
    "crafted-item-without-opener": panel(short("Columns") + bytes([VA_COLLECTION, VA_INT8, 0, 0])),
    "crafted-binary-claims-2-GiB": panel(short("Data") + bytes([VA_BINARY]) + struct.pack("<i", 2**31 - 1)),
    "crafted-wide-string-claims-4-GiB": panel(short("Caption") + bytes([VA_WSTRING]) + struct.pack("<i", 2**31 - 1)),
    "crafted-negative-length": panel(short("Data") + bytes([VA_BINARY]) + struct.pack("<i", -1)),
}

for name, data in CASES.items():
    (OUT / name).write_bytes(data)
