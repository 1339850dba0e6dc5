"""Links to any moment in the browser test: every example linked at several moves with each
view on and off against the native replay, drawings of one's own (made with real pointer moves,
and a 5,000-move file) through "Copy link" into a fresh page, the address kept current without
history entries, and a table of bad links, each with its message and the page usable."""

import base64
import os
import random
import zlib

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from browser_page import check, replay, same_pixels
from browser_timeline import Timeline, event_lines
from browser_moments import go_to, open_file

# The views a link can name, and the native replay's option for each.
VIEW_OPTIONS = {"query": ["--show-query"]}


# The views a link may name, as the page lists them in its message.
VIEWS = "(query, tree, depth, no-points, predict, nearest)"

def encoded(text):
    """An event file as a link carries it: raw deflate, base64url without padding."""
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    data = compressor.compress(text.encode()) + compressor.flush()
    return base64.urlsafe_b64encode(data).decode().rstrip("=")


def fresh(page, address):
    """The address opened in a new page, not a change of the fragment of the page there."""
    page.driver.get("about:blank")
    page.load(address)
    page.after_frames()
    page.after_frames()


def message(driver):
    return driver.find_element(By.ID, "message").text


def shown_as_replay(t, moves, k, views, what):
    t.moves = moves
    shown, count = t.position()
    check((shown, count) == (k, len(moves)),
          f"{what}: the page shows move {shown} of {count}, not {k} of {len(moves)}")
    events = os.path.join(t.work, "link.events")
    with open(events, "w") as file:
        file.writelines(line + "\n" for line in moves[:k])
    options = [option for view in views for option in VIEW_OPTIONS[view]]
    replay(t.program, events, "link.png", t.work, *options)
    same_pixels(t.page.pixels(), os.path.join(t.work, "link.png"),
                f"{what}: the canvas against the replay of {k} moves {' '.join(options)}")


def copied_link(page):
    """Presses "Copy link" and gives what it copied (the clipboard is watched, not read)."""
    driver = page.driver
    driver.execute_script(
        "window.copiedText = null;"
        "navigator.clipboard.writeText = (text) => { window.copiedText = text;"
        "  return Promise.resolve(); };")
    driver.find_element(By.ID, "copy-link").click()
    page.after_frames()
    for _ in range(50):
        text = driver.execute_script("return window.copiedText;")
        if text:
            break
        page.after_frames()
    check(text == driver.current_url, f"Copy link copied {text!r}, the address is "
          f"{driver.current_url!r}")
    return text


