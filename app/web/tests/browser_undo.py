"""Undo stroke, Redo, Clear and looking without drawing in the browser test, with real pointer
and key actions: each picture after Undo or Redo is the native replay of the moves then saved;
Clear asks before it discards unsaved points and changes nothing when told no; while looking,
the pointer and the arrow keys store nothing and the timeline's keys leave the drawing alone,
and the cursor is drawn only while looking."""

import os

from selenium.common.exceptions import NoAlertPresentException, TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

from browser_page import HEIGHT, WHITE, check, differences, replay, same_pixels

CURSOR_BLUE = (48, 96, 224)  # the cross of looking, the query view's blue


def undo_and_look(page, url, program, work, axe):
    page.load(url)
    driver = page.driver

    def click(element_id):
        driver.find_element(By.ID, element_id).click()
        page.after_frames()

    def enabled(element_id):
        return driver.find_element(By.ID, element_id).is_enabled()

    def figure(name):
        return driver.find_element(By.CSS_SELECTOR, f"[data-figure='{name}']").text

    def position_text():
        return driver.find_element(By.ID, "position-text").text

    def shows_replay_of_saved(what):
        """The canvas against the native replay of the moves that "Save moves" now gives."""
        shown = page.pixels()
        path, saved = page.save_moves()
        if path:
            png = what.replace(" ", "-") + ".png"
            replay(program, path, png, work)
            same_pixels(shown, os.path.join(work, png), f"{what}: the canvas against the replay")
        return saved

    check(not enabled("undo-stroke") and not enabled("redo-stroke") and not enabled("clear-drawing"),
          "Undo stroke, Redo and Clear are off before there is anything to undo or clear")

    # Two strokes with a hover between them; Undo stroke takes the second back, Redo puts it back.
    page.stroke([(60 + 6 * i, 300 - 5 * i) for i in range(30)], MouseButton.LEFT)
    page.stroke([(400, 100), (380, 120)])
    page.stroke([(300 + 4 * i, 200 + 3 * i) for i in range(25)], MouseButton.LEFT)
    everything = shows_replay_of_saved("two strokes")
    # On the page pointing without a button adds no move (not even the pointer's move to a
    # stroke's first point): each stroke is its moves with the button held.
    check(len(everything) == 29 + 24, f"the two strokes gave {len(everything)} moves")
    check(enabled("undo-stroke") and not enabled("redo-stroke"), "only Undo stroke is on")
    click("undo-stroke")
    # The second stroke goes.
    first = shows_replay_of_saved("undo")
    check(first == everything[:29], f"Undo stroke kept {len(first)} moves, not the first 29")
    check(enabled("redo-stroke"), "Redo is on after an undo")
    click("redo-stroke")
    again = shows_replay_of_saved("redo")
    check(again == everything, "Redo puts every move back")
    click("undo-stroke")
    click("undo-stroke")
    check(not enabled("undo-stroke"), "Undo stroke is off with no stroke left")
    click("redo-stroke")
    click("redo-stroke")
    check(shows_replay_of_saved("redo twice") == everything, "two redos put both strokes back")

    # Looking: a drag and a hover store nothing, and the saved moves stay as they were.
    points = figure("points")
    look = driver.find_element(By.ID, "look-mode")
    label = driver.find_element(By.CSS_SELECTOR, ".look label").text.strip()
    check(label == "Look without drawing", f"the look switch is labelled {label!r}")
    look.click()
    page.stroke([(100 + 5 * i, 60 + 2 * i) for i in range(20)], MouseButton.LEFT)
    page.stroke([(150, 100)])
    page.after_frames()
    check(figure("points") == points, f"looking stored points: {figure('points')}, were {points}")
    _, saved = page.save_moves()
    check(saved == everything, "looking changed the saved moves")

    # The keys with the drawing focused: the cross moves by 1 pixel a press, by 10 with Shift,
    # and the timeline stays at its move.
    where = position_text()
    canvas = page.canvas()
    check(canvas.get_attribute("tabindex") == "0", "the drawing takes the focus while looking")
    # Focused without a click, which would move the pointer and look there.
    driver.execute_script("arguments[0].focus()", canvas)
    (ActionChains(driver).send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
     .key_down(Keys.SHIFT).send_keys(Keys.ARROW_DOWN).key_up(Keys.SHIFT).perform())
    moved = page.pixels()
    check(position_text() == where, f"the arrow keys moved the timeline: {position_text()}")
    check(cross_centre(moved) == (153, 110), f"the cross is at {cross_centre(moved)}, not "
          "(153, 110) after three steps right and a long one down from (150, 100)")
    check(figure("points") == points, "the keys stored points")
    page.accessibility(axe, "looking without drawing, the drawing focused")

    # Switched off: no cross, the picture of the same query without it, and the drawing no
    # longer takes the focus.
    look.click()
    plain = page.pixels()
    check(cross_centre(plain) is None, "the cross stays after looking is switched off")
    looked = os.path.join(work, "looked.events")
    with open(looked, "w") as file:
        file.writelines(" ".join(fields) + "\n" for fields in everything)
        file.write("153 110 0\n")
    replay(program, looked, "looked.png", work)
    same_pixels(plain, os.path.join(work, "looked.png"),
                "looking switched off against the replay of a hover at the cursor")
    check(canvas.get_attribute("tabindex") == "0",
          "the drawing stays in the Tab order after looking, to draw by keys")

    # Clear asks while the drawing holds unsaved points: told no, nothing changes; told yes,
    # an empty drawing. Saved, it asks nothing.
    page.stroke([(200 + 3 * i, 400 - 2 * i) for i in range(15)], MouseButton.LEFT)
    before = page.pixels()
    count = position_text()
    driver.find_element(By.ID, "clear-drawing").click()
    answer(driver, accept=False, what="Clear with unsaved points")
    check(not differences(before, page.pixels()), "Clear told no changed the picture")
    check(position_text() == count, f"Clear told no left {position_text()}, not {count}")
    driver.find_element(By.ID, "clear-drawing").click()
    answer(driver, accept=True, what="Clear with unsaved points")
    cleared = page.pixels()
    check(cleared.all(WHITE), "Clear leaves a blank picture")
    check(position_text() == "move 0 of 0" and figure("points") == "0",
          f"Clear leaves {position_text()} and {figure('points')} points")
    check(not enabled("undo-stroke") and not enabled("clear-drawing"),
          "Undo stroke and Clear are off after Clear")
    page.stroke([(50, 50), (60, 60)], MouseButton.LEFT)
    page.save_moves()
    driver.find_element(By.ID, "clear-drawing").click()
    try:
        WebDriverWait(driver, 1).until(expected_conditions.alert_is_present())
        driver.switch_to.alert.accept()
        check(False, "Clear asked although the moves were saved")
    except TimeoutException:
        pass
    check(position_text() == "move 0 of 0", f"Clear of saved moves left {position_text()}")
    page.clean("Undo stroke, Redo, Clear and looking")


def answer(driver, accept, what):
    try:
        WebDriverWait(driver, 5).until(expected_conditions.alert_is_present())
    except TimeoutException:
        check(False, f"{what}: the page did not ask")
        return
    try:
        alert = driver.switch_to.alert
        check("not been saved" in alert.text, f"{what}: the page asks {alert.text!r}")
        if accept:
            alert.accept()
        else:
            alert.dismiss()
    except NoAlertPresentException:
        check(False, f"{what}: the question went away")


def cross_centre(pixels):
    """The centre of the cross of looking, from its blue pixels in the half of the picture
    without its legend (the cursor's own half), or None when there is none."""
    everywhere = pixels.where(CURSOR_BLUE)
    for rows in (range(0, HEIGHT // 2), range(HEIGHT // 2, HEIGHT)):
        blue = [(x, y) for x, y in everywhere if y in rows]
        if blue and not any(x <= 170 and (y <= 33 or y >= 447) for x, y in blue):
            xs = sorted({x for x, _ in blue})
            ys = sorted({y for _, y in blue})
            return ((xs[0] + xs[-1]) // 2, (ys[0] + ys[-1]) // 2)
    return None
