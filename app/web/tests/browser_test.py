#!/usr/bin/env python3
"""The web page in a real browser: headless Chromium driven through Selenium.

usage: browser_test.py SITE DRAW_ON_ME [--axe AXE_JS] [--screenshot PNG] [--phone-screenshot PNG]
                       [--timeline-screenshot PNG] [--question-screenshot PNG]
                       [--feedback-screenshot PNG] [--tree-screenshot PNG] [--examples FOLDER]
                       [--only PART,...]

SITE is the page's folder (build/web/site), DRAW_ON_ME the native program (its --replay gives
the pictures to compare with), AXE_JS the accessibility engine (axe-core's axe.min.js; by
default the one `npm ci` puts in node_modules beside this file). The test serves SITE on a
free local port for its own run and checks (all of it, or with --only the parts named: wide,
timeline, query, moments, natural-size, links, undo, keys, explore, predict, tree, narrow, phone,
offline, policy):
  - its download: every file of the folder, gzip-compressed, at most 200 KB in all;
  - on a wide screen: the title and the canvas at its natural size, a blank white picture
    after load, the buttons reached with the Tab key with a visible focus; drags with real
    pointer actions (left button, right button, one that leaves the canvas and comes back)
    and a hover without a button, which draws red only near the pointer; the canvas's text
    alternative, changed once the drawing rests and not on every move;
  - "Save moves" (from the keyboard) gives an event file whose replay by the native program
    has the canvas's pixels, pixel for pixel; "Save picture" gives a PNG of the same pixels;
    "Open moves" of a good file shows the native replay of that file; of a bad file, shows
    its FILE:LINE: error and leaves the picture as it was; of a file too large for the
    program's memory, says so before reading it and leaves the picture and the saved moves
    as they were, and the page goes on drawing;
  - the timeline, driven by real keys and pointer actions: every example of the folder listed,
    opened without error, its description shown; Play, Pause, the speeds, the step buttons,
    Space, Left, Right, Home, End, the slider scrubbed with the pointer and moved by its own
    keys, each picture compared with the native replay of the moves up to the one shown
    (first, middle, last, after a step back, after scrubbing), pixel for pixel; keys on a
    button or in the list do what the button or list does; a hover at an earlier move draws
    that move's state with the hover's red; a drag at an earlier move loses no move;
  - beside the canvas, the tree's figures and the log of the last moves (a drawing whose fifth
    point splits the root says so in words), not announced; the switch "Show the query's
    work", reached with Tab, whose picture is `--replay --show-query` of the saved moves, and
    switched off the plain replay's;
  - drawing by keys alone (browser_keys.py): Tab to the drawing, strokes by the arrow keys with
    the pen put down and lifted by Space and Enter, whose saved moves are those the keys made
    and replay to the canvas's pixels;
  - the "Predict" mode (browser_predict.py): on a drawing of its own, the questions at the
    moves its plan names, answered by click, tap and keyboard with the matching feedback and
    score, Skip, each picture after an answer the native replay's, axe clean while asking;
  - the other settings to try (browser_explore.py): the nearest point, the capacity and the
    search box's size, each picture the native replay's with the same options, the move shown
    kept at another capacity, a bad size refused, the settings through a link, axe clean;
  - the tree view (browser_tree.py): its nodes and depth those of the figures; pointing at
    positions of the drawing (inside a quarter, on a split line, in an empty quarter, at the
    one-position example's point) chooses the deepest node holding them, whose words say so;
    pointing at a node of the tree changes only its box's outline, its points' rings and the
    legend on the drawing; the keys move through the tree; axe with every view on; the
    pictures with the views off the native replay's;
  - in a narrow window, the canvas scaled down: a pointer drag gives exactly the moves that
    the canvas's box maps to client pixels, and their replay the canvas's pixels;
  - on a phone (360 x 640 with touch): no horizontal scroll, the controls below the drawing,
    and a drag with real touch events, with a second finger that adds nothing, whose saved
    moves replay to the canvas's pixels; turned on its side, a finger scrolls the page
    outside the canvas and draws on it;
  - the accessibility engine at WCAG 2.1 A and AA finds nothing, on the wide screen and the
    phone (the rules it ran are printed);
  - no content security policy violation and no console error anywhere, while the policy
    does refuse inline script;
  - the manifest reads without error and the browser would install the page;
  - a new build on the server replaces the kept page at the next visit; then, offline: the
    server stops, and the page reloads, draws and saves moves.
Prints each failed check and exits 1 when there is any. Needs Debian's chromium,
chromium-driver and python3-selenium: run it with the system's python3, which has Selenium.
"""

