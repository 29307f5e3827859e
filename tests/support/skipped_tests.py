#!/usr/bin/env python3
"""Each skipped test of a CTest run with the reason it gave, one line apiece.

  skipped_tests.py JUNIT.xml

JUNIT.xml is what `ctest --output-junit` wrote. CTest itself says only "Skipped";
the reason is in the test's own output: GoogleTest prints it after "<file>:<line>:
Skipped", a script on the line holding "skip".
"""
import re
import sys
import xml.etree.ElementTree as ElementTree


def reason(output):
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if re.search(r":\d+: Skipped$", line):
            said = []
            for following in lines[i + 1:]:
                if following.startswith("[  SKIPPED ]"):
                    break
                said.append(following.strip())
            return " ".join(part for part in said if part) or "(no reason given)"
    for line in lines:
        if "skip" in line.lower():
            return line.strip()
    return "(no reason given)"


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    for case in ElementTree.parse(sys.argv[1]).getroot().iter("testcase"):
        if case.find("skipped") is None:
            continue
        output = case.findtext("system-out") or ""
        print(f"  skipped {case.get('name')}: {reason(output)}")


if __name__ == "__main__":
    main()
