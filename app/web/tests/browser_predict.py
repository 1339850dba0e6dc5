"""The "Predict" mode in the browser test: on a drawing of its own, the questions come at the
moves the mode's plan names; answers by click, by a finger's tap and by the keyboard give the
matching feedback and score; Skip shows the move; the picture after each answer is the native
replay of the moves up to it; the accessibility engine finds nothing while a question is
shown."""

import os

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser_page import check
from browser_timeline import Timeline

MARK_BLUE = (48, 96, 224)

# The lesson's moves, as app/predict/tests/drawing_fixtures.cpp draws them: the fifth point
# splits the root (move 5); move 15 goes past the full root into its south-west quarter; the
# query around move 35, far from the others, visits 2 of the 9 boxes; move 65 goes past the
# full south-east quarter, which has split already, into its north-west quarter.
def lesson():
    moves = [(10, 10, 1), (20, 10, 1), (30, 10, 1), (40, 10, 1), (400.5, 300.25, 1)]
    moves += [(x, 300, 1) for x in (450, 500, 550)]
    moves += [(x, 50, 1) for x in (400, 450, 500, 550)]
    moves += [(100, 300, 1), (150, 300, 1), (200, 300, 1), (250, 300, 1), (600, 400, 1)]
    moves += [(300, 250, 0)] * (34 - len(moves))
    moves += [(100, 100, 0)]
    moves += [(300, 250, 0)] * (64 - len(moves))
    moves += [(420, 260, 1)]
    moves += [(300, 250, 0)] * (70 - len(moves))
    return [f"{x} {y} {button}" for x, y, button in moves]


SPLIT_YES = ("Right: \u201cYes, a box splits\u201d. The whole drawing's box was full (4 points) "
             "and had not split yet, so it split into four")
SPLIT_NO_WRONG = ("Not quite: you chose \u201cNo, no box splits\u201d; the answer is \u201cYes, "
                  "a box splits\u201d. The whole drawing's box was full")
WHERE_TAPPED_WRONG = ("Not quite: you picked the north-east quarter (depth 1), which does not "
                      "hold the pointer's position; the answer is \u201cThe south-west quarter "
                      "(depth 1)\u201d. The whole drawing's box was full (4 points), so the point "
                      "went on to its south-west quarter, a box that had room (2 of 4 points)")
WHERE_RIGHT = "Right: \u201cThe south-west quarter (depth 1)\u201d. The whole drawing's box"
BOXES_RIGHT = ("Right: \u201c2\u201d. The query's search box overlaps 2 of the 9 boxes: it "
               "visited those and tested their 4 points, and skipped the other 7")
BOXES_WRONG = "Not quite: you chose \u201c9\u201d; the answer is \u201c2\u201d."
SKIPPED = ("Skipped: the answer is \u201cNo, no box splits\u201d. The whole drawing's box was "
           "full (4 points), so the point went on to its south-east quarter; that box was full "
           "too (4 points), so on to its north-west quarter")
PASSES_RIGHT = "Right: \u201cNo, no box splits\u201d."


