#!/usr/bin/env python3
"""Writes the hand-made seeds of fuzz/corpus/: scenarios that random mutation reaches only
slowly (deep trees of coincident points, roots with infinite or NaN edges, a count written
from outside). Reproducers of findings live beside them and are not made here.

The targets read their input with FuzzedDataProvider, which takes every integer from the end
of the data, most significant byte first. Encoder below records the choices in the order the
target reads them and lays the bytes out that way. Any bytes are a valid input, so a seed
whose meaning drifts when a target changes still runs; rerun this script to bring the seeds
back in line.

    fuzz/make_seeds.py   # rewrites the seed-* files
"""

import math
import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"


class Encoder:
    def __init__(self):
        self.taken = []  # bytes in the order the target consumes them

    def in_range(self, low, high, value):
        """ConsumeIntegralInRange(low, high) returning value."""
        assert low <= value <= high, (low, value, high)
        span = high - low
        raw = value - low
        width = 0
        while width < 64 and (span >> width) > 0:
            width += 8
        for shift in range(width - 8, -8, -8):
            self.taken.append((raw >> shift) & 0xFF)

    def integral(self, bits, value, signed):
        low = -(1 << (bits - 1)) if signed else 0
        high = low + (1 << bits) - 1
        self.in_range(low, high, value)

    def boolean(self, value):
        self.in_range(0, 255, 1 if value else 0)

    def data(self):
        return bytes(reversed(self.taken))


def f32_bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def f64_bits(value):
    return struct.unpack("<Q", struct.pack("<d", value))[0]


# ---- item_stack_fuzzer ----------------------------------------------------------------------

STACK_OPS = ["Push", "Pop", "Free", "GetItem", "SetItem", "Remove", "Insert", "Concat",
             "ConcatSelf", "Append", "ArrayCopy", "Subset", "Sort", "Clamp", "WriteCount"]
STRINGS = ["", "a", "b", "B", "10", "2", "a\0b", "\xff", "ab"]
SINGLE_SPECIAL = [0.0, -0.0, 1.0, -1.0, "nan", "-nan", "inf", "-inf", "denorm", "max", 2.5, 0.5]
DOUBLE_SPECIAL = [0.0, -0.0, 0.5, -0.5, 2.5, 0.49999999999999994, 2147483647.0, 2147483647.5,
                  -2147483648.5, -2147483649.0, "nan", "inf", "denorm", 1e300]
FRACTIONS = [0, 0.5, -0.5, 0.4, 0.6, -0.4]
WRITTEN_COUNTS = ["min", -2, -1, 0, "n-1", "n+1", "n+3", "max"]


class StackSeed(Encoder):
    """Values: ("empty",), ("int", v), ("long", v), ("single", v), ("double", v),
    ("bool", b), ("string", s), ("token", k), ("nothing",). Indices: ("near", offset,
    from_count, kind, fraction) with kind one of int, long, double, single, bool, empty;
    or ("any", value)."""

    def __init__(self):
        super().__init__()
        self.counts = [0, 0]  # what each stack holds, for indices near the count

    def op(self, name, stack=0):
        self.in_range(0, len(STACK_OPS) - 1, STACK_OPS.index(name))
        self.boolean(stack == 1)

    def single(self, value):
        if value in SINGLE_SPECIAL:
            self.boolean(True)
            self.in_range(0, len(SINGLE_SPECIAL) - 1, SINGLE_SPECIAL.index(value))
        else:
            self.boolean(False)
            self.integral(32, f32_bits(value), False)

    def double(self, value):
        if value in DOUBLE_SPECIAL:
            self.boolean(True)
            self.in_range(0, len(DOUBLE_SPECIAL) - 1, DOUBLE_SPECIAL.index(value))
        else:
            self.boolean(False)
            self.integral(64, f64_bits(value), False)

    def value(self, v):
        kind = v[0]
        if kind == "empty":
            self.in_range(0, 9, 0)
        elif kind == "int":
            self.in_range(0, 9, 1)
            self.integral(16, v[1], True)
        elif kind == "long":
            self.in_range(0, 9, 2)
            self.integral(32, v[1], True)
        elif kind == "single":
            self.in_range(0, 9, 3)
            self.single(v[1])
        elif kind == "double":
            self.in_range(0, 9, 4)
            self.double(v[1])
        elif kind == "bool":
            self.in_range(0, 9, 5)
            self.boolean(v[1])
        elif kind == "string":
            self.in_range(0, 9, 6)
            self.in_range(0, len(STRINGS) - 1, STRINGS.index(v[1]))
        elif kind == "token":
            self.in_range(0, 9, 8)
            self.in_range(0, 2, v[1])
        elif kind == "nothing":
            self.in_range(0, 9, 9)
        else:
            raise ValueError(kind)

    def index(self, ix):
        if ix[0] == "any":
            self.in_range(0, 7, 0)
            self.value(ix[1])
            return
        _, offset, from_count, kind, fraction = ix
        self.in_range(0, 7, 1)
        self.in_range(-3, 3, offset)
        self.boolean(from_count)
        kinds = ["int", "long", "long2", "double", "single", "special"]
        if kind in ("int", "long"):
            self.in_range(0, 5, kinds.index(kind))
        elif kind in ("double", "single"):
            self.in_range(0, 5, kinds.index(kind))
            self.in_range(0, len(FRACTIONS) - 1, FRACTIONS.index(fraction))
        elif kind == "bool":
            self.in_range(0, 5, 5)
            self.boolean(True)
            self.boolean(fraction)
        elif kind == "empty":
            self.in_range(0, 5, 5)
            self.boolean(False)
        else:
            raise ValueError(kind)

    def push(self, v, stack=0):
        self.op("Push", stack)
        self.value(v)

    def bound(self, value, stack=0):
        extremes = {"min": 0, "min+1": 1, "max": 2, "max-1": 3}
        if value in extremes:
            self.in_range(0, 3, 0)
            self.in_range(0, 3, extremes[value])
        else:
            self.in_range(0, 3, 2)
            self.in_range(-3, self.counts[stack] + 3, value)


