#!/usr/bin/env python3
"""Runs mouse_cycle's WebAssembly build in headless Chromium and prints what it prints.

usage: mouse_cycle_browser.py FOLDER [N...]

FOLDER holds mouse_cycle.html and mouse_cycle.js (build/web/bench). It is served on a free
local port for the run. Needs chromium, chromium-driver and python3-selenium (run with the
system's python3, which has Selenium).
"""

import os
import sys
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

# The page's browser test serves its folder and starts Chromium the same way.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "web",
                                "tests"))
from headless_chromium import serve, start_chromium  # noqa: E402


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    query = "?" + ",".join(sys.argv[2:]) if len(sys.argv) > 2 else ""
    server = serve(folder)
    with tempfile.TemporaryDirectory(prefix="mouse-cycle-browser-") as profile:
        driver = start_chromium(profile)
        try:
            print(driver.capabilities.get("browserVersion", "?"), "headless", flush=True)
            driver.get(f"http://127.0.0.1:{server.server_address[1]}/mouse_cycle.html{query}")
            output = driver.find_element(By.ID, "out")
            WebDriverWait(driver, 600, poll_frequency=1).until(
                lambda d: "done" in output.text or "error" in output.text.lower())
            print(output.text, flush=True)
        finally:
            driver.quit()
            server.shutdown()


if __name__ == "__main__":
    main()
