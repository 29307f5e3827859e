#!/usr/bin/python3
"""What a blind student hears: the real program under a real screen reader.

  screen_reader.py PROGRAM TOPIC.rtf [SPOKEN.txt]

Orca speaks through speech-dispatcher, whose log at level 5 holds every string Orca
gave it (`DATA:|<speak>…</speak>`); keys go in through xdotool, one at a time with a pause (Orca
drops keys sent faster). TOPIC.rtf is the first topic's document ("Elektrostatyka"):
its first formula must be heard as its Polish reading. What was spoken is copied to
SPOKEN.txt when given. Run on an X server of its own inside a session bus of its own
(xvfb-run ... dbus-run-session -- screen_reader.py ...). Exits 77 (skipped) when Orca,
speech-dispatcher or its espeak-ng module is missing.
"""
import html
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from accessibility import first_formula_texts, start_accessibility_bus

SKIPPED = 77
FIRST_TOPIC = "Elektrostatyka"
KEY_PAUSE = 0.8
ESPEAK_MODULE = "/usr/lib/speech-dispatcher-modules/sd_espeak-ng"
LATEX_SPOKEN = ("bekslesz", "klamrowy", "backslash", "brace", "\\", "{")
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def missing_tools():
    tools = ["orca", "speech-dispatcher", "espeak-ng", "xdotool"]
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if not os.path.exists(ESPEAK_MODULE):
        missing.append("speech-dispatcher-espeak-ng")
    return missing


def spoken_locale():
    """Polish when the machine has it (scripts/install-deps.sh test makes it)."""
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    for name in ("pl_PL.utf8", "pl_PL.UTF-8"):
        if name in listed:
            return "pl_PL.UTF-8"
    return "C.UTF-8"