def stack_seeds():
    seeds = {}

    # Every kind pushed, read back at and around the bounds, popped to the spare slot, the
    # spare slot written and pushed over.
    s = StackSeed()
    values = [("empty",), ("int", -32768), ("long", 2147483647), ("single", "nan"),
              ("single", "denorm"), ("double", -0.0), ("bool", True), ("string", "a\0b"),
              ("token", 1), ("nothing",)]
    for v in values:
        s.push(v)
    for ix in [("near", 0, False, "int", 0), ("near", -1, True, "long", 0),
               ("near", 0, True, "long", 0), ("near", -1, False, "double", 0.5),
               ("near", 2, False, "double", 0.4), ("near", 2, False, "single", 0.5),
               ("near", 0, False, "bool", True), ("near", 0, False, "empty", 0),
               ("any", ("string", "2")), ("any", ("double", "nan")),
               ("any", ("double", 2147483647.5)), ("any", ("token", 0))]:
        s.op("GetItem")
        s.index(ix)
    for _ in values:
        s.op("Pop")
    s.op("Pop")
    s.op("SetItem")
    s.index(("near", 0, False, "int", 0))
    s.value(("token", 2))
    s.op("GetItem")
    s.index(("near", 0, False, "long", 0))
    s.push(("string", "b"))
    s.op("Free")
    s.op("SetItem")
    s.index(("near", 0, False, "double", -0.4))
    s.value(("long", 7))
    seeds["seed-every-kind-and-the-spare-slot"] = s.data()

    # Joins: a stack with itself, with the other stack, copies and slices at the extremes.
    s = StackSeed()
    for v in [("token", 0), ("int", 2), ("string", "ab")]:
        s.push(v)
    s.counts[0] = 3
    s.op("ConcatSelf")
    s.counts[0] = 6
    s.op("ConcatSelf")
    s.counts[0] = 12
    s.op("Concat", 1)
    s.counts[1] = 12
    s.op("Append", 0)
    s.counts[0] = 24
    s.op("ArrayCopy", 0)
    s.op("Free", 1)
    s.op("Concat", 0)  # an emptied stack joined to a full one
    s.op("Subset", 0)
    s.bound(2)
    s.bound(5)
    s.op("Subset", 0)
    s.bound("min")
    s.bound("max")
    s.op("Subset", 1)
    s.bound(6, 1)
    s.bound(2, 1)
    s.op("ArrayCopy", 1)  # an empty stack: the copy has no array
    seeds["seed-joins-copies-and-slices"] = s.data()

    # Insertion and removal at both ends, past them, and with indices that do not convert.
    s = StackSeed()
    for k in range(4):
        s.op("Insert")
        s.value(("long", 10 * k))
        s.index(("near", 0, True, "long", 0))
        s.counts[0] += 1
    for ix in [("near", 0, False, "int", 0), ("near", 0, True, "int", 0),
               ("near", 1, True, "int", 0), ("near", -1, False, "long", 0),
               ("near", 1, False, "double", 0.5), ("any", ("string", "10")),
               ("any", ("nothing",)), ("any", ("double", "inf"))]:
        s.op("Insert")
        s.value(("int", 99))
        s.index(ix)
    for ix in [("near", -1, True, "long", 0), ("near", 0, True, "long", 0),
               ("near", 0, False, "long", 0), ("near", -1, False, "long", 0),
               ("any", ("double", "nan")), ("near", 0, False, "single", 0.4)]:
        s.op("Remove")
        s.index(ix)
    for _ in range(6):
        s.op("Remove")
        s.index(("near", 0, False, "long", 0))
    seeds["seed-insert-and-remove-at-the-limits"] = s.data()

    # Sorting: numbers of every width with NaN and ties, strings with Empty, then a mix that
    # must fail and leave the stack as it was.
    s = StackSeed()
    for v in [("double", 2.5), ("int", 2), ("single", "nan"), ("long", 2), ("bool", True),
              ("empty",), ("single", -0.0), ("double", "nan"), ("double", -0.5)]:
        s.push(v)
    s.op("Sort")
    for v in [("string", "b"), ("empty",), ("string", "B"), ("string", "\xff"), ("string", "")]:
        s.push(v, 1)
    s.op("Sort", 1)
    s.push(("int", 1), 1)
    s.op("Sort", 1)
    s.push(("token", 0))
    s.op("Sort")
    s.op("Clamp")
    s.single(5.0)
    s.single(10.0)
    s.single(0.0)
    s.op("Clamp")
    s.single("nan")
    s.single(1.0)
    s.single("nan")
    seeds["seed-sort-and-clamp"] = s.data()

    # A count written from outside: below zero, past the slots, at the extremes, then the
    # operations that must stay within the array.
    s = StackSeed()
    for v in [("token", 0), ("token", 1), ("long", 3)]:
        s.push(v)
    for written in WRITTEN_COUNTS:
        s.op("WriteCount")
        s.in_range(0, len(WRITTEN_COUNTS) - 1, WRITTEN_COUNTS.index(written))
        for name in ["Pop", "Sort", "Remove", "Insert", "Concat", "Subset", "GetItem"]:
            s.op(name)
            if name in ("Remove", "GetItem"):
                s.index(("near", 0, True, "long", 0))
            elif name == "Insert":
                s.value(("token", 2))
                s.index(("near", -1, True, "long", 0))
            elif name == "Subset":
                s.bound("min")
                s.bound("max")
        s.push(("int", 1))
    seeds["seed-count-written-from-outside"] = s.data()
    return seeds


