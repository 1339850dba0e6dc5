"""The page in headless Chromium as the browser test drives and reads it: its canvas's
pixels, real pointer, touch and key input, its saved moves, the native replays to compare
with, and the record of the checks that failed."""

import base64
import os
import re
import struct
import subprocess
import sys
import time

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from headless_chromium import start_chromium

WIDTH, HEIGHT = 641, 481
WHITE, RED = (255, 255, 255), (255, 0, 0)
WCAG_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]
# Runs in every document before the page's own script (the browser's own injection, which
# the page's policy does not govern) and keeps the policy's violations for the test.
RECORD_VIOLATIONS = """
window.policyViolations = [];
document.addEventListener('securitypolicyviolation', (event) => {
  window.policyViolations.push(event.violatedDirective + ' ' + event.blockedURI);
});
"""

failures = []


class Pixels:
    """A picture's pixels as rows of (r, g, b) tuples: `picture[y][x]`, rows and pixels
    iterable, as lists of rows would be. They are held as one bytes object of RGB triples, so
    that two pictures compare as two byte strings; a picture of lists took the test seconds
    to build and compare, hundreds of times over."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)
        if len(self.rgb) != 3 * width * height:
            raise ValueError(f"{len(self.rgb)} bytes for {width} x {height} RGB pixels")

    def __len__(self):
        return self.height

    def __getitem__(self, y):
        if not 0 <= y < self.height:
            raise IndexError(f"row {y} of {self.height}")
        row = 3 * self.width * y
        return [tuple(self.rgb[i:i + 3]) for i in range(row, row + 3 * self.width, 3)]

    def __iter__(self):
        return (self[y] for y in range(self.height))

    def __eq__(self, other):
        if not isinstance(other, Pixels):
            return NotImplemented
        return (self.width, self.height, self.rgb) == (other.width, other.height, other.rgb)

    __hash__ = None

    def where(self, colour):
        """The (x, y) of every pixel of the colour, row by row."""
        found = []
        wanted = bytes(colour)
        at = self.rgb.find(wanted)
        while at >= 0:
            if at % 3 == 0:
                found.append(((at // 3) % self.width, at // 3 // self.width))
                at = self.rgb.find(wanted, at + 3)
            else:
                at = self.rgb.find(wanted, at + 1)
        return found

    def all(self, colour):
        return self.rgb == bytes(colour) * (self.width * self.height)


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAIL: {what}", flush=True)
    return condition


def read_png(path):
    """The width, height and Pixels of a PNG file, decoded by ImageMagick."""
    result = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True,
                            timeout=60)
    if result.returncode != 0:
        raise ValueError(f"convert cannot read {path}: {result.stderr.decode().strip()}")
    data = result.stdout
    # A binary PPM: "P6", width, height and the largest value, then one white space and the
    # pixels, three bytes each.
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    if not header:
        raise ValueError(f"convert gave no 8-bit PPM for {path}")
    width, height = int(header.group(1)), int(header.group(2))
    return width, height, Pixels(width, height, data[header.end():header.end() + 3 * width * height])


class Page:
    """The page in the browser, and ways to read its canvas and save its moves."""

    def __init__(self, driver, downloads):
        self.driver = driver
        self.downloads = downloads

    def load(self, url):
        """Opens the page and waits until the program has loaded."""
        self.driver.get(url)
        self.wait_until_loaded()

    def wait_until_loaded(self):
        try:
            WebDriverWait(self.driver, 30).until(
                lambda d: d.find_element(By.ID, "save-moves").is_enabled())
        except TimeoutException:
            message = self.driver.find_element(By.ID, "message").text
            sys.exit(f"the page did not load the program: {message!r}")

    def canvas(self):
        return self.driver.find_element(By.ID, "form")

    def label(self):
        return self.canvas().get_attribute("aria-label")

    def after_frames(self):
        """Waits for two animation frames: the picture of the last move is on the canvas."""
        self.driver.execute_async_script(
            "const done = arguments[0];"
            "requestAnimationFrame(() => requestAnimationFrame(() => done()));"
        )

    def pixels(self):
        """The canvas's Pixels; every alpha must be opaque. The page sends the red, green and
        blue bytes alone and says whether every alpha was opaque, a quarter less to carry."""
        self.after_frames()
        opaque, encoded = self.driver.execute_script(
            "const c = document.getElementById('form');"
            "const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
            "const rgb = new Uint8Array(data.length / 4 * 3);"
            "let opaque = true;"
            "for (let i = 0, j = 0; i < data.length; i += 4, j += 3) {"
            "  rgb[j] = data[i]; rgb[j + 1] = data[i + 1]; rgb[j + 2] = data[i + 2];"
            "  opaque = opaque && data[i + 3] === 255;"
            "}"
            "let text = '';"
            "for (let i = 0; i < rgb.length; i += 0x8000) {"
            "  text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));"
            "}"
            "return [opaque, btoa(text)];"
        )
        check(opaque, "every canvas pixel is opaque")
        return Pixels(WIDTH, HEIGHT, base64.b64decode(encoded))

    def box(self, selector="#form"):
        """An element's box in the viewport: left, top, width, height in CSS pixels."""
        return self.driver.execute_script(
            "const b = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [b.left, b.top, b.width, b.height];", selector)

    def stroke(self, points, button=None):
        """Real pointer actions through canvas pixels at the canvas's natural size (points
        may lie outside the canvas). The canvas is scrolled into view first, if it is not."""
        self.driver.execute_script(
            "document.getElementById('form').scrollIntoView({block: 'nearest'});")
        left, top, _, _ = self.box()
        self.stroke_at([(int(left + x), int(top + y)) for x, y in points], button)

    def stroke_at(self, points, button=None):
        """Real pointer actions: to the first point, the button down (if any), through the
        rest, the button up. Points are whole CSS pixels of the viewport."""
        actions = ActionBuilder(self.driver, duration=0)
        pointer = actions.pointer_action
        first, rest = points[0], points[1:]
        pointer.move_to_location(*first)
        if button is not None:
            pointer.pointer_down(button)
        for x, y in rest:
            pointer.move_to_location(x, y)
        if button is not None:
            pointer.pointer_up(button)
        actions.perform()

    def touch(self, fingers):
        """Real touch input: `fingers` is a list of steps, each the list of (x, y) viewport
        positions of the fingers down then, in order of their touching; the last fingers
        lift when they are no longer listed, and all lift at the end."""
        last = []
        for step in fingers + [[]]:
            points = [{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(step)]
            if len(step) < len(last):  # the browser lifts the fingers an end lists
                kind, points = "touchEnd", [{"x": x, "y": y, "id": i}
                                            for i, (x, y) in enumerate(last)][len(step):]
            else:
                kind = "touchStart" if len(step) > len(last) else "touchMove"
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                        {"type": kind, "touchPoints": points})
            last = step

    def save_moves(self, keyboard=False):
        """Saves the moves, by a click or from the keyboard, and gives the event file's path
        and its lines' fields."""
        path = os.path.join(self.downloads, "moves.events")
        if os.path.exists(path):
            os.remove(path)
        button = self.driver.find_element(By.ID, "save-moves")
        if keyboard:
            self.driver.execute_script("arguments[0].focus()", button)
            self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        else:
            button.click()
        if not check(wait_for_file(path), "Save moves gives moves.events"):
            return None, []
        with open(path) as file:
            return path, [line.split() for line in file if line.strip()]

    def clean(self, what):
        """No policy violation and no console error since the last call (the console's log
        is read once)."""
        violations = self.driver.execute_script("return window.policyViolations || [];")
        check(not violations, f"{what}: content security policy violations: {violations}")
        errors = [entry["message"] for entry in self.driver.get_log("browser")
                  if entry["level"] == "SEVERE"]
        check(not errors, f"{what}: the console has errors: {errors}")

    def horizontal_overflow(self):
        return self.driver.execute_script(
            "return document.documentElement.scrollWidth - window.innerWidth;")

    def accessibility(self, axe_source, what):
        """Runs the accessibility engine at WCAG 2.1 A and AA: no violation. Gives the ids of
        the rules it ran."""
        self.driver.execute_script(axe_source)
        result = self.driver.execute_async_script(
            "const done = arguments[1];"
            "axe.run(document, { runOnly: { type: 'tag', values: arguments[0] } })"
            "  .then((r) => done({ violations: r.violations.map((v) => v.id + ': ' + v.help +"
            "      ' (' + v.nodes.map((n) => n.target.join(' ')).join(', ') + ')'),"
            "    ran: [].concat(r.passes, r.violations, r.incomplete, r.inapplicable)"
            "      .map((rule) => rule.id).sort(), version: axe.version }),"
            "    (error) => done({ error: String(error) }));", WCAG_TAGS)
        if not check("error" not in result, f"{what}: axe-core failed: {result.get('error')}"):
            return None, []
        check(not result["violations"],
              f"{what}: axe-core finds violations: {result['violations']}")
        return result["version"], result["ran"]


