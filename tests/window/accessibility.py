#!/usr/bin/python3
"""The real program read through a real accessibility bus, as a screen reader reads it.

  accessibility.py PROGRAM TOPIC.rtf

TOPIC.rtf is the document of the first topic ("Elektrostatyka"), whose first
formula's LaTeX the viewer must read. Run on an X server inside a session bus of its
own (xvfb-run ... dbus-run-session -- accessibility.py ...): the script starts the
accessibility bus and stops it at the end. Debian's python3 (pyatspi is a Debian
package). Printing is checked on the PDF queue the environment names (PRINTER) on the
test run's private print server (CUPS_SERVER); the program prints as a CUPS user of
its own there, so that only its jobs count.
"""
import os
import re
import subprocess
import sys
import time

FIRST_TOPIC = "Elektrostatyka"
SECOND_TOPIC = "Fale"
HELP_CAPTION = "O programie"
BUTTON_KEYS = {"Zamknij": "Ctrl+Q", "Pomoc": "F1", "Drukuj": "Ctrl+P", "Szukaj": "Ctrl+F"}
PRINT_USER = f"kalvento-a11y-{os.getpid()}"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def wait_until(predicate, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        pump()
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    return predicate()


def start_accessibility_bus():
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    # Asked whether the launcher is up, not for its address: asking for that would
    # have the session bus start a second one.
    ask = ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
           "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"]
    deadline = time.time() + 20
    while "boolean true" not in subprocess.run(ask, capture_output=True, text=True).stdout:
        if time.time() > deadline:
            raise SystemExit("the accessibility bus did not start")
        time.sleep(0.1)
    return launcher


# Imported once the bus runs: pyatspi connects on import.
pyatspi = None
GLib = None


def pump():
    if GLib is not None:
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass


def descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        # A list's rows and a viewer's pictures are looked at where needed.
        if child.getRole() not in (pyatspi.ROLE_LIST, pyatspi.ROLE_TEXT):
            yield from descendants(child)


def find(app, role, name):
    for node in descendants(app):
        if node.getRole() == role and node.name == name:
            return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def is_viewer(node):
    # Named after what it shows: "Treść: Elektrostatyka".
    return node.name.startswith("Treść")


def act(node, action="Press"):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    actions.doAction(names.index(action))


class Program:
    def __init__(self, path):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", CUPS_USER=PRINT_USER)
        self.process = subprocess.Popen([path], env=env)
        try:
            self.app = wait_until(self.find_app)
            if self.app is None:
                raise SystemExit("the program never showed on the accessibility bus")
            self.window = wait_until(self.find_window)
            if self.window is None:
                raise SystemExit("the program's window never showed")
            # Its window takes the keys (there is no window manager to give it the focus).
            subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)
            wait_until(lambda: self.caption() == FIRST_TOPIC)
        except BaseException:
            self.stop()
            raise

    def find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                               capture_output=True, text=True)
        return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None

    def caption(self):
        # The caption label stands right before the viewer.
        frame = self.app.getChildAtIndex(0)
        caption = None
        for index in range(frame.childCount):
            child = frame.getChildAtIndex(index)
            if child.getRole() == pyatspi.ROLE_TEXT and is_viewer(child):
                return caption
            caption = child.name if child.getRole() == pyatspi.ROLE_LABEL else None
        return None

    def node(self, role, name):
        return find(self.app, role, name)

    def viewer(self):
        return next((node for node in descendants(self.app)
                     if node.getRole() == pyatspi.ROLE_TEXT and is_viewer(node)), None)

    def button(self, name):
        """One of the window's image buttons (the search panel has a "Szukaj" of its own)."""
        frame = self.app.getChildAtIndex(0)
        for index in range(frame.childCount):
            child = frame.getChildAtIndex(index)
            if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and child.name == name:
                return child
        return None

    def keys(self, keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=True)

    def ended(self, seconds=20):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def print_jobs():
    listed = subprocess.run(["lpstat", "-W", "all", "-u", PRINT_USER], capture_output=True, text=True)
    return len(listed.stdout.splitlines()) if listed.returncode == 0 else None


def pdf_queue_exists():
    queue = os.environ.get("PRINTER", "")
    return bool(queue) and subprocess.run(["lpstat", "-p", queue], capture_output=True).returncode == 0


def first_formula_texts(rtf_path):
    """The first picture's LaTeX and Polish reading (None without one), as the RTF spells them."""
    source = open(rtf_path, "rb").read().decode("cp1250")

    def value(name):
        match = re.search(r"\\sn " + name + r"\}\{\\sv ((?:\\.|[^\\}])*)\}", source)
        if match is None:
            return None
        text = re.sub(r"\\'([0-9a-fA-F]{2})", lambda m: bytes([int(m.group(1), 16)]).decode("cp1250"),
                      match.group(1))
        return re.sub(r"\\(.)", r"\1", text).strip()

    return value("wzDescription"), value("wzReading")