import argparse
import gzip
import math
import os
import re
import shutil
import sys
import tempfile
import time
import urllib.request

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser_page import (HEIGHT, RED, WCAG_TAGS, WHITE, WIDTH, Page, check, differences,
                          failures, points_stored, replay, same_pixels, single, start_browser,
                          wait_for_file)
from browser_explore import explore
from browser_keys import draw_by_keys
from browser_links import links
from browser_moments import moments, natural_size
from browser_predict import predict
from browser_timeline import event_lines, timeline
from browser_undo import undo_and_look
from browser_tree import tree_view
from headless_chromium import serve

HERE = os.path.dirname(os.path.abspath(__file__))
DOWNLOAD_LIMIT = 200 * 1000  # bytes, gzip-compressed
# The search box is 80 x 60 around the pointer and a red circle has radius 3: no red pixel
# lies farther than 40 + 3 (30 + 3) from the pointer, plus one for the pixel grid.
RED_REACH_X, RED_REACH_Y = 44, 34


def download_size(site):
    """Everything the page downloads, gzip-compressed, within the limit."""
    sizes = {}
    for folder, _, names in os.walk(site):
        for name in sorted(names):
            path = os.path.join(folder, name)
            with open(path, "rb") as file:
                sizes[os.path.relpath(path, site)] = len(gzip.compress(file.read(), 9))
    total = sum(sizes.values())
    print(f"download: {total} bytes gzip-compressed of {DOWNLOAD_LIMIT} allowed: "
          + ", ".join(f"{name} {size}" for name, size in sizes.items()), flush=True)
    check(total <= DOWNLOAD_LIMIT, f"the download is {total} bytes gzip-compressed")
    check({"index.html", "page.css", "page.js", "timeline.js", "undo.js", "look.js", "draw_keys.js",
           "moments.js", "links.js", "predict.js", "tree_view.js",
           "explore.js", "draw-on-me.js",
           "draw-on-me.wasm", "service-worker.js", "manifest.webmanifest", "icon.svg",
           "examples/index.txt"} <= set(sizes),
          f"the page's folder has {sorted(sizes)}")


