#!/usr/bin/env python3
"""Times the page's timeline in headless Chromium, on the page itself (build/web/site).

usage: timeline_browser.py SITE [MOVES]

Opens a drawing of MOVES stroke moves with the left button held (100,000 by default; the
strokes of the benchmarks' point sets: random walks of whole pixels) through "Open moves",
then measures, in wall-clock milliseconds from the control's event to the picture on the
canvas (the page puts it there in the display frame after the call that drew it):
  - going to a move: End from move 0 (the moves replayed forward), a step back from the last
    move and the slider to the middle (the prefix replayed from an empty drawing), Home, each
    ten times; the median and the slowest;
  - playing at 1,000 moves a second from move MOVES with MOVES points stored, for 5 seconds
    (the drawing holds 10,000 moves more): the moves played a second against the speed asked,
    and the frames shown a second;
  - links: a link to move 4,000 of a drawing of 5,000 stroke moves of its own, from the address
    taking it to the picture (its moves decompressed, replayed and shown), and a link to the
    last move of the example spread-evenly against going to that move by hand (End) from move
    0 of the example; each ten times;
  - another capacity: at move MOVES, the drawing built anew up to it at capacity 1, 8 and 4
    again (the control's change to the picture), each ten times.
Needs chromium, chromium-driver and python3-selenium (run with the system's python3).
"""

import base64
import os
import random
import statistics
import sys
import tempfile
import zlib

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "web",
                                "tests"))
from headless_chromium import serve, start_chromium  # noqa: E402

WIDTH, HEIGHT = 641, 481
EXTRA = 10_000  # moves after MOVES, played in the pace measurement
REPEATS = 10
PLAY_SECONDS = 5
SPEED = 1000


def stroke_moves(count, seed=20261213):
    """Strokes as a mouse draws them: random walks of whole pixels, steps of 1 to 5 pixels,
    100 to 2,000 moves a stroke, clipped to the window."""
    rng = random.Random(seed)
    moves = []
    while len(moves) < count:
        x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT)
        for _ in range(rng.randint(100, 2000)):
            x = min(max(x + rng.randint(-5, 5), 0), WIDTH - 1)
            y = min(max(y + rng.randint(-5, 5), 0), HEIGHT - 1)
            moves.append(f"{x} {y} 1\n")
    return moves[:count]


# Runs `action` (JavaScript, the page's elements at hand) and answers how long it took until
# the picture of the move it went to was put on the canvas: the page puts a picture there once a
# frame, after the control's call has drawn it.
TIMED = """
const done = arguments[arguments.length - 1];
const expected = arguments[0];
const put = CanvasRenderingContext2D.prototype.putImageData;
let shown = null;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
  put.apply(this, args);
  if (document.getElementById('position-text').textContent === expected) {
    shown = performance.now();
  }
};
const start = performance.now();
%s
const wait = () => {
  if (shown === null) {
    requestAnimationFrame(wait);
  } else {
    CanvasRenderingContext2D.prototype.putImageData = put;
    done(shown - start);
  }
};
requestAnimationFrame(wait);
"""
KEY = "document.body.dispatchEvent(new KeyboardEvent('keydown', {key: '%s', bubbles: true}));"
SLIDER = ("const s = document.getElementById('position'); s.value = '%d';"
          "s.dispatchEvent(new Event('input', {bubbles: true}));")
POSITION = "return document.getElementById('position-text').textContent;"


def timed(driver, action, expected):
    milliseconds = driver.execute_async_script(TIMED % action, expected)
    shown = driver.execute_script(POSITION)
    if shown != expected:
        sys.exit(f"expected {expected!r}, the page shows {shown!r}")
    return milliseconds