class Speech:
    """speech-dispatcher logging what it is given, and Orca speaking through it."""

    def __init__(self, root, env):
        self.log = os.path.join(root, "sdlog", "speech-dispatcher.log")
        config = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(config)
        os.makedirs(os.path.dirname(self.log))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write('LogLevel 5\nDefaultModule espeak-ng\nDefaultLanguage "pl"\nAudioOutputMethod "alsa"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
        # Nothing is heard: ALSA plays into nothing.
        with open(os.path.join(env["HOME"], ".asoundrc"), "w") as asound:
            asound.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        self.env = env
        self.processes = []
        self.start(["speech-dispatcher", "-s", "-t", "0", "-l", "5", "-L", os.path.dirname(self.log), "-C", config])
        debug = ["--debug-file", os.path.join(root, "orca-debug.txt")] if os.environ.get("KALVENTO_KEEP_SPEECH_LOG") else []
        self.start(["orca", "--replace", "-u", os.path.join(root, "orca-prefs")] + debug)
        self.read = 0

    def start(self, command):
        self.processes.append(subprocess.Popen(command, env=self.env, start_new_session=True,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

    def spoken(self):
        """Every string spoken so far, as the voice module was given it."""
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                given = re.findall(r"DATA:\|<speak>(.*?)</speak>", log.read())
        except FileNotFoundError:
            return []
        # Orca marks each word for the voice's progress reports.
        return [html.unescape(re.sub(r"<[^>]*>", "", text)) for text in given]

    def since_mark(self):
        return self.spoken()[self.read:]

    def mark(self):
        self.read = len(self.spoken())

    def wait_for(self, predicate, seconds=20):
        """The strings spoken since the mark, once predicate holds for their text."""
        deadline = time.time() + seconds
        while True:
            heard = self.since_mark()
            if predicate(" ".join(heard)) or time.time() > deadline:
                return heard
            time.sleep(0.2)

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()


def keys(*names):
    for name in names:
        if name.startswith("ctrl+") and len(name) > 6:
            # Orca sees a held Ctrl only when it is pressed apart from the key.
            subprocess.run(["xdotool", "keydown", "ctrl"], check=True)
            subprocess.run(["xdotool", "key", name[5:]], check=True)
            subprocess.run(["xdotool", "keyup", "ctrl"], check=True)
        else:
            subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(KEY_PAUSE)


def type_text(text):
    for letter in text:
        subprocess.run(["xdotool", "type", letter], check=True)
        time.sleep(KEY_PAUSE)


def start_program(path, env):
    process = subprocess.Popen([path], env=dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb"),
                               start_new_session=True)
    deadline = time.time() + 30
    while time.time() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
                               capture_output=True, text=True).stdout.split()
        if found:
            # There is no window manager to give it the focus.
            subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=True)
            return process
        time.sleep(0.2)
    process.kill()
    raise SystemExit("the program's window never showed")


def formulas_in_polish(speech, latex, reading):
    """Down walks the first topic line by line; its first formula is heard whole."""
    expected = reading if reading else latex
    heard = []
    for _ in range(12):
        speech.mark()
        keys("Down")
        heard += speech.wait_for(lambda text: text.strip() != "", seconds=5)
        if any(expected[:30] in line for line in heard):
            break
    line = next((line for line in heard if expected[:30] in line), None)
    if not check(line is not None, f"the first formula was never heard as {expected[:40]!r}; heard {heard}"):
        return
    print(f"first formula heard: {line!r}")
    if reading:
        check(not any(word in line for word in LATEX_SPOKEN), f"the formula is heard as LaTeX: {line!r}")
    else:
        print("the document has no readings yet: the formula was checked as its LaTeX")


def search_is_heard(speech):
    speech.mark()
    keys("ctrl+f")
    heard = speech.wait_for(lambda text: "Nazwa wzoru" in text)
    check(any("Nazwa wzoru" in line for line in heard), f"Ctrl+F does not name the field: {heard}")
    speech.mark()
    type_text("sila")
    heard = speech.wait_for(lambda text: "trafie" in text)
    check(any("trafie" in line for line in heard), f"the hit count is not heard: {heard}")
    speech.mark()
    keys("Down")
    # The first row may begin with the word ("Siła Lorentza, …").
    heard = speech.wait_for(lambda text: ", " in text and "sił" in text.lower())
    row = next((line for line in heard if "sił" in line.lower() and ", " in line), None)
    if not check(row is not None, f"the chosen row is not heard with its topic: {heard}"):
        return
    topic = row.rsplit(", ", 1)[1].strip().rstrip(".")
    speech.mark()
    keys("Return")
    # The focus lands in the viewer, named after the topic.
    heard = speech.wait_for(lambda text: f"Treść: {topic}" in text)
    check(any(f"Treść: {topic}" in line for line in heard), f"Return on a hit of {topic!r} does not say the topic: {heard}")
    return topic


def topic_list_and_help_are_heard(speech, topic):
    """Tab into the topic list names the selected topic (the one the search went to);
    F1 says where it went."""
    speech.mark()
    keys("Tab")
    heard = speech.wait_for(lambda text: "Działy" in text and topic in text)
    check(any(topic in line for line in heard), f"Tab into the list does not name its topic: {heard}")
    speech.mark()
    keys("F1")
    heard = speech.wait_for(lambda text: "O programie" in text)
    check(any("O programie" in line for line in heard), f"F1 is not heard: {heard}")
    keys("shift+Tab")


def main():
    program_path, topic_rtf = sys.argv[1], sys.argv[2]
    copy_to = sys.argv[3] if len(sys.argv) > 3 else None
    missing = missing_tools()
    if missing:
        print("skipped: no " + ", ".join(missing) + " (scripts/install-deps.sh test installs them)")
        sys.exit(SKIPPED)
    root = tempfile.mkdtemp(prefix="speech-")
    env = dict(os.environ, HOME=os.path.join(root, "home"), XDG_CONFIG_HOME=os.path.join(root, "config"),
               XDG_RUNTIME_DIR=os.path.join(root, "run"), LC_ALL=spoken_locale(), LANG=spoken_locale())
    for folder in ("home", "config", "run"):
        os.makedirs(os.path.join(root, folder), mode=0o700)
    os.environ.update(env)
    launcher = start_accessibility_bus()
    speech = None
    program = None
    try:
        subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", "true"],
                       env=env, capture_output=True)
        speech = Speech(root, env)
        if not speech.wait_for(lambda text: text.strip() != "", seconds=60):
            raise SystemExit("Orca never spoke")
        speech.mark()
        program = start_program(program_path, env)
        heard = speech.wait_for(lambda text: f"Treść: {FIRST_TOPIC}" in text or "Treść" in text, seconds=30)
        check(any("Treść" in line for line in heard), f"the viewer's name is not heard at start: {heard}")
        latex, reading = first_formula_texts(topic_rtf)
        formulas_in_polish(speech, latex, reading)
        topic = search_is_heard(speech) or FIRST_TOPIC
        topic_list_and_help_are_heard(speech, topic)
    finally:
        if speech is not None:
            if copy_to:
                with open(copy_to, "w", encoding="utf-8") as out:
                    out.write("\n".join(speech.spoken()) + "\n")
            speech.stop()
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        launcher.terminate()
        launcher.wait()
        if os.environ.get("KALVENTO_KEEP_SPEECH_LOG"):
            print(f"speech logs kept in {root}")
        else:
            shutil.rmtree(root, ignore_errors=True)
    if failures:
        raise SystemExit(f"{len(failures)} failed")
    print("all checks passed")


if __name__ == "__main__":
    main()
