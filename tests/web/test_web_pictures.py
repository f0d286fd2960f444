#!/usr/bin/python3
"""The web edition's picture decoding, in the browser: the decoder
G_LOADBMP uses, built for the web (build-web/decode_pictures.js), reads every
picture below the folders given from the browser's file system in Debian's
Chromium and must print the same lines as its desktop build: the same
pixels and colours for each file, the same refusals. The BMP Suite's good
set decodes whole.

usage: test_web_pictures.py NATIVE_PROGRAM WEB_BUILD_DIR FOLDER...
Exits with 77 (skipped) when WEB_BUILD_DIR holds no web build."""

import difflib
import functools
import http.server
import json
import os
import subprocess
import sys
import unittest

import browser

NATIVE = WEB_BUILD = None
FOLDERS = []

# The page: the pictures are fetched into /pictures/<n>/ (n = the folder's
# place on the command line), then main runs over those folders.
PAGE = b"""<!doctype html>
<meta charset="utf-8">
<title>decode_pictures</title>
<link rel="icon" href="data:,">
<script>
window.lines = [];
window.done = false;
var Module = {
  print: (line) => window.lines.push(line),
  printErr: (line) => window.lines.push("stderr: " + line),
  onRuntimeInitialized: async () => {
    const files = await (await fetch("files.json")).json();
    const FS = Module.FS;
    const mkdirs = (path) => {
      let at = "";
      for (const part of path.split("/").slice(1, -1)) {
        at += "/" + part;
        if (!FS.analyzePath(at).exists) FS.mkdir(at);
      }
    };
    for (const path of files) {
      const bytes = new Uint8Array(await (await fetch("files" + path)).arrayBuffer());
      mkdirs("/pictures" + path);
      FS.writeFile("/pictures" + path, bytes);
    }
    const roots = [...new Set(files.map((p) => p.split("/")[1]))].sort((a, b) => a - b);
    Module.callMain(roots.map((n) => "/pictures/" + n));
    window.done = true;
  },
};
</script>
<script src="decode_pictures.js"></script>
"""


def picture_files():
    """Every file below the folders, as /<n>/<path below folder n>."""
    files = {}
    for n, folder in enumerate(FOLDERS):
        for root, _, names in os.walk(folder):
            for name in names:
                full = os.path.join(root, name)
                files[f"/{n}/{os.path.relpath(full, folder)}"] = full
    return files


def serve_pictures():
    """The page, the web build and the pictures on loopback."""
    files = picture_files()
    listing = json.dumps(sorted(files)).encode()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def send_bytes(self, body, kind):
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            path = self.path.split("?")[0]
            if path == "/":
                self.send_bytes(PAGE, "text/html")
            elif path == "/files.json":
                self.send_bytes(listing, "application/json")
            elif path.startswith("/files/") and path[len("/files"):] in files:
                with open(files[path[len("/files"):]], "rb") as f:
                    self.send_bytes(f.read(), "application/octet-stream")
            elif path in ("/decode_pictures.js", "/decode_pictures.wasm"):
                super().do_GET()
            else:
                self.send_error(404)

    return browser.Loopback(functools.partial(Handler, directory=WEB_BUILD))


class WebPicturesTest(unittest.TestCase):
    def test_the_browser_decodes_as_the_desktop(self):
        desktop = subprocess.run([NATIVE, *FOLDERS], check=True, capture_output=True, text=True).stdout.splitlines()
        server = serve_pictures()
        self.addCleanup(server.close)
        driver = browser.chromium(640, 480)
        self.addCleanup(driver.quit)
        driver.get(server.url)
        browser.wait_for(driver, "return window.done", 120, "the pictures decoded in the page")
        web = driver.execute_script("return window.lines")

        self.assertIn("g/: 27 decoded, 0 refused", web, "the BMP Suite's good set does not decode whole")
        diff = "\n".join(difflib.unified_diff(desktop, web, "desktop", "web", lineterm=""))
        self.assertEqual(desktop, web, "the browser decodes differently:\n" + diff)
        self.assertEqual(browser.console_errors(driver), [])
        print("\n".join(line for line in web if "/: " in line))
        print(f"{len(web)} lines the same on the desktop and in the browser")


if __name__ == "__main__":
    NATIVE, WEB_BUILD, FOLDERS = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not os.path.isfile(os.path.join(WEB_BUILD, "decode_pictures.wasm")):
        print(f"no web build in {WEB_BUILD}: build it with tools/web/build.sh")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
