#!/usr/bin/env python3
"""Runs mouse_cycle's WebAssembly build in headless Chromium and prints what it prints.

usage: mouse_cycle_browser.py FOLDER [N...]

FOLDER holds mouse_cycle.html and mouse_cycle.js (build/web/bench). It is served on a free
local port for the run. Needs chromium, chromium-driver and python3-selenium (run with the
system's python3, which has Selenium).
"""

import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    query = "?" + ",".join(sys.argv[2:]) if len(sys.argv) > 2 else ""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    with tempfile.TemporaryDirectory(prefix="mouse-cycle-browser-") as profile:
        options = webdriver.ChromeOptions()
        browser = shutil.which("chromium") or shutil.which("chromium-browser")
        if browser:
            options.binary_location = browser
        for argument in ["--headless", "--no-sandbox", "--disable-gpu",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--no-first-run", f"--user-data-dir={profile}"]:
            options.add_argument(argument)
        driver_path = shutil.which("chromedriver")
        service = ChromeService(executable_path=driver_path) if driver_path else None
        driver = webdriver.Chrome(options=options, service=service)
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