class Predict:
    """The mode's controls and what they show."""

    def __init__(self, page, timeline):
        self.page, self.driver, self.t = page, page.driver, timeline

    def text(self, element_id):
        return self.driver.find_element(By.ID, element_id).text

    def choices(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "#choices button")

    def choice(self, text):
        return next(button for button in self.choices() if button.text == text)

    def question_name(self):
        """The question group's accessible name, as the browser computes it."""
        group = self.driver.find_element(By.ID, "question")
        return group.accessible_name

    def asks(self, move, question, what):
        """A question about `move` is shown, the move before it on the canvas with the marks."""
        self.page.after_frames()
        text = self.text("question-text")
        check(text.startswith(f"Question (move {move}): {question}"),
              f"{what}: the question reads {text!r}")
        check(self.question_name().startswith("Question"),
              f"{what}: the question's group is named {self.question_name()!r}")
        shown, count = self.t.position()
        check(shown == move - 1 and not self.t.playing(),
              f"{what}: the page shows move {shown} of {count} while asking about move {move}")
        # The marks: the marker in blue around the pointer, over the picture of the move
        # before.
        x, y = [round(float(field)) for field in self.t.moves[move - 1].split()[:2]]
        pixels = self.page.pixels()
        check(any(pixels[row][column] == MARK_BLUE for row in range(y - 12, y + 13)
                  for column in range(x - 12, x + 13)), f"{what}: no marker at ({x}, {y})")

    def answered(self, move, feedback, score, what):
        """After an answer or Skip: the move is shown, the feedback and the score say so."""
        self.page.after_frames()
        got = self.text("predict-feedback")
        check(got.startswith(feedback), f"{what}: the feedback reads {got!r}")
        check(self.text("predict-score") == score,
              f"{what}: the score reads {self.text('predict-score')!r}, not {score!r}")
        check(self.text("question-text").startswith("Questions come before the moves"),
              f"{what}: a question is still shown: {self.text('question-text')!r}")
        self.t.shows_replay(move, what)

    def play_to_question(self):
        self.t.click("play")
        WebDriverWait(self.driver, 30).until(
            lambda d: self.text("question-text").startswith("Question (") or not self.t.playing())

    def keyboard(self, presses):
        """Real keys from the question: Tab into the choices, then the keys given."""
        ActionChains(self.driver).click(
            self.driver.find_element(By.ID, "question-text")).perform()
        ActionChains(self.driver).send_keys(*presses).perform()

    def tap_canvas(self, x, y):
        """A finger's tap on the canvas at client pixel (x, y) (the canvas at its natural size)."""
        self.driver.execute_script(
            "document.getElementById('form').scrollIntoView({block: 'nearest'});")
        left, top, _, _ = self.page.box()
        self.tap(left + x, top + y)

    def tap(self, x, y):
        point = [{"x": x, "y": y, "id": 0}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchStart", "touchPoints": point})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchEnd", "touchPoints": []})

    def tap_element(self, element):
        left, top, width, height = self.driver.execute_script(
            "arguments[0].scrollIntoView({block: 'nearest'});"
            "const b = arguments[0].getBoundingClientRect();"
            "return [b.left, b.top, b.width, b.height];", element)
        self.tap(left + width / 2, top + height / 2)


