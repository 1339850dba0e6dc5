#!/usr/bin/env python3
"""How far apart the colours of the query's view stay, for the common colour-vision deficiencies.

usage: query_colours.py [QUERY_VIEW_H [NEAREST_VIEW_H [NODE_HIGHLIGHT_H]]]

Reads the views' colours from app/form/query_view.h, app/form/nearest_view.h and
app/form/node_highlight.h (the node a tree view chose; or the headers given), simulates protanopia, deuteranopia and tritanopia at full severity (the matrices of Machado,
Oliveira and Fernandes, 2009, on linear RGB), and prints for each the CIEDE2000 difference of
every pair among the picture's white, black and red and the view's colours
(app/form/query_view.h), then each view colour's contrast against white (WCAG 2 relative
luminance; non-text marks need 3:1). Exits 1 when a pair comes closer than 15 or a contrast is
below 3.
"""

import itertools
import math
import os
import re
import sys

PICTURE = {"white": (255, 255, 255), "black": (0, 0, 0), "red": (255, 0, 0)}
# The view's marks, by the constant that holds each colour.
MARKS = {"kVisitedNode": "nodes visited", "kSearchBox": "search box",
         "kTestedPoint": "tested, not found", "kNearest": "nearest point",
         "kHighlight": "node chosen in the tree"}
MIN_DIFFERENCE, MIN_CONTRAST = 15, 3

VISIONS = {
    "normal": [[1, 0, 0], [0, 1, 0], [0, 0, 1]],
    "protanopia": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216],
                   [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413],
                     [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602],
                   [0.004733, 0.691367, 0.303900]],
}


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def seen(rgb, matrix):
    lin = [linear(c) for c in rgb]
    return [min(1, max(0, sum(matrix[i][j] * lin[j] for j in range(3)))) for i in range(3)]


def lab(lin):
    x = 0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]
    y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    z = 0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    fx, fy, fz = f(x / 0.95047), f(y), f(z / 1.08883)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def ciede2000(first, second):
    l1, a1, b1 = first
    l2, a2, b2 = second
    c_mean = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(c_mean**7 / (c_mean**7 + 25**7)))
    a1, a2 = (1 + g) * a1, (1 + g) * a2
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    h1 = math.degrees(math.atan2(b1, a1)) % 360
    h2 = math.degrees(math.atan2(b2, a2)) % 360
    dh = 0 if c1 * c2 == 0 else (h2 - h1 + 180) % 360 - 180
    d_hue = 2 * math.sqrt(c1 * c2) * math.sin(math.radians(dh / 2))
    l_mean, c_mean = (l1 + l2) / 2, (c1 + c2) / 2
    if c1 * c2 == 0:
        h_mean = h1 + h2
    elif abs(h1 - h2) <= 180:
        h_mean = (h1 + h2) / 2
    else:
        h_mean = (h1 + h2 + 360) / 2 if h1 + h2 < 360 else (h1 + h2 - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(h_mean - 30)) + 0.24 * math.cos(math.radians(2 * h_mean))
         + 0.32 * math.cos(math.radians(3 * h_mean + 6))
         - 0.20 * math.cos(math.radians(4 * h_mean - 63)))
    rotation = 30 * math.exp(-(((h_mean - 275) / 25) ** 2))
    rc = 2 * math.sqrt(c_mean**7 / (c_mean**7 + 25**7))
    sl = 1 + 0.015 * (l_mean - 50) ** 2 / math.sqrt(20 + (l_mean - 50) ** 2)
    sc, sh = 1 + 0.045 * c_mean, 1 + 0.015 * c_mean * t
    rt = -math.sin(math.radians(2 * rotation)) * rc
    dl, dc, dhh = (l2 - l1) / sl, (c2 - c1) / sc, d_hue / sh
    return math.sqrt(dl**2 + dc**2 + dhh**2 + rt * dc * dhh)


def contrast(rgb):
    luminance = sum(w * linear(c) for w, c in zip((0.2126, 0.7152, 0.0722), rgb))
    return 1.05 / (luminance + 0.05)


def view_colours(headers):
    text = ""
    for header in headers:
        with open(header, encoding="utf-8") as file:
            text += file.read()
    colours = {}
    for constant, mark in MARKS.items():
        # Decimal or 0x hexadecimal channels.
        found = re.search(constant + r" = RGB\((\w+), (\w+), (\w+)\)", text)
        if not found:
            raise SystemExit(f"{', '.join(headers)}: no {constant} = RGB(r, g, b)")
        colours[mark] = tuple(int(channel, 0) for channel in found.groups())
    return colours


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    form = os.path.join(here, "..", "app", "form")
    headers = sys.argv[1:] or [os.path.join(form, name)
                               for name in ("query_view.h", "nearest_view.h", "node_highlight.h")]
    view = view_colours(headers)
    colours = {**PICTURE, **view}
    failed = False
    for vision, matrix in VISIONS.items():
        print(vision)
        for (name1, rgb1), (name2, rgb2) in itertools.combinations(colours.items(), 2):
            if name1 in PICTURE and name2 in PICTURE:
                continue  # the picture's own colours are not the view's to choose
            difference = ciede2000(lab(seen(rgb1, matrix)), lab(seen(rgb2, matrix)))
            flag = "" if difference >= MIN_DIFFERENCE else "  too close"
            failed |= bool(flag)
            print(f"  {name1:28} {name2:28} {difference:5.1f}{flag}")
    for name, rgb in view.items():
        ratio = contrast(rgb)
        flag = "" if ratio >= MIN_CONTRAST else "  too faint"
        failed |= bool(flag)
        print(f"{name:28} #{bytes(rgb).hex()} on white {ratio:4.2f}:1{flag}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
