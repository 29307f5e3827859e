#!/usr/bin/python3
"""A formula copied in the real program as a student copies it, pasted into Writer.

  copy_formula.py PROGRAM TOPIC.rtf

TOPIC.rtf is the document of the first topic ("Elektrostatyka"). Run on an X server
inside a session bus of its own (xvfb-run ... dbus-run-session -- copy_formula.py
...), with Debian's python3 (pyatspi). The accessibility bus only shows where the
first formula's picture is; the rest is the mouse and the keys: a click before the
picture, Shift+Right, Ctrl+C; then a right click on it and "Kopiuj wzór" from the
menu (its first command, taken with Down and Return). Each time the clipboard must offer the formula's LaTeX as text and its picture
as PNG, and, when the document gives the formula MathML, LibreOffice's embedded
formula too, which Writer (when installed) pastes as one Math object holding "ε".
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "richedit", "paste"))
from writer import MATH_CLASS_ID, office_missing, paste_into_new_document, start_office, stop_office  # noqa: E402

from accessibility import check, failures, start_accessibility_bus  # noqa: E402

EMBED_SOURCE = 'application/x-openoffice-embed-source-xml;windows_formatname="Star Embed Source (XML)"'
pyatspi = None


def wait_until(predicate, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    return predicate()


def descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        if child.getRole() not in (pyatspi.ROLE_LIST, pyatspi.ROLE_TEXT):
            yield from descendants(child)


def find(app, role, name):
    return next((node for node in descendants(app) if node.getRole() == role and node.name == name), None)


def centre_of(node, across=0.5):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return int(box.x + box.width * across), int(box.y + box.height / 2)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def clipboard_targets():
    found = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"], capture_output=True, text=True)
    return found.stdout.split("\n") if found.returncode == 0 else []


def clipboard(target):
    return subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", target], capture_output=True).stdout


def forget_clipboard():
    """An xclip of ours holds the clipboard, empty, until the program takes it."""
    holder = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i", "/dev/null"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: "image/png" not in clipboard_targets())
    return holder


def first_formula(rtf_path):
    """The first picture's LaTeX, as the RTF spells it, and whether it has MathML."""
    source = open(rtf_path, "rb").read().decode("cp1250")
    picture = source[source.index("{\\pict"):]
    picture = picture[:re.search(r"[0-9a-fA-F]{64}", picture).start()]  # its words and properties, not its data
    match = re.search(r"\\sn wzDescription\}\{\\sv ((?:\\.|[^\\}])*)\}", picture)
    return re.sub(r"\\(.)", r"\1", match.group(1)).strip(), "wzMathML" in picture


def check_copy(how, latex, has_mathml, office):
    targets = wait_until(lambda: "image/png" in clipboard_targets() and clipboard_targets(), 10) or []
    check("image/png" in targets, f"{how}: the clipboard offers {targets}, no picture")
    check(clipboard("UTF8_STRING").decode().strip() == latex, f"{how}: the text is {clipboard('UTF8_STRING')[:60]!r}")
    check((EMBED_SOURCE in targets) == has_mathml and ("application/mathml+xml" in targets) == has_mathml,
          f"{how}: MathML in the document {has_mathml}, the clipboard offers {targets}")
    if has_mathml and office is not None:
        pasted = paste_into_new_document(office[1])
        print(f"{how}: Writer pasted {pasted}")
        check(pasted["objects"] == 1 and pasted["class"] == MATH_CLASS_ID and not pasted["graphics"],
              f"{how}: Writer pasted {pasted}")
        check("ε" in pasted["formula"] and "<?>" not in pasted["formula"], f"{how}: formula {pasted['formula']!r}")


def copy_with_keys(picture):
    x, y = centre_of(picture, 0.05)
    xdotool("mousemove", str(x), str(y), "click", "1")
    xdotool("key", "--clearmodifiers", "shift+Right")
    xdotool("key", "--clearmodifiers", "ctrl+c")


def visible_windows(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
    return set(found.stdout.split())


def copy_through_the_menu(picture, pid):
    # The menu's first command, taken with the keys once the popup shows: a popup
    # need not show on the accessibility bus.
    before = visible_windows(pid)
    x, y = centre_of(picture, 0.3)
    xdotool("mousemove", str(x), str(y), "click", "3")
    if check(wait_until(lambda: visible_windows(pid) - before, 10), "no menu opened on the formula"):
        xdotool("key", "--clearmodifiers", "Down")
        xdotool("key", "--clearmodifiers", "Return")


def main():
    global pyatspi
    program_path, topic_rtf = sys.argv[1], sys.argv[2]
    latex, has_mathml = first_formula(topic_rtf)
    missing = office_missing()
    if missing:
        print(f"Writer's side is left out: {missing}")
    launcher = start_accessibility_bus()
    office = None
    with tempfile.TemporaryDirectory(prefix="kalvento-copy-") as workdir:
        try:
            import pyatspi as atspi
            pyatspi = atspi
            if has_mathml and not missing:
                office = start_office(workdir)
            env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
            program = subprocess.Popen([program_path], env=env)
            try:
                # A sanitized build starting on a busy machine may take a while.
                app = wait_until(lambda: next((a for a in pyatspi.Registry.getDesktop(0)
                                               if a is not None and a.get_process_id() == program.pid), None), 60)
                if app is None:
                    raise SystemExit("the program never showed on the accessibility bus")
                # Named after the topic it shows: "Treść: Elektrostatyka".
                viewer = wait_until(lambda: find(app, pyatspi.ROLE_TEXT, "Treść: Elektrostatyka"), 60)
                if viewer is None:
                    raise SystemExit("the program shows no viewer")
                picture = wait_until(lambda: viewer.childCount and viewer.getChildAtIndex(0), 60)
                if not picture:
                    raise SystemExit("the first topic shows no formula")
                window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                                        capture_output=True, text=True).stdout.split()[0]
                xdotool("windowfocus", "--sync", window)

                for how, copy in (("Ctrl+C", lambda: copy_with_keys(picture)),
                                  ("Kopiuj wzór", lambda: copy_through_the_menu(picture, program.pid))):
                    empty = forget_clipboard()
                    try:
                        copy()
                        check_copy(how, latex, has_mathml, office)
                    finally:
                        empty.kill()
                        empty.wait()

                # Writer's windows may have taken the focus meanwhile.
                xdotool("windowfocus", "--sync", window)
                xdotool("key", "--clearmodifiers", "ctrl+q")
                try:
                    check(program.wait(20) == 0, "Ctrl+Q did not end the program")
                except subprocess.TimeoutExpired:
                    check(False, "Ctrl+Q did not end the program")
            finally:
                if program.poll() is None:
                    program.kill()
                    program.wait()
        finally:
            if office is not None:
                stop_office(*office)
            launcher.terminate()
            launcher.wait()
    if failures:
        raise SystemExit(f"{len(failures)} failed")
    print("all checks passed" + ("" if has_mathml else " (the document gives this formula no MathML yet)"))


if __name__ == "__main__":
    main()
