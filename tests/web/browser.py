"""A real browser for the web edition's tests: Debian's Chromium, driven
through its DevTools protocol by Debian's chromedriver and python3-selenium,
against the site served on loopback by a small static server."""

import functools
import http.server
import json
import os
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import serve  # noqa: E402

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class Site:
    """The site folder served at http://127.0.0.1:<port>/ as ./run.sh --web
    serves it, with the golden pictures of the desktop build under /golden/."""

    def __init__(self, site_dir, golden_dir):
        site_dir = os.path.abspath(site_dir)
        golden_dir = os.path.abspath(golden_dir)

        class Handler(serve.Handler):
            def translate_path(self, path):
                if path.startswith("/golden/"):
                    return os.path.join(golden_dir, os.path.basename(path.split("?")[0]))
                return super().translate_path(path)

        self.loopback = Loopback(functools.partial(Handler, directory=site_dir))
        self.url = self.loopback.url

    def close(self):
        self.loopback.close()


class Loopback:
    """A server for a test's requests on a free port of 127.0.0.1."""

    def __init__(self, handler):
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def chromium(width, height, scale=1.0):
    """A headless Chromium whose page is width x height CSS pixels at the
    given device pixel ratio; sound plays without a click (there is no
    person to click)."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in [
        "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
        "--no-first-run", "--disable-background-networking", "--disable-component-update",
        "--disable-sync", "--disable-quic", "--autoplay-policy=no-user-gesture-required",
        f"--force-device-scale-factor={scale}", f"--window-size={width},{height}",
    ]:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    # The window size includes no browser frame in headless mode, but make
    # sure the page's own size is what the test asked for.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
    return driver


def wait_for(driver, script, timeout=30.0, what="condition"):
    """Polls a script until it returns something true; returns that."""
    end = time.monotonic() + timeout
    while True:
        value = driver.execute_script(script)
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.05)


def log(driver):
    """What the page has recorded of the run: reads, boxes and answers."""
    return driver.execute_script("return window.somnaraLog || []")


def wait_for_entry(driver, kind, after=0, timeout=30.0, **fields):
    """Waits for the first log entry from index `after` on of this kind whose
    fields match; returns its index and the entry."""
    condition = json.dumps(dict(kind=kind, **fields))
    script = f"""
        const want = {condition};
        const log = window.somnaraLog || [];
        for (let i = {after}; i < log.length; i++) {{
          if (Object.keys(want).every((k) => log[i][k] === want[k])) return [i, log[i]];
        }}
        return null;"""
    return wait_for(driver, script, timeout, f"{condition} in the run's log")


def console_errors(driver):
    return [e for e in driver.get_log("browser") if e.get("level") == "SEVERE"]


def key(driver, code, key_name, text="", ctrl=False):
    """A key press as the keyboard makes it (down, with its text, and up)."""
    modifiers = 2 if ctrl else 0
    windows_vk = {"Enter": 13, "Tab": 9, "Space": 32, "Backspace": 8, "Escape": 27, "Pause": 19}.get(code, 0)
    if not windows_vk and len(key_name) == 1:
        windows_vk = ord(key_name.upper())
    down = {"type": "keyDown" if text else "rawKeyDown", "code": code, "key": key_name,
            "windowsVirtualKeyCode": windows_vk, "modifiers": modifiers}
    if text:
        down["text"] = text
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", down)
    driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
        "type": "keyUp", "code": code, "key": key_name, "windowsVirtualKeyCode": windows_vk,
        "modifiers": modifiers})


def click(driver, x, y):
    """A left click at a point of the page, in CSS pixels."""
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left" if kind != "mouseMoved" else "none",
            "clickCount": 1})


def tap(driver, x, y):
    for kind in ("touchStart", "touchEnd"):
        points = [{"x": x, "y": y}] if kind == "touchStart" else []
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


# Compares the canvas with a golden picture of the desktop build, in the page:
# the number of pixels that differ and the first of them.
COMPARE_WITH_GOLDEN = """
const [name, left, top, done] = arguments;
const image = new Image();
image.onload = () => {
  const c = document.createElement("canvas");
  c.width = image.width;
  c.height = image.height;
  const g = c.getContext("2d");
  g.drawImage(image, 0, 0);
  const want = g.getImageData(0, 0, c.width, c.height).data;
  const shown = window.somnaraCapture
      || document.getElementById("screen").getContext("2d").getImageData(left, top, c.width, c.height).data;
  let differ = 0, first = null;
  for (let i = 0; i < want.length; i += 4) {
    if (want[i] !== shown[i] || want[i + 1] !== shown[i + 1] || want[i + 2] !== shown[i + 2]) {
      if (first === null) first = [(i / 4) % c.width, Math.floor(i / 4 / c.width),
                                   [shown[i], shown[i + 1], shown[i + 2]], [want[i], want[i + 1], want[i + 2]]];
      differ++;
    }
  }
  done({differ, first, width: c.width, height: c.height});
};
image.onerror = () => done({error: "no golden picture " + name});
image.src = "/golden/" + name + ".png";
"""


def compare_with_golden(driver, name, left=0, top=0):
    return driver.execute_async_script(COMPARE_WITH_GOLDEN, name, left, top)
