#!/usr/bin/env python3
"""Runs structures_bench and prints its results as Markdown tables: for each point set and N,
each structure's insert, query and nearest times with its depth and its work per query and per
search; and the straight stroke, the worst case of the trees of one-point nodes.

    bench/structures_report.py --build build/release [--repetitions 3] [--filter REGEX]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile

STRUCTURES = ["quadtree", "point_quadtree", "kd_tree", "grid", "list"]


def run(build, repetitions, name_filter):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        path = out.name
    subprocess.run([os.path.join(build, "bench", "structures_bench"),
                    f"--benchmark_repetitions={repetitions}", "--benchmark_min_time=0.2",
                    f"--benchmark_out={path}", "--benchmark_out_format=json",
                    f"--benchmark_filter={name_filter}"], check=True, stdout=sys.stderr)
    with open(path) as f:
        data = json.load(f)
    os.unlink(path)
    samples = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "iteration":
            samples.setdefault(b["run_name"], []).append(b)
    results = {}
    for name, runs in samples.items():
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[runs[0]["time_unit"]]
        results[name] = dict(runs[0])
        results[name]["ms"] = statistics.median(r["cpu_time"] * scale for r in runs)
    return results, data["context"]


def fmt(value, digits=3):
    if value is None:
        return "–"
    if value >= 100:
        return f"{value:.0f}"
    return f"{value:.{digits}g}"


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--filter", default=".")
    args = parser.parse_args()
    results, context = run(args.build, args.repetitions, args.filter)
    print(f"Machine: {context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz; "
          f"median CPU times of {args.repetitions} repetitions.\n")
    sets = [("uniform", ["100000", "1000000"]), ("strokes", ["100000", "1000000"]),
            ("straight", ["10000", "20000", "40000"])]
    for points, sizes in sets:
        for n in sizes:
            rows = []
            for structure in STRUCTURES:
                insert = results.get(f"Insert/{structure}/{points}/{n}")
                query = results.get(f"Query/{structure}/{points}/{n}")
                nearest = results.get(f"Nearest/{structure}/{points}/{n}")
                if not (insert or query or nearest):
                    continue
                shape = insert or query or nearest
                rows.append([
                    structure.replace("_", "-"),
                    fmt(shape.get("depth")),
                    fmt(insert and insert["ms"]),
                    fmt(query and query["ms"]),
                    fmt(query and query.get("visited")),
                    fmt(query and query.get("tested")),
                    fmt(nearest and nearest["ms"] * 1e3 / 1000),
                    fmt(nearest and nearest.get("visited")),
                    fmt(nearest and nearest.get("tested")),
                ])
            if rows:
                print(f"#### {points}, N = {int(n):,}\n")
                print(table(["structure", "depth", "insert all (ms)", "10,000 queries (ms)",
                             "visited / query", "tested / query", "nearest (µs / search)",
                             "visited / search", "tested / search"], rows))
                print()


if __name__ == "__main__":
    main()
