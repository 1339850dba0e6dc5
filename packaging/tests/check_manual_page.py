#!/usr/bin/env python3
"""Checks that the manual page documents the options the program offers, and only those.

usage: check_manual_page.py DRAW_ON_ME MANUAL_PAGE

The options are those `DRAW_ON_ME --help` lists (lines that start, after indentation, with
--name) and those the manual page's OPTIONS section tags (the line after each .TP). Prints the
options found on one side only and exits 1 when there is any.
"""

import re
import subprocess
import sys

HELP_OPTION = re.compile(r"^\s+(--[a-z][a-z-]*)")
# An option's name in roff writes its hyphens as \-: --show-query is \-\-show\-query.
ROFF_OPTION = re.compile(r"\\-\\-([a-z](?:[a-z]|\\-)*)")


def options_in_help(program):
    result = subprocess.run([program, "--help"], capture_output=True, text=True, check=True)
    found = set()
    for line in result.stdout.splitlines():
        match = HELP_OPTION.match(line)
        if match:
            found.add(match.group(1))
    return found


def options_in_manual(path):
    with open(path, encoding="utf-8") as file:
        lines = file.read().splitlines()
    found = set()
    section = None
    for number, line in enumerate(lines):
        if line.startswith(".SH "):
            section = line[4:].strip('"')
        elif section == "OPTIONS" and line.startswith(".TP") and number + 1 < len(lines):
            tag = lines[number + 1]
            match = ROFF_OPTION.search(tag)
            if not match:
                sys.exit(f"{path}:{number + 2}: an OPTIONS entry that names no option: {tag}")
            found.add("--" + match.group(1).replace("\\-", "-"))
    if section is None:
        sys.exit(f"{path}: no .SH sections")
    return found


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, manual = sys.argv[1], sys.argv[2]
    in_help = options_in_help(program)
    in_manual = options_in_manual(manual)
    if not in_help:
        sys.exit(f"{program} --help lists no options")
    failed = False
    for option in sorted(in_help - in_manual):
        print(f"{manual}: OPTIONS lacks {option}, which --help lists")
        failed = True
    for option in sorted(in_manual - in_help):
        print(f"{manual}: OPTIONS has {option}, which --help does not list")
        failed = True
    if failed:
        sys.exit(1)
    print(f"the manual page and --help agree on {len(in_help)} options: "
          + " ".join(sorted(in_help)))


if __name__ == "__main__":
    main()