def wide_screen(page, url, program, work, axe, screenshot):
    """The page at its natural size, with a mouse and the keyboard."""
    driver = page.driver
    page.load(url)
    check(driver.title == "Draw on me", f"the title is {driver.title!r}")
    canvas = page.canvas()
    size = (canvas.get_attribute("width"), canvas.get_attribute("height"))
    check(size == (str(WIDTH), str(HEIGHT)), f"the canvas has {size[0]} x {size[1]} pixels")
    left, top, css_width, css_height = page.box()
    check((css_width, css_height) == (WIDTH, HEIGHT),
          f"the canvas is {css_width} x {css_height} CSS pixels")
    # At whole CSS pixels, each of its pixels is one of the screen's (at one device pixel each).
    check(left == int(left) and top == int(top), f"the canvas lies at ({left}, {top})")
    blank = page.pixels()
    check(blank.all(WHITE), "the picture after load is blank")
    check(page.label() == "Drawing: 0 points stored in a quadtree of 1 node",
          f"the empty drawing is described as {page.label()!r}")

    # The controls, labelled, in order with the Tab key, each with a visible focus: the drawing
    # (its keys draw), the timeline's below it, then the buttons and the examples beside it.
    # The Tab key goes on from the title, clicked: the page's start.
    driver.find_element(By.TAG_NAME, "h1").click()
    reached = []
    expected = ["Drawing", "Play", "Step back", "Step forward", "Speed", "Move shown", "Previous split",
                "Next split", "Previous point", "Next point", "Go to move", "Go",
                "Predict: ask me before the moves that matter", "Save picture",
                "Save moves", "Open moves", "Copy link", "Look without drawing",
                "Examples"]
    for _ in expected:
        driver.switch_to.active_element.send_keys(Keys.TAB)
        focused = driver.switch_to.active_element
        reached.append(driver.execute_script(
            "const e = arguments[0];"
            "const label = e.labels && e.labels.length ? e.labels[0] : null;"
            "if (label && e.type === 'checkbox') return label.textContent.trim();"
            "return label ? label.firstChild.textContent.trim()"
            "     : (e.getAttribute('aria-label') || e.textContent.trim()).split(':')[0];",
            focused))
        outline = (focused.value_of_css_property("outline-style"),
                   focused.value_of_css_property("outline-width"))
        check(outline[0] != "none" and float(outline[1].rstrip("px")) >= 2,
              f"{focused.text!r} has focus without a visible outline: {outline}")
    check(reached == expected, f"the Tab key reaches {reached}")
    # The focus may have scrolled the page to the controls under the drawing: back to the top.
    driver.execute_script("window.scrollTo(0, 0);")

    # Drags: the left button across the left half, the right button (which opens no menu)
    # lower down, and a left drag that leaves the canvas at the top and comes back. The
    # description follows once the drawing rests, not move by move.
    driver.execute_script(
        "window.labelChanges = 0;"
        "new MutationObserver(() => ++window.labelChanges)"
        "  .observe(arguments[0], { attributeFilter: ['aria-label'] });", canvas)
    strokes = [
        ([(60 + 7 * i, 80 + 3 * i + (i % 5)) for i in range(40)], MouseButton.LEFT),
        ([(350 + 5 * i, 300 - 2 * i) for i in range(30)], MouseButton.RIGHT),
        ([(500, 40), (505, 20), (510, 5), (515, -20), (520, -40), (525, -10), (530, 10),
          (535, 30)], MouseButton.LEFT),
    ]
    for points, button in strokes:
        page.stroke(points, button)
    check(not driver.find_elements(By.CSS_SELECTOR, "#message:not(:empty)"),
          "no message after drawing")

    # A hover without a button near the first stroke: red only near the pointer.
    pointer = (200, 140)
    page.stroke([(600, 400), (300, 200), pointer])
    hovered = page.pixels()
    reds = hovered.where(RED)
    check(reds, "the hover shows red circles")
    far = [(x, y) for x, y in reds
           if abs(x - pointer[0]) > RED_REACH_X or abs(y - pointer[1]) > RED_REACH_Y]
    check(not far, f"red pixels far from the pointer {pointer}: {far[:5]}")

    if screenshot:
        driver.save_screenshot(screenshot)

    # Save moves from the keyboard, then replay them natively: the same pixels.
    moves, saved = page.save_moves(keyboard=True)
    if not moves:
        return
    # Pointing without a button adds no move: the moves are the drags'.
    buttons = {int(fields[2]) for fields in saved}
    check(buttons == {1, 2}, f"the saved moves have the buttons {sorted(buttons)}")
    # Moves above the canvas reach it only through pointer capture.
    check(any(float(fields[1]) < 0 and fields[2] == "1" for fields in saved),
          "the drag keeps its moves outside the canvas")
    # The canvas is the replay of the saved moves and then the pointer where it rests.
    left, top, _, _ = page.box()
    looked = os.path.join(work, "looked.events")
    with open(moves) as source, open(looked, "w") as file:
        file.write(source.read())
        file.write(f"{int(left + pointer[0]) - left!r} {int(top + pointer[1]) - top!r} 0\n")
    replay(program, looked, "moves.png", work)
    same_pixels(hovered, os.path.join(work, "moves.png"), "the canvas against the replay")

    stored = points_stored(saved)
    try:
        WebDriverWait(driver, 10).until(lambda d: f"{stored} points" in page.label())
    except TimeoutException:
        pass
    check(re.fullmatch(f"Drawing: {stored} points stored in a quadtree of [0-9]+ nodes",
                       page.label()), f"{stored} points are described as {page.label()!r}")
    changes = driver.execute_script("return window.labelChanges;")
    check(0 < changes <= len(strokes) + 1,
          f"the description changed {changes} times for {len(saved)} moves")

    driver.find_element(By.ID, "save-picture").click()
    picture = os.path.join(page.downloads, "drawing.png")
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
    # opened file's, and the page goes on drawing.
    huge = os.path.join(work, "huge.events")
    with open(huge, "wb") as file:
        file.truncate(3 << 30)
    driver.find_element(By.ID, "moves-file").send_keys(huge)
    try:
        WebDriverWait(driver, 30).until(
            lambda d: d.find_element(By.ID, "message").text.startswith("huge.events"))
    except TimeoutException:
        pass
    shown = driver.find_element(By.ID, "message").text
    check(shown == f"huge.events: too large to open here ({3 << 30} bytes)",
          f"a file too large to open shows {shown!r}")
    check(not differences(opened, page.pixels()), "a file too large leaves the picture as it was")
    _, saved = page.save_moves()
    check([[float(field) for field in fields[:3]] for fields in saved]
          == [[float(field) for field in line.split()[:3]] for line in event_lines(good)],
          "a file too large leaves the opened file's moves to save")
    page.stroke([(100, 300), (110, 310), (120, 320)], MouseButton.LEFT)
    page.after_frames()
    check(differences(opened, page.pixels()), "the page draws after a file too large")

    # Installable: the manifest reads without error and meets the browser's criteria.
    manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
    check(not manifest["errors"] and manifest["manifest"]["display"] == "kStandalone",
          f"the manifest: {manifest['errors']}, {manifest['manifest']}")
    installability = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
    check(not installability["installabilityErrors"],
          f"the page cannot be installed: {installability['installabilityErrors']}")

    version, rules = page.accessibility(axe, "wide screen, with a message shown")
    print(f"axe-core {version} ran {len(rules)} rules ({', '.join(WCAG_TAGS)}): "
          + " ".join(rules), flush=True)
    page.clean("drawing, saving and opening on a wide screen")


