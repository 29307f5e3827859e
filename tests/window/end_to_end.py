#!/usr/bin/env python3
"""The real program on a real X server (run under xvfb-run, 1024 x 768, black root).

  end_to_end.py window PROGRAM SCREENSHOT.png
      the window opens centred, cut to its shape (the desktop shows through its
      corners and holes), with the first topic on view; dragged by its title it
      follows the pointer and snaps to the screen's edges.
  end_to_end.py bad-resource PROGRAM
      a program whose resource cannot be read shows the last-resort box and ends
      with exit code 1.
  end_to_end.py wayland-look PROGRAM SCREENSHOT.png
      (under with_weston.sh) asked for Wayland, the program shows its window on the
      compositor's screen see-through where its shape is cut: no pixel of the key
      colour anywhere.

Nothing waits a fixed time for a result: each check polls what the X server (or the
compositor) shows until it holds or a deadline passes, then states what it saw.
"""
import glob
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SCREEN = (1024, 768)
WINDOW = (478, 299)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


DEADLINE = 20  # seconds for anything to show on the screen


def poll(probe, holds, seconds=DEADLINE, interval=0.1):
    """Calls probe until holds(its value) or the deadline passes; the last value."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if holds(value) or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def find_window(name):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True, text=True)
    return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None


def wait_for_window(name):
    window = poll(lambda: find_window(name), lambda found: found is not None)
    check(window is not None, f"no window named {name!r} appeared")
    return window


def geometry(window):
    values = {}
    for line in run("xdotool", "getwindowgeometry", "--shell", window).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value) if value.lstrip("-").isdigit() else value
    return values["X"], values["Y"]


def screenshot():
    """The root window as rows of (r, g, b), read from xwd's ZPixmap output."""
    data = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
    header = struct.unpack(">25I", data[:100])
    header_size, width, height, line_bytes, colours = header[0], header[4], header[5], header[12], header[19]
    offset = header_size + colours * 12
    step = header[11] // 8  # bits per pixel; rows are padded to line_bytes
    rows = []
    for y in range(height):
        row = data[offset + y * line_bytes: offset + y * line_bytes + width * step]
        rows.append([(row[step * x + 2], row[step * x + 1], row[step * x]) for x in range(width)])
    return rows


def save_png(rows, path):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def check(condition, message):
    if not condition:
        raise SystemExit(message)


