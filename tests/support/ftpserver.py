"""FTP (optionally explicit TLS) and HTTP on 127.0.0.1 over one folder, for the publish tests.

Prints "FTP <port> HTTP <port>" once both listen. With --stop-after N the process ends right after the
Nth stored file, as a server that goes away in the middle of an upload; with --drop-after-bytes N it ends
once N bytes of uploads arrived, in the middle of a file. --throttle N receives at most N bytes a second, so
that a client can be stopped while a file is on its way. --max-connections N turns away a client's
connections beyond N. --http-status N makes the HTTP server answer every
request with that status and a page of its own, as another site or an error page would.
"""
import argparse
import functools
import logging
import http.server
import os
import socket
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def make_certificate(cert_path, key_path):
    import datetime
    import ipaddress
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    now = datetime.datetime.now(datetime.timezone.utc)
    cert = (x509.CertificateBuilder().subject_name(name).issuer_name(name).public_key(key.public_key())
            .serial_number(x509.random_serial_number())
            .not_valid_before(now - datetime.timedelta(days=1)).not_valid_after(now + datetime.timedelta(days=2))
            .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]), False)
            .add_extension(x509.BasicConstraints(ca=True, path_length=None), True)
            .sign(key, hashes.SHA256()))
    with open(key_path, "wb") as f:
        f.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                  serialization.NoEncryption()))
    with open(cert_path, "wb") as f:
        f.write(cert.public_bytes(serialization.Encoding.PEM))


class QuietHttp(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def fixed_answer(status):
    class FixedAnswer(QuietHttp):
        def do_GET(self):
            body = b"<html><body>Eine andere Seite</body></html>"
            self.send_response(status)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
    return FixedAnswer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="haendler")
    parser.add_argument("--password", default="geheim")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--tls-dir", help="folder for a throw-away certificate (cert.pem, key.pem)")
    parser.add_argument("--stop-after", type=int, default=0)
    parser.add_argument("--drop-after-bytes", type=int, default=0)
    parser.add_argument("--throttle", type=int, default=0)
    parser.add_argument("--max-connections", type=int, default=0)
    parser.add_argument("--http-status", type=int, default=0)
    args = parser.parse_args()

    received = [0]

    class CountingDtp(ThrottledDTPHandler):
        read_limit = args.throttle

        def recv(self, buffer_size):
            chunk = super().recv(buffer_size)
            received[0] += len(chunk)
            if args.drop_after_bytes and received[0] >= args.drop_after_bytes:
                os._exit(0)
            return chunk

    handler = FTPHandler
    if args.throttle or args.drop_after_bytes:
        handler = type("PlainHandler", (FTPHandler,), {"dtp_handler": CountingDtp})
    if args.tls_dir:
        cert = os.path.join(args.tls_dir, "cert.pem")
        key = os.path.join(args.tls_dir, "key.pem")
        if not os.path.exists(cert):
            make_certificate(cert, key)

        class Dtp(TLS_DTPHandler):
            # Clients may shake hands on the data connection before they send STOR; pyftpdlib would take
            # that early traffic for a hang-up.
            def readable(self):
                return True if self._ssl_accepting else super().readable()

        class Tls(TLS_FTPHandler):
            dtp_handler = Dtp

        Tls.certfile = cert
        Tls.keyfile = key
        handler = Tls

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    stored = [0]

    class Handler(handler):
        def on_connect(self):
            # Replies go out at once instead of waiting for the client's delayed acknowledgement.
            self.socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

        def on_file_received(self, file):
            stored[0] += 1
            if args.stop_after and stored[0] >= args.stop_after:
                os._exit(0)

    Handler.authorizer = authorizer
    Handler.passive_ports = None
    Handler.banner = "ready"
    Handler.auth_failed_timeout = 0.1
    # Only faults: nobody reads the log while the server runs, and a full pipe would stall it.
    from pyftpdlib.log import config_logging
    config_logging(level=logging.WARNING)
    ftp = FTPServer(("127.0.0.1", args.port), Handler)
    ftp.max_cons_per_ip = args.max_connections
    web_handler = fixed_answer(args.http_status) if args.http_status else QuietHttp
    web = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(web_handler, directory=args.root))
    threading.Thread(target=web.serve_forever, daemon=True).start()
    print("FTP %d HTTP %d" % (ftp.address[1], web.server_address[1]), flush=True)
    ftp.serve_forever(handle_exit=False)


if __name__ == "__main__":
    sys.exit(main())
