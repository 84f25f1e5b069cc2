#!/usr/bin/env python3
"""A web server on 127.0.0.1 for the picture bundle tests, which can be made to fail.

Usage: bundle_server.py --file BUNDLE [--port N] [--lifetime SECONDS]
Prints the port it listens on as its first line, then serves until its standard input closes
(the test that started it ends) or its lifetime runs out, whichever comes first.

Routes (every one serves the same file):
  /bundle.zip      the file, with Content-Length and byte ranges (206)
  /missing         404
  /cut             the first half with the whole Content-Length, then the connection closes;
                   a request with a range gets the rest, so a resumed download completes
  /badlength       HEAD answers "Content-Length: lots"; GET sends the file without a length
  /slow            the file in eight pieces, 0.15 s apart
  /pause           half of the file, a pause of 1.5 s, then the rest
  /norange         ignores ranges: always the whole file with 200
  /nolength-big    the file, then endless zeros without a length (the cap must stop it)
  /redirect-file   a redirect to a file:// address
  /stall           the headers, then nothing for 4 s
"""
import argparse
import http.server
import os
import re
import sys
import threading
import time


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--file", required=True)
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--lifetime", type=float, default=600)
    args = ap.parse_args()
    with open(args.file, "rb") as f:
        body = f.read()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *a):
            pass

        def range_start(self):
            m = re.match(r"bytes=(\d+)-$", self.headers.get("Range", ""))
            return int(m.group(1)) if m else None

        def send_body(self, data, status=200, length=True, extra=()):
            self.send_response(status)
            if length:
                self.send_header("Content-Length", str(len(data)))
            else:
                self.send_header("Connection", "close")
            for k, v in extra:
                self.send_header(k, v)
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(data)

        def start_whole_body(self):
            """Sends the headers of the whole body, for the paths that then misbehave while
            sending it; a HEAD or a ranged request is answered in full here instead (False)."""
            if self.command == "HEAD" or self.range_start() is not None:
                self.whole_or_range()
                return False
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            return True

        def whole_or_range(self):
            start = self.range_start()
            if start is None:
                self.send_body(body, extra=[("Accept-Ranges", "bytes")])
            elif start >= len(body):
                self.send_body(b"", status=416, extra=[("Content-Range", "bytes */%d" % len(body))])
            else:
                self.send_body(body[start:], status=206,
                               extra=[("Content-Range", "bytes %d-%d/%d" % (start, len(body) - 1, len(body)))])

        def do_HEAD(self):
            self.do_GET()

        def do_GET(self):
            path = self.path.split("?")[0]
            if path == "/bundle.zip":
                self.whole_or_range()
            elif path == "/missing":
                self.send_body(b"no such file", status=404)
            elif path == "/cut":
                if not self.start_whole_body():
                    return
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
            elif path == "/badlength":
                if self.command == "HEAD":
                    self.send_response(200)
                    self.send_header("Content-Length", "lots")
                    self.end_headers()
                else:
                    self.send_body(body, length=False)
                    self.close_connection = True
            elif path in ("/slow", "/pause"):
                if not self.start_whole_body():
                    return
                if path == "/slow":
                    step = max(1, len(body) // 8 + 1)
                    for i in range(0, len(body), step):
                        self.wfile.write(body[i:i + step])
                        self.wfile.flush()
                        time.sleep(0.15)
                else:
                    half = len(body) // 2
                    self.wfile.write(body[:half])
                    self.wfile.flush()
                    time.sleep(1.5)
                    self.wfile.write(body[half:])
            elif path == "/norange":
                self.send_body(body)
            elif path == "/nolength-big":
                self.send_response(200)
                self.send_header("Connection", "close")
                self.end_headers()
                if self.command == "HEAD":
                    return
                self.wfile.write(body)
                zeros = b"\0" * 65536
                try:
                    for _ in range(2000):  # bounded: at most about 128 MB
                        self.wfile.write(zeros)
                except (BrokenPipeError, ConnectionResetError):
                    pass
                self.close_connection = True
            elif path == "/stall":
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.flush()
                time.sleep(4)
                self.close_connection = True
            elif path == "/redirect-file":
                self.send_response(302)
                self.send_header("Location", "file:///etc/hostname")
                self.send_header("Content-Length", "0")
                self.end_headers()
            else:
                self.send_body(b"unknown route", status=404)

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            pass  # a client that hangs up on purpose (the cap, a cancel) is no error here

    server = Server(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()

    # Stops when the test closes our standard input, or after the lifetime at the latest.
    done = threading.Event()

    def watch_stdin():
        try:
            sys.stdin.read()
        finally:
            done.set()

    threading.Thread(target=watch_stdin, daemon=True).start()
    done.wait(args.lifetime)
    server.shutdown()
    os._exit(0)


if __name__ == "__main__":
    main()
