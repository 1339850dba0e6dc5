#!/usr/bin/env python3
"""Runs the performance suite and prints its results as Markdown tables with the ratios.

Runs quadtree_bench (the quadtree against Boost.Geometry's R-tree and QPainter, and the
redraw against its floors, all in one binary), then times `draw-on-me --replay` on a million
stroke events against the inserts of the same points, and the same replay writing a PNG against
writing a GIF. Times are CPU times (medians over the repetitions), which the other work of a
shared machine disturbs less than wall-clock times.

    bench/report.py --build build/release [--repetitions 3] [--filter REGEX]
"""

import argparse
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile

SIZES = ["10000", "100000", "1000000"]
SETS = ["uniform", "pixels", "strokes", "blobs"]
PEERS = ["rtree_linear16", "rtree_quadratic16", "rtree_rstar16"]


def run_benchmarks(build, repetitions, name_filter):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    command = [
        os.path.join(build, "bench", "quadtree_bench"),
        f"--benchmark_repetitions={repetitions}",
        "--benchmark_min_time=0.3",
        f"--benchmark_out={path}",
        "--benchmark_out_format=json",
        f"--benchmark_filter={name_filter}",
    ]
    subprocess.run(command, check=True, stdout=sys.stderr)
    with open(path) as f:
        data = json.load(f)
    os.unlink(path)
    samples = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"].split("/iterations:")[0]
        samples.setdefault(name, []).append(b)
    results = {}
    for name, runs in samples.items():
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[runs[0]["time_unit"]]
        results[name] = {
            "ms": statistics.median(r["cpu_time"] * scale for r in runs),
            "bytes_per_point": statistics.median(r.get("bytes_per_point", 0) for r in runs),
            "shapes": runs[0].get("shapes"),
            "circles": runs[0].get("circles"),
            "visited": runs[0].get("visited"),
            "tested": runs[0].get("tested"),
        }
    return results, data["context"]


def cpu_ms(command, repetitions):
    """Median CPU milliseconds (user + system) of a command's runs."""
    times = []
    for _ in range(repetitions):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        times.append((after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime))
    return statistics.median(times) * 1e3


def time_replays(build, repetitions):
    """CPU ms of `draw-on-me --replay` on 1,000,000 stroke events: alone, writing the PNG, and
    writing the GIF (default frames), with the GIF's size in bytes."""
    with tempfile.TemporaryDirectory() as folder:
        events = os.path.join(folder, "strokes.events")
        with open(events, "wb") as out:
            subprocess.run([os.path.join(build, "bench", "stroke_events"), "1000000"],
                           check=True, stdout=out)
        program = [os.path.join(build, "app", "window", "draw-on-me"), "--replay", events]
        gif = os.path.join(folder, "strokes.gif")
        return {
            "replay": cpu_ms(program, repetitions),
            "png": cpu_ms(program + ["--png", os.path.join(folder, "strokes.png")], repetitions),
            "gif": cpu_ms(program + ["--gif", gif], repetitions),
            "gif_bytes": os.path.getsize(gif),
        }


