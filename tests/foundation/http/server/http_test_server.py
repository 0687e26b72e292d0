#!/usr/bin/env python3
"""Local HTTP and HTTPS server for the request and download tests.

Listens on 127.0.0.1 only: one plain HTTP port, one HTTPS port whose certificate is signed by a
test CA made here with openssl, and one HTTPS port whose certificate names another host. Writes
"name=port" lines to the port file once every listener is up.

Endpoints:
  /echo            the request as text: method, path, headers, blank line, body
  /status/<n>      answers status n with a small page (empty=1: with no body)
  /stall           accepts and never answers (for time-outs)
  /file/<size>     deterministic bytes with byte ranges; query options:
                     cd=<text>     adds Content-Disposition: attachment; filename=<text>
                     delay=<ms>    pause between 16 KiB chunks
                     cut=<n>       a transfer from offset 0 ends after n bytes (connection closed)
                     short=<n>&id=<t>  from the second request of id t on, the file has n bytes
                     nolength=1    no Content-Length (connection closes at the end)
  /log             "<Range header> <path>" of every /file request so far, one line each ("-" for no
                   Range header)
  /pages/<path>    a file of the server's folder (pages a test wrote), its type from its name
                   (HTML for a nameless type whose content starts with "<");
                   every such request is added to /log as "- <path>"
  /late/<ms>       a small page, answered after ms milliseconds
  /collect/<name>  notes the request in the collection <name> and answers "ok"; while <name> is held
                   it answers nothing until released
  /hold/<name>, /release/<name>   hold or release the requests to /collect/<name>
  /collected/<name>  the collection as a JSON list of {"method", "path", "query", "form", "body",
                   "headers"} (query and form body decoded into objects of texts, the body as it came,
                   the headers as a list of [name, value])
"""
import json
import argparse
import mimetypes
import os
import socketserver
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CHUNK = 16 * 1024
STALL_SECONDS = 120

log_lock = threading.Lock()
range_log = []
short_seen = set()
collections = {}
held = set()
held_changed = threading.Condition(log_lock)


