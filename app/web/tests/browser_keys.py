"""Drawing by keys alone in the browser test: Tab reaches the drawing, the arrow keys move a
cursor shown over the canvas (not in its pixels), Space and Enter put the pen down and lift it,
and the strokes drawn so are the moves saved, whose native replay is the canvas pixel for
pixel. The timeline's keys keep working once the drawing has lost the focus."""

import os

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser_page import check, replay, same_pixels

START = (320, 240)  # the cursor starts at the drawing's centre


def expected_moves(presses):
    """The moves the presses give: one at each step of the cursor, the left button held while
    the pen is down; only those with the button are kept."""
    x, y = START
    down = False
    moves = []
    steps = {Keys.ARROW_LEFT: (-1, 0), Keys.ARROW_RIGHT: (1, 0), Keys.ARROW_UP: (0, -1),
             Keys.ARROW_DOWN: (0, 1)}
    for key, shifted in presses:
        if key in (Keys.SPACE, Keys.ENTER):
            down = not down
            continue
        dx, dy = steps[key]
        step = 10 if shifted else 1
        x, y = x + dx * step, y + dy * step
        if down:
            moves.append([str(x), str(y), "1", "0"])
    return moves


def draw_by_keys(page, url, program, work, axe):
    page.load(url)
    driver = page.driver
    # From the start of a page just loaded, as a keyboard user comes to it.
    ActionChains(driver).send_keys(Keys.TAB).perform()
    canvas = page.canvas()
    check(driver.switch_to.active_element == canvas, "the first Tab reaches the drawing")
    cursor = driver.find_element(By.ID, "key-cursor")
    check(cursor.is_displayed(), "the drawing focused by Tab shows its cursor")
    blank = page.pixels()

    # Two strokes: a short walk with the pen up, a stroke right and down, the pen lifted for a
    # few steps, then a stroke up with long steps.
    presses = ([(Keys.ARROW_LEFT, False)] * 5 + [(Keys.SPACE, False)] +
               [(Keys.ARROW_RIGHT, False)] * 12 + [(Keys.ARROW_DOWN, True)] * 3 +
               [(Keys.SPACE, False)] + [(Keys.ARROW_LEFT, False)] * 4 + [(Keys.ENTER, False)] +
               [(Keys.ARROW_UP, True)] * 6 + [(Keys.ARROW_RIGHT, False)] * 3 +
               [(Keys.ENTER, False)])
    actions = ActionChains(driver)
    for key, shifted in presses:
        if shifted:
            actions.key_down(Keys.SHIFT).send_keys(key).key_up(Keys.SHIFT)
        else:
            actions.send_keys(key)
    actions.perform()
    page.after_frames()
    expected = expected_moves(presses)
    check(page.pixels() != blank, "the keys drew nothing")
    position = driver.find_element(By.ID, "position-text").text
    check(position == f"move {len(expected)} of {len(expected)}",
          f"the keys drew {position!r}, not {len(expected)} moves")
    status = driver.find_element(By.ID, "pen-status").get_attribute("textContent")
    last = expected[-1]
    check(status == f"Pen up at {last[0]}, {last[1]}",
          f"a screen reader hears {status!r} after the last stroke")

    shown = page.pixels()
    path, saved = page.save_moves(keyboard=True)
    check(saved == expected, f"the keys saved {saved[:4]}… ({len(saved)} moves), "
          f"not {expected[:4]}… ({len(expected)})")
    if path:
        replay(program, path, "keys.png", work)
        same_pixels(shown, os.path.join(work, "keys.png"),
                    "a drawing by keys against the replay of its saved moves")
    page.accessibility(axe, "drawing by keys")

    # Off the drawing, the timeline's keys work again.
    driver.execute_script("document.activeElement.blur()")
    check(not cursor.is_displayed(), "the cursor stays after the drawing lost the focus")
    driver.find_element(By.TAG_NAME, "body").send_keys(Keys.HOME)
    page.after_frames()
    position = driver.find_element(By.ID, "position-text").text
    check(position == f"move 0 of {len(expected)}", f"Home off the drawing shows {position!r}")
    page.clean("drawing by keys")
