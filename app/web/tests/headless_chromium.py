"""Serving a folder on a free local port and driving headless Chromium through Selenium: what
the page's browser test and the browser benchmark of the mouse cycle both need. Needs Debian's
chromium, chromium-driver and python3-selenium (the system's python3 has Selenium)."""

import functools
import http.server
import shutil
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, format, *args):
        pass


def serve(folder):
    """Serves the folder on 127.0.0.1 at a free port (server.server_address[1]) until
    server.shutdown()."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_chromium(profile, arguments=(), prefs=None, capabilities=None):
    """Headless Chromium with its profile in `profile`, quiet in the background (no updates,
    no sync), with further command-line arguments, preferences and capabilities."""
    options = webdriver.ChromeOptions()
    browser = shutil.which("chromium") or shutil.which("chromium-browser")
    if browser:
        options.binary_location = browser
    for argument in ["--headless", "--no-sandbox", "--disable-gpu",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--no-first-run", f"--user-data-dir={profile}",
                     *arguments]:
        options.add_argument(argument)
    if prefs:
        options.add_experimental_option("prefs", prefs)
    for name, value in (capabilities or {}).items():
        options.set_capability(name, value)
    driver_path = shutil.which("chromedriver")
    service = ChromeService(executable_path=driver_path) if driver_path else None
    return webdriver.Chrome(options=options, service=service)
