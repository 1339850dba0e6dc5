#!/usr/bin/env python3
"""Checks that the manual page documents the options the program offers, as it offers them.

usage: check_manual_page.py DRAW_ON_ME MANUAL_PAGE

The options are those `DRAW_ON_ME --help` lists (lines that start, after indentation, with
--name, maybe its value's name, and its help) and those the manual page's OPTIONS section tags
(the line after each .TP). Both must name the same options with the same value's name, and a
number's limits and default in the help, "(MIN to MAX, default D)", must be the manual's
"(MIN to MAX; default D)". Prints each difference and exits 1 when there is any.
"""

import re
import subprocess
import sys

HELP_OPTION = re.compile(r"^\s+(--[a-z][a-z-]*)(?: ([A-Za-z.]+))?(?:\s|$)")
HELP_LIMITS = re.compile(r"\(([0-9.]+) to ([0-9.]+), default ([0-9.]+)\)")
# An option's name in roff writes its hyphens as \-: --show-query is \-\-show\-query; its
# value's name follows in quotes: .BI \-\-speed " N".
ROFF_OPTION = re.compile(r'\\-\\-([a-z](?:[a-z]|\\-)*)(?:\s+"\s*([A-Za-z.]+)")?')


def options_in_help(program):
    """Each option's value's name ("" for none) and limits text ("" for none)."""
    result = subprocess.run([program, "--help"], capture_output=True, text=True, check=True)
    found = {}
    current = None
    for line in result.stdout.splitlines():
        match = HELP_OPTION.match(line)
        if match:
            current = match.group(1)
            found[current] = [match.group(2) or "", ""]
        elif not line.strip():
            current = None
        if current:
            limits = HELP_LIMITS.search(line)
            if limits:
                found[current][1] = "({} to {}; default {})".format(*limits.groups())
    return found


def options_in_manual(path):
    """Each option's value's name and the text of its entry."""
    with open(path, encoding="utf-8") as file:
        lines = file.read().splitlines()
    found = {}
    section = None
    current = None
    for number, line in enumerate(lines):
        if line.startswith(".SH "):
            section = line[4:].strip('"')
            current = None
        elif section == "OPTIONS" and line.startswith(".TP") and number + 1 < len(lines):
            tag = lines[number + 1]
            match = ROFF_OPTION.search(tag)
            if not match:
                sys.exit(f"{path}:{number + 2}: an OPTIONS entry that names no option: {tag}")
            current = "--" + match.group(1).replace("\\-", "-")
            found[current] = [match.group(2) or "", ""]
        elif current:
            found[current][1] += line.replace("\\-", "-") + " "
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
    problems = []
    for option in sorted(in_help.keys() - in_manual.keys()):
        problems.append(f"OPTIONS lacks {option}, which --help lists")
    for option in sorted(in_manual.keys() - in_help.keys()):
        problems.append(f"OPTIONS has {option}, which --help does not list")
    for option in sorted(in_help.keys() & in_manual.keys()):
        value, limits = in_help[option]
        if in_manual[option][0] != value:
            problems.append(f"{option} takes {value or 'no value'} in --help, "
                            f"{in_manual[option][0] or 'no value'} in OPTIONS")
        if limits and limits not in in_manual[option][1]:
            problems.append(f"{option}: OPTIONS does not say {limits}")
    for problem in problems:
        print(f"{manual}: {problem}")
    if problems:
        sys.exit(1)
    print(f"the manual page and --help agree on {len(in_help)} options: "
          + " ".join(sorted(in_help)))


if __name__ == "__main__":
    main()