def file_bytes(start, end):
    return bytes((i * 7 + 3) % 251 for i in range(start, end))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def send_body(self, status, body, extra=()):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def read_body(self):
        length = int(self.headers.get("Content-Length", "0"))
        return self.rfile.read(length) if length else b""

    def do_POST(self):
        self.do_GET()

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        parts = url.path.strip("/").split("/")
        if parts[0] == "echo":
            lines = [self.command, self.path] + ["%s: %s" % (k, v) for k, v in self.headers.items()]
            body = ("\n".join(lines) + "\n\n").encode() + self.read_body()
            self.send_body(200, body)
        elif parts[0] == "status":
            self.read_body()
            body = b"" if "empty" in query else b"error page %s" % parts[1].encode()
            self.send_body(int(parts[1]), body)
        elif parts[0] == "stall":
            time.sleep(STALL_SECONDS)
        elif parts[0] == "log":
            with log_lock:
                body = "".join(line + "\n" for line in range_log).encode()
            self.send_body(200, body)
        elif parts[0] == "file":
            self.serve_file(int(parts[1]), query)
        elif parts[0] == "pages":
            self.serve_page("/".join(parts[1:]))
        elif parts[0] == "collect":
            self.collect(parts[1], url, query)
        elif parts[0] in ("hold", "release"):
            with held_changed:
                (held.add if parts[0] == "hold" else held.discard)(parts[1])
                held_changed.notify_all()
            self.send_body(200, b"ok")
        elif parts[0] == "collected":
            with log_lock:
                body = json.dumps(collections.get(parts[1], []), ensure_ascii=False).encode()
            self.send_body(200, body, [("Content-Type", "application/json")])
        elif parts[0] == "late":
            time.sleep(int(parts[1]) / 1000.0)
            self.send_body(200, b"<html><body>late</body></html>", [("Content-Type", "text/html")])
        else:
            self.send_body(404, b"no such endpoint")

    def collect(self, name, url, query):
        body = self.read_body().decode("utf-8", "replace")
        form = dict(urllib.parse.parse_qsl(body, keep_blank_values=True)) if self.command == "POST" else {}
        with held_changed:
            held_changed.wait_for(lambda: name not in held, STALL_SECONDS)
            collections.setdefault(name, []).append(
                {"method": self.command, "path": url.path, "query": query, "form": form, "body": body,
                 "headers": [[k, v] for k, v in self.headers.items()]})
        self.send_body(200, b"ok")

    def serve_page(self, relative):
        with log_lock:
            range_log.append("- " + self.path)
        root = os.path.realpath(self.server.pages_folder)
        path = os.path.realpath(os.path.join(root, relative))
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            self.send_body(404, b"no such page")
            return
        with open(path, "rb") as f:
            body = f.read()
        # A page at an address without a file type (as a service's "Index/Ad/newClientAd") is
        # HTML when it reads as markup.
        markup = "text/html; charset=utf-8" if body.lstrip().startswith(b"<") else None
        kind = mimetypes.guess_type(path)[0] or markup or "application/octet-stream"
        self.send_body(200, body, [("Content-Type", kind)])

    def serve_file(self, size, query):
        requested = self.headers.get("Range")
        with log_lock:
            range_log.append("%s %s" % (requested or "-", self.path))
            if "short" in query:
                token = query.get("id", "")
                if token in short_seen:
                    size = int(query["short"])
                short_seen.add(token)
        start = 0
        if requested and requested.startswith("bytes="):
            start = int(requested[len("bytes="):].split("-")[0])
        if start > size or (start == size and size > 0):
            self.send_body(416, b"", [("Content-Range", "bytes */%d" % size)])
            return
        status = 206 if requested else 200
        self.send_response(status)
        if "nolength" in query:
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(size - start))
        self.send_header("Accept-Ranges", "bytes")
        if requested:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, size - 1, size))
        if "cd" in query:
            self.send_header("Content-Disposition", "attachment; filename=%s" % query["cd"])
        self.end_headers()
        if self.command == "HEAD":
            return
        stop = size
        if "cut" in query and start == 0:
            stop = min(size, int(query["cut"]))
        delay = int(query.get("delay", "0")) / 1000.0
        try:
            position = start
            while position < stop:
                end = min(stop, position + CHUNK)
                self.wfile.write(file_bytes(position, end))
                self.wfile.flush()
                position = end
                if delay:
                    time.sleep(delay)
        except (BrokenPipeError, ConnectionResetError):
            pass
        if stop < size:
            self.close_connection = True


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    pages_folder = "."


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# Elliptic-curve keys: every test process makes four, and an RSA key took a quarter of a second of
# processor time each where one of these takes a few milliseconds.
NEW_KEY = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1"]


def make_ca(folder, name):
    key = os.path.join(folder, name + ".key")
    cert = os.path.join(folder, name + ".pem")
    openssl("req", "-x509", *NEW_KEY, "-nodes", "-keyout", key, "-out", cert, "-days", "2",
            "-subj", "/CN=Velmaris Test " + name, "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return key, cert


def make_leaf(folder, name, ca_key, ca_cert, alt_names):
    key = os.path.join(folder, name + ".key")
    csr = os.path.join(folder, name + ".csr")
    cert = os.path.join(folder, name + ".pem")
    ext = os.path.join(folder, name + ".ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n" % alt_names)
    openssl("req", *NEW_KEY, "-nodes", "-keyout", key, "-out", csr, "-subj", "/CN=" + name)
    openssl("x509", "-req", "-in", csr, "-CA", ca_cert, "-CAkey", ca_key, "-CAcreateserial", "-out", cert,
            "-days", "2", "-extfile", ext)
    return key, cert


def start(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def tls_server(key, cert):
    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True, help="where the certificates and the port file go")
    args = parser.parse_args()
    Server.pages_folder = args.folder
    ca_key, ca_cert = make_ca(args.folder, "ca")
    make_ca(args.folder, "other-ca")
    good = make_leaf(args.folder, "server", ca_key, ca_cert, "IP:127.0.0.1")
    wrong = make_leaf(args.folder, "wrong-host", ca_key, ca_cert, "DNS:other.invalid")
    ports = {
        "http": start(Server(("127.0.0.1", 0), Handler)),
        "https": start(tls_server(*good)),
        "https_wrong_host": start(tls_server(*wrong)),
    }
    temporary = os.path.join(args.folder, "ports.tmp")
    with open(temporary, "w") as f:
        f.write("".join("%s=%d\n" % item for item in ports.items()))
    os.rename(temporary, os.path.join(args.folder, "ports"))
    # Ends with the test process that started it, even when that one never gets to stop it.
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.5)


if __name__ == "__main__":
    sys.exit(main())