def query_work(page, url, program, work):
    """The tree at work beside the canvas: its figures after each picture, the move shown
    explained in words, and the switch "Show the query's work", whose view is the native replay's
    with --show-query."""
    driver = page.driver
    page.load(url)

    def figures():
        return {element.get_attribute("data-figure"): element.text
                for element in driver.find_elements(By.CSS_SELECTOR, "[data-figure]")}

    def words():
        return [driver.find_element(By.ID, "explanation-title").text] + [
            item.text for item in driver.find_elements(By.CSS_SELECTOR, "#explanation-text p")]

    shown = figures()
    check((shown["points"], shown["nodes"], shown["depth"], shown["cycle"]) ==
          ("0", "1", "0", "not measured yet"), f"the figures after load are {shown}")
    check(words() == ["No move yet", "The drawing is empty."],
          f"the explanation after load is {words()}")
    # Read when a screen reader comes to them, never announced on every picture.
    live = driver.execute_script(
        "return document.querySelectorAll('#work [aria-live], #work [role=log], "
        "#work [role=status], #work [role=alert]').length;")
    check(live == 0, f"{live} parts of the panel announce themselves")

    # The switch: labelled, off, reached with the Tab key.
    switch = driver.find_element(By.ID, "show-query")
    label = driver.find_element(By.CSS_SELECTOR, "#work label.switch").text.strip()
    check(label == "Show the query's work", f"the switch is labelled {label!r}")
    check(not switch.is_selected() and switch.is_enabled(), "the switch is off and enabled")
    driver.find_element(By.TAG_NAME, "body").click()
    for _ in range(20):
        driver.switch_to.active_element.send_keys(Keys.TAB)
        if driver.switch_to.active_element.get_attribute("id") == "show-query":
            break
    check(driver.switch_to.active_element.get_attribute("id") == "show-query",
          "the Tab key reaches the switch")

    # A drag of five points: the fifth splits the root, and the explanation says so in words.
    page.stroke([(100, 100), (110, 100), (150, 120), (200, 150), (250, 200), (400, 300)],
                MouseButton.LEFT)
    page.after_frames()
    shown = figures()
    check((shown["points"], shown["nodes"], shown["depth"], shown["list"]) ==
          ("5", "5", "1", "5"), f"after five points the figures are {shown}")
    said = words()
    split = "The root held 4 points, so it split into four quarters; its 4 points stay in it"
    check(len(said) == 3 and said[0] == "Move 5" and said[1].startswith(split),
          f"the explanation of the split is {said}")
    sentence = (f"The search box meets {shown['visited']} of {shown['nodes']} boxes; "
                f"{int(shown['nodes']) - int(shown['visited'])} boxes were skipped without "
                f"looking at their points; {shown['tested']} point"
                f"{'' if shown['tested'] == '1' else 's'} tested, {shown['found']} inside.")
    check(said[-1:] == [sentence], f"the query's words {said[-1:]} are not the figures' {sentence!r}")
    check(re.fullmatch(r"[0-9]+\.[0-9][0-9] ms", shown["cycle"]),
          f"the cycle's time is {shown['cycle']!r}")
    look = driver.find_element(By.ID, "look-words")
    check(not look.is_displayed(), f"after a move the pointer's words say {look.text!r}")

    # Pointing around after it: the move's words stay, and what the pointer finds is said
    # apart, until the next move.
    page.stroke([(500, 400), (520, 410)])
    page.after_frames()
    check(words() == said, f"pointing replaced the move's words with {words()}")
    check(look.text.startswith("Pointer at move 5, not kept No button held: nothing stored."),
          f"the pointer's words are {look.text!r}")
    page.stroke([(400, 300)])  # back where the last move was: its picture again
    page.after_frames()

    # Switched on, the picture is the replay's with --show-query; off again, the plain one.
    plain = page.pixels()
    switch.click()
    page.after_frames()
    with_view = page.pixels()
    moves, _ = page.save_moves()
    if not moves:
        return
    replay(program, moves, "plain.png", work)
    replay(program, moves, "query.png", work, "--show-query")
    same_pixels(plain, os.path.join(work, "plain.png"), "the switch off against the replay")
    same_pixels(with_view, os.path.join(work, "query.png"),
                "the switch on against --replay --show-query")
    switch.click()
    page.after_frames()
    same_pixels(page.pixels(), os.path.join(work, "plain.png"), "the switch off again")

    # Drawing on with the view on: every picture shows it.
    switch.click()
    page.stroke([(300, 250), (320, 260), (340, 270), (360, 280), (380, 300)], MouseButton.LEFT)
    drawn = page.pixels()
    moves, _ = page.save_moves()
    if moves:
        replay(program, moves, "drawn.png", work, "--show-query")
        same_pixels(drawn, os.path.join(work, "drawn.png"),
                    "drawing with the view on against --replay --show-query")
    switch.click()