def going_to_moves(driver, moves):
    total = moves + EXTRA
    rows = {"End from move 0": [], "a step back from the last move": [],
            "the slider to the middle": [], "Home": []}
    for _ in range(REPEATS):
        timed(driver, KEY % "Home", f"move 0 of {total}")
        driver.execute_script(SLIDER % moves)
        WebDriverWait(driver, 60).until(
            lambda d: d.execute_script(POSITION) == f"move {moves} of {total}")
        rows["a step back from the last move"].append(
            timed(driver, KEY % "ArrowLeft", f"move {moves - 1} of {total}"))
        rows["the slider to the middle"].append(
            timed(driver, SLIDER % (moves // 2), f"move {moves // 2} of {total}"))
        rows["Home"].append(timed(driver, KEY % "Home", f"move 0 of {total}"))
        rows["End from move 0"].append(timed(driver, KEY % "End", f"move {total} of {total}"))
    for name, times in rows.items():
        print(f"go to a move, {name}: median {statistics.median(times):.1f} ms, "
              f"slowest {max(times):.1f} ms ({REPEATS} times)", flush=True)


PLAY = """
const done = arguments[arguments.length - 1];
const speed = document.getElementById('speed');
speed.value = '%d';
speed.dispatchEvent(new Event('change', {bubbles: true}));
const position = () => Number(
    document.getElementById('position-text').textContent.split(' ')[1]);
const first = position();
let frames = 0;
const count = () => { frames += 1; requestAnimationFrame(count); };
requestAnimationFrame(count);
const start = performance.now();
document.getElementById('play').click();
setTimeout(() => {
  const seconds = (performance.now() - start) / 1000;
  const played = position() - first;
  document.getElementById('play').click();
  done([played, seconds, frames]);
}, %d);
"""


def playing(driver, moves):
    driver.execute_script(SLIDER % moves)
    WebDriverWait(driver, 60).until(
        lambda d: d.execute_script(POSITION).startswith(f"move {moves} "))
    played, seconds, frames = driver.execute_async_script(PLAY % (SPEED, PLAY_SECONDS * 1000))
    print(f"play at {SPEED} moves a second from {moves} points stored: {played / seconds:.0f} "
          f"moves a second ({played / seconds / SPEED:.3f} of the speed), "
          f"{frames / seconds:.0f} frames a second", flush=True)


CAPACITY = ("const c = document.getElementById('capacity'); c.value = '%d';"
            "c.dispatchEvent(new Event('change', {bubbles: true}));")


def capacities(driver, moves):
    total = moves + EXTRA
    driver.execute_script(SLIDER % moves)
    WebDriverWait(driver, 60).until(
        lambda d: d.execute_script(POSITION) == f"move {moves} of {total}")
    rows = {"capacity 4 to 1": [], "capacity 1 to 8": [], "capacity 8 to 4": []}
    for _ in range(REPEATS):
        for name, capacity in (("capacity 4 to 1", 1), ("capacity 1 to 8", 8),
                               ("capacity 8 to 4", 4)):
            rows[name].append(timed(driver, CAPACITY % capacity, f"move {moves} of {total}"))
    for name, times in rows.items():
        print(f"rebuild {moves} moves, {name}: median {statistics.median(times):.1f} ms, "
              f"slowest {max(times):.1f} ms ({REPEATS} times)", flush=True)


def link_fragment(moves, move):
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    data = compressor.compress("".join(moves).encode()) + compressor.flush()
    return ("moves=" + base64.urlsafe_b64encode(data).decode().rstrip("=") + f"&move={move}")


HASH = "location.hash = '%s';"


def links(driver, site):
    own = stroke_moves(5000, seed=29)
    rows = {"a link to move 4,000 of 5,000 moves of one's own": [],
            "a link to the last move of spread-evenly": [],
            "End from move 0 of spread-evenly, by hand": []}
    with open(os.path.join(site, "examples", "spread-evenly.events")) as file:
        example = [line for line in file if line.strip() and not line.startswith("#")]
    for i in range(REPEATS):
        # A fragment the page has not shown yet each time, so that it opens it.
        driver.execute_script(HASH % "")
        rows["a link to move 4,000 of 5,000 moves of one's own"].append(
            timed(driver, HASH % link_fragment(own, 4000 - i), f"move {4000 - i} of 5000"))
        last = len(example)
        rows["a link to the last move of spread-evenly"].append(
            timed(driver, HASH % f"example=spread-evenly&move={last - i}",
                  f"move {last - i} of {last}"))
        timed(driver, KEY % "Home", f"move 0 of {last}")
        rows["End from move 0 of spread-evenly, by hand"].append(
            timed(driver, KEY % "End", f"move {last} of {last}"))
    for name, times in rows.items():
        print(f"{name}: median {statistics.median(times):.1f} ms, "
              f"slowest {max(times):.1f} ms ({REPEATS} times)", flush=True)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    site = os.path.abspath(sys.argv[1])
    moves = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
    server = serve(site)
    with tempfile.TemporaryDirectory(prefix="timeline-browser-") as work:
        events = os.path.join(work, "strokes.events")
        with open(events, "w") as file:
            file.writelines(stroke_moves(moves + EXTRA))
        driver = start_chromium(os.path.join(work, "profile"), ["--window-size=1200,900"])
        try:
            print(driver.capabilities.get("browserVersion", "?"), "headless", flush=True)
            driver.set_script_timeout(120)
            driver.get(f"http://127.0.0.1:{server.server_address[1]}/")
            WebDriverWait(driver, 60).until(
                lambda d: d.find_element(By.ID, "open-moves").is_enabled())
            driver.find_element(By.ID, "moves-file").send_keys(events)
            total = moves + EXTRA
            WebDriverWait(driver, 120).until(
                lambda d: d.execute_script(POSITION) == f"move {total} of {total}")
            going_to_moves(driver, moves)
            playing(driver, moves)
            capacities(driver, moves)
            links(driver, site)
        finally:
            driver.quit()
            server.shutdown()


if __name__ == "__main__":
    main()