def fmt(value):
    return f"{value:.3g}" if value < 100 else f"{value:.0f}"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--filter", default=".")
    args = parser.parse_args()

    r, context = run_benchmarks(args.build, args.repetitions, args.filter)
    get = lambda name: r.get(name, {}).get("ms")

    print(f"Machine: {context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz, "
          f"load average {', '.join(f'{x:.2f}' for x in context.get('load_avg', []))}; "
          f"median CPU times of {args.repetitions} repetitions.\n")

    for operation, unit in [("Insert", "all N inserts, ms"), ("Query", "10,000 queries, ms")]:
        # Query also has the like-for-like peer: R* over the same point objects, into a stack.
        objects = operation == "Query"
        rows = []
        for n in SIZES:
            for s in SETS:
                ours = get(f"{operation}/quadtree/{s}/{n}")
                if ours is None:
                    continue
                peers = [get(f"{operation}/{p}/{s}/{n}") for p in PEERS]
                row = [s, n, fmt(ours)] + [fmt(p) if p else "-" for p in peers]
                if objects:
                    peer = get(f"{operation}/rtree_rstar16_objects/{s}/{n}")
                    row += [fmt(peer) if peer else "-"]
                row += [f"{ours / p:.2f}" if p else "-" for p in (peers[0], peers[2])]
                if objects:
                    row += [f"{ours / peer:.2f}" if peer else "-"]
                rows.append(row)
        if not rows:
            continue
        header = ["points", "N", "quadtree", "linear<16>", "quadratic<16>", "rstar<16>"]
        header += ["rstar<16>, objects"] if objects else []
        header += ["÷ linear", "÷ rstar"] + (["÷ rstar, objects"] if objects else [])
        print(f"### {operation} ({unit})\n")
        print(table(header, rows))
        print()

    # Nearest: 1,000 searches an iteration, shown per search in microseconds.
    rows = []
    for n in SIZES:
        for s in SETS:
            ours = r.get(f"Nearest/quadtree/{s}/{n}")
            if not ours:
                continue
            scan, linear, packed = (get(f"Nearest/{p}/{s}/{n}")
                                    for p in ("scan", "rtree_linear16", "rtree_packed16"))
            us = lambda ms: fmt(ms) if ms else "-"
            rows.append([s, n, us(ours["ms"]), f"{ours['visited']:.1f}",
                         f"{ours['tested']:.1f}", us(scan), us(linear), us(packed),
                         f"{ours['ms'] / linear:.2f}" if linear else "-",
                         f"{ours['ms'] / packed:.2f}" if packed else "-"])
    if rows:
        print("### Nearest (µs per search)\n")
        print(table(["points", "N", "quadtree", "nodes visited", "points tested", "scan",
                     "linear<16>", "packed linear<16>", "÷ linear", "÷ packed"], rows))
        print()

    rows = []
    for n in SIZES:
        for s in SETS:
            ours = r.get(f"Memory/quadtree/{s}/{n}")
            if not ours:
                continue
            peers = [r.get(f"Memory/{p}/{s}/{n}", {}).get("bytes_per_point") for p in PEERS]
            rows.append([s, n, f"{ours['bytes_per_point']:.1f}"] +
                        [f"{p:.1f}" if p else "-" for p in peers])
    if rows:
        print("### Heap bytes per stored point after the N inserts\n")
        print(table(["points", "N", "quadtree", "linear<16>", "quadratic<16>", "rstar<16>"],
                    rows))
        print()

    cls = get("Cls/raster")
    rows = []
    for n in SIZES:
        raster = get(f"Redraw/raster/strokes/{n}")
        first = get(f"FirstRedraw/raster/strokes/{n}")
        painter = get(f"Redraw/qpainter/strokes/{n}")
        cycle = get(f"MouseCycle/raster/strokes/{n}")
        gif_frame = get(f"GifFrame/raster/strokes/{n}")
        if raster is None:
            continue
        rows.append([n, fmt(raster), fmt(first) if first else "-",
                     fmt(painter) if painter else "-",
                     f"{painter / raster:.1f}" if painter else "-",
                     fmt(cycle) if cycle else "-",
                     f"{cycle / cls:.0f}" if cycle and cls else "-",
                     fmt(gif_frame) if gif_frame else "-"])
    if rows:
        print(f"### Redraw and mouse cycle, strokes (ms; Cls alone {cls:.4f} ms)\n")
        print(table(["N", "redraw, raster", "first redraw", "redraw, QPainter",
                     "QPainter ÷ raster", "mouse cycle", "cycle ÷ Cls", "GIF frame"], rows))
        print()

    rows = []
    for n in SIZES:
        redraw = r.get(f"Redraw/raster/strokes/{n}")
        calls = r.get(f"RedrawCalls/raster/strokes/{n}")
        stores = r.get(f"RingStores/bare/strokes/{n}")
        if not (redraw or calls or stores):
            continue
        # Per shape (box or circle) for the calls, per circle for the ring stores, in ns.
        per_shape = calls["ms"] * 1e6 / calls["shapes"] if calls else None
        per_circle = stores["ms"] * 1e6 / stores["circles"] if stores else None
        shapes = (calls or stores or {}).get("shapes")
        rows.append([n, f"{shapes:.0f}" if shapes else "-",
                     fmt(redraw["ms"]) if redraw else "-", fmt(calls["ms"]) if calls else "-",
                     fmt(stores["ms"]) if stores else "-",
                     f"{redraw['ms'] / calls['ms']:.2f}" if redraw and calls else "-",
                     f"{per_shape:.2f}" if per_shape else "-",
                     f"{per_circle:.2f}" if per_circle else "-",
                     f"{per_shape / per_circle:.2f}" if per_shape and per_circle else "-"])
    if rows:
        print("### Redraw against its floors, strokes (ms; ns per shape and per circle)\n")
        print(table(["N", "shapes", "redraw", "replayed calls", "ring stores",
                     "redraw ÷ calls", "calls per shape", "stores per circle",
                     "per shape ÷ per circle"], rows))
        print()

    insert = get("Insert/quadtree/strokes/1000000")
    if insert and os.path.exists(os.path.join(args.build, "app", "window", "draw-on-me")):
        replays = time_replays(args.build, args.repetitions)
        print("### Replay of 1,000,000 stroke events with a button held (CPU ms)\n")
        print(table(["replay", "1M inserts", "replay ÷ inserts"],
                    [[fmt(replays["replay"]), fmt(insert), f"{replays['replay'] / insert:.2f}"]]))
        print()
        print("### The same replay writing the picture or the animation (CPU ms)\n")
        print(table(["--png", "--gif (240 frames)", "gif ÷ png", "GIF size, bytes"],
                    [[fmt(replays["png"]), fmt(replays["gif"]),
                      f"{replays['gif'] / replays['png']:.2f}", str(replays["gif_bytes"])]]))
        print()


if __name__ == "__main__":
    main()