# ---- quad_tree_fuzzer -----------------------------------------------------------------------

TREE_OPS = ["Insert", "InsertAgain", "Query", "Draw", "SetCapacity", "InitAgain", "Subdivide"]
NAN = float("nan")
INF = float("inf")
DENORM = 1.401298464324817e-45
FLT_MIN = 1.1754943508222875e-38
FLT_MAX = 3.4028234663852886e38
COORD_SPECIAL = [0.0, "-0", "nan", INF, -INF, DENORM, -DENORM, FLT_MIN, FLT_MAX, -FLT_MAX,
                 641.0, 481.0, 640.99994, 480.99997, 320.5, 240.5, 160.25, 120.25, -1.0, 1.0]


class TreeSeed(Encoder):
    def __init__(self, root=None, capacity=1):
        super().__init__()
        self.used = []
        if root is None:
            self.boolean(False)
        else:
            self.boolean(True)
            for c in root:
                self.coordinate(c)
        if capacity == 1:
            self.boolean(True)
        else:
            self.boolean(False)
            self.in_range(1, 8, capacity)

    def coordinate(self, c):
        """A float, a special (given by name or value), or ("again", k) for the k-th
        coordinate used so far."""
        if isinstance(c, tuple):
            assert c[0] == "again" and c[1] < len(self.used)
            self.in_range(0, 5, 3)
            self.in_range(0, len(self.used) - 1, c[1])
            value = self.used[c[1]]
        elif c in COORD_SPECIAL or (isinstance(c, float) and c != c):
            self.in_range(0, 5, 0)
            self.in_range(0, len(COORD_SPECIAL) - 1, COORD_SPECIAL.index("nan" if c != c else c))
            value = c
        elif isinstance(c, int) and -8 <= c <= 648:
            self.in_range(0, 5, 2)
            self.in_range(-8, 648, c)
            value = c
        else:
            self.in_range(0, 5, 1)
            self.integral(32, f32_bits(c), False)
            value = c
        if len(self.used) < 64:
            self.used.append(value)

    def op(self, name):
        self.in_range(0, len(TREE_OPS) - 1, TREE_OPS.index(name))

    def insert(self, x, y):
        self.op("Insert")
        self.boolean(True)
        self.coordinate(x)
        self.coordinate(y)

    def query(self, x1, y1, x2, y2):
        self.op("Query")
        self.boolean(False)
        for c in (x1, y1, x2, y2):
            self.coordinate(c)

    def burst(self, x, y, times):
        self.op("InsertAgain")
        self.coordinate(x)
        self.coordinate(y)
        self.in_range(1, 64, times)


