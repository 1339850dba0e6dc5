"""The other settings to try, in the browser test, with real pointer and key actions: the
nearest point switched on and off, the capacity chosen from the keyboard, the search box's size
typed; each picture is the native replay's with the same options, the move shown stays when the
capacity changes, a bad size says why and changes nothing, a link keeps the settings, axe finds
nothing with every option on, and with all of them off the picture is the plain replay's."""

import os
import time

from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from browser_page import check, replay, same_pixels
from browser_timeline import event_lines


def explore(page, url, program, work, axe):
    page.load(url)
    driver = page.driver

    def element(element_id):
        return driver.find_element(By.ID, element_id)

    def position_text():
        return element("position-text").text

    def message():
        return element("message").text

    def first_moves(lines, k):
        path = os.path.join(work, f"explore-{k}.events")
        with open(path, "w") as file:
            file.write("".join(line + "\n" for line in lines[:k]))
        return path

    def type_into(field, text, key):
        """What a user types over a field's text: select it all, the new text, then the key."""
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text, key)

    def same_as_replay(events, what, *options):
        png = "explore-" + what.replace(" ", "-").replace(",", "") + ".png"
        replay(program, events, png, work, *options)
        same_pixels(page.pixels(), os.path.join(work, png), f"{what}: the canvas against the replay")

    # A drawing of the test's own: two strokes, enough points for several splits.
    page.stroke([(40 + 9 * i, 60 + 5 * i) for i in range(50)], MouseButton.LEFT)
    page.stroke([(600 - 8 * i, 80 + 7 * i) for i in range(45)], MouseButton.LEFT)
    saved, _ = page.save_moves()
    if not saved:
        return
    lines = event_lines(saved)
    count = len(lines)
    check(count == 49 + 44, f"the two strokes gave {count} moves")

    def marker():
        return driver.execute_script(
            "return getComputedStyle(document.querySelector('#explore summary'), '::before')"
            ".content;")
    check(marker() == '"\u25b8"', f"the folded group's marker is {marker()!r}")
    element("explore").find_element(By.TAG_NAME, "summary").click()
    check(element("show-nearest").is_displayed(), "opening the group shows its controls")
    check(marker() == '"\u25be"', f"the open group's marker is {marker()!r}")

    # The nearest point, switched on and off with clicks on its switch.
    element("show-nearest").click()
    same_as_replay(saved, "nearest on", "--nearest")
    check("Nearest (" in element("explanation-text").text,
          "the words of the move say what the nearest search did")
    element("show-nearest").click()
    same_as_replay(saved, "nearest off")

    # The capacity changes the tree, not the move shown.
    type_into(element("go-to"), "30", Keys.ENTER)
    page.after_frames()
    check(position_text() == f"move 30 of {count}", f"at move 30: {position_text()!r}")
    first_30 = first_moves(lines, 30)
    capacity = Select(element("capacity"))
    capacity.select_by_value("1")
    page.after_frames()
    check(position_text() == f"move 30 of {count}",
          f"capacity 1 keeps the move shown: {position_text()!r}")
    same_as_replay(first_30, "capacity 1", "--capacity", "1")
    words = element("rule").text + driver.find_element(By.CLASS_NAME, "intro").text
    check("holds up to one point " in words and "holds 1 point " in words and
          "1 points" not in words and "one points" not in words,
          f"the words of capacity 1 count as English does: {words!r}")
    capacity.select_by_value("8")
    same_as_replay(first_30, "capacity 8", "--capacity", "8")
    rule = element("rule").text
    check("holds up to eight points" in rule, f"the rule follows the capacity: {rule!r}")
    check(position_text() == f"move 30 of {count}", "capacity 8 keeps it too")

    # The search box's size, typed; a bad one says why and changes nothing.
    width, height = element("query-width"), element("query-height")
    type_into(width, "200", Keys.TAB)
    type_into(height, "150", Keys.ENTER)
    same_as_replay(first_30, "capacity 8 search box 200x150", "--capacity", "8",
                   "--query-size", "200x150")
    intro = driver.find_element(By.CLASS_NAME, "intro").text
    check("200 × 150 box" in intro, f"the introduction follows the search box: {intro!r}")
    before = page.pixels()
    for bad in ["0", "642", "12.5", "ten"]:
        type_into(width, bad, Keys.ENTER)
        page.after_frames()
        check(message() == "The search box's width must be a whole number of pixels from 1 "
              "to 641.", f"width {bad!r}: {message()!r}")
        shown = driver.execute_script("return arguments[0].value;", width)
        check(shown == "200", f"width {bad!r} is put back to 200, not {shown!r}")
        check(page.pixels() == before, f"width {bad!r} changes no pixel")

    # Every option on: a link keeps the settings and opens them in a fresh page; axe is clean.
    element("show-nearest").click()
    element("show-query").click()
    same_as_replay(first_30, "every option", "--capacity", "8", "--query-size", "200x150",
                   "--nearest", "--show-query")
    if axe:
        page.accessibility(axe, "with every option on")
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and "size=200x150" not in driver.current_url:
        time.sleep(0.1)
    address = driver.current_url
    check("capacity=8" in address and "size=200x150" in address and "nearest" in address,
          f"the address keeps the settings: {address}")
    driver.get("about:blank")
    driver.get(address)
    page.wait_until_loaded()
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and position_text() != f"move 30 of {count}":
        time.sleep(0.1)
    check(element("capacity").get_attribute("value") == "8" and
          element("query-width").get_attribute("value") == "200" and
          element("query-height").get_attribute("value") == "150" and
          element("show-nearest").is_selected(), "the link's page has the link's settings")
    same_as_replay(first_30, "every option through a link", "--capacity", "8",
                   "--query-size", "200x150", "--nearest", "--show-query")

    # All off again: the plain replay's picture.
    element("explore").find_element(By.TAG_NAME, "summary").click()
    element("show-nearest").click()
    element("show-query").click()
    Select(element("capacity")).select_by_value("4")
    type_into(element("query-width"), "80", Keys.TAB)
    type_into(element("query-height"), "60", Keys.ENTER)
    same_as_replay(first_30, "every option off")
    page.clean("the other settings")