def narrow_window(page, url, program, work):
    """In a window narrower than the canvas, the canvas is scaled down and a pointer's
    position maps through the box's scale: the moves are exactly the mapped positions."""
    driver = page.driver
    driver.set_window_size(560, 900)
    page.load(url)
    left, top, width, height = page.box()
    inner = driver.execute_script("return window.innerWidth;")
    check(width < WIDTH and left + width <= inner,
          f"in a window {inner} pixels wide the canvas is {width} wide at {left}")
    check(abs(width / height - WIDTH / HEIGHT) < 0.01,
          f"the scaled canvas is {width} x {height} CSS pixels")
    check(page.horizontal_overflow() <= 0, "the narrow window scrolls sideways")

    viewport = [(int(left + 15 + 8.5 * i), int(top + 30 + 6.25 * i + (i % 3)))
                for i in range(45)]
    hover = (int(left + width / 3), int(top + height / 4))
    page.stroke_at(viewport, MouseButton.LEFT)
    drawn = page.pixels()
    page.stroke_at([hover])
    moves, saved = page.save_moves()
    if not moves:
        return
    # The pointer's first position, before the button went down, and the hover after are
    # looks, not moves.
    mapped = [(single((x - left) * (WIDTH / width)), single((y - top) * (HEIGHT / height)))
              for x, y in viewport[1:]]
    got = [(single(float(x)), single(float(y))) for x, y, *_ in saved]
    check(got == mapped, f"the moves are not the mapped positions: {got[:3]} against "
          f"{mapped[:3]} ({len(got)} and {len(mapped)} moves)")
    replay(program, moves, "narrow.png", work)
    same_pixels(drawn, os.path.join(work, "narrow.png"), "the scaled canvas against the replay")
    page.clean("drawing in a narrow window")