def tree_seeds():
    seeds = {}

    # A stroke across the window with capacity 4, queried around the cursor as the window does.
    s = TreeSeed(capacity=4)
    for k in range(48):
        x = 20 + 12 * k
        y = 40 + (k * 37) % 400
        s.insert(x, y)
        if k % 6 == 5:
            s.query(x - 40, y - 30, x + 40, y + 30)
    s.op("Draw")
    seeds["seed-window-stroke"] = s.data()

    # The window's edges and split lines: 0 and -0, the last Single inside, 641 and 481 outside,
    # points on split lines, NaN, infinities and subnormals; ranges of zero size and over the edges.
    s = TreeSeed(capacity=1)
    for x, y in [(0.0, 0.0), ("-0", "-0"), (640.99994, 480.99997), (641.0, 0.0), (0.0, 481.0),
                 (320.5, 240.5), (320.5, 0.0), (0.0, 240.5), (160.25, 120.25), ("nan", 1.0),
                 (1.0, "nan"), (INF, 1.0), (-INF, 1.0), (DENORM, DENORM), (-DENORM, 1.0),
                 (-1.0, 5.0), (FLT_MIN, FLT_MIN)]:
        s.insert(x, y)
    s.query(320.5, 240.5, 320.5, 300.0)
    s.query(0.0, 0.0, 641.0, 481.0)
    s.query(-INF, -INF, INF, INF)
    s.query("nan", 0.0, 641.0, 481.0)
    s.query(0.0, 0.0, "nan", "nan")
    s.query(640.99994, 480.99997, 641.0, 481.0)
    s.op("Draw")
    seeds["seed-window-edges"] = s.data()

    # Coincident points at a corner with capacity 1: the tree deepens until the Single split
    # can no longer move, then the last node keeps the rest.
    s = TreeSeed(capacity=1)
    for _ in range(4):
        s.burst(0.0, 0.0, 64)
    s.burst(DENORM, 0.0, 64)
    s.burst(640.99994, 480.99997, 64)
    s.query(0.0, 0.0, DENORM, DENORM)
    s.op("Draw")
    seeds["seed-coincident-points"] = s.data()

    # The widest finite root, points near zero: close to the deepest tree there can be.
    s = TreeSeed(root=[-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX], capacity=1)
    for _ in range(5):
        s.burst(DENORM, DENORM, 64)
    s.burst(-FLT_MAX, FLT_MAX * 0.5, 32)
    s.query(-INF, -INF, INF, INF)
    seeds["seed-widest-root"] = s.data()

    # Roots with infinite and NaN edges, whose split points never lie inside.
    for name, root in [("infinite", [-INF, -INF, INF, INF]),
                       ("nan-far-edges", [0.0, 0.0, "nan", "nan"]),
                       ("half-infinite", [0.0, 0.0, INF, 481.0])]:
        s = TreeSeed(root=root, capacity=2)
        for x, y in [(1.0, 1.0), (FLT_MAX, 2.0), (INF, 3.0), (-INF, 4.0), (5.0, INF),
                     (1e30, 1e30), (1.0, 1.0), (DENORM, 0.0)]:
            s.insert(x, y)
        s.burst(7.0, 7.0, 16)
        s.query(-INF, -INF, "nan", "nan")
        s.query(0.0, 0.0, 2.0, 2.0)
        s.op("Draw")
        seeds["seed-root-" + name] = s.data()

    # The rest of the root's interface: Capacity raised and refused, Init again on a smaller
    # box (stored points now outside it), Subdivide on a divided root.
    s = TreeSeed(capacity=2)
    for k in range(12):
        s.insert(30 * k + 5, 20 * k + 5)
    s.op("SetCapacity")
    s.in_range(-1, 8, 8)
    s.insert(100, 100)
    s.op("SetCapacity")
    s.in_range(-1, 8, 0)
    s.op("InitAgain")
    for c in (0, 0, 200, 200):
        s.coordinate(c)
    s.in_range(-1, 8, 3)
    s.query(0.0, 0.0, 641.0, 481.0)
    s.op("Subdivide")
    s.insert(50, 50)
    s.query(-INF, -INF, "nan", "nan")
    s.op("Draw")
    seeds["seed-root-interface"] = s.data()
    return seeds


