"""The tree view in the browser test: the tree beside the drawing against the figures, the
node chosen by pointing at the drawing (a table of positions) and at the tree, what a chosen
node changes on the drawing, the keys, the depth on the drawing against the native replay, the
accessibility engine with every view on, and the pictures with the views off."""

import math
import os
import re

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from browser_page import HEIGHT, WIDTH, check, differences, replay, same_pixels

# The node chosen is outlined in this colour on the drawing, its points ringed at this radius.
CHOSEN = (0xCC, 0x77, 0xAA)
RING_RADIUS = 6
LEGEND_WIDTH, LEGEND_HEIGHT, LEGEND_MARGIN = 166, 40, 4
# The diagram's rows and slots (TreeLayout): a node's top, and the distance between leaves.
ROOT_TOP, LEVEL_HEIGHT, SLOT_WIDTH, NODE_HEIGHT = 40, 64, 42, 22

WORDS = re.compile(r"(root(?: › [a-z-]+)*): depth (\d+), box \(([-0-9.e]+), ([-0-9.e]+)\) to "
                   r"\(([-0-9.e]+), ([-0-9.e]+)\), holds (no|\d+) points?; "
                   r"(it has not split|the nodes below it hold (?:none|\d+ more))")


def figures(driver):
    return {element.get_attribute("data-figure"): element.text
            for element in driver.find_elements(By.CSS_SELECTOR, "[data-figure]")}


def words(page):
    page.after_frames()
    return page.driver.find_element(By.ID, "tree-words").text


def parsed(text):
    """The words' path, depth, box (x1, y1, x2, y2), whether the node has split."""
    match = WORDS.fullmatch(text)
    if not check(match, f"the words {text!r} do not read as a node's"):
        return None
    box = tuple(float(match.group(i)) for i in range(3, 7))
    return match.group(1), int(match.group(2)), box, match.group(8) != "it has not split"


def hover(page, x, y):
    """The pointer without a button at client position (x, y) of the drawing, which may be
    fractional: the browser's own input, as a mouse reports it."""
    left, top, _, _ = page.box()
    page.driver.execute_cdp_cmd("Input.dispatchMouseEvent",
                                {"type": "mouseMoved", "x": left + x, "y": top + y,
                                 "button": "none", "buttons": 0})
    page.last_look = (x, y)  # pointing adds no move: the picture is a look at the last one
    page.after_frames()


def switch(page, name, on):
    element = page.driver.find_element(By.ID, name)
    if element.is_selected() != on:
        element.click()
    page.after_frames()


def tree_label(driver):
    return driver.find_element(By.ID, "tree").get_attribute("aria-label")


def pixel_box(box):
    """The pixel rectangle a box's outline covers on the drawing (RasterSurface's rule)."""
    return (math.floor(min(box[0], box[2])), math.floor(min(box[1], box[3])),
            math.floor(max(box[0], box[2])), math.floor(max(box[1], box[3])))


def on_outline(x, y, box):
    left, top, right, bottom = pixel_box(box)
    return ((x in (left, right) and top <= y <= bottom) or
            (y in (top, bottom) and left <= x <= right))


def near_ring(x, y, points):
    return any(abs(((x - px) ** 2 + (y - py) ** 2) ** 0.5 - RING_RADIUS) <= 1.5
               for px, py in points)


def in_a_legend(x, y):
    for left in (LEGEND_MARGIN, WIDTH - LEGEND_MARGIN - LEGEND_WIDTH):
        for top in (LEGEND_MARGIN, HEIGHT - LEGEND_MARGIN - LEGEND_HEIGHT):
            if left <= x < left + LEGEND_WIDTH and top <= y < top + LEGEND_HEIGHT:
                return True
    return False


def chosen_changes_only_its_box(page, plain, box, points, what):
    """The pixels that differ from the picture without the tree view lie on the chosen box's
    outline, on its points' rings or in the legend, and the outline is there."""
    shown = page.pixels()
    changed = differences(plain, shown)
    stray = [(x, y) for x, y in changed
             if not (on_outline(x, y, box) or near_ring(x, y, points) or in_a_legend(x, y))]
    check(changed and not stray, f"{what}: {len(changed)} pixels changed, {len(stray)} off its "
          f"box, rings and legend: {stray[:5]}")
    left, top, right, bottom = pixel_box(box)
    corner = (max(left, 0), max(top, 0))
    check(shown[corner[1]][corner[0]] == CHOSEN,
          f"{what}: the box's corner {corner} is {shown[corner[1]][corner[0]]}")