def settled_scroll(driver):
    """The page's scroll position once it has stopped moving (a flick goes on a while)."""
    last = None
    for _ in range(50):
        now = driver.execute_script("return window.scrollY;")
        if now == last:
            return now
        last = now
        time.sleep(0.2)
    return last


def phone(page, url, program, work, axe, screenshot):
    """A small phone with touch, 360 x 640 CSS pixels at two device pixels each."""
    driver = page.driver
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 360, "height": 640, "deviceScaleFactor": 2,
                            "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})
    try:
        on_a_phone(page, url, program, work, axe, screenshot)
    finally:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def on_a_phone(page, url, program, work, axe, screenshot):
    """No sideways scroll, the controls below the drawing, and a finger that draws as the
    left button while a second finger adds nothing."""
    driver = page.driver
    page.load(url)
    inner = driver.execute_script("return window.innerWidth;")
    check(inner == 360, f"the phone's viewport is {inner} pixels wide")
    check(page.horizontal_overflow() <= 0, "the page scrolls sideways on a phone")
    left, top, width, height = page.box()
    _, controls_top, _, _ = page.box("#controls")
    check(left >= 0 and left + width <= inner, f"the canvas is {width} wide at {left}")
    check(controls_top >= top + height, "the controls are not below the drawing")

    scale = width / WIDTH

    def on_canvas(x, y):
        return (left + x * scale, top + y * scale)

    # One finger through a spiral on the left; midway a second finger touches on the right
    # and moves there while the first goes on, then lifts; the first goes on again.
    first = [on_canvas(160 + (20 + 2 * i) * math.cos(i / 5),
                       240 + (20 + 2 * i) * math.sin(i / 5)) for i in range(60)]
    second = [on_canvas(520 + i, 80 + 2 * i) for i in range(21)]
    steps = [[p] for p in first[:20]]
    steps += [[first[19], second[0]]]
    steps += [[p, q] for p, q in zip(first[20:40], second[1:])]
    steps += [[first[39]]]
    steps += [[p] for p in first[40:]]
    page.touch(steps)
    # A finger above the canvas draws nothing.
    page.touch([[(20 + i, top - 8 - i)] for i in range(0, 8, 2)])
    drawn = page.pixels()
    if screenshot:
        driver.save_screenshot(screenshot)

    moves, saved = page.save_moves()
    if not moves:
        return
    # Every step of the first finger but its touching the canvas.
    check(len(saved) == len(first) - 1, f"the finger gave {len(saved)} moves of {len(first) - 1}")
    check({fields[2] for fields in saved} == {"1"},
          f"a finger is the left button: {sorted({fields[2] for fields in saved})}")
    stray = [fields for fields in saved if float(fields[0]) > 400 or float(fields[1]) < 0]
    check(not stray, f"moves of the second finger or off the canvas: {stray[:3]}")
    replay(program, moves, "phone.png", work)
    same_pixels(drawn, os.path.join(work, "phone.png"), "the touched canvas against the replay")
    page.accessibility(axe, "phone")

    # Turned on its side the page is taller than the screen: a finger outside the canvas
    # scrolls it, a finger on the canvas draws and scrolls nothing.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 640, "height": 360, "deviceScaleFactor": 2,
                            "mobile": True})
    check(page.horizontal_overflow() <= 0, "the page scrolls sideways on a phone on its side")
    scroll = "return window.scrollY;"
    left, top, width, _ = page.box(".intro-touch")
    page.touch([[(left + width / 2, top + 60 - 10 * i)] for i in range(8)])
    scrolled = settled_scroll(driver)
    check(scrolled > 0, "a finger on the text does not scroll the page")
    # The flick may carry the page past the canvas: the canvas back on the screen.
    driver.execute_script("document.getElementById('form').scrollIntoView({block: 'center'});")
    scrolled = settled_scroll(driver)
    left, top, width, height = page.box()
    middle = (max(top, 0) + min(top + height, 360)) / 2  # of the canvas's part on the screen
    page.touch([[(left + width / 2, middle + 20 - 5 * i)] for i in range(8)])
    page.after_frames()
    check(driver.execute_script(scroll) == scrolled, "a finger on the canvas scrolls the page")
    _, more = page.save_moves()
    check(len(more) == len(saved) + 7, f"a finger on the canvas gave {len(more) - len(saved)} "
          "moves of 7")
    page.clean("drawing with a finger on a phone")


