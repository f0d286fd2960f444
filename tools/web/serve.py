#!/usr/bin/python3
"""Serves the web edition's folder on loopback, as any static web server
would, and hands a browser that accepts gzip the compressed twin of a file
where the folder has one (somnara.wasm.gz beside somnara.wasm), as servers
set up for static sites do.

usage: serve.py SITE_DIR [--port 8080]"""

import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".json": "application/json",
        ".svg": "image/svg+xml",
        ".TXT": "text/plain; charset=windows-1252",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        compressed = path + ".gz"
        if "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(compressed):
            try:
                f = open(compressed, "rb")
            except OSError:
                return super().send_head()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return f
        return super().send_head()

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=os.path.abspath(args.site))
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    print(f"Somnara's web edition: http://{args.bind}:{server.server_address[1]}/ (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