def differences(a, b):
    """The (x, y) of the pixels where two pictures of the canvas's size differ."""
    if a == b:
        return []
    return [(i // 3 % WIDTH, i // 3 // WIDTH) for i in range(0, 3 * WIDTH * HEIGHT, 3)
            if a.rgb[i:i + 3] != b.rgb[i:i + 3]]


def same_pixels(page_pixels, png_path, what):
    width, height, expected = read_png(png_path)
    if not check((width, height) == (WIDTH, HEIGHT), f"{what}: {width} x {height} pixels"):
        return False
    wrong = differences(page_pixels, expected)
    return check(not wrong, f"{what}: {len(wrong)} pixels differ, first at {wrong[:5]}")


def replay(program, events, png, work, *options):
    result = subprocess.run([program, "--replay", events, "--png", png, *options], cwd=work,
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


def single(value):
    """The Single nearest to a double, as the program takes a coordinate."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def points_stored(moves):
    """The saved moves that store a point: a button held, inside the client area."""
    return sum(1 for x, y, button, *_ in moves
               if button != "0" and 0 <= float(x) < WIDTH and 0 <= float(y) < HEIGHT)


def start_browser(downloads, profile):
    driver = start_chromium(
        profile, ["--window-size=1200,900"],
        prefs={"download.default_directory": downloads, "download.prompt_for_download": False},
        capabilities={"goog:loggingPrefs": {"browser": "ALL"}})
    driver.execute_cdp_cmd("Page.setDownloadBehavior",
                           {"behavior": "allow", "downloadPath": downloads})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": RECORD_VIOLATIONS})
    return driver