def cache_names(driver):
    return driver.execute_async_script(
        "const done = arguments[0];"
        "caches.keys().then((names) => done(names.sort()), (error) => done([String(error)]));")


def offline(page, site, program, work):
    """After one visit the page works with its server stopped; before that, a new build on
    the server replaces the kept one at the next visit. The site is a copy, which the test
    turns into a new build: another title, and a worker with another cache name."""
    driver = page.driver
    copy = os.path.join(work, "site")
    shutil.copytree(site, copy)
    server = serve(copy)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    try:
        page.load(url)
        state = driver.execute_async_script(
            "const done = arguments[0];"
            "navigator.serviceWorker.ready.then((r) => done(r.active.state),"
            "                                   (error) => done(String(error)));")
        check(state in ("activated", "activating"), f"the service worker is {state}")
        first = cache_names(driver)
        check(len(first) == 1, f"one visit keeps the caches {first}")

        with open(os.path.join(copy, "index.html")) as file:
            html = file.read()
        with open(os.path.join(copy, "index.html"), "w") as file:
            file.write(html.replace("<title>Draw on me</title>",
                                    "<title>Draw on me, anew</title>"))
        worker_path = os.path.join(copy, "service-worker.js")
        with open(worker_path) as file:
            worker = file.read()
        with open(worker_path, "w") as file:
            file.write(re.sub(r"(const CACHE = PREFIX \+ '[^']+)'", r"\1-anew'", worker))
        # The visit after the new build still shows the kept page, and installs the new one.
        driver.refresh()
        page.wait_until_loaded()
        def only_the_new_cache(d):
            names = cache_names(d)
            return len(names) == 1 and names[0].endswith("-anew")

        try:
            WebDriverWait(driver, 30).until(only_the_new_cache)
        except TimeoutException:
            pass
        check(only_the_new_cache(driver),
              f"after a new build the caches are {cache_names(driver)}, were {first}")
        driver.refresh()
        page.wait_until_loaded()
        check(driver.title == "Draw on me, anew", f"the new build's page is {driver.title!r}")
    finally:
        server.shutdown()
        server.server_close()
    try:
        urllib.request.urlopen(url, timeout=5)
        check(False, "the stopped server still answers")
    except OSError:
        pass

    driver.refresh()
    page.wait_until_loaded()
    check(driver.title == "Draw on me, anew", f"offline, the page is {driver.title!r}")
    page.stroke([(100 + 9 * i, 300 - 4 * i) for i in range(30)], MouseButton.LEFT)
    drawn = page.pixels()
    moves, saved = page.save_moves()
    if moves:
        # The pointer's move to the first point has no button: pointing adds no move.
        check(len(saved) == 29, f"offline, {len(saved)} moves saved of 29")
        replay(program, moves, "offline.png", work)
        same_pixels(drawn, os.path.join(work, "offline.png"), "offline, the canvas")
    page.clean("offline")


