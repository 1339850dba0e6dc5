"""Finding the moments in the browser test: the slider's marks and the split buttons and keys
on a drawing of the test's own whose splits are known, the steps between stored points, the
field that goes to a move, the explanation of a move the same however it was reached, the
focus after choosing an example, hovering that renumbers nothing, and the canvas at its
natural size at every window width where it fits."""

import json
import os

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from browser_page import check
from browser_timeline import Timeline, event_lines

# Four points in the root's north-west corner, pointing in between; four in the far south-east
# corner (the first splits the root); the next splits that quarter; four more and one more
# split its south-east quarter; then one stored at depth 3 and one outside the window.
OWN_DRAWING = [
    "10 10 1", "20 10 1", "25 30 0", "30 10 1", "40 10 1",             # 1-5
    "630 470 1", "631 470 1", "100 100 0", "632 470 1", "633 470 1",   # 6-10: split at 6
    "634 470 1",                                                       # 11: split
    "635 470 1", "636 470 1", "637 470 1", "638 470 1",                # 12-15: split at 15
    "600 440 1", "700 10 1", "300 300 0",                              # 16-18
]
SPLITS = [6, 11, 15]
STORED = [1, 2, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16]

# The words for moves of OWN_DRAWING: a plain insert at the root, a split, a split two levels
# down, and an insert at depth 3 whose query skips boxes.
WORDS = {
    1: ["Move 1", "The root had room for (10, 10): stored at depth 0.",
        "The search box meets 1 of 1 box; 0 boxes were skipped without looking at their points; "
        "1 point tested, 1 inside."],
    6: ["Move 6", "The root held 4 points, so it split into four quarters; its 4 points stay in "
        "it; the new point (630, 470) went down to its south-east quarter: stored at depth 1.",
        "The search box meets 2 of 5 boxes; 3 boxes were skipped without looking at their "
        "points; 5 points tested, 1 inside."],
    15: ["Move 15", "The root is full, so (638, 470) went to its south-east quarter; that is "
         "full too, so on to its south-east quarter; that quarter held 4 points, so it split "
         "into four quarters; its 4 points stay in it; the new point went down to its "
         "south-east quarter: stored at depth 3.",
         "The search box meets 4 of 13 boxes; 9 boxes were skipped without looking at their "
         "points; 13 points tested, 9 inside."],
    16: ["Move 16", "The root and the 2 quarters below it on the way are full, so (600, 440) "
         "went down through the quarters south-east 3 times; the last had room: stored at "
         "depth 3.",
         "The search box meets 7 of 13 boxes; 6 boxes were skipped without looking at their "
         "points; 14 points tested, 1 inside."],
}


def words(driver):
    return [driver.find_element(By.ID, "explanation-title").text] + [
        p.text for p in driver.find_elements(By.CSS_SELECTOR, "#explanation-text p")]


def open_file(page, path):
    page.driver.find_element(By.ID, "moves-file").send_keys(path)
    page.after_frames()
    page.after_frames()


def shifted(t, key):
    """A key pressed with Shift held, on the page's body."""
    t.key("")
    ActionChains(t.driver).key_down(Keys.SHIFT).send_keys(key).key_up(Keys.SHIFT).perform()
    t.page.after_frames()


def go_to(t, k):
    field = t.driver.find_element(By.ID, "go-to")
    field.clear()
    field.send_keys(str(k), Keys.ENTER)
    t.page.after_frames()


