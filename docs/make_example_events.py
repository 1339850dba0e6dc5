#!/usr/bin/env python3
"""Writes the generated examples in examples/, each showing one thing about the quadtree:

    first-split.events      the fifth point splits the root
    dense-cluster.events    depth follows density
    straight-stroke.events  a straight stroke across the window
    spread-evenly.events    about 2,000 points spread evenly
    one-position.events     many points at one position: the depth bound

The other examples are drawn by hand (spiral-and-wave.events, the README's picture) or by
docs/make_growth_events.py (house-and-tree.events, the README's animation). Seeds are fixed,
so the files are the same every time. Each file starts with its description, one sentence in
the comment lines before the first empty comment line.

    docs/make_example_events.py     # rewrites the five files
"""

import math
import pathlib
import random

FOLDER = pathlib.Path(__file__).resolve().parent.parent / "examples"
WIDTH, HEIGHT = 641, 481


def number(value):
    """The shortest text of a coordinate rounded to a tenth of a pixel."""
    return f"{round(value, 1):g}"


def glide(moves, start, end, steps):
    """The pointer carried from start to end with no button held, end included."""
    for i in range(1, steps + 1):
        t = i / steps
        moves.append((start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t, 0))


def first_split():
    moves = [(30, 30, 0)]
    here = (30, 30)
    for target in [(170, 130), (470, 110), (150, 370), (490, 350), (420, 300)]:
        glide(moves, here, target, 6)
        moves.append((*target, 1))
        here = target
    glide(moves, here, (400, 285), 6)  # the fifth point found, in red
    return moves


def dense_cluster(rng):
    moves = []
    sparse = [(60, 50), (250, 70), (560, 40), (90, 200), (300, 180), (40, 430), (180, 300),
              (330, 420), (600, 170), (200, 450)]
    here = (20, 20)
    for point in sparse:
        glide(moves, here, point, 3)
        moves[-1] = (*point, 1)
        here = point
    centre = (480, 330)
    glide(moves, here, centre, 4)
    x, y = centre
    for _ in range(500):
        # A scribble that keeps near the centre: a random walk pulled back towards it.
        x += rng.gauss(0, 4) + (centre[0] - x) * 0.08
        y += rng.gauss(0, 4) + (centre[1] - y) * 0.08
        moves.append((x, y, 1))
    glide(moves, (x, y), (300, 190), 6)  # beside a sparse point, the cluster in black
    return moves


def straight_stroke():
    moves = []
    start, end = (20, 70), (620, 410)
    glide(moves, (5, 20), start, 4)
    steps = 300
    for i in range(steps + 1):
        t = i / steps
        moves.append((start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t, 1))
    glide(moves, end, (330, 245), 8)
    return moves


def spread_evenly():
    columns, rows = 52, 39
    cell_x, cell_y = WIDTH / columns, HEIGHT / rows
    moves = []
    for row in range(rows):
        # Back and forth, as a hand would sweep the window with the button held.
        order = range(columns) if row % 2 == 0 else range(columns - 1, -1, -1)
        for column in order:
            moves.append(((column + 0.5) * cell_x, (row + 0.5) * cell_y, 1))
    glide(moves, moves[-1][:2], (320, 240), 10)
    return moves


def one_position():
    moves = []
    point = (200, 150)
    glide(moves, (40, 40), point, 6)
    moves += [(*point, 1)] * 300
    glide(moves, point, (230, 170), 5)
    return moves


EXAMPLES = {
    "first-split.events": (
        "The first split: the root holds four points, and the fifth makes it split into four "
        "quarters, where the fifth point is stored.", first_split),
    "dense-cluster.events": (
        "Depth follows density: a dense cluster splits its corner of the window many levels "
        "deep, while the sparse points around it leave the rest of the tree shallow.",
        lambda: dense_cluster(random.Random(2718))),
    "straight-stroke.events": (
        "A straight stroke across the window: the tree splits only along the line, into "
        "smaller and smaller boxes where its points crowd.", straight_stroke),
    "spread-evenly.events": (
        "About 2,000 points spread evenly over the window split the tree to nearly the same "
        "depth everywhere: its leaves lie 4 or 5 levels down, where a dense cluster goes far "
        "deeper.", spread_evenly),
    "one-position.events": (
        "Many points at one position: no split can separate them, so the boxes shrink "
        "towards the point until the precision of the coordinates runs out, and the last "
        "node keeps all the points that are left.", one_position),
}


def comment(text, width=92):
    lines, line = [], "#"
    for word in text.split():
        if len(line) + 1 + len(word) > width:
            lines.append(line)
            line = "#"
        line += " " + word
    return lines + [line]


def main():
    for name, (description, make) in EXAMPLES.items():
        moves = make()
        lines = comment(description) + [
            "#", "# Written by docs/make_example_events.py; fields: x y button"]
        lines += [f"{number(x)} {number(y)} {button}" for x, y, button in moves]
        (FOLDER / name).write_text("\n".join(lines) + "\n")
        print(f"{FOLDER / name}: {len(moves)} moves")


if __name__ == "__main__":
    main()
