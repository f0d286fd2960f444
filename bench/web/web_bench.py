#!/usr/bin/python3
"""Measures the web edition in headless Chromium on this machine: the page's
main thread while the program waits for a key and while the tunnel
animates (DevTools Performance metrics), the interval between frames, the
bytes of script and wasm compressed, the bytes fetched before the voice
question, and the time from Start to the first screen.

usage: web_bench.py SITE_DIR [--seconds N]"""

import argparse
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import browser  # noqa: E402

GOLDEN = os.path.join(os.path.dirname(__file__), "..", "..", "tests", "golden")


def main_thread_share(driver, seconds):
    """The share of one core the page's main thread was busy over `seconds`."""
    def busy():
        metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
        return {m["name"]: m["value"] for m in metrics}["TaskDuration"]
    before, t0 = busy(), time.monotonic()
    time.sleep(seconds)
    after, t1 = busy(), time.monotonic()
    return (after - before) / (t1 - t0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()

    compressed = {}
    for name in ("somnara.js", "somnara.wasm", "page.js", "index.html", "somnara.css"):
        with open(os.path.join(args.site, name), "rb") as f:
            data = f.read()
        compressed[name] = (len(data), len(gzip.compress(data, 9)))

    site = browser.Site(args.site, GOLDEN)
    driver = browser.chromium(640, 480)
    try:
        driver.execute_cdp_cmd("Performance.enable", {"timeDomain": "timeTicks"})
        driver.get(site.url + "?lang=de")
        browser.wait_for(driver, "return !document.getElementById('go').disabled", 60, "the Start button")
        driver.execute_script("""
            window.benchFrames = [];
            Module.somnaraPresented = () => window.benchFrames.push(performance.now());
            window.benchStart = performance.now();""")
        driver.find_element("id", "go").click()
        browser.wait_for(driver, "return window.benchFrames.length > 0", 10, "the first frame")
        first_screen_ms = driver.execute_script("return window.benchFrames[0] - window.benchStart")
        browser.wait_for_entry(driver, "box", timeout=30)
        before_question = driver.execute_script("""
            const entries = performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"));
            return entries.reduce((sum, e) => sum + (e.transferSize || e.encodedBodySize || 0), 0);""")
        # JA: with voices and music, as most people will run it.
        browser.key(driver, "Enter", "Enter")
        index, _ = browser.wait_for_entry(driver, "read", point="key", timeout=120)
        time.sleep(1.0)
        waiting_share = main_thread_share(driver, args.seconds)

        # On through the pages and questions to the tunnel (level LEICHT).
        for _ in range(3):
            browser.key(driver, "Space", " ", " ")
            time.sleep(0.3)
        browser.wait_for_entry(driver, "box", after=index, text="Haben Sie das Handbuch schon gelesen?")
        browser.key(driver, "Enter", "Enter")
        browser.wait_for_entry(driver, "box", after=index, buttons="HANDBUCH|LEICHT|MITTEL|STARK|ABBRUCH")
        browser.key(driver, "Tab", "Tab")
        browser.key(driver, "Enter", "Enter")
        index, _ = browser.wait_for_entry(driver, "box", after=index, buttons="START|ENDE")
        browser.key(driver, "Enter", "Enter")
        # The tunnel: frames every 1/60 s while its rings are drawn.
        browser.wait_for(driver, """
            const f = window.benchFrames, n = f.length;
            return n > 120 && f[n - 1] - f[n - 121] < 2100;""", 60, "the tunnel")
        driver.execute_script("window.benchFrames = [];")
        tunnel_share = main_thread_share(driver, args.seconds)
        frames = driver.execute_script("return window.benchFrames")
        gaps = [b - a for a, b in zip(frames, frames[1:])]
        errors = browser.console_errors(driver)
    finally:
        driver.quit()
        site.close()

    print("web edition in headless Chromium")
    for name, (raw, gz) in compressed.items():
        print(f"  {name:14s} {raw / 1024:8.1f} KiB, {gz / 1024:8.1f} KiB compressed (gzip -9)")
    print(f"  script and wasm compressed: {(compressed['somnara.js'][1] + compressed['somnara.wasm'][1]) / 1e6:.3f} MB")
    print(f"  bytes before the voice question: {before_question / 1e6:.3f} MB")
    print(f"  first screen after Start: {first_screen_ms:.0f} ms")
    print(f"  main thread waiting for a key: {100 * waiting_share:.2f} % of a core over {args.seconds:.0f} s")
    print(f"  main thread while the tunnel animates: {100 * tunnel_share:.2f} % of a core")
    if gaps:
        print(f"  frame interval: median {statistics.median(gaps):.2f} ms, "
              f"p10 {statistics.quantiles(gaps, n=10)[0]:.2f}, p90 {statistics.quantiles(gaps, n=10)[-1]:.2f} "
              f"over {len(gaps)} frames")
    print(f"  console errors: {len(errors)}")
    for e in errors:
        print("   ", e.get("message"))


if __name__ == "__main__":
    main()
