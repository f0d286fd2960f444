#!/usr/bin/python3
"""The web edition in a real browser: the screens equal the desktop build's
golden pictures of a whole run (tests/run_screens_test.cpp) pixel for pixel,
keys, clicks and taps answer the program, Stop and Ctrl+Pause ask "Stop ?",
the sound changes from sample to sample without clicks and a sample played
to its end is waited for until it is heard, and the page logs no error.

usage: test_web_edition.py SITE_DIR GOLDEN_DIR
Exits with 77 (skipped) when SITE_DIR holds no web edition."""

import os
import sys
import time
import unittest

import browser
import recorded_sound

SITE = GOLDEN = None

# The voice question's "NEIN" button on the virtual screen, as the desktop
# build's golden picture shows it.
NEIN_ON_SCREEN = (349, 248)

VOICE_QUESTION = "Können Sie die Sampl - Ausgabe benutzen? (SOUNDBLASTER o.ä.)"
LEVELS = "HANDBUCH|LEICHT|MITTEL|STARK|ABBRUCH"
ENGLISH_VOICE_QUESTION = "Can you use the sample output? (SOUNDBLASTER or similar)"

# The moment the innermost ring of the tunnel is drawn, before the first one
# goes black: the frame is kept as it was put on the canvas.
CAPTURE_FULL_TUNNEL = """
const canvas = document.getElementById("screen");
const ctx = canvas.getContext("2d");
window.somnaraCapture = null;
Module.somnaraPresented = () => {
  if (window.somnaraCapture) return;
  const at = (x, y) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3)).join();
  if (at(168, 241) === "0,255,255" && at(12, 241) === "0,255,255")
    window.somnaraCapture = ctx.getImageData(0, 0, 640, 480).data;
};"""


class WebEditionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = browser.Site(SITE, GOLDEN)

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def open(self, width, height, scale=1.0, light="full", before_load=None, after_load=None, language="de"):
        driver = browser.chromium(width, height, scale)
        self.addCleanup(driver.quit)
        if before_load:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
        driver.get(f"{self.site.url}?lang={language}")
        browser.wait_for(driver, "return !document.getElementById('go').disabled", 60, "the Start button")
        if after_load:
            driver.execute_script(after_load)
        driver.find_element("css selector", f"input[name=light][value={light}]").click()
        driver.find_element("id", "go").click()
        return driver

    def assert_golden(self, driver, name):
        # A box or page is drawn before the run asks for input; give the
        # frame it is shown in time to reach the canvas.
        time.sleep(0.3)
        result = browser.compare_with_golden(driver, name)
        self.assertNotIn("error", result)
        self.assertEqual(result["differ"], 0, f"{name}: {result['differ']} pixels differ, first {result['first']}")

    def assert_no_console_errors(self, driver):
        self.assertEqual(browser.console_errors(driver), [])

    def test_screens_equal_the_desktop_and_keys_answer(self):
        driver = self.open(640, 480)
        at, box = browser.wait_for_entry(driver, "box", text=VOICE_QUESTION)
        self.assertEqual(box["buttons"], "JA|NEIN")
        self.assert_golden(driver, "run_voice_question")
        browser.key(driver, "Escape", "Escape")  # the second button: no sound
        browser.wait_for_entry(driver, "answered", after=at, text=VOICE_QUESTION, answer=2)

        at, _ = browser.wait_for_entry(driver, "read", after=at, point="key")
        self.assert_golden(driver, "run_welcome_page_1")
        browser.key(driver, "Space", " ", " ")
        at, _ = browser.wait_for_entry(driver, "read", after=at + 1, point="key")
        browser.key(driver, "Enter", "Enter")
        at, _ = browser.wait_for_entry(driver, "read", after=at + 1, point="key")
        browser.key(driver, "KeyX", "x", "x")

        at, _ = browser.wait_for_entry(driver, "box", after=at, text="Haben Sie das Handbuch schon gelesen?")
        browser.key(driver, "Enter", "Enter")
        at, _ = browser.wait_for_entry(driver, "box", after=at, buttons=LEVELS)
        self.assert_golden(driver, "run_level_choice")
        browser.key(driver, "Tab", "Tab")
        browser.key(driver, "Enter", "Enter")
        browser.wait_for_entry(driver, "answered", after=at, buttons=LEVELS, answer=2)
        at, _ = browser.wait_for_entry(driver, "box", after=at, buttons="START|ENDE")
        driver.execute_script(CAPTURE_FULL_TUNNEL)
        browser.key(driver, "Enter", "Enter")
        browser.wait_for(driver, "return window.somnaraCapture", 60, "the whole tunnel")
        self.assert_golden(driver, "run_full_tunnel")
        self.assert_no_console_errors(driver)

    def test_stop_and_ctrl_pause_ask_stop(self):
        driver = self.open(640, 480)
        at, _ = browser.wait_for_entry(driver, "box", text=VOICE_QUESTION)
        browser.key(driver, "Escape", "Escape")
        at, _ = browser.wait_for_entry(driver, "read", after=at, point="key")

        browser.key(driver, "Pause", "Cancel", ctrl=True)
        at, _ = browser.wait_for_entry(driver, "box", after=at, text="Stop ?", timeout=5)
        browser.key(driver, "Escape", "Escape")  # Nein: on from where it was
        at, _ = browser.wait_for_entry(driver, "answered", after=at, text="Stop ?", answer=2)

        driver.find_element("id", "stop").click()
        at, box = browser.wait_for_entry(driver, "box", after=at, text="Stop ?", timeout=5)
        self.assertEqual(box["buttons"], "_Ja|_Nein")
        browser.key(driver, "KeyJ", "j", "j")  # Ja, by its underlined letter
        browser.wait_for_entry(driver, "answered", after=at, text="Stop ?", answer=1)
        at, _ = browser.wait_for_entry(driver, "box", after=at, text="SOMNARUN Runtime Error -128", caption="Fehler")
        browser.key(driver, "Enter", "Enter")
        browser.wait_for(driver, "return !document.getElementById('ended').hidden", 10, "the page's end")
        self.assert_no_console_errors(driver)

    def test_the_start_page_speaks_the_browsers_language_and_starts_the_one_chosen(self):
        driver = browser.chromium(640, 480, 1.0)
        self.addCleanup(driver.quit)
        driver.get(self.site.url)
        browser.wait_for(driver, "return !document.getElementById('go').disabled", 60, "the Start button")
        languages, shown = driver.execute_script("return [navigator.languages, document.body.className]")
        first = next((tag.split("-")[0].lower() for tag in languages if tag.split("-")[0].lower() in ("de", "en")), "de")
        self.assertEqual(shown, first)

        # The page's words change with the choice, the safety advice first.
        for language, heading in (("de", "Bitte zuerst lesen: Hinweise zu Ihrer Sicherheit"),
                                  ("en", "Please read first: for your safety")):
            driver.find_element("css selector", f"#languages button[data-language={language}]").click()
            visible = driver.execute_script(
                "return [...document.querySelectorAll('.warning h2')].filter((h) => h.offsetParent).map((h) => h.textContent)")
            self.assertEqual(visible, [heading])
            self.assertEqual(driver.execute_script("return document.documentElement.lang"), language)
        driver.find_element("id", "go").click()
        _, box = browser.wait_for_entry(driver, "box", text=ENGLISH_VOICE_QUESTION)
        self.assertEqual(box["buttons"], "YES|NO")
        self.assert_no_console_errors(driver)

    def test_clicks_and_taps_at_a_fraction_with_a_device_pixel_ratio(self):
        # 1000 x 700 CSS pixels at 1.5 device pixels each: the screen is
        # enlarged by a fraction (1050 / 480 = 2.1875) into 1500 x 1050.
        driver = self.open(1000, 700, 1.5)
        at, _ = browser.wait_for_entry(driver, "box", text=VOICE_QUESTION)
        size = driver.execute_script(
            "const c = document.getElementById('screen'); return [c.width, c.height, c.clientWidth, c.clientHeight];")
        self.assertEqual(size, [1500, 1050, 1000, 700])
        factor = 1050 / 480
        left = (1500 - 640 * factor) / 2
        x = (left + (NEIN_ON_SCREEN[0] + 0.5) * factor) / 1.5
        y = ((NEIN_ON_SCREEN[1] + 0.5) * factor) / 1.5
        browser.click(driver, x, y)
        browser.wait_for_entry(driver, "answered", after=at, text=VOICE_QUESTION, answer=2)

        # A tap on a page that waits for a key goes on; keys that would
        # scroll the page or move its focus reach the program instead.
        at, _ = browser.wait_for_entry(driver, "read", after=at, point="key")
        browser.tap(driver, 500, 350)
        at, _ = browser.wait_for_entry(driver, "read", after=at + 1, point="key")
        focused = driver.execute_script("return document.activeElement.id")
        for code, name, text in (("Tab", "Tab", ""), ("Backspace", "Backspace", "")):
            browser.key(driver, code, name, text)
            at, _ = browser.wait_for_entry(driver, "read", after=at + 1, timeout=5)
        self.assertEqual(driver.execute_script("return [window.scrollX, window.scrollY]"), [0, 0])
        self.assertEqual(driver.execute_script("return document.activeElement.id"), focused)
        self.assert_no_console_errors(driver)

    def test_sound_changes_without_clicks_and_waits_to_the_end(self):
        # With voices and music, through the welcome, the level choice's
        # music and the first spoken suggestions of the induction, to the
        # waking: every change of sample as it is heard.
        driver = self.open(640, 480, before_load=recorded_sound.RECORDER, after_load="""
            window.presents = [];
            Module.somnaraPresented = () => window.presents.push(performance.now());""")
        at, _ = browser.wait_for_entry(driver, "box", text=VOICE_QUESTION)
        browser.key(driver, "Enter", "Enter")  # JA
        for _ in range(3):
            at, _ = browser.wait_for_entry(driver, "read", after=at + 1, point="key", timeout=60)
            browser.key(driver, "Space", " ", " ")
        at, _ = browser.wait_for_entry(driver, "box", after=at, text="Haben Sie das Handbuch schon gelesen?")
        browser.key(driver, "Enter", "Enter")
        at, _ = browser.wait_for_entry(driver, "box", after=at, buttons=LEVELS)
        time.sleep(2)
        browser.key(driver, "Tab", "Tab")
        browser.key(driver, "Enter", "Enter")
        at, _ = browser.wait_for_entry(driver, "box", after=at, buttons="START|ENDE")
        browser.key(driver, "Enter", "Enter")
        time.sleep(15)
        browser.key(driver, "Space", " ", " ")
        browser.wait_for_entry(driver, "box", after=at, buttons="FERTIG", timeout=60)
        time.sleep(1)

        loud = 300
        sound = driver.execute_script(recorded_sound.ANALYSE, loud)
        self.assertGreater(sound["seconds"], 30, "less than half a minute of sound was recorded")
        self.assertEqual(sound["gaps"], 0, "buffers the browser played silence for")
        self.assertEqual(sound["clicks"], 0, f"the first: a step of {sound['firstClick']} (step, typical, second)")

        # WILLKOM.WAV plays to its end before the title slides in: the
        # title's first frame comes when its last sound has been heard.
        lead, length = recorded_sound.first_sound_and_length(os.path.join(SITE, "data", "SAM", "WILLKOM.WAV"), loud)
        heard_end = sound["firstSound"] + (length - lead) * 1000
        presents = driver.execute_script("return window.presents")
        title = next(t for i, t in enumerate(presents) if t > sound["firstSound"] and
                     i + 30 < len(presents) and presents[i + 30] - t < 1000)
        print(f"\n{sound['seconds']:.1f} s of sound at {sound['rate']} Hz, no clicks; "
              f"the title {title - heard_end:+.0f} ms after WILLKOM.WAV is heard to its end")
        # Within two frames before it; after it the page may be late to
        # draw on a busy machine, so that side has more room.
        self.assertGreaterEqual(title - heard_end, -35, "the wait ended before the sample was heard to its end")
        self.assertLessEqual(title - heard_end, 100, "the wait went on after the sample ended")
        self.assert_no_console_errors(driver)


if __name__ == "__main__":
    SITE, GOLDEN = sys.argv[1], sys.argv[2]
    if not os.path.isfile(os.path.join(SITE, "somnara.wasm")):
        print(f"no web edition in {SITE}: build it with tools/web/build.sh")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
