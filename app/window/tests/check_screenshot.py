#!/usr/bin/env python3
"""Checks a screenshot of the main window (a binary PPM) after a drawing session.

usage: check_screenshot.py SHOT.ppm --cursor X,Y --stored X,Y... [--empty X,Y...]
                           [--same-as OTHER.ppm]

--stored lists the points the session stored, at whole pixels; --cursor is where the last
move left the pointer; --empty lists places where nothing may be drawn; --same-as names a
picture that must match the screenshot pixel for pixel. Prints each failed check and exits 1
when there is any.
"""

import argparse
import sys

WIDTH, HEIGHT = 641, 481
WHITE, BLACK, RED = (255, 255, 255), (0, 0, 0), (255, 0, 0)
RING = 4  # a circle of radius 3 lies within 3 pixels of its centre; one more for rounding


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields, offset = [], 0
    while len(fields) < 4:
        while data[offset : offset + 1].isspace():
            offset += 1
        end = offset
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[offset:end])
        offset = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[offset + 1 :]
    return width, height, pixels


def point(text):
    x, y = text.split(",")
    return int(x), int(y)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("ppm")
    parser.add_argument("--cursor", type=point, required=True)
    parser.add_argument("--stored", type=point, nargs="+", required=True)
    parser.add_argument("--empty", type=point, nargs="*", default=[])
    parser.add_argument("--same-as")
    args = parser.parse_args()

    width, height, pixels = read_ppm(args.ppm)
    if (width, height) != (WIDTH, HEIGHT):
        print(f"FAIL: the screenshot is {width} x {height}, not {WIDTH} x {HEIGHT}")
        return 1

    def at(x, y):
        i = 3 * (y * WIDTH + x)
        return tuple(pixels[i : i + 3])

    def near(x, y, reach):
        return [
            at(column, row)
            for row in range(max(0, y - reach), min(HEIGHT, y + reach + 1))
            for column in range(max(0, x - reach), min(WIDTH, x + reach + 1))
        ]

    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    def share(values, colour):
        return sum(1 for value in values if value == colour) / len(values)

    # The root's box: its top and left edges lie on the first row and column.
    check(share([at(0, y) for y in range(HEIGHT)], BLACK) > 0.99, "the root box's left edge")
    check(share([at(x, 0) for x in range(WIDTH)], BLACK) > 0.99, "the root box's top edge")

    # Five points or more split the root at (320.5, 240.5) into four quarters.
    if len(args.stored) >= 5:
        columns = [share([at(x, y) for y in range(HEIGHT)], BLACK) for x in (320, 321)]
        rows = [share([at(x, y) for x in range(WIDTH)], BLACK) for y in (240, 241)]
        check(max(columns) > 0.95, "the vertical line between the quarters")
        check(max(rows) > 0.95, "the horizontal line between the quarters")

    # Every stored point is a circle, red when it lies in the half-open 80 x 60 box centred on
    # the cursor, black otherwise.
    cx, cy = args.cursor
    found = [(x, y) for x, y in args.stored if cx - 40 <= x < cx + 40 and cy - 30 <= y < cy + 30]
    check(found, "some stored point near the cursor (the session is wrong)")
    for x, y in args.stored:
        colour = RED if (x, y) in found else BLACK
        ring = near(x, y, RING)
        count = sum(1 for value in ring if value == colour)
        check(count >= 12, f"a {'red' if colour == RED else 'black'} circle at ({x}, {y}): "
              f"{count} pixels of its colour")
        check(at(x, y) == WHITE, f"the inside of the circle at ({x}, {y})")

    # Red appears only on the circles of the points found.
    stray = [
        (x, y)
        for y in range(HEIGHT)
        for x in range(WIDTH)
        if at(x, y) == RED
        and not any(abs(x - fx) <= RING and abs(y - fy) <= RING for fx, fy in found)
    ]
    check(not stray, f"red pixels away from every point found, first at {stray[:1]}")

    for x, y in args.empty:
        check(all(value == WHITE for value in near(x, y, 5)), f"nothing drawn around ({x}, {y})")

    if args.same_as:
        other = read_ppm(args.same_as)
        if other[:2] != (width, height):
            failures.append(f"{args.same_as} is {other[0]} x {other[1]}")
        else:
            differing = sum(1 for i in range(0, len(pixels), 3) if pixels[i : i + 3] != other[2][i : i + 3])
            check(differing == 0, f"{differing} pixels differ from {args.same_as}")

    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