# ---- structures_fuzzer ----------------------------------------------------------------------

STRUCTURE_OPS = ["Insert", "InsertAgain", "Query", "Nearest", "Draw"]
STRUCTURE_SPECIAL = [0.0, "-0", "nan", INF, -INF, DENORM, -DENORM, FLT_MAX, -FLT_MAX, 641.0, 481.0,
                     640.99994, 320.5, 240.5]


class StructureSeed(Encoder):
    """root: None for the client area, ("whole", x, y, w, h) or four coordinates."""

    def __init__(self, root=None, capacity=4, cells=(40, 30)):
        super().__init__()
        self.used = []
        if root is None:
            self.in_range(0, 2, 0)
        elif root[0] == "whole":
            self.in_range(0, 2, 1)
            self.in_range(-1000, 1000, root[1])
            self.in_range(-1000, 1000, root[2])
            self.in_range(1, 1300, root[3])
            self.in_range(1, 1000, root[4])
        else:
            self.in_range(0, 2, 2)
            for c in root:
                self.coordinate(c)
        self.in_range(1, 8, capacity)
        self.in_range(4, 641, cells[0])
        self.in_range(4, 481, cells[1])

    def coordinate(self, c):
        """A float, a special (by name or value), ("edge", on_x, k, beside) for the k-th
        cell edge from the root's corner, or ("again", k) for the k-th coordinate used."""
        if isinstance(c, tuple) and c[0] == "again":
            self.in_range(0, 6, 4)
            self.in_range(0, len(self.used) - 1, c[1])
            value = self.used[c[1]]
        elif isinstance(c, tuple):
            _, on_x, k, beside = c
            self.in_range(0, 6, 3)
            self.boolean(on_x)
            self.in_range(0, 40, k)
            self.in_range(-1, 1, beside)
            value = c
        elif c in STRUCTURE_SPECIAL or (isinstance(c, float) and c != c):
            self.in_range(0, 6, 0)
            self.in_range(0, len(STRUCTURE_SPECIAL) - 1,
                          STRUCTURE_SPECIAL.index("nan" if c != c else c))
            value = c
        elif isinstance(c, int) and -8 <= c <= 648:
            self.in_range(0, 6, 2)
            self.in_range(-8, 648, c)
            value = c
        else:
            self.in_range(0, 6, 1)
            self.integral(32, f32_bits(c), False)
            value = c
        if len(self.used) < 64:
            self.used.append(value)

    def op(self, name):
        self.in_range(0, len(STRUCTURE_OPS) - 1, STRUCTURE_OPS.index(name))

    def insert(self, x, y):
        self.op("Insert")
        self.coordinate(x)
        self.coordinate(y)

    def burst(self, x, y, times):
        self.op("InsertAgain")
        self.coordinate(x)
        self.coordinate(y)
        self.in_range(1, 64, times)

    def query(self, x1, y1, x2, y2):
        self.op("Query")
        for c in (x1, y1, x2, y2):
            self.coordinate(c)

    def nearest(self, x, y):
        self.op("Nearest")
        self.coordinate(x)
        self.coordinate(y)


