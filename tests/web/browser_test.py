#!/usr/bin/python3
"""Plays the web build in a real browser: Debian's headless Chromium, driven through chromedriver
by Selenium, against the built site served on 127.0.0.1.

The page loads and shows the main menu; a click starts a new game; a card is chosen and the next
event shown; Escape opens the pause menu, which saves into slot 1; the page is reloaded and Load on
the main menu continues the saved game (its saves live in the browser's storage). The browser's console must stay free of errors throughout. Screenshots of the main
menu, the first event and the game loaded after the reload go to --shots.

Usage: tests/web/browser_test.py [--shots DIR] [SITE]   (SITE: build-web/site)
"""

import argparse
import functools
import http.server
import json
import os
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# Generous: a cold start compiles the wasm; the figures printed tell the real times.
FIRST_FRAME_TIMEOUT = 60
STEP_TIMEOUT = 20


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def start_server(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def find_chromium():
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise SystemExit("browser test: no chromium on PATH (install Debian's chromium)")


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = find_chromium()
    # The sandbox cannot start as root; a player's browser keeps it.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage", "--window-size=1280,720",
                 "--autoplay-policy=no-user-gesture-required", "--enable-unsafe-swiftshader",
                 "--user-data-dir=" + profile):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    browser = webdriver.Chrome(service=Service(driver), options=options)
    # A page whose program never yields (a wait that cannot end) answers no command; the test
    # fails on it within these instead of waiting on the browser for good.
    browser.set_page_load_timeout(60)
    browser.set_script_timeout(10)
    return browser


class Failure(Exception):
    pass


class Page:
    def __init__(self, browser, shots):
        self.browser = browser
        self.shots = shots
        self.console = []

    def drain_console(self):
        for entry in self.browser.get_log("browser"):
            self.console.append(entry)
            print(f"  console {entry['level']}: {entry['message']}")

    def wait_for(self, what, script, timeout=STEP_TIMEOUT):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = self.browser.execute_script(script)
            if value:
                return value
            time.sleep(0.1)
        self.drain_console()
        raise Failure(f"{what}: not within {timeout} s")

    def node(self, name, timeout=STEP_TIMEOUT):
        """The page position (CSS pixels) of the first shown node called `name`."""
        found = self.wait_for(f"node {name} shown", f"return Module.quillmarkNodeCenter && Module.quillmarkNodeCenter({json.dumps(name)})",
                              timeout)
        x, y, width, height = found
        canvas = self.browser.find_element(By.ID, "canvas")
        rect = self.browser.execute_script("var r = arguments[0].getBoundingClientRect(); return [r.width, r.height];", canvas)
        return canvas, x / width * rect[0], y / height * rect[1], rect

    def click(self, name):
        canvas, x, y, rect = self.node(name)
        # Selenium offsets are from the element's centre.
        ActionChains(self.browser).move_to_element_with_offset(canvas, x - rect[0] / 2, y - rect[1] / 2).click().perform()

    def key(self, key):
        ActionChains(self.browser).send_keys(key).perform()
        time.sleep(0.3)

    def wait(self, seconds):
        time.sleep(seconds)

    def screenshot(self, name):
        path = os.path.join(self.shots, name + ".png")
        self.browser.save_screenshot(path)
        print(f"  screenshot {path}")

    def first_frame(self):
        """Milliseconds from the start of navigation to the first frame the game drew."""
        return self.wait_for("first frame", "return window.quillmarkFirstFrame", FIRST_FRAME_TIMEOUT)


def run(site, shots):
    os.makedirs(shots, exist_ok=True)
    server = start_server(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="quillmark-chromium-")
    browser = start_browser(profile)
    page = Page(browser, shots)
    try:
        print(f"browser test: {url}")
        browser.get(url)
        print(f"  first frame after {page.first_frame():.0f} ms (wasm compiled and pack downloaded)")
        page.node("PlayButton")
        page.wait(0.5)
        page.screenshot("web_01_main_menu")
        # The canvas follows the page to another shape, and the menu lays itself out for it.
        browser.set_window_size(700, 1000)
        page.wait(1.0)
        page.screenshot("web_01b_main_menu_portrait")
        browser.set_window_size(1280, 720)
        page.wait(1.0)

        page.click("PlayButton")
        page.node("CardButton1")
        page.wait(2.5)
        page.screenshot("web_02_first_event")
        page.click("CardButton1")
        page.node("NextEventBtn")
        page.wait(1.2)
        page.click("NextEventBtn")
        page.wait(2.5)
        page.screenshot("web_03_next_event")

        # The pause menu saves into the first slot; the store writes it to the browser's storage.
        page.key(Keys.ESCAPE)
        page.click("SaveButton")
        page.wait(0.3)
        page.click("Slot1")
        page.wait(0.3)
        page.click("ReturnButton")
        page.wait(1.0)
        page.drain_console()

        # A reload starts the program anew; only the browser's storage carries the game over.
        browser.refresh()
        print(f"  first frame after reload {page.first_frame():.0f} ms")
        page.node("LoadBtn")
        page.wait(0.5)
        page.screenshot("web_04_main_menu_after_reload")
        page.click("LoadBtn")
        page.wait(0.6)
        page.screenshot("web_05_load_slots")
        page.click("Slot1")
        page.wait(0.3)
        page.click("ConfirmButton")
        page.node("CardButton1")
        page.wait(2.5)
        page.screenshot("web_06_loaded_after_reload")
        page.drain_console()
        errors = [e for e in page.console if e["level"] == "SEVERE"]
        if errors:
            raise Failure("errors in the browser console:\n" + "\n".join(e["message"] for e in errors))
    finally:
        browser.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", nargs="?", default="build-web/site")
    parser.add_argument("--shots", default="build-web/shots")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        raise SystemExit(f"browser test: {args.site}/index.html is missing (run scripts/build-web.sh)")
    try:
        run(args.site, args.shots)
    except Failure as e:
        print(f"browser test failed: {e}", file=sys.stderr)
        return 1
    print("browser test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
