"""Loopback HTTP servers for the browser tests.

  server.py static DIR    serves DIR
  server.py capture       answers every POST with a short page and keeps its form fields;
                          GET /last returns the fields of the last POST as JSON

Binds 127.0.0.1 on a free port and prints "PORT <n>" once it listens.
"""
import http.server
import json
import sys
import urllib.parse


class Capture(http.server.BaseHTTPRequestHandler):
    last = None
    count = 0

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8")
        Capture.count += 1
        Capture.last = {
            "count": Capture.count,
            "path": self.path,
            "contentType": self.headers.get("Content-Type", ""),
            "fields": dict(urllib.parse.parse_qsl(body, keep_blank_values=True)),
        }
        page = '<!DOCTYPE html><html lang="de"><head><meta charset="utf-8"><title>Danke</title></head>' \
               '<body><h1 id="danke">Bestellung eingegangen</h1></body></html>'
        self.reply(200, "text/html; charset=utf-8", page.encode("utf-8"))

    def do_GET(self):
        if self.path == "/last":
            answer = Capture.last or {"count": 0}
            self.reply(200, "application/json", json.dumps(answer).encode("utf-8"))
        else:
            self.reply(404, "text/plain", b"not found")

    def reply(self, status, kind, data):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


class Static(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "static":
        folder = sys.argv[2]
        handler = lambda *a, **k: Static(*a, directory=folder, **k)
    elif len(sys.argv) == 2 and sys.argv[1] == "capture":
        handler = Capture
    else:
        sys.exit(__doc__)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
