"""The page's timeline in the browser test: the examples, Play and Pause, the speeds, the steps,
the keys and the slider, each picture checked against the native replay of the moves up to
the one shown, the user's own moves at an earlier move, and moves drawn while an example is
read."""

import os
import re

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import Select, WebDriverWait

from browser_page import check, replay, same_pixels, single


def event_lines(path):
    """The moves of an event file, as its lines without comments."""
    with open(path) as file:
        lines = [line.split("#", 1)[0].strip() for line in file]
    return [line for line in lines if line]


def description_of(path):
    """An event file's description: its first comment lines, up to an empty one."""
    words = []
    with open(path) as file:
        for line in file:
            text = line.strip()
            if not text.startswith("#") or not text[1:].strip():
                break
            words.append(text[1:].strip())
    return " ".join(words)


class Timeline:
    """The page's timeline, driven by real keys and pointer actions, and checked against the
    native replay of the moves up to the one shown."""

    def __init__(self, page, program, work):
        self.page, self.driver, self.program, self.work = page, page.driver, program, work
        self.moves = []  # the timeline's moves, as event lines

    def position(self):
        """The move shown and the moves there are, as the page says them."""
        text = self.driver.find_element(By.ID, "position-text").text
        match = re.fullmatch(r"move (\d+) of (\d+)", text)
        check(match, f"the position reads {text!r}")
        return (int(match.group(1)), int(match.group(2))) if match else (-1, -1)

    def playing(self):
        return self.driver.find_element(By.ID, "play").text == "Pause"

    def key(self, key, element=None):
        """A real key press, on an element or on the page's body."""
        if element is None:
            heading = self.driver.find_element(By.TAG_NAME, "h1")
            ActionChains(self.driver).move_to_element(heading).click().perform()
            self.driver.execute_script("document.activeElement.blur()")
        else:
            self.driver.execute_script("arguments[0].focus()", element)
        ActionChains(self.driver).send_keys(key).perform()
        self.page.after_frames()

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()
        self.page.after_frames()

    def choose(self, select_id, value):
        """A choice from a list with the pointer."""
        Select(self.driver.find_element(By.ID, select_id)).select_by_value(value)
        self.page.after_frames()

    def wait_until_paused(self, timeout=60):
        WebDriverWait(self.driver, timeout).until(lambda d: not self.playing())

    def shows_replay(self, k, what):
        """The canvas is the native replay of the first k moves, and the page says move k."""
        shown, count = self.position()
        check((shown, count) == (k, len(self.moves)),
              f"{what}: the page shows move {shown} of {count}, not {k} of {len(self.moves)}")
        events = os.path.join(self.work, "prefix.events")
        with open(events, "w") as file:
            file.writelines(line + "\n" for line in self.moves[:k])
        replay(self.program, events, "prefix.png", self.work)
        same_pixels(self.page.pixels(), os.path.join(self.work, "prefix.png"),
                    f"{what}: the canvas at move {k} against the replay of {k} moves")