def window_look_faults(rows, left, top):
    """What the screenshot shows wrong of the window standing at (left, top)."""
    at = lambda x, y: rows[top + y][left + x]
    black = (0, 0, 0)
    faults = []
    for corner in [(0, 0), (WINDOW[0] - 1, 0), (0, WINDOW[1] - 1), (WINDOW[0] - 1, WINDOW[1] - 1)]:
        if at(*corner) != black:
            faults.append(f"the corner {corner} is not cut out: {at(*corner)}")
    for hole in [(40, 80), (51, 150), (46, 200), (270, 281)]:
        if at(*hole) != black:
            faults.append(f"the hole at {hole} is not cut out: {at(*hole)}")
    viewer = [at(x, y) for y in range(85, 245) for x in range(186, 450)]
    white = sum(1 for p in viewer if min(p) > 240)
    ink = sum(1 for p in viewer if max(p) < 120)
    if not (white > len(viewer) // 2 and ink > 200):
        faults.append("the viewer shows no document")
    heading = [at(x, y) for y in range(82, 100) for x in range(186, 450)]
    if not any(b > 90 and r < 60 and g < 60 for r, g, b in heading):
        faults.append("no navy heading of the first topic")
    return faults


def window_test(program, screenshot_path):
    process = subprocess.Popen([program])
    try:
        window = wait_for_window("^Kalvento$")
        centre = ((SCREEN[0] - WINDOW[0]) // 2, (SCREEN[1] - WINDOW[1]) // 2)
        left, top = poll(lambda: geometry(window), lambda at: at == centre)
        check((left, top) == centre, f"the window opened at {(left, top)}, not centred at {centre}")
        rows = poll(screenshot, lambda shot: not window_look_faults(shot, left, top), interval=0.2)
        save_png(rows, screenshot_path)
        faults = window_look_faults(rows, left, top)
        check(not faults, "; ".join(faults))

        # Drag by the title (between the buttons) towards the top-left corner: the
        # window snaps flush to it.
        grab = (left + 168 + 144, top + 16 + 16)
        run("xdotool", "mousemove", str(grab[0]), str(grab[1]))
        run("xdotool", "mousedown", "1")
        for step in range(1, 11):
            run("xdotool", "mousemove", str(grab[0] - step * (left - 5) // 10), str(grab[1] - step * (top - 6) // 10))
            time.sleep(0.05)
        run("xdotool", "mouseup", "1")
        stands = poll(lambda: geometry(window), lambda at: at == (0, 0))
        check(stands == (0, 0), f"dragged near the corner, the window stands at {stands}")
    finally:
        process.terminate()
        process.wait(timeout=10)


def click_ok(box):
    """Clicks the box's one button, at its lower right: no window manager gives the
    box the focus for a key."""
    x, y = geometry(box)
    size = dict(line.split("=") for line in run("xdotool", "getwindowgeometry", "--shell", box).splitlines())
    width, height = int(size["WIDTH"]), int(size["HEIGHT"])
    run("xdotool", "mousemove", str(x + width - 50), str(y + height - 25), "click", "1")


def bad_resource_test(program):
    process = subprocess.Popen([program])
    box = wait_for_window("Application Error")
    # A click that comes before the box takes input is lost: click until it ends.
    def click_unless_ended():
        if process.poll() is None:
            try:
                click_ok(box)
            except subprocess.CalledProcessError:
                pass  # the box went away while the program was ending
        return process.poll()

    ended = poll(click_unless_ended, lambda code: code is not None, interval=0.5)
    if ended is None:
        process.kill()
    code = process.wait(timeout=20)
    check(code == 1, f"the program ended with {code}, not 1")


def read_png(path):
    """An 8-bit RGB or RGBA PNG as rows of (r, g, b)."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            check(depth == 8 and colour in (2, 6), f"unexpected PNG format {depth}/{colour}")
        elif kind == b"IDAT":
            idat += body
    step = 4 if colour == 6 else 3
    raw, stride = zlib.decompress(idat), width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * step:x * step + 3]) for x in range(width)])
        previous = line
    return rows


def wayland_look_test(program, screenshot_path):
    environment = dict(os.environ, QT_QPA_PLATFORM="wayland")
    process = subprocess.Popen([program], env=environment)
    try:
        with tempfile.TemporaryDirectory() as folder:
            def shoot():
                subprocess.run(["weston-screenshooter"], cwd=folder, check=True, capture_output=True)
                return read_png(sorted(glob.glob(os.path.join(folder, "*.png")))[-1])

            # The viewer's white page shows once the window is up.
            whites = lambda rows: sum(1 for row in rows for p in row if p == (255, 255, 255))
            rows = poll(shoot, lambda rows: whites(rows) > 30000, interval=1)
            white = whites(rows)
        save_png(rows, screenshot_path)
        check(white > 30000, "the window did not appear on the compositor's screen")
        key = sum(1 for row in rows for r, g, b in row if r > 240 and g < 16 and b > 240)
        check(key == 0, f"{key} pixels show the key colour")
    finally:
        process.terminate()
        process.wait(timeout=10)


if __name__ == "__main__":
    if sys.argv[1] == "window":
        window_test(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "bad-resource":
        bad_resource_test(sys.argv[2])
    elif sys.argv[1] == "wayland-look":
        wayland_look_test(sys.argv[2], sys.argv[3])
    else:
        raise SystemExit(__doc__)