def examples_linked(page, url, program, work, examples):
    t = Timeline(page, program, work)
    names = sorted(name[:-len(".events")] for name in os.listdir(examples)
                   if name.endswith(".events"))
    for name in names:
        moves = event_lines(os.path.join(examples, name + ".events"))
        splits = None
        for k in [0, None, len(moves)]:
            if k is None:  # a split in the middle of the example's, as the slider marks them
                k = splits[len(splits) // 2] if splits else len(moves) // 2
            # Each move in a fresh page, then the same link with the view on in that page.
            for views in [[], ["query"]]:
                show = "&show=" + ",".join(views) if views else ""
                address = f"{url}#example={name}&move={k}{show}"
                if views:
                    page.driver.execute_script("location.hash = arguments[0];",
                                               address[address.index("#"):])
                    WebDriverWait(page.driver, 30).until(
                        lambda d: d.find_element(By.ID, "show-query").is_selected())
                    page.after_frames()
                else:
                    fresh(page, address)
                shown_as_replay(t, moves, k, views, f"{name} linked at move {k} {views}")
                check(not message(page.driver), f"{name} at {k}: {message(page.driver)!r}")
            if splits is None:
                splits = [int(option.get_attribute("value")) for option in
                          page.driver.find_elements(By.CSS_SELECTOR, "#split-marks option")]
    page.clean("the examples linked")


def own_drawings(page, url, program, work):
    driver = page.driver
    t = Timeline(page, program, work)

    # Drawn with real pointer moves, the query's view on, shown at an earlier move.
    page.load(url)
    page.stroke([(60 + 9 * i, 80 + 5 * (i % 7)) for i in range(40)], MouseButton.LEFT)
    page.stroke([(300 + 4 * i, 300 - 6 * i) for i in range(25)], MouseButton.LEFT)
    driver.find_element(By.ID, "show-query").click()
    page.after_frames()
    go_to(t, 50)
    before = page.pixels()
    position = t.position()
    history = driver.execute_script("return history.length;")
    for _ in range(5):
        t.click("step-back")
    go_to(t, 50)
    check(driver.execute_script("return history.length;") == history,
          "moving through the drawing adds history entries")
    link = copied_link(page)
    check("moves=" in link and "move=50" in link and "show=query" in link,
          f"the link of a drawing is {link[:120]!r}")
    status = driver.find_element(By.ID, "link-status")
    check(status.text == "Link copied: it opens this move of this drawing.",
          f"Copy link says {status.text!r}")
    go_to(t, 49)
    try:
        WebDriverWait(driver, 5).until(lambda d: status.text == "")
    except TimeoutException:
        check(False, f"at another move ({driver.current_url[-40:]}) Copy link still says "
              f"{status.text!r}")
    fresh(page, link)
    check(t.position() == position, f"the link opens at {t.position()}, not {position}")
    check(driver.find_element(By.ID, "show-query").is_selected(), "the link's view is on")
    after = page.pixels()
    check(after == before, "the drawing's link shows another picture")
    page.clean("a drawing through its link")

    # An example opened by its link and drawn on at once, before the address is next written:
    # the link holds the moves drawn, not the example's name.
    fresh(page, f"{url}#example=first-split&move=42")
    page.stroke([(200 + 7 * i, 300) for i in range(10)], MouseButton.LEFT)
    page.after_frames()
    drawn = t.position()
    link = copied_link(page)
    check("moves=" in link and "example=" not in link,
          f"an example drawn on links as {link[:120]!r}")
    fresh(page, link)
    check(t.position() == drawn and not message(driver),
          f"that link opens at {t.position()}, not {drawn}, saying {message(driver)!r}")

    # Hiding the points is no view while depth shading is off: the address leaves it out.
    for name in ("show-depth", "hide-points", "show-depth"):
        driver.find_element(By.ID, name).click()
        page.after_frames()
    link = copied_link(page)
    check("no-points" not in link and "depth" not in link,
          f"with depth shading off the link is {link[:160]!r}")
    page.clean("an example drawn on, and a view not in effect")

    # A 5,000-move file, shown at a move in its middle.
    rng = random.Random(29)
    lines = []
    x, y = 320.0, 240.0
    for i in range(5000):
        x = min(max(x + rng.uniform(-6, 6), -5), 645)
        y = min(max(y + rng.uniform(-6, 6), -5), 485)
        lines.append(f"{round(x, 2)} {round(y, 2)} {0 if i % 97 < 3 else 1}")
    path = os.path.join(work, "five-thousand.events")
    with open(path, "w") as file:
        file.write("\n".join(lines) + "\n")
    page.load(url)
    open_file(page, path)
    go_to(t, 3210)
    before = page.pixels()
    link = copied_link(page)
    fresh(page, link)
    shown_as_replay(t, lines, 3210, [], "the 5,000-move file through its link")
    check(page.pixels() == before, "the 5,000-move file's link shows another picture")
    page.clean("5,000 moves through a link")

    # One more move than a link holds: "Copy link" says to save the moves instead.
    more = os.path.join(work, "too-many.events")
    with open(more, "w") as file:
        file.write("\n".join(lines * 3) + "\n")
    page.load(url)
    open_file(page, more)
    driver.find_element(By.ID, "copy-link").click()
    page.after_frames()
    status = driver.find_element(By.ID, "link-status").text
    check(status == 'This drawing has 15,000 moves; a link holds at most 10,000. Use "Save '
          'moves" to share it as a file.', f"Copy link of 15,000 moves says {status!r}")


def bad_links(page, url):
    driver = page.driver
    prefix = "This link cannot be opened: "
    bomb = zlib.compressobj(9, zlib.DEFLATED, -15)
    bomb_data = bomb.compress(b"1 2 1\n" * 1_000_000) + bomb.flush()
    cases = [
        ("example=no-such-example", 'there is no example "no-such-example"'),
        ("example=../index", 'there is no example "../index"'),
        ("example=first-split&move=999", "first-split.events: there is no move 999, only 42"),
        ("example=first-split&move=abc", 'move "abc" is not a move number'),
        ("example=first-split&move=-3", 'move "-3" is not a move number'),
        ("moves=%40%40%40", "its moves are not base64url text"),
        ("moves=" + base64.urlsafe_b64encode(b"\xff\xfe\xfd\xfc").decode().rstrip("="),
         "its moves do not decompress"),
        ("moves=" + encoded("1 2 1\nx 2 1\n"), 'link:2: x "x" is not a number'),
        ("moves=" + encoded("1 2 1\n" * 10001),
         "link: more than 10000 moves, more than a link holds"),
        ("moves=" + base64.urlsafe_b64encode(bomb_data).decode().rstrip("="),
         "its moves are far more than a link holds (at most 10,000 moves)"),
        ("moves=" + "A" * ((1 << 20) + 4),
         "its moves are far more than a link holds (at most 10,000 moves)"),
        ("moves=" + encoded("1 2 1\n") + "&move=2", "link: there is no move 2, only 1"),
        ("show=nonsense", 'it shows "nonsense", which is no view of the page ' + VIEWS),
        ("show=query,query%3Cb%3E", 'it shows "query<b>", which is no view of the page ' + VIEWS),
        ("capacity=9", 'capacity "9" is not a whole number from 1 to 8'),
        ("size=80x0", 'size "80x0" is not a search box WxH from 1x1 to 641x481'),
        ("%3Cscript%3Ealert(1)%3C%2Fscript%3E=1",
         'it names "<script>alert(1)</script>", which the page does not know'),
        ("example=first-split&example=dense-cluster", "it gives example twice"),
        ("move=5", "it names move 5 of no drawing"),
    ]
    t = Timeline(page, None, None)
    for fragment, expected in cases:
        fresh(page, f"{url}#{fragment}")
        shown = message(driver)
        check(shown == prefix + expected, f"the link #{fragment[:60]} says {shown!r}")
        check(not driver.find_elements(By.CSS_SELECTOR, "#message *"),
              f"the link #{fragment[:60]} put markup on the page")
        try:
            WebDriverWait(driver, 5).until(
                lambda d: d.execute_script("return location.hash;") == "")
        except TimeoutException:
            check(False, f"the bad link #{fragment[:60]} stays in the address")
        check(t.position() == (0, 0) and not driver.find_element(By.ID, "show-query").is_selected(),
              f"the link #{fragment[:60]} changed the page: {t.position()}")
        page.clean(f"the bad link #{fragment[:60]}")
    # The page goes on as usual after a bad link.
    page.stroke([(100 + 5 * i, 100) for i in range(6)], MouseButton.LEFT)
    page.after_frames()
    check(t.position() == (5, 5), f"after a bad link a drag gives move {t.position()}")


def links(page, url, program, work, examples):
    examples_linked(page, url, program, work, examples)
    own_drawings(page, url, program, work)
    bad_links(page, url)