def moments(page, url, program, work, examples):
    page.load(url)
    driver = page.driver
    t = Timeline(page, program, work)
    path = os.path.join(work, "own.events")
    with open(path, "w") as file:
        file.write("# The test's own drawing\n" + "\n".join(OWN_DRAWING) + "\n")
    open_file(page, path)
    t.moves = OWN_DRAWING
    t.shows_replay(len(OWN_DRAWING), "the test's drawing opened")

    marks = [int(option.get_attribute("value"))
             for option in driver.find_elements(By.CSS_SELECTOR, "#split-marks option")]
    check(marks == SPLITS, f"the slider's marks are at {marks}, the splits at {SPLITS}")
    check(driver.find_element(By.ID, "position").get_attribute("list") == "split-marks",
          "the slider shows the marks")

    # The buttons and keys land on the splits and the stored points, each picture the replay.
    steps = [
        ("Home", lambda: t.key(Keys.HOME), 0),
        ("Next split", lambda: t.click("next-split"), SPLITS[0]),
        ("Page Down", lambda: t.key(Keys.PAGE_DOWN), SPLITS[1]),
        ("Next split", lambda: t.click("next-split"), SPLITS[2]),
        ("Next split after the last", lambda: t.click("next-split"), SPLITS[2]),
        ("Previous split", lambda: t.click("previous-split"), SPLITS[1]),
        ("Page Up", lambda: t.key(Keys.PAGE_UP), SPLITS[0]),
        ("Page Up before the first", lambda: t.key(Keys.PAGE_UP), SPLITS[0]),
        ("Next point", lambda: t.click("next-stored"), 7),
        ("Shift+Right over a pointing move", lambda: shifted(t, Keys.ARROW_RIGHT), 9),
        ("Previous point", lambda: t.click("previous-stored"), 7),
        ("Next point again", lambda: t.click("next-stored"), 9),
        ("Shift+Left over a pointing move", lambda: shifted(t, Keys.ARROW_LEFT), 7),
        ("Right steps one move", lambda: t.key(Keys.ARROW_RIGHT), 8),
        ("Go to move 16", lambda: go_to(t, 16), 16),
        ("Next point after the last", lambda: t.click("next-stored"), 16),
    ]
    for what, act, expected in steps:
        act()
        t.shows_replay(expected, what)

    # A number that is no move changes nothing and says why, as text.
    for bad in ["19", "-1", "x", "abc", "<b>9</b>"]:
        go_to(t, bad)
        shown, count = t.position()
        said = driver.find_element(By.ID, "message").text
        check(shown == 16, f"going to move {bad!r} shows move {shown}")
        check(said == f"There is no move {json.dumps(bad)}: give a whole number from 0 to "
              f"{count}." and not driver.find_elements(By.CSS_SELECTOR, "#message *"),
              f"going to move {bad!r} says {said!r}")
    go_to(t, 16)
    check(not driver.find_element(By.ID, "message").text, "a good move leaves the message")

    # The words of a move are the same whichever way it was reached: a step, the slider's own
    # keys, the field.
    slider = driver.find_element(By.ID, "position")
    for k, expected in WORDS.items():
        go_to(t, k - 1)
        t.key(Keys.ARROW_RIGHT)
        stepped = words(driver)
        check(stepped == expected, f"move {k} by a step is explained as {stepped}")
        t.key(Keys.HOME)
        driver.execute_script("arguments[0].focus()", slider)
        ActionChains(driver).send_keys(Keys.ARROW_RIGHT * k).perform()
        page.after_frames()
        page.after_frames()
        check(t.position()[0] == k, f"the slider's keys went to move {t.position()[0]}, not {k}")
        check(words(driver) == expected, f"move {k} by the slider is explained as {words(driver)}")
        go_to(t, len(OWN_DRAWING))
        go_to(t, k)
        check(words(driver) == expected, f"move {k} by its number is explained as {words(driver)}")
    page.clean("the moments")

    # Right after choosing an example the keys work; pointing at its last move adds none.
    t.key(Keys.HOME)
    Select(driver.find_element(By.ID, "examples")).select_by_value("first-split")
    page.after_frames()
    t.moves = event_lines(os.path.join(examples, "first-split.events"))
    ActionChains(driver).send_keys(Keys.END).perform()
    page.after_frames()
    check(t.position() == (len(t.moves), len(t.moves)),
          f"End right after choosing an example shows move {t.position()}")
    ActionChains(driver).send_keys(Keys.PAGE_UP).perform()
    page.after_frames()
    check(t.position()[0] < len(t.moves), "Page Up right after choosing an example")
    ActionChains(driver).send_keys(Keys.END).perform()
    page.after_frames()
    page.stroke([(100 + 7 * i, 200 + 3 * i) for i in range(20)])
    page.after_frames()
    check(t.position() == (len(t.moves), len(t.moves)),
          f"pointing at the last move of an example shows move {t.position()}")
    page.clean("pointing at an example")


def natural_size(page, url):
    """The canvas keeps its 641 CSS pixels at every window width from 700 to 1,600 px."""
    driver = page.driver
    page.load(url)
    narrow = []
    for width in range(700, 1601, 10):
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": 800, "deviceScaleFactor": 1,
                                "mobile": False})
        shown = driver.execute_script(
            "return document.getElementById('form').getBoundingClientRect().width;")
        if shown != 641:
            narrow.append((width, shown))
    check(not narrow, f"the canvas is not 641 px wide at (window, canvas) {narrow[:8]}")
    # At 1280 x 800 the explanation is beside the canvas, in view.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1280, "height": 800, "deviceScaleFactor": 1,
                            "mobile": False})
    left, top, width, height = page.box("#explanation")
    canvas_left, canvas_top, canvas_width, _ = page.box()
    check(left >= canvas_left + canvas_width and top + height <= 800,
          f"at 1280 x 800 the explanation is at {left, top, width, height}")
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
