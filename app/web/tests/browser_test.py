#!/usr/bin/env python3
"""The web page in a real browser: headless Chromium driven through Selenium.

usage: browser_test.py SITE DRAW_ON_ME [--screenshot PNG]

SITE is the page's folder (build/web/site), DRAW_ON_ME the native program (its --replay gives
the pictures to compare with). The test serves SITE on a free local port for its own run,
loads the page, and checks:
  - the title and the canvas's size, a blank white picture after load, and that the three
    buttons are reached with the Tab key;
  - drags with real pointer actions (left button, right button, one that leaves the canvas
    and comes back) and a hover without a button, which draws red only near the pointer;
  - "Save moves" gives an event file whose replay by the native program has the canvas's
    pixels, pixel for pixel; "Save picture" gives a PNG of the same pixels;
  - "Open moves" of a good file shows the native replay of that file; of a bad file, shows its
    FILE:LINE: error and leaves the picture as it was; of a file too large for the program's
    memory, says so and leaves the picture and the saved moves as they were, and the page
    goes on drawing.
Prints each failed check and exits 1 when there is any. Needs Debian's chromium,
chromium-driver and python3-selenium: run it with the system's python3, which has Selenium.
"""

import argparse
import base64
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from headless_chromium import serve, start_chromium

WIDTH, HEIGHT = 641, 481
WHITE, RED = (255, 255, 255), (255, 0, 0)
# The search box is 80 x 60 around the pointer and a red circle has radius 3: no red pixel
# lies farther than 40 + 3 (30 + 3) from the pointer, plus one for the pixel grid.
RED_REACH_X, RED_REACH_Y = 44, 34

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAIL: {what}", flush=True)
    return condition


def read_png(data):
    """The pixels of an 8-bit, non-interlaced RGB or RGBA PNG as rows of (r, g, b) tuples."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    offset, idat, header = 8, b"", None
    while offset < len(data):
        (length,) = struct.unpack(">I", data[offset : offset + 4])
        kind = data[offset + 4 : offset + 8]
        body = data[offset + 8 : offset + 8 + length]
        offset += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[i : i + 3]) for i in range(0, stride, channels)])
        previous = line
    return width, height, rows


class Page:
    """The page in the browser, and ways to read its canvas."""

    def __init__(self, driver):
        self.driver = driver

    def canvas(self):
        return self.driver.find_element(By.ID, "form")

    def after_frames(self):
        """Waits for two animation frames: the picture of the last move is on the canvas."""
        self.driver.execute_async_script(
            "const done = arguments[0];"
            "requestAnimationFrame(() => requestAnimationFrame(() => done()));"
        )

    def pixels(self):
        """The canvas's pixels, as rows of (r, g, b) tuples; every alpha must be opaque."""
        self.after_frames()
        encoded = self.driver.execute_script(
            "const c = document.getElementById('form');"
            "const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            "let text = '';"
            "for (let i = 0; i < data.length; i += 0x8000) {"
            "  text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));"
            "}"
            "return btoa(text);"
        )
        data = base64.b64decode(encoded)
        check(all(a == 255 for a in data[3::4]), "every canvas pixel is opaque")
        return [
            [tuple(data[4 * (y * WIDTH + x) : 4 * (y * WIDTH + x) + 3]) for x in range(WIDTH)]
            for y in range(HEIGHT)
        ]

    def origin(self):
        """The canvas's top-left corner in the viewport."""
        box = self.driver.execute_script(
            "const b = document.getElementById('form').getBoundingClientRect();"
            "return [b.left, b.top, b.width, b.height];"
        )
        return box

    def stroke(self, points, button=None):
        """Real pointer actions: to the first point, the button down (if any), through the
        rest, the button up. Points are canvas pixels, which may lie outside the canvas."""
        left, top, _, _ = self.origin()
        actions = ActionBuilder(self.driver, duration=0)
        pointer = actions.pointer_action
        first, rest = points[0], points[1:]
        pointer.move_to_location(int(left + first[0]), int(top + first[1]))
        if button is not None:
            pointer.pointer_down(button)
        for x, y in rest:
            pointer.move_to_location(int(left + x), int(top + y))
        if button is not None:
            pointer.pointer_up(button)
        actions.perform()


def differences(a, b):
    return [(x, y) for y in range(HEIGHT) for x in range(WIDTH) if a[y][x] != b[y][x]]


