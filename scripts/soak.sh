#!/usr/bin/env bash
# Soak test of the replay: EVENTS mouse moves (default 1,000,000) of mixed drawing, made from a
# fixed seed, replayed by draw-on-me
#   1. in the AddressSanitizer + UndefinedBehaviorSanitizer build, with LeakSanitizer on: the
#      run must end with status 0 and no report;
#   2. in the release build, measuring time and peak memory (maximum resident set size), and
#      again with the same moves made without a button, which store nothing: the difference,
#      divided by the points stored, is what a stored point costs.
#
#   scripts/soak.sh [EVENTS]
#
# The drawing: strokes with a button held (some run out of the window and back), long runs at
# one position (at the window's corners and split lines too), back and forth over a few
# positions, moves without a button, and moves far outside the window, with comments, blank
# lines and CRLF line ends among them.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh

events="${1:-1000000}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"; stage_summary' EXIT

scripts/install-deps.sh
for preset in asan release; do
    stage "soak: configure ($preset)" cmake --preset "$preset" >/dev/null
    stage "soak: build draw-on-me ($preset)" cmake --build --preset "$preset" --target draw-on-me
done

# Writes the drawing to argv[2] and the same moves without buttons to argv[3]; prints the number
# of points the drawing stores.
python3 - "$events" "$scratch/drawing.events" "$scratch/hover.events" >"$scratch/stored" <<'PY'
import math
import random
import struct
import sys

total = int(sys.argv[1])
rng = random.Random(20240611)
WIDTH, HEIGHT = 641, 481


def single(text):
    return struct.unpack("<f", struct.pack("<f", float(text)))[0]


moves = []  # (x text, y text, button, shift)


def move(x, y, button, shift=0):
    moves.append((x if isinstance(x, str) else f"{x:.2f}",
                  y if isinstance(y, str) else f"{y:.2f}", button, shift))


def stroke():
    x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
    heading = rng.uniform(0, 2 * math.pi)
    button = rng.choice([1, 1, 1, 2, 4, 3])
    for _ in range(rng.randint(20, 3000)):
        heading += rng.gauss(0, 0.15)
        step = rng.uniform(0.2, 4)
        x += step * math.cos(heading)
        y += step * math.sin(heading)
        if not (-60 < x < WIDTH + 60 and -60 < y < HEIGHT + 60):
            heading += math.pi  # turn back after leaving the window
        move(x, y, button, rng.choice([0, 0, 0, 1, 2]))


def run_at_one_point():
    x, y = rng.choice([(rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)), ("0", "0"),
                       ("640.99994", "480.99997"), ("320.5", "240.5"), ("0", "480.5")])
    for _ in range(rng.randint(1000, 20000)):
        move(x, y, 1)


def back_and_forth():
    spots = [(rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)) for _ in range(rng.randint(2, 4))]
    for i in range(rng.randint(100, 2000)):
        move(*spots[i % len(spots)], 1)


def hover():
    x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
    for _ in range(rng.randint(10, 500)):
        x = min(max(x + rng.uniform(-5, 5), -10), WIDTH + 10)
        y = min(max(y + rng.uniform(-5, 5), -10), HEIGHT + 10)
        move(x, y, 0)


def far_outside():
    far = ["-1", "641", "481", "-0.01", "1e30", "-3.4e38", "3.4028235e38", "65536", "-1e-45"]
    for _ in range(rng.randint(50, 1000)):
        x = rng.choice(far + [f"{rng.uniform(-1000, 2000):.2f}"])
        y = rng.choice(far + [f"{rng.uniform(-1000, 2000):.2f}"])
        move(x, y, rng.choice([0, 1, 1, 2]))


kinds = [stroke] * 6 + [run_at_one_point] + [back_and_forth] * 2 + [hover] * 2 + [far_outside]
while len(moves) < total:
    rng.choice(kinds)()
del moves[total:]

stored = 0
with open(sys.argv[2], "w", newline="") as drawing, open(sys.argv[3], "w", newline="") as hovering:
    for i, (x, y, button, shift) in enumerate(moves):
        end = "\r\n" if i % 7 == 0 else "\n"
        if i % 10007 == 0:
            drawing.write("# soak\n\n")
            hovering.write("# soak\n\n")
        drawing.write(f"{x} {y} {button} {shift}{end}")
        hovering.write(f"{x} {y} 0 {shift}{end}")
        sx, sy = single(x), single(y)
        if button > 0 and 0 <= sx < WIDTH and 0 <= sy < HEIGHT:
            stored += 1
print(stored)
PY
stored="$(cat "$scratch/stored")"
echo "==> soak: $events events, $stored points stored" >&2

# Runs a command and prints its wall time in seconds and its peak resident set size in KiB.
measure() {
    python3 - "$@" <<'PY'
import resource
import subprocess
import sys
import time

start = time.monotonic()
status = subprocess.run(sys.argv[1:]).returncode
elapsed = time.monotonic() - start
if status != 0:
    sys.exit(f"{sys.argv[1]} ended with status {status}")
print(f"{elapsed:.2f} {resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss}")
PY
}

echo "==> soak: replay under AddressSanitizer and LeakSanitizer" >&2
asan_options="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=99"
if ! ASAN_OPTIONS="$asan_options" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    measure build/asan/app/window/draw-on-me --replay "$scratch/drawing.events" \
    --png "$scratch/asan.png" --svg "$scratch/asan.svg" >"$scratch/asan.measure" \
    2>"$scratch/asan.err"; then
    cat "$scratch/asan.err" >&2
    echo "FAIL: the replay under the sanitizers did not end cleanly" >&2
    exit 1
fi
if grep -E "Sanitizer|runtime error" "$scratch/asan.err" >&2; then
    echo "FAIL: a sanitizer reported an error" >&2
    exit 1
fi
read -r asan_seconds asan_kib <"$scratch/asan.measure"

echo "==> soak: replay in the release build" >&2
release=build/release/app/window/draw-on-me
read -r seconds kib < <(measure "$release" --replay "$scratch/drawing.events" \
    --png "$scratch/release.png")
read -r hover_seconds hover_kib < <(measure "$release" --replay "$scratch/hover.events" \
    --png "$scratch/hover.png")
cmp -s "$scratch/asan.png" "$scratch/release.png" ||
    { echo "FAIL: the two builds drew different pictures" >&2; exit 1; }

python3 - "$events" "$stored" "$asan_seconds" "$asan_kib" "$seconds" "$kib" "$hover_seconds" \
    "$hover_kib" <<'PY'
import sys

events, stored = int(sys.argv[1]), int(sys.argv[2])
asan_seconds, asan_kib, seconds, kib, hover_seconds, hover_kib = map(float, sys.argv[3:])
print(f"soak: {events} events, {stored} points stored")
print(f"  AddressSanitizer + LeakSanitizer: clean, {asan_seconds:.1f} s, "
      f"peak {asan_kib / 1024:.0f} MiB")
print(f"  release: {seconds:.2f} s ({events / seconds:,.0f} events/s), peak {kib / 1024:.1f} MiB")
print(f"  release, the same moves without a button: {hover_seconds:.2f} s, "
      f"peak {hover_kib / 1024:.1f} MiB")
if stored:
    print(f"  per stored point: {(kib - hover_kib) * 1024 / stored:.1f} bytes over the run "
          f"without points, {kib * 1024 / stored:.1f} bytes of the whole peak")
PY