def names_and_roles(program):
    """Every control named, with the role a screen reader announces."""
    search = "Wyszukaj według nazwy wzoru"
    table = [
        (pyatspi.ROLE_LIST, "Działy"),
        (pyatspi.ROLE_TEXT, f"Treść: {FIRST_TOPIC}"),
        (pyatspi.ROLE_LABEL, FIRST_TOPIC),
        (pyatspi.ROLE_PANEL, search),
        (pyatspi.ROLE_HEADING, search),
        (pyatspi.ROLE_LABEL, "Nazwa wzoru:"),
    ]
    for role, name in table:
        check(program.node(role, name) is not None, f"no {role} named {name!r}")
    label = program.node(pyatspi.ROLE_LABEL, "Nazwa wzoru:")
    if label is not None:
        named = [target.name for relation in label.getRelationSet()
                 if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
                 for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        check(named == ["Nazwa wzoru:"], f"the label names {named}, not the search edit named after it")
    for name, keys in BUTTON_KEYS.items():
        button = program.button(name)
        if not check(button is not None, f"no image button named {name!r}"):
            continue
        actions = button.queryAction()
        check([actions.getName(i) for i in range(actions.nActions)] == ["Press"], f"{name}: no press action")
        check(not button.getState().contains(pyatspi.STATE_FOCUSABLE), f"{name}: in the Tab order")
        check(button.description == f"{name}\n{keys}", f"{name}: tooltip {button.description!r}")
    for node in descendants(program.app):
        state = node.getState()
        if state.contains(pyatspi.STATE_SHOWING) and node.getRole() in (
                pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LIST, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_LABEL):
            check(node.name != "", f"a {node.getRoleName()} on view has no name")


def formulas_read_as_text(program, latex, reading, carets):
    viewer = program.viewer()
    text = text_of(viewer)
    check(text.startswith(FIRST_TOPIC), f"the viewer reads {text[:40]!r}")
    check("\ufffc" not in text, "a picture reads as the object character")
    # A picture reads as its Polish reading; a document made before readings, as its LaTeX.
    spoken = reading or latex
    at = text.find(spoken)
    check(at >= 0, f"the first formula {spoken[:40]!r} is not in the viewer's text")
    first_picture = viewer.getChildAtIndex(0)
    check(first_picture is not None and first_picture.getRole() == pyatspi.ROLE_IMAGE
          and first_picture.description == latex, "the first picture is no image described by its LaTeX")
    if at >= 0:
        # The caret put after the formula stays there, in the same offsets.
        # The caret put after the formula stays there, in the same offsets, and the
        # viewer says so in them.
        caret = viewer.queryText()
        carets.clear()
        after = at + len(spoken)
        caret.setCaretOffset(after)
        check(caret.caretOffset == after, f"caret {caret.caretOffset}, put at {after}")
        check(wait_until(lambda: carets) and set(carets) == {after}, f"the caret was announced at {carets}, put at {after}")
        caret.setCaretOffset(0)


def every_topic_reads_its_formulas(program):
    topics = program.node(pyatspi.ROLE_LIST, "Działy")
    viewer = program.viewer()
    for index in range(topics.childCount):
        topic = topics.getChildAtIndex(index)
        act(topic, "Toggle")
        if not check(wait_until(lambda: program.caption() == topic.name), f"choosing {topic.name!r} did not show it"):
            continue
        text = text_of(viewer)
        check("\ufffc" not in text and "[wzór]" not in text, f"{topic.name}: a picture reads as no formula")


def help_and_announcements(program, announced):
    act(program.button("Pomoc"))
    check(wait_until(lambda: program.caption() == HELP_CAPTION), "pressing Pomoc shows no help")
    viewer = program.viewer()
    check(wait_until(lambda: text_of(viewer).startswith("KALVENTO")),
          f"the help title reads {text_of(viewer)[:12]!r}")
    check(wait_until(lambda: (pyatspi.ROLE_LABEL, HELP_CAPTION) in announced), "the new caption was not announced")
    check(wait_until(lambda: (pyatspi.ROLE_TEXT, f"Treść: {HELP_CAPTION}") in announced),
          "the viewer's new name was not announced")
    topics = program.node(pyatspi.ROLE_LIST, "Działy")
    act(topics.getChildAtIndex(1), "Toggle")
    check(wait_until(lambda: program.caption() == SECOND_TOPIC), "choosing a topic did not show it")
    check(wait_until(lambda: (pyatspi.ROLE_LABEL, SECOND_TOPIC) in announced), "the topic's caption was not announced")


def keys_do_what_buttons_do(program):
    program.keys("F1")
    check(wait_until(lambda: program.caption() == HELP_CAPTION), "F1 shows no help")
    if not pdf_queue_exists():
        print("printing not checked: no PDF queue (the private print server of tests/support/private_cups.sh)")
        return
    before = print_jobs()
    act(program.button("Drukuj"))
    check(wait_until(lambda: print_jobs() == before + 1), "pressing Drukuj sent no print job")
    program.keys("ctrl+p")
    check(wait_until(lambda: print_jobs() == before + 2), "Ctrl+P sent no print job")


def main():
    global pyatspi, GLib
    program_path, topic_rtf = sys.argv[1], sys.argv[2]
    launcher = start_accessibility_bus()
    try:
        import pyatspi as atspi
        from gi.repository import GLib as glib
        pyatspi, GLib = atspi, glib
        announced = []
        pyatspi.Registry.registerEventListener(
            lambda event: announced.append((event.source.getRole(), event.source.name)),
            "object:property-change:accessible-name")
        carets = []
        pyatspi.Registry.registerEventListener(
            lambda event: carets.append(event.detail1) if is_viewer(event.source) else None,
            "object:text-caret-moved")

        program = Program(program_path)
        try:
            names_and_roles(program)
            formulas_read_as_text(program, *first_formula_texts(topic_rtf), carets)
            every_topic_reads_its_formulas(program)
            help_and_announcements(program, announced)
            keys_do_what_buttons_do(program)
            act(program.button("Zamknij"))
            check(program.ended() == 0, "pressing Zamknij did not end the program")
        finally:
            program.stop()

        program = Program(program_path)
        try:
            program.keys("ctrl+q")
            check(program.ended() == 0, "Ctrl+Q did not end the program")
        finally:
            program.stop()
    finally:
        launcher.terminate()
        launcher.wait()
    if failures:
        raise SystemExit(f"{len(failures)} failed")
    print("all checks passed")


if __name__ == "__main__":
    main()