def stored_points(saved):
    return [(float(x), float(y)) for x, y, button, *_ in saved
            if button != "0" and 0 <= float(x) < WIDTH and 0 <= float(y) < HEIGHT]


def tree_view(page, url, program, work, axe, examples, screenshot):
    driver = page.driver
    page.load(url)
    check(not driver.find_element(By.ID, "tree-view").is_displayed(),
          "the tree view is hidden when the page opens")
    for name, label in (("show-tree", "Show the tree"), ("show-depth", "Shade each box by its depth"),
                        ("hide-points", "Hide the points")):
        element = driver.find_element(By.ID, name)
        text = driver.execute_script("return arguments[0].labels[0].textContent.trim();", element)
        check(text == label and not element.is_selected(),
              f"the switch {name} reads {text!r}, on: {element.is_selected()}")
    check(not driver.find_element(By.ID, "hide-points").is_enabled(),
          "'Hide the points' is enabled while the depth is off")

    # A drawing of its own: the first split, then a stroke across the north-west.
    first_split = [(100, 100), (110, 100), (150, 120), (200, 150), (250, 200), (400, 300)]
    page.stroke(first_split, MouseButton.LEFT)
    switch(page, "show-tree", True)
    check(driver.find_element(By.ID, "tree-view").is_displayed(), "the switch shows the tree")
    shown = figures(driver)
    check(tree_label(driver) == f"The tree: {shown['nodes']} nodes, depth {shown['depth']} "
          "(the root is depth 0)", f"the tree is {tree_label(driver)!r}, the figures {shown}")
    check(words(page).startswith("root: depth 0,"), f"the root is chosen first: {words(page)!r}")

    # Pointing at a node of the tree: the root's four quarters lie in a row below it, the
    # root in the middle of the view as it opens.
    _, saved = page.save_moves()
    plain_moves = os.path.join(work, "tree-plain.events")
    with open(plain_moves, "w") as file:
        file.write("".join(" ".join(fields) + "\n" for fields in saved))
    replay(program, plain_moves, "tree-plain.png", work)
    switch(page, "show-tree", False)
    plain = page.pixels()
    same_pixels(plain, os.path.join(work, "tree-plain.png"), "the tree hidden: the picture")
    switch(page, "show-tree", True)
    driver.execute_script("document.getElementById('tree').scrollIntoView({block: 'center'});")
    left, top, width, _ = page.box("#tree-canvas")
    for quarter, name in ((-1.5, "north-west"), (1.5, "south-east")):
        x = left + width / 2 + quarter * SLOT_WIDTH
        y = top + ROOT_TOP + LEVEL_HEIGHT + NODE_HEIGHT / 2
        page.stroke_at([(int(x), int(y)), (int(x) + 1, int(y))])
        node = parsed(words(page))
        if node and check(node[0] == f"root › {name}",
                          f"pointing at the {name} node chose {node[0]!r}"):
            inside = [p for p in stored_points(saved)
                      if node[2][0] <= p[0] < node[2][2] and node[2][1] <= p[1] < node[2][3]]
            chosen_changes_only_its_box(page, plain, node[2], inside,
                                        f"the {name} node chosen in the tree")

    # Pointing at the drawing: the deepest node holding the position, as the tree decides.
    driver.execute_script("window.scrollTo(0, 0);")
    stroke = [(20 + 9 * i, 30 + 4 * i) for i in range(30)]
    page.stroke(stroke, MouseButton.LEFT)
    shown = figures(driver)
    page.after_frames()
    check(tree_label(driver) == f"The tree: {shown['nodes']} nodes, depth {shown['depth']} "
          "(the root is depth 0)", f"after a stroke the tree is {tree_label(driver)!r}, the "
          f"figures {shown}")
    positions = [
        ("inside a quarter", 500.25, 400.5, None),
        ("exactly on the root's vertical split line", 320.5, 400, 320.5),
        ("in an empty quarter", 500, 100, None),
    ]
    for what, x, y, west_edge in positions:
        hover(page, x, y)
        node = parsed(words(page))
        if not node:
            continue
        path, depth, box, split = node
        check(box[0] <= x < box[2] and box[1] <= y < box[3] and not split,
              f"{what} ({x}, {y}): chose {path} with the box {box}")
        check(depth == path.count("›"), f"{what}: {path} at depth {depth}")
        if west_edge is not None:
            check(box[0] == west_edge, f"{what}: the east quarter holds it, not {box}")
    check("south-east" in words(page) or "north-east" in words(page), "the last choice")

    # The keys, on the tree: Home the root, Right its first quarter, Down the next node, Left
    # the parent, End the last node; each the treeitem the tree points at.
    tree = driver.find_element(By.ID, "tree")
    driver.execute_script("arguments[0].focus()", tree)
    steps = [(Keys.HOME, "root", 1), (Keys.ARROW_RIGHT, "root › north-west", 2),
             (Keys.ARROW_LEFT, "root", 1), (Keys.ARROW_RIGHT, "root › north-west", 2)]
    for key, path, level in steps:
        driver.switch_to.active_element.send_keys(key)
        node = parsed(words(page))
        active = driver.find_element(By.ID, tree.get_attribute("aria-activedescendant"))
        check(node and node[0] == path and active.get_attribute("aria-level") == str(level) and
              active.get_attribute("role") == "treeitem" and
              active.get_attribute("aria-selected") == "true",
              f"after {key!r} the tree chose {node and node[0]} at level "
              f"{active.get_attribute('aria-level')}")
    driver.switch_to.active_element.send_keys(Keys.ARROW_DOWN)
    node = parsed(words(page))
    check(node and node[0].startswith("root › north-west ›"), f"Down went to {node and node[0]}")
    driver.switch_to.active_element.send_keys(Keys.END)
    node = parsed(words(page))
    check(node and node[0] == "root › south-east", f"End went to {node and node[0]}")
    # The tree keeps its keys: with Shift or Page Up/Down they neither step the timeline nor
    # jump to a split, and Shift+Left still goes to the parent.
    shown = driver.find_element(By.ID, "position-text").text
    for key in (Keys.PAGE_UP, Keys.PAGE_DOWN, Keys.SHIFT + Keys.ARROW_RIGHT):
        driver.switch_to.active_element.send_keys(key)
        check(driver.find_element(By.ID, "position-text").text == shown,
              f"{key!r} on the tree moved the timeline from {shown!r}")
    driver.switch_to.active_element.send_keys(Keys.SHIFT + Keys.ARROW_LEFT)
    node = parsed(words(page))
    check(node and node[0] == "root" and
          driver.find_element(By.ID, "position-text").text == shown,
          f"Shift+Left on the tree chose {node and node[0]} and showed "
          f"{driver.find_element(By.ID, 'position-text').text!r}")
    live = driver.find_element(By.ID, "tree-announce")
    last = words(page)
    try:
        WebDriverWait(driver, 5).until(lambda d: live.get_attribute("textContent") == last)
    except TimeoutException:
        pass
    check(live.get_attribute("textContent") == words(page) and
          live.get_attribute("aria-live") == "polite",
          f"the live region says {live.get_attribute('textContent')!r}")

    # Every view on: the accessibility engine finds nothing; the depth on the picture.
    switch(page, "show-query", True)
    switch(page, "show-depth", True)
    switch(page, "hide-points", True)
    if screenshot:
        # Tall enough to show the drawing and the tree together.
        size = driver.get_window_size()
        driver.set_window_size(1200, 1400)
        hover(page, 480, 300)
        driver.execute_script("window.scrollTo(0, 0);")
        page.after_frames()
        driver.save_screenshot(screenshot)
        driver.set_window_size(size["width"], size["height"])
    page.accessibility(axe, "every view on")
    check(differences(plain, page.pixels()), "the depth view changes the picture")

    # Off again: the pictures are the native replay's.
    for name in ("hide-points", "show-depth", "show-query", "show-tree"):
        switch(page, name, False)
    _, saved = page.save_moves()
    x, y = page.last_look
    with open(plain_moves, "w") as file:
        file.write("".join(" ".join(fields) + "\n" for fields in saved) + f"{x} {y} 0\n")
    replay(program, plain_moves, "tree-off.png", work)
    same_pixels(page.pixels(), os.path.join(work, "tree-off.png"), "every view off again")

    # The one-position example: its deepest node, at the depth of the figures.
    switch(page, "show-tree", True)
    Select(driver.find_element(By.ID, "examples")).select_by_value("one-position")
    WebDriverWait(driver, 30).until(
        lambda d: d.find_element(By.ID, "example-description").text)
    driver.find_element(By.TAG_NAME, "h1").click()
    driver.find_element(By.TAG_NAME, "body").send_keys(Keys.END)
    page.after_frames()
    shown = figures(driver)
    hover(page, 200, 150)
    node = parsed(words(page))
    check(node and str(node[1]) == shown["depth"] and not node[3],
          f"at the one position the tree chose {node} with the figures {shown}")
    check(tree_label(driver) == f"The tree: {shown['nodes']} nodes, depth {shown['depth']} "
          "(the root is depth 0)", f"the one-position tree is {tree_label(driver)!r}")
    switch(page, "show-tree", False)
    page.clean("the tree view")