def predict(page, url, program, work, axe, question_screenshot, feedback_screenshot):
    """The mode on the lesson, twice over, each question answered another way."""
    driver = page.driver
    page.load(url)
    t = Timeline(page, program, work)
    p = Predict(page, t)
    t.moves = lesson()
    path = os.path.join(work, "lesson.events")
    with open(path, "w") as file:
        file.write("# The lesson of the Predict mode\n")
        file.writelines(line + "\n" for line in t.moves)

    def open_lesson():
        driver.find_element(By.ID, "moves-file").send_keys(path)
        WebDriverWait(driver, 30).until(lambda d: t.position() == (70, 70))
        t.key(Keys.HOME)
        t.choose("speed", "Infinity")

    switch = driver.find_element(By.ID, "predict-switch")
    panel = driver.find_element(By.ID, "predict-panel")
    label = driver.find_element(By.XPATH, "//label[.//input[@id='predict-switch']]").text
    check(label.startswith("Predict"), f"the switch is labelled {label!r}")
    check(not switch.is_selected() and not panel.is_displayed(), "Predict is off at first")
    open_lesson()
    switch.click()
    page.after_frames()
    check(panel.is_displayed() and p.text("predict-score") == "0 of 0 right",
          f"switched on, the score reads {p.text('predict-score')!r}")
    check(driver.find_element(By.ID, "predict-feedback").get_attribute("role") == "status",
          "the feedback is no status region")

    # The first pass: right by click, wrong by a tap on the drawing, right by keyboard, Skip.
    for _ in range(4):
        t.click("step-forward")
    t.shows_replay(4, "stepping with Predict on")
    t.click("step-forward")
    p.asks(5, "Will this point split a box?", "the first split")
    check([button.text for button in p.choices()]
          == ["Yes, a box splits", "No, no box splits", "Skip"],
          f"the choices are {[button.text for button in p.choices()]}")
    page.accessibility(axe, "a question shown")
    # Tall enough for the question below the drawing.
    driver.set_window_size(1200, 1100)
    if question_screenshot:
        page.after_frames()
        driver.save_screenshot(question_screenshot)
    p.choice("Yes, a box splits").click()
    p.answered(5, SPLIT_YES, "1 of 1 right", "the first split, clicked right")
    if feedback_screenshot:
        driver.save_screenshot(feedback_screenshot)
    driver.set_window_size(1200, 900)

    p.play_to_question()
    p.asks(15, "Where will this point be stored?", "past the full root")
    # Play stopped at the question: it is in view, and the keys are at its first choice.
    focused = driver.switch_to.active_element
    check(focused.text == "The whole drawing (depth 0)",
          f"after Play the question left the focus on {focused.text!r}")
    check(driver.execute_script(
        "const r = document.getElementById('predict-panel').getBoundingClientRect();"
        "return r.top >= 0 && r.bottom <= window.innerHeight;"),
        "the question is out of view")
    check([button.text for button in p.choices()]
          == ["The whole drawing (depth 0)", "The south-west quarter (depth 1)", "Skip"],
          f"the choices are {[button.text for button in p.choices()]}")
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})
    try:
        p.tap_canvas(500, 100)  # in the north-east quarter
        p.answered(15, WHERE_TAPPED_WRONG, "1 of 2 right", "past the full root, tapped wrong")
    finally:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
    check(t.position() == (15, 70), f"the tap added moves: {t.position()}")

    p.play_to_question()
    p.asks(35, "How many boxes will the query visit?", "a query far from the others")
    check([button.text for button in p.choices()] == ["2", "4", "6", "9", "Skip"],
          f"the choices are {[button.text for button in p.choices()]}")
    p.keyboard([Keys.TAB, Keys.ENTER])
    p.answered(35, BOXES_RIGHT, "2 of 3 right", "a query far from the others, keyed right")
    focused = driver.switch_to.active_element.get_attribute("id")
    check(focused == "step-forward", f"after a keyed answer the focus is on {focused!r}")

    p.play_to_question()
    p.asks(65, "Will this point split a box?", "past a full box that has split")
    p.choice("Skip").click()
    p.answered(65, SKIPPED, "2 of 3 right", "past a full box that has split, skipped")

    p.play_to_question()
    t.shows_replay(70, "played to the end with Predict on")

    # The second pass on the lesson opened again: each question is asked again.
    open_lesson()
    t.click("play")
    WebDriverWait(driver, 30).until(lambda d: not t.playing())
    p.asks(5, "Will this point split a box?", "the first split again")
    p.keyboard([Keys.TAB, Keys.TAB, Keys.ENTER])
    p.answered(5, SPLIT_NO_WRONG, "2 of 4 right", "the first split, keyed wrong")

    p.play_to_question()
    p.asks(15, "Where will this point be stored?", "past the full root again")
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})
    try:
        p.tap_canvas(200, 300)  # at the pointer: its box
        p.answered(15, WHERE_RIGHT, "3 of 5 right", "past the full root, tapped right")
    finally:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    p.play_to_question()
    p.asks(35, "How many boxes will the query visit?", "a query far from the others again")
    p.choice("9").click()
    p.answered(35, BOXES_WRONG, "3 of 6 right", "a query far from the others, clicked wrong")

    # A step forward stops before the question too; a finger taps the right choice.
    for _ in range(29):
        t.click("step-forward")
    t.click("step-forward")
    p.asks(65, "Will this point split a box?", "stepping to a full box that has split")
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": 5})
    try:
        p.tap_element(p.choice("No, no box splits"))
        p.answered(65, PASSES_RIGHT, "4 of 7 right", "past a full box that has split, tapped")
    finally:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    # Switched off: no panel, and playing goes on without a stop.
    switch.click()
    page.after_frames()
    check(not panel.is_displayed(), "switched off, the mode's panel is still shown")
    t.key(Keys.HOME)
    t.click("play")
    t.wait_until_paused()
    t.shows_replay(70, "played with Predict off")
    page.clean("the Predict mode")
