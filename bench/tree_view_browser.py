#!/usr/bin/env python3
"""Times keeping the page's tree view up to date, in headless Chromium, on the page itself
(build/web/site).

usage: tree_view_browser.py SITE [MOVES]

Opens a drawing of MOVES stroke moves with the left button held (10,000 by default; the
strokes of timeline_browser.py) through "Open moves", then moves the pointer without a button
over the drawing 300 times, one move a display frame, first with the tree hidden, then shown
(each move then also chooses the node under the pointer, and the frame lays out the tree,
draws it and says the chosen node). A move's cost is the main thread's time in the move's
event and in the frame that shows it; printed are the median and the 90th percentile of each,
and the median's difference, the tree view's own cost a move.
Needs chromium, chromium-driver and python3-selenium (run with the system's python3).
"""

import os
import statistics
import sys
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from timeline_browser import POSITION, stroke_moves

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "web",
                                "tests"))
from headless_chromium import serve, start_chromium  # noqa: E402

HOVERS = 300

# Moves the pointer over the canvas once a frame; a move's time is its event's and its frame's
# callbacks' (the page's requestAnimationFrame is wrapped to count them).
TIMED_HOVERS = """
const done = arguments[arguments.length - 1];
const count = arguments[0];
const canvas = document.getElementById('form');
const box = canvas.getBoundingClientRect();
const raf = window.requestAnimationFrame.bind(window);
let busy = 0;
window.requestAnimationFrame = (callback) => raf((time) => {
  const start = performance.now();
  callback(time);
  busy += performance.now() - start;
});
const times = [];
let i = 0;
function step() {
  if (i === count) {
    window.requestAnimationFrame = raf;
    done(times);
    return;
  }
  busy = 0;
  const x = 40 + (i * 37) % 560;
  const y = 40 + (i * 53) % 400;
  const start = performance.now();
  canvas.dispatchEvent(new PointerEvent('pointermove', {
    clientX: box.left + x, clientY: box.top + y, button: -1, buttons: 0, isPrimary: true,
    pointerType: 'mouse', bubbles: true}));
  const event = performance.now() - start;
  raf(() => raf(() => {
    times.push(event + busy);
    i += 1;
    step();
  }));
}
step();
"""


def timed(driver):
    times = driver.execute_async_script(TIMED_HOVERS, HOVERS)
    return statistics.median(times), statistics.quantiles(times, n=10)[-1]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    site = os.path.abspath(sys.argv[1])
    moves = int(sys.argv[2]) if len(sys.argv) > 2 else 10_000
    server = serve(site)
    with tempfile.TemporaryDirectory(prefix="tree-view-browser-") as work:
        events = os.path.join(work, "strokes.events")
        with open(events, "w") as file:
            file.writelines(stroke_moves(moves))
        driver = start_chromium(os.path.join(work, "profile"), ["--window-size=1200,900"])
        try:
            print(driver.capabilities.get("browserVersion", "?"), "headless", flush=True)
            driver.set_script_timeout(300)
            driver.get(f"http://127.0.0.1:{server.server_address[1]}/")
            WebDriverWait(driver, 60).until(
                lambda d: d.find_element(By.ID, "open-moves").is_enabled())
            driver.find_element(By.ID, "moves-file").send_keys(events)
            WebDriverWait(driver, 120).until(
                lambda d: d.execute_script(POSITION) == f"move {moves} of {moves}")
            nodes = driver.find_element(By.CSS_SELECTOR, "[data-figure=nodes]").text
            hidden = timed(driver)
            driver.find_element(By.ID, "show-tree").click()
            shown = timed(driver)
            print(f"{moves} moves, {nodes} nodes; a move without a button, median and 90th "
                  f"percentile: tree hidden {hidden[0]:.2f} / {hidden[1]:.2f} ms, tree shown "
                  f"{shown[0]:.2f} / {shown[1]:.2f} ms; the tree view's own cost "
                  f"{shown[0] - hidden[0]:.2f} ms a move", flush=True)
        finally:
            driver.quit()
            server.shutdown()


if __name__ == "__main__":
    main()