def timeline(page, url, program, work, examples, screenshot):
    """The timeline's controls and keys, the examples, and the user's moves on the timeline."""
    page.load(url)
    t = Timeline(page, program, work)
    driver = page.driver

    # Every example opens without error and shows its description.
    names = [option.get_attribute("value") for option in
             Select(driver.find_element(By.ID, "examples")).options][1:]
    on_disk = sorted(name[:-len(".events")] for name in os.listdir(examples)
                     if name.endswith(".events"))
    check(sorted(names) == on_disk, f"the Examples list has {names}, the folder {on_disk}")
    for name in names:
        t.choose("examples", name)
        path = os.path.join(examples, name + ".events")
        # The example before it left its own description: wait for this one's.
        try:
            WebDriverWait(driver, 10).until(
                lambda d: d.find_element(By.ID, "example-description").text
                == description_of(path))
        except TimeoutException:
            pass
        shown = driver.find_element(By.ID, "example-description").text
        check(shown == description_of(path), f"{name}: the description shown is {shown!r}")
        check(not driver.find_elements(By.CSS_SELECTOR, "#message:not(:empty)"),
              f"{name}: a message after choosing it")
        check(t.position()[1] == len(event_lines(path)),
              f"{name}: the timeline has {t.position()[1]} moves")

    # The first split, played at once with the pointer on its controls.
    t.choose("examples", "first-split")
    t.moves = event_lines(os.path.join(examples, "first-split.events"))
    n = len(t.moves)
    t.key(Keys.SPACE)
    check(not t.playing(), "Space pauses the example")
    t.choose("speed", "Infinity")
    t.click("play")
    t.wait_until_paused()
    t.shows_replay(n, "played at once")

    # The keys: Home, Right (the first move), Left, End, Left (a step back from the last).
    t.key(Keys.HOME)
    t.shows_replay(0, "Home")
    t.key(Keys.ARROW_RIGHT)
    t.shows_replay(1, "Right from move 0")
    t.key(Keys.ARROW_LEFT)
    t.shows_replay(0, "Left from move 1")
    t.key(Keys.END)
    t.shows_replay(n, "End")
    t.key(Keys.ARROW_LEFT)
    t.shows_replay(n - 1, "a step back from the last move")
    # The buttons, with the pointer and (Space on a focused button presses it) the keyboard.
    t.click("step-back")
    t.shows_replay(n - 2, "the step back button")
    t.click("step-forward")
    t.shows_replay(n - 1, "the step forward button")
    t.key(Keys.SPACE, driver.find_element(By.ID, "step-back"))
    t.shows_replay(n - 2, "Space on the focused step back button")
    check(not t.playing(), "Space on a button presses it and does not play")

    # The slider, scrubbed with the pointer to about its middle, and moved by its own keys.
    slider = driver.find_element(By.ID, "position")
    driver.execute_script("arguments[0].scrollIntoView({block: 'center'});", slider)
    left, top, width, height = page.box("#position")
    page.stroke_at([(int(left + 2), int(top + height / 2)),
                    (int(left + width / 3), int(top + height / 2)),
                    (int(left + width / 2), int(top + height / 2))], MouseButton.LEFT)
    page.after_frames()
    k = t.position()[0]
    check(0 < k < n, f"scrubbing to the slider's middle shows move {k} of {n}")
    t.shows_replay(k, "after scrubbing")
    t.key(Keys.ARROW_RIGHT, slider)
    t.shows_replay(k + 1, "Right on the slider (one move, not two)")

    # A list keeps its keys: End in the Examples list chooses its last example.
    examples_list = driver.find_element(By.ID, "examples")
    t.key(Keys.END, examples_list)
    check(Select(examples_list).first_selected_option.get_attribute("value") == names[-1],
          "End in the Examples list chooses the last example")
    check(t.position()[1] == len(event_lines(os.path.join(examples, names[-1] + ".events"))),
          "End in the Examples list is not the timeline's End")

    # Playing at 1,000 moves a second, then paused with Space.
    t.choose("examples", "dense-cluster")
    t.moves = event_lines(os.path.join(examples, "dense-cluster.events"))
    t.key(Keys.HOME)
    t.choose("speed", "1000")
    t.key(Keys.SPACE)
    check(t.playing() or t.position()[0] > 0, "Space plays (or has played to the end)")
    t.wait_until_paused()
    t.shows_replay(len(t.moves), "played at 1,000 moves a second")

    # A hover with no button at an earlier move: the cycle on that state, nothing kept.
    t.choose("speed", "10")
    t.key(Keys.HOME)
    for _ in range(30):
        t.key(Keys.ARROW_RIGHT)
    t.shows_replay(30, "thirty steps")
    canvas_left, canvas_top, _, _ = page.box()
    pointer = (60, 50)  # beside the first sparse point
    page.stroke([(300, 400), pointer])
    page.after_frames()
    check(t.position() == (30, len(t.moves)), "a hover at an earlier move keeps nothing")
    hover = (single(int(canvas_left + pointer[0]) - canvas_left),
             single(int(canvas_top + pointer[1]) - canvas_top))
    events = os.path.join(work, "hover.events")
    with open(events, "w") as file:
        file.writelines(line + "\n" for line in t.moves[:30])
        file.write(f"{hover[0]!r} {hover[1]!r} 0\n")
    replay(program, events, "hover.png", work)
    same_pixels(page.pixels(), os.path.join(work, "hover.png"),
                "a hover at move 30 against the replay of 30 moves and the hover")

    # A drag at an earlier move goes on from the last move: no move is lost.
    page.stroke([(100 + 6 * i, 300 - 4 * i) for i in range(12)], MouseButton.LEFT)
    page.after_frames()
    shown, count = t.position()
    check(count > len(t.moves) and shown == count,
          f"a drag at move 30 shows move {shown} of {count} after the example's "
          f"{len(t.moves)} moves")
    path, saved = page.save_moves()
    if path:
        check([" ".join(fields[:3]) for fields in saved[:len(t.moves)]]
              == [" ".join(line.split()[:3]) for line in t.moves],
              "the saved moves start with every move of the example")
        check(len(saved) == count, f"Save moves saves {len(saved)} moves of {count}")
        replay(program, path, "dragged.png", work)
        same_pixels(page.pixels(), os.path.join(work, "dragged.png"),
                    "the drawing after a drag at an earlier move against its saved moves")

    # An example read slowly while the user draws: the moves drawn meanwhile are asked about,
    # and kept unless the user says to replace them.
    driver.execute_script(
        "window.fetchNow = window.fetch;"
        "window.fetch = (...args) => new Promise((done) => setTimeout(done, 3000))"
        "    .then(() => window.fetchNow(...args));")
    first_split = event_lines(os.path.join(examples, "first-split.events"))
    for replace in (False, True):
        page.save_moves()  # nothing unsaved: choosing the example asks nothing at first
        before = t.position()[1]
        t.choose("examples", "first-split")
        page.stroke([(200 + 5 * i, 100 + 3 * i) for i in range(6)], MouseButton.LEFT)
        try:
            WebDriverWait(driver, 15).until(expected_conditions.alert_is_present())
        except TimeoutException:
            check(False, "moves drawn while an example is read are replaced without asking")
            break
        alert = driver.switch_to.alert
        check("You drew while the file was read" in alert.text, f"the question {alert.text!r}")
        if replace:
            alert.accept()
            WebDriverWait(driver, 10).until(lambda d: t.position()[1] == len(first_split))
        else:
            alert.dismiss()
            WebDriverWait(driver, 10).until(
                lambda d: d.find_element(By.ID, "message").text.startswith("The example"))
            shown, count = t.position()
            check(count > before and shown == count,
                  f"the drawing kept shows move {shown} of {count}, {before} before the stroke")
    driver.execute_script("window.fetch = window.fetchNow;")

    # The README's screenshot: an example paused part of the way.
    t.choose("examples", "house-and-tree")
    t.key(Keys.SPACE)
    t.choose("speed", "100")
    t.key(Keys.HOME)
    slider = driver.find_element(By.ID, "position")
    left, top, width, height = page.box("#position")
    page.stroke_at([(int(left + width * 0.62), int(top + height / 2))], None)
    ActionChains(driver).click().perform()
    page.after_frames()
    if screenshot:
        # Tall enough for the whole panel of figures and moves beside the drawing.
        driver.set_window_size(1200, 1050)
        page.after_frames()
        driver.save_screenshot(screenshot)
        driver.set_window_size(1200, 900)
    page.clean("the timeline")