def structure_seeds():
    seeds = {}

    # A stroke across the window, queried and searched around the cursor as a replay does.
    s = StructureSeed()
    for k in range(48):
        x = 20 + 12 * k
        y = 40 + (k * 37) % 400
        s.insert(x, y)
        if k % 6 == 5:
            s.query(x - 40, y - 30, x + 40, y + 30)
            s.nearest(x + 3, y - 2)
    s.op("Draw")
    seeds["seed-window-stroke"] = s.data()

    # Chains: one position again and again, then a straight stroke down to the right.
    s = StructureSeed(capacity=1)
    for _ in range(3):
        s.burst(200, 150, 64)
    for k in range(100):
        s.insert(10 + 2 * k, 10 + k)
    s.nearest(300, 300)
    s.nearest(100, 100)
    s.nearest(201, 150)
    s.query(199, 149, 201, 151)
    s.op("Draw")
    seeds["seed-chains"] = s.data()

    # A small grid away from the origin, points and boxes on its cell edges and beside them.
    s = StructureSeed(root=("whole", -100, 50, 303, 120), capacity=2, cells=(8, 4))
    for k in range(30):
        s.insert(("edge", True, k % 40, k % 3 - 1), ("edge", False, (k * 7) % 31, (k % 2)))
    s.query(("edge", True, 3, 0), ("edge", False, 2, 0), ("edge", True, 5, 0),
            ("edge", False, 4, 0))
    s.nearest(("edge", True, 4, 0), ("edge", False, 3, 0))
    s.nearest(-200, 0)
    s.op("Draw")
    seeds["seed-grid-edges"] = s.data()

    # Ties: points around a centre at one distance, and repeats at -0 and 0.
    s = StructureSeed()
    for x, y in [(330, 240), (310, 240), (320, 250), (320, 230), (326, 248), (314, 232),
                 (326, 232), (314, 248), (0.0, 5), ("-0", 5), (5, 0.0), (5, "-0")]:
        s.insert(x, y)
    s.nearest(320, 240)
    s.nearest(0.0, 0.0)
    s.nearest(INF, 240)
    s.query(0.0, 0.0, 6, 6)
    seeds["seed-ties"] = s.data()

    # A root with infinite and NaN edges, which no grid suits.
    s = StructureSeed(root=[-INF, 0.0, "nan", INF])
    for x, y in [(1.0, 1.0), (FLT_MAX, 2.0), (INF, 3.0), (-INF, 4.0), (1e30, 1e30), (DENORM, 0.0)]:
        s.insert(x, y)
    s.burst(7, 7, 16)
    s.query(-INF, -INF, "nan", "nan")
    s.nearest(0.0, 0.0)
    s.nearest(-INF, 4.0)
    s.op("Draw")
    seeds["seed-odd-root"] = s.data()
    return seeds


# ---- number_text_fuzzer ---------------------------------------------------------------------

def number_seeds():
    """The input is 8-byte pieces, each a Double and, by its halves, two Singles (the byte order
    is the machine's, little-endian where we build)."""
    doubles = [0.0, -0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e23,
               9.999999999999997e22, 2.0 ** 70, 2.0 ** -24, 5.9604644775390625e-7, 0.1,
               -1.5e300, float("inf"), float("-inf"), float("nan")]
    singles = [1e-45, 1.1754943508222875e-38, 3.4028234663852886e38, 1e-4, 1e-3, 1e4, 1e5,
               2.0 ** 30, 2.0 ** 44, 2.0 ** -12, 0.00146484375, 320.5, 160.25, 641.0, 0.0, -0.0]
    single_bits = [0x4E802666, 0x4E802665, 0x007FFFFF, 0x7FC00000, 0xFFC00000, 0x7F800001,
                   0xFF812345, 0x7F800000]
    double_bits = [0x4480000000000B7D, 0x4480000000000B7E, 0x448000000001614A,
                   0x000FFFFFFFFFFFFF, 0xFFF0123456789ABC]
    return {
        "seed-double-edges": b"".join(struct.pack("<d", d) for d in doubles)
        + b"".join(struct.pack("<Q", bits) for bits in double_bits),
        "seed-single-edges": b"".join(struct.pack("<f", f) for f in singles)
        + b"".join(struct.pack("<I", bits) for bits in single_bits),
        "seed-short-tail": struct.pack("<f", 0.3)[:3],
    }


def main():
    for target, seeds in [("item_stack_fuzzer", stack_seeds()),
                          ("quad_tree_fuzzer", tree_seeds()),
                          ("structures_fuzzer", structure_seeds()),
                          ("number_text_fuzzer", number_seeds())]:
        folder = CORPUS / target
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("seed-*"):
            old.unlink()
        for name, data in seeds.items():
            (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