def same_pixels(page_pixels, png_path, what):
    with open(png_path, "rb") as file:
        width, height, expected = read_png(file.read())
    if not check((width, height) == (WIDTH, HEIGHT), f"{what}: {width} x {height} pixels"):
        return False
    wrong = differences(page_pixels, expected)
    return check(not wrong, f"{what}: {len(wrong)} pixels differ, first at {wrong[:5]}")


def replay(program, events, png, work):
    result = subprocess.run([program, "--replay", events, "--png", png], cwd=work,
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        sys.exit(f"{program} --replay {events} failed: {result.stderr.strip()}")


def wait_for_file(path, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(path) and os.path.getsize(path) > 0:
            time.sleep(0.2)  # the browser renames the file into place when complete
            return True
        time.sleep(0.1)
    return False


def start_browser(downloads, profile):
    driver = start_chromium(
        profile, ["--window-size=1200,900"],
        prefs={"download.default_directory": downloads, "download.prompt_for_download": False},
        capabilities={"goog:loggingPrefs": {"browser": "ALL"}})
    driver.execute_cdp_cmd("Page.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    return driver


def run(driver, url, program, work, downloads, screenshot):
    page = Page(driver)
    driver.get(url)
    try:
        WebDriverWait(driver, 30).until(
            lambda d: d.find_element(By.ID, "save-moves").is_enabled())
    except TimeoutException:
        message = driver.find_element(By.ID, "message").text
        sys.exit(f"the page did not load the program: {message!r}")

    check(driver.title == "Draw on me", f"the title is {driver.title!r}")
    canvas = page.canvas()
    size = (canvas.get_attribute("width"), canvas.get_attribute("height"))
    check(size == (str(WIDTH), str(HEIGHT)), f"the canvas has {size[0]} x {size[1]} pixels")
    _, _, css_width, css_height = page.origin()
    check((css_width, css_height) == (WIDTH, HEIGHT),
          f"the canvas is {css_width} x {css_height} CSS pixels")
    blank = page.pixels()
    check(all(pixel == WHITE for row in blank for pixel in row), "the picture after load is blank")

    # The buttons, labelled, in order with the Tab key.
    driver.find_element(By.TAG_NAME, "body").click()
    reached = []
    for _ in range(3):
        driver.switch_to.active_element.send_keys(Keys.TAB)
        reached.append(driver.switch_to.active_element.text)
    check(reached == ["Save picture", "Save moves", "Open moves"],
          f"the Tab key reaches {reached}")

    # Drags: the left button across the left half, the right button (which opens no menu)
    # lower down, and a left drag that leaves the canvas at the top and comes back.
    page.stroke([(60 + 7 * i, 80 + 3 * i + (i % 5)) for i in range(40)], MouseButton.LEFT)
    page.stroke([(350 + 5 * i, 300 - 2 * i) for i in range(30)], MouseButton.RIGHT)
    page.stroke([(500, 40), (505, 20), (510, 5), (515, -20), (520, -40), (525, -10),
                 (530, 10), (535, 30)], MouseButton.LEFT)
    check(not driver.find_elements(By.CSS_SELECTOR, "#message:not(:empty)"),
          "no message after drawing")

    # A hover without a button near the first stroke: red only near the pointer.
    pointer = (200, 140)
    page.stroke([(600, 400), (300, 200), pointer])
    hovered = page.pixels()
    reds = [(x, y) for y in range(HEIGHT) for x in range(WIDTH) if hovered[y][x] == RED]
    check(reds, "the hover shows red circles")
    far = [(x, y) for x, y in reds
           if abs(x - pointer[0]) > RED_REACH_X or abs(y - pointer[1]) > RED_REACH_Y]
    check(not far, f"red pixels far from the pointer {pointer}: {far[:5]}")

    if screenshot:
        driver.save_screenshot(screenshot)

    # Save moves, then replay them natively: the same pixels.
    driver.find_element(By.ID, "save-moves").click()
    moves = os.path.join(downloads, "moves.events")
    if not check(wait_for_file(moves), "Save moves gives moves.events"):
        return
    with open(moves) as file:
        saved = [line.split() for line in file if line.strip()]
    buttons = {int(fields[2]) for fields in saved}
    check(buttons == {0, 1, 2}, f"the saved moves have the buttons {sorted(buttons)}")
    # Moves above the canvas reach it only through pointer capture.
    check(any(float(fields[1]) < 0 and fields[2] == "1" for fields in saved),
          "the drag keeps its moves outside the canvas")
    replay(program, moves, "moves.png", work)
    same_pixels(hovered, os.path.join(work, "moves.png"), "the canvas against the replay")

    driver.find_element(By.ID, "save-picture").click()
    picture = os.path.join(downloads, "drawing.png")
    if check(wait_for_file(picture), "Save picture gives drawing.png"):
        same_pixels(hovered, picture, "the saved picture against the canvas")

    # Open moves: a good file shows its replay; a bad one its error, and nothing changes.
    good = os.path.join(work, "zigzag.events")
    with open(good, "w") as file:
        file.write("# a zigzag\n")
        for i in range(200):
            file.write(f"{20 + 3 * i} {200 + (i % 20) * 4.5} 1 0\n")
        file.write("330 240 0\n")
    driver.find_element(By.ID, "moves-file").send_keys(good)
    page.after_frames()
    opened = page.pixels()
    replay(program, good, "zigzag.png", work)
    same_pixels(opened, os.path.join(work, "zigzag.png"), "the opened moves against the replay")

    bad = os.path.join(work, "bad.events")
    with open(bad, "w") as file:
        file.write("1 2 1\n3 x 1\n")
    driver.find_element(By.ID, "moves-file").send_keys(bad)
    try:
        WebDriverWait(driver, 10).until(
            lambda d: d.find_element(By.ID, "message").text.strip())
    except TimeoutException:
        pass
    shown = driver.find_element(By.ID, "message").text
    check(shown == 'bad.events:2: y "x" is not a number', f"a bad file shows {shown!r}")
    check(not differences(opened, page.pixels()), "a bad file leaves the picture as it was")

    # A file too large for the program's memory (a sparse file: it takes no room on the disk)
    # is refused before it is read, with its reason; the picture and the saved moves stay the
    # opened file's, and the page goes on.
    huge = os.path.join(work, "huge.events")
    with open(huge, "wb") as file:
        file.truncate(3 << 30)
    driver.find_element(By.ID, "moves-file").send_keys(huge)
    expected = f"huge.events: too large to open here ({3 << 30} bytes)"
    try:
        WebDriverWait(driver, 30).until(
            lambda d: d.find_element(By.ID, "message").text.startswith("huge.events"))
    except TimeoutException:
        pass
    shown = driver.find_element(By.ID, "message").text
    check(shown == expected, f"a file too large to open shows {shown!r}")
    check(not differences(opened, page.pixels()), "a file too large leaves the picture as it was")
    os.remove(moves)
    driver.find_element(By.ID, "save-moves").click()
    if check(wait_for_file(moves), "Save moves after a failed open gives moves.events"):
        with open(good) as file:
            expected_moves = [tuple(map(float, line.split())) for line in file
                              if line.strip() and not line.startswith("#")]
        with open(moves) as file:
            saved_moves = [tuple(map(float, line.split()[:3])) for line in file if line.strip()]
        check(saved_moves == [move[:3] for move in expected_moves],
              "Save moves after a failed open gives the opened file's moves")
    page.stroke([(100, 300), (110, 310), (120, 320)], MouseButton.LEFT)
    check(differences(opened, page.pixels()), "the page draws after a failed open")

    errors = [entry["message"] for entry in driver.get_log("browser")
              if entry["level"] == "SEVERE"]
    check(not errors, f"the console has errors: {errors}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("draw_on_me")
    parser.add_argument("--screenshot")
    args = parser.parse_args()
    program = os.path.abspath(args.draw_on_me)
    screenshot = os.path.abspath(args.screenshot) if args.screenshot else None

    server = serve(os.path.abspath(args.site))
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    with tempfile.TemporaryDirectory(prefix="draw-on-me-browser-") as work:
        downloads = os.path.join(work, "downloads")
        os.mkdir(downloads)
        driver = start_browser(downloads, os.path.join(work, "profile"))
        try:
            run(driver, url, program, work, downloads, screenshot)
        finally:
            driver.quit()
            server.shutdown()
    if failures:
        print(f"browser test: {len(failures)} checks failed")
        return 1
    print("browser test: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
