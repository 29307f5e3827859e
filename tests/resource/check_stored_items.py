#!/usr/bin/env python3
"""kalvento-form check and scan over the program's own form: every item opens, a
byte changed near the end of an item's stream is reported with its message, and no
single-byte change of the smallest item opens as another document."""
import os
import subprocess
import sys
import tempfile

TOOL, FORM = sys.argv[1], sys.argv[2]


def run(*args):
    return subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=600)


def fail(message, result):
    sys.exit(f"{message}\nexit {result.returncode}\n{result.stdout}{result.stderr}")


intact = run("check", FORM)
lines = intact.stdout.splitlines()
if intact.returncode != 0 or len(lines) != 18 or not all(line.endswith("\tok") for line in lines):
    fail("the program's form does not check clean", intact)

# The first item's value: tag 10 (binary), its size, then the item's own length L and
# its stored bytes. A byte among the last of the stream used to pass unseen.
form = bytearray(open(FORM, "rb").read())
name = b"\x0aStoredItem\x0a"  # the property's length-prefixed name, then tag 10
value = form.index(name) + len(name) + 4
length = int.from_bytes(form[value:value + 4], "little")
for back in (1, 6, 40):
    damaged = bytearray(form)
    damaged[value + 4 + length - back] ^= 0x55
    with tempfile.NamedTemporaryFile(suffix=".form", delete=False) as copy:
        copy.write(damaged)
    try:
        result = run("check", copy.name)
    finally:
        os.unlink(copy.name)
    last = result.stdout.splitlines()[-1] if result.stdout else ""
    if result.returncode != 1 or not last.startswith("Elektrostatyka\t") or "Decompression error: " not in last:
        fail(f"a byte changed {back} from the end of the first item was not reported", result)

scan = run("scan", FORM, "Przedrostki")
if scan.returncode != 0 or " 0 another document" not in scan.stdout:
    fail("a single-byte change opened as another document", scan)
print(scan.stdout, end="")
