#!/usr/bin/env python3
"""Writes examples/house-and-tree.events, the drawing of the README's animation: a sun, a house and a tree
on a hill, drawn with the left button held at the pace of a hand, the pointer travelling
between the strokes with no button held, and at the end passing slowly over the drawing.

The moves are synthesised the way a mouse reports a hand's movement: positions sampled every
25 ms along smooth strokes (each one speeds up and slows down, as a hand does), a little
tremor, whole pixels, and no report while the pointer stands still. The seed is fixed, so the
file is the same every time.

    docs/make_growth_events.py            # rewrites examples/house-and-tree.events
    draw-on-me --replay examples/house-and-tree.events --gif docs/growth.gif
"""

import math
import pathlib
import random

OUT = pathlib.Path(__file__).resolve().parent.parent / "examples" / "house-and-tree.events"
SAMPLE = 0.025  # seconds between reports
TREMOR = 0.35  # pixels, standard deviation

rng = random.Random(20240521)
moves = []  # (x, y, button)


def ease(t):
    """Minimum-jerk progress along a stroke: slow start, fast middle, slow end."""
    return t * t * t * (10 - 15 * t + 6 * t * t)


def report(x, y, button):
    point = (round(x + rng.gauss(0, TREMOR)), round(y + rng.gauss(0, TREMOR)), button)
    if not moves or moves[-1][:2] != point[:2]:
        moves.append(point)


def stroke(path, seconds, button):
    """Moves along path(p), p from 0 to 1, in the given time."""
    steps = max(2, round(seconds / SAMPLE))
    for i in range(1, steps + 1):
        x, y = path(ease(i / steps))
        report(x, y, button)


def line(a, b, button=1, pace=350.0):
    length = math.dist(a, b)
    stroke(lambda p: (a[0] + (b[0] - a[0]) * p, a[1] + (b[1] - a[1]) * p),
           0.12 + length / pace, button)


def travel(a, b):
    """The pointer carried to the next stroke with no button held, on a slight arc."""
    length = math.dist(a, b)
    if length == 0:
        return
    bend = rng.uniform(-0.15, 0.15) * length
    nx, ny = (b[1] - a[1]) / length, (a[0] - b[0]) / length

    def path(p):
        lift = math.sin(math.pi * p) * bend
        return (a[0] + (b[0] - a[0]) * p + nx * lift, a[1] + (b[1] - a[1]) * p + ny * lift)

    stroke(path, 0.2 + length / 900, 0)


def polyline(points, pace=350.0):
    for a, b in zip(points, points[1:]):
        line(a, b, pace=pace)


def circle(centre, radius, start_angle, seconds):
    def path(p):
        angle = start_angle + 2 * math.pi * 1.04 * p  # a hand closes a circle with overlap
        wobble = 1 + 0.03 * math.sin(3 * angle)
        return (centre[0] + radius * wobble * math.cos(angle),
                centre[1] + radius * wobble * math.sin(angle))

    stroke(path, seconds, 1)
    return path(1)


def wave(a, b, amplitude, waves, seconds):
    def path(p):
        return (a[0] + (b[0] - a[0]) * p,
                a[1] + (b[1] - a[1]) * p - amplitude * math.sin(2 * math.pi * waves * p))

    stroke(path, seconds, 1)
    return path(1)


def main():
    here = (240, 40)
    report(*here, 0)

    # The sun, top left: a disc and its rays.
    sun, radius = (110, 95), 42
    start = (sun[0] + radius, sun[1])
    travel(here, start)
    here = circle(sun, radius, 0, 1.3)
    for k in range(8):
        angle = k * math.pi / 4 + 0.3
        inner = (sun[0] + 55 * math.cos(angle), sun[1] + 55 * math.sin(angle))
        outer = (sun[0] + 80 * math.cos(angle), sun[1] + 80 * math.sin(angle))
        travel(here, inner)
        line(inner, outer, pace=250)
        here = outer

    # The hill the house stands on, from edge to edge.
    travel(here, (15, 432))
    here = wave((15, 432), (625, 425), 12, 1.5, 2.2)

    # The house: walls and roof in one stroke, then the door and a window.
    corner = (250, 420)
    travel(here, corner)
    polyline([corner, (250, 310), (325, 235), (400, 310), (400, 420), (250, 420)])
    here = (250, 420)
    door = [(305, 420), (305, 365), (340, 365), (340, 420)]
    travel(here, door[0])
    polyline(door, pace=250)
    here = door[-1]
    window = [(355, 330), (385, 330), (385, 355), (355, 355), (355, 330)]
    travel(here, window[0])
    polyline(window, pace=200)
    here = window[-1]

    # A tree to the right: trunk and crown.
    travel(here, (520, 425))
    line((520, 425), (520, 330), pace=250)
    here = circle((520, 290), 40, math.pi / 2, 1.2)

    # Finally the pointer passes over the drawing with no button held, and rests on the house.
    for target in [(470, 300), (330, 330), (200, 200), (120, 110), (350, 362)]:
        travel(here, target)
        here = target

    lines = [
        "# A drawing at the pace of a hand: a sun, a hill, a house and a tree, the pointer",
        "# moving between the strokes with no button held.",
        "#",
        "# Written by docs/make_growth_events.py; fields: x y button",
        "# Animation: draw-on-me --replay examples/house-and-tree.events --gif docs/growth.gif",
    ]
    lines += [f"{x} {y} {button}" for x, y, button in moves]
    OUT.write_text("\n".join(lines) + "\n")
    print(f"{OUT}: {len(moves)} moves, {sum(1 for m in moves if m[2])} with the button held")


if __name__ == "__main__":
    main()