def policy_refuses_inline_code(page, url):
    """The page's policy is in force: inline script and style added to it are refused."""
    page.load(url)
    ran, background = page.driver.execute_script(
        "const script = document.createElement('script');"
        "script.textContent = 'window.inlineRan = true;';"
        "document.body.append(script);"
        "const style = document.createElement('style');"
        "style.textContent = 'body { background: rgb(1, 2, 3); }';"
        "document.head.append(style);"
        "return [window.inlineRan === true, getComputedStyle(document.body).backgroundColor];")
    check(not ran and background != "rgb(1, 2, 3)",
          f"the policy lets inline code in: script ran {ran}, background {background}")
    # The browser reports the refusals a moment later.
    try:
        WebDriverWait(page.driver, 10).until(
            lambda d: len(d.execute_script("return window.policyViolations;")) >= 2)
    except TimeoutException:
        pass
    violations = page.driver.execute_script("return window.policyViolations;")
    check(len(violations) == 2 and all(v.startswith(("script-src", "style-src"))
                                       for v in violations),
          f"the refusals are reported as {violations}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("draw_on_me")
    parser.add_argument("--axe", default=os.path.join(HERE, "node_modules", "axe-core",
                                                      "axe.min.js"))
    parser.add_argument("--screenshot", help="a PNG of the page on a wide screen")
    parser.add_argument("--phone-screenshot", help="a PNG of the page on a phone")
    parser.add_argument("--timeline-screenshot",
                        help="a PNG of the page with an example paused on its timeline")
    parser.add_argument("--question-screenshot",
                        help="a PNG of the page asking a question in the Predict mode")
    parser.add_argument("--feedback-screenshot",
                        help="a PNG of the page with the feedback on an answer")
    parser.add_argument("--tree-screenshot",
                        help="a PNG of the page with the tree shown and a node chosen")
    parser.add_argument("--only", help="the parts to run, comma-separated (all by default)")
    parser.add_argument("--examples", default=os.path.join(HERE, "..", "..", "..", "examples"),
                        help="the examples' folder (the page lists them all)")
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    program = os.path.abspath(args.draw_on_me)
    screenshot = os.path.abspath(args.screenshot) if args.screenshot else None
    phone_screenshot = os.path.abspath(args.phone_screenshot) if args.phone_screenshot else None
    timeline_screenshot = (os.path.abspath(args.timeline_screenshot)
                           if args.timeline_screenshot else None)
    question_screenshot, feedback_screenshot = (
        os.path.abspath(name) if name else None
        for name in (args.question_screenshot, args.feedback_screenshot))
    try:
        with open(args.axe) as file:
            axe = file.read()
    except OSError as error:
        sys.exit(f"cannot read axe-core ({error}): run `npm ci` in {HERE}")

    download_size(site)
    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    with tempfile.TemporaryDirectory(prefix="draw-on-me-browser-") as work:
        downloads = os.path.join(work, "downloads")
        os.mkdir(downloads)
        driver = start_browser(downloads, os.path.join(work, "profile"))
        page = Page(driver, downloads)
        examples = os.path.abspath(args.examples)
        tree_screenshot = args.tree_screenshot and os.path.abspath(args.tree_screenshot)
        parts = {
            "wide": lambda: wide_screen(page, url, program, work, axe, screenshot),
            "timeline": lambda: timeline(page, url, program, work, examples,
                                         timeline_screenshot),
            "query": lambda: query_work(page, url, program, work),
            "moments": lambda: moments(page, url, program, work, examples),
            "natural-size": lambda: natural_size(page, url),
            "links": lambda: links(page, url, program, work, examples),
            "undo": lambda: undo_and_look(page, url, program, work, axe),
            "keys": lambda: draw_by_keys(page, url, program, work, axe),
            "explore": lambda: explore(page, url, program, work, axe),
            "predict": lambda: predict(page, url, program, work, axe, question_screenshot,
                                       feedback_screenshot),
            "tree": lambda: tree_view(page, url, program, work, axe, examples, tree_screenshot),
            "narrow": lambda: narrow_window(page, url, program, work),
            "phone": lambda: phone(page, url, program, work, axe, phone_screenshot),
            "offline": lambda: (driver.set_window_size(1200, 900),
                                offline(page, site, program, work)),
            "policy": lambda: policy_refuses_inline_code(page, url),
        }
        chosen = args.only.split(",") if args.only else list(parts)
        unknown = [name for name in chosen if name not in parts]
        if unknown:
            sys.exit(f"--only: no part {', '.join(unknown)} (parts: {', '.join(parts)})")
        try:
            for name in chosen:
                start = time.monotonic()
                parts[name]()
                print(f"browser test: {name} took {time.monotonic() - start:.1f} s", flush=True)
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
