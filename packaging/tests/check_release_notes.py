#!/usr/bin/env python3
"""Checks that the three places naming the newest release agree with the project's version.

usage: check_release_notes.py VERSION CHANGELOG METAINFO MANUAL_PAGE

The Debian changelog's first entry, the AppStream metadata's first <release> (AppStream lists
the newest first) and the manual page's .TH line each give a version and a date. All versions
must be VERSION, and all dates the same day. Prints each disagreement and exits 1 when there
is any.
"""

import email.utils
import re
import shlex
import sys
import xml.etree.ElementTree as ElementTree


def from_changelog(path):
    with open(path, encoding="utf-8") as file:
        lines = file.read().splitlines()
    heading = re.match(r"^draw-on-me \(([^)]+)\) ", lines[0]) if lines else None
    if not heading:
        sys.exit(f"{path}:1: expected 'draw-on-me (VERSION) DISTRIBUTION; urgency=...'")
    for line in lines[1:]:
        trailer = re.match(r"^ -- .+ <.+>  (.+)$", line)
        if trailer:
            date = email.utils.parsedate_to_datetime(trailer.group(1)).date().isoformat()
            return heading.group(1), date
    sys.exit(f"{path}: the first entry has no ' -- NAME <ADDRESS>  DATE' line")


def from_metainfo(path):
    release = ElementTree.parse(path).getroot().find("releases/release")
    if release is None:
        sys.exit(f"{path}: no <releases><release>")
    return release.get("version"), release.get("date")


def from_manual_page(path):
    with open(path, encoding="utf-8") as file:
        for line in file:
            if line.startswith(".TH "):
                fields = shlex.split(line[4:])
                if len(fields) < 4 or not fields[3].startswith("draw-on-me "):
                    sys.exit(f"{path}: expected .TH TITLE SECTION DATE \"draw-on-me VERSION\"")
                return fields[3].removeprefix("draw-on-me "), fields[2]
    sys.exit(f"{path}: no .TH line")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    version = sys.argv[1]
    found = {
        sys.argv[2]: from_changelog(sys.argv[2]),
        sys.argv[3]: from_metainfo(sys.argv[3]),
        sys.argv[4]: from_manual_page(sys.argv[4]),
    }
    failed = False
    for path, (named, _) in found.items():
        if named != version:
            print(f"{path}: the newest release is {named}, the project's version {version}")
            failed = True
    dates = {date for _, date in found.values()}
    if len(dates) != 1:
        print("the newest release has different dates: "
              + ", ".join(f"{path} {date}" for path, (_, date) in found.items()))
        failed = True
    if failed:
        sys.exit(1)
    print(f"changelog, metadata and manual page all name release {version} of {dates.pop()}")


if __name__ == "__main__":
    main()
