#!/usr/bin/env python3
"""Checks the application icon against the program's own picture of the icon's events.

usage: check_icon.py DRAW_ON_ME EVENTS ICON

The icon must be a square SVG that holds the SVG `DRAW_ON_ME --replay EVENTS --svg` writes,
character for character after its XML declaration, and shows all of it: the square viewBox
covers the whole picture. Prints each failed check and exits 1 when there is any.
"""

import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}svg"


def picture_of(program, events):
    with tempfile.TemporaryDirectory(prefix="draw-on-me-icon.") as folder:
        path = os.path.join(folder, "picture.svg")
        subprocess.run([program, "--replay", events, "--svg", path], check=True)
        with open(path, encoding="utf-8") as file:
            return file.read()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, events, icon_path = sys.argv[1:]
    picture = picture_of(program, events)
    with open(icon_path, encoding="utf-8") as file:
        icon = file.read()

    failures = []
    body = re.sub(r"^<\?xml[^>]*\?>\n", "", picture)
    if body not in icon:
        failures.append(f"{icon_path} does not hold the program's picture as it was written")

    root = ElementTree.fromstring(icon)
    left, top, width, height = (float(value) for value in root.get("viewBox", "").split())
    if root.tag != SVG or width != height:
        failures.append(f"{icon_path}: the outer element is not a square <svg> "
                        f"(viewBox {root.get('viewBox')})")
    inner = ElementTree.fromstring(body)
    inner_width, inner_height = float(inner.get("width")), float(inner.get("height"))
    if left > 0 or top > 0 or left + width < inner_width or top + height < inner_height:
        failures.append(f"{icon_path}: the viewBox {root.get('viewBox')} cuts off part of the "
                        f"{inner_width:g} x {inner_height:g} picture")

    for failure in failures:
        print(failure)
    if failures:
        sys.exit(1)
    print(f"{icon_path}: the program's picture of {events}, in a square of side {width:g}")


if __name__ == "__main__":
    main()
