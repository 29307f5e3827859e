#!/usr/bin/env python3
"""Starts a Kalvento program on the X server in $DISPLAY and waits for its first paint.

  first_paint.py PROGRAM [--screenshot OUT.png]

Passes when, within 30 seconds, the window "Kalvento" is mapped, shows the first
topic (white panel, ink, the navy heading), and then offers the desktop every size
of its icon (32 and 48 pixels). With --screenshot it also writes the window as a PNG,
see-through outside its shape (the background picture's key pixels).
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

WINDOW = (478, 299)
ICON_SIZES = ("32 x 32", "48 x 48")
BACKGROUND = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resource", "pictures", "Tlo.bmp")


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def wait_for_window(process, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if process.poll() is not None:
            raise SystemExit(f"the program ended with {process.returncode} before showing its window")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kalvento$"],
                               capture_output=True, text=True)
        if found.returncode == 0 and found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.1)
    raise SystemExit("no window named 'Kalvento' appeared")


def position(window):
    values = dict(line.split("=", 1) for line in run("xdotool", "getwindowgeometry", "--shell", window).splitlines())
    return int(values["X"]), int(values["Y"])


def grab_window(left, top):
    """The window's rectangle of the root window as rows of (r, g, b), from xwd."""
    data = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
    header = struct.unpack(">25I", data[:100])
    header_size, line_bytes, bits, colours = header[0], header[12], header[11], header[19]
    offset, step = header_size + colours * 12, bits // 8
    rows = []
    for y in range(top, top + WINDOW[1]):
        row = data[offset + y * line_bytes + left * step: offset + y * line_bytes + (left + WINDOW[0]) * step]
        rows.append([(row[step * x + 2], row[step * x + 1], row[step * x]) for x in range(WINDOW[0])])
    return rows


def shows_first_topic(rows):
    viewer = [rows[y][x] for y in range(85, 245) for x in range(186, 450)]
    white = sum(1 for p in viewer if min(p) > 240)
    ink = sum(1 for p in viewer if max(p) < 120)
    heading = [rows[y][x] for y in range(82, 100) for x in range(186, 450)]
    navy = any(b > 90 and r < 60 and g < 60 for r, g, b in heading)
    return white > len(viewer) // 2 and ink > 200 and navy


def outside_shape():
    """The key pixels of the background picture (8 bits per pixel, rows bottom-up)."""
    with open(BACKGROUND, "rb") as f:
        data = f.read()
    offset, width, height = struct.unpack_from("<I", data, 10)[0], *struct.unpack_from("<ii", data, 18)
    stride = (width + 3) & ~3
    key = data[offset + (height - 1) * stride]
    return [[data[offset + (height - 1 - y) * stride + x] == key for x in range(width)] for y in range(height)]


def save_png(rows, path):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    cut = outside_shape()
    raw = b"".join(b"\0" + bytes(c for x, (r, g, b) in enumerate(row) for c in (r, g, b, 0 if cut[y][x] else 255))
                   for y, row in enumerate(rows))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WINDOW[0], WINDOW[1], 8, 6, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    runtime = tempfile.mkdtemp(prefix="kalvento-runtime-")
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime, DBUS_SESSION_BUS_ADDRESS="disabled:", LC_ALL="pl_PL.UTF-8")
    env.pop("QT_QPA_PLATFORM", None)
    started = time.time()
    process = subprocess.Popen([args.program], env=env)
    try:
        window = wait_for_window(process, 30)
        left, top = position(window)
        rows = grab_window(left, top)
        while not shows_first_topic(rows):
            if time.time() - started > 30:
                raise SystemExit("the window never showed the first topic")
            time.sleep(0.1)
            rows = grab_window(left, top)
        print(f"first paint after {time.time() - started:.2f} s (upper bound, polled from outside)")
        # The icon is given right after the first paint, which it does not hold up.
        deadline = time.time() + 10
        while True:
            icon = run("xprop", "-id", window, "_NET_WM_ICON")
            missing = [size for size in ICON_SIZES if f"Icon ({size})" not in icon]
            if not missing:
                break
            if time.time() > deadline:
                raise SystemExit(f"the window's icon lacks the sizes {missing}")
            time.sleep(0.1)
        if args.screenshot:
            save_png(rows, args.screenshot)
            print(f"wrote {args.screenshot}")
    finally:
        process.terminate()
        process.wait(timeout=10)
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
