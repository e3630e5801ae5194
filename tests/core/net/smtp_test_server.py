#!/usr/bin/python3
"""A loopback SMTP server for the client tests, on aiosmtpd.

Usage: smtp_test_server.py OUTDIR [--auth USER:PASSWORD] [--reject-rcpt ADDRESS]
       [--tls CERT KEY] [--require-starttls] [--port N]

--port listens on that port (a client gives 587 its own rules) instead of a
free one; while another test holds it, the server waits for it up to a
minute.

Prints the port on the first line of stdout once it listens. Every message
received is written to OUTDIR/mail-N.eml, and what a mail reader makes of its
headers and its text (decoded and unfolded by Python's email package) to
OUTDIR/mail-N.json; every command line the client sent
is appended to OUTDIR/commands.log (AUTH arguments included, so a test can
see whether credentials crossed the wire).
"""
import argparse
import email
import email.policy
import json
import os
import signal
import socket
import ssl
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult


class Recorder:
    def __init__(self, outdir, reject):
        self.outdir = outdir
        self.reject = reject
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address == self.reject:
            return "550 5.1.1 Mailbox unavailable: " + address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.outdir, "mail-%d.eml" % self.count)
        with open(path + ".part", "wb") as f:
            f.write(("X-Envelope-From: %s\r\n" % envelope.mail_from).encode())
            f.write(("X-Envelope-To: %s\r\n" % ",".join(envelope.rcpt_tos)).encode())
            f.write(envelope.original_content)
        os.rename(path + ".part", path)
        with open(path[:-4] + ".json", "w", encoding="utf-8") as f:
            json.dump(read_headers(envelope.original_content), f)
        return "250 2.0.0 Message accepted"


def read_headers(content):
    """The headers and the text as a mail reader shows them, and the raw header lines' widths."""
    msg = email.message_from_bytes(content, policy=email.policy.default)
    head = content.split(b"\r\n\r\n", 1)[0].split(b"\r\n")

    def mailboxes(name):
        header = msg[name]
        if header is None:
            return []
        return [[a.display_name, a.addr_spec] for a in header.addresses]

    body = msg.get_body(preferencelist=("plain", "html"))
    return {
        "subject": str(msg["subject"]),
        "text": body.get_content() if body is not None else None,
        "from": mailboxes("from"),
        "to": mailboxes("to"),
        "names": [k for k in msg.keys()],
        "attachments": [part.get_filename() for part in msg.iter_attachments()],
        "longestHeaderLine": max(len(line) for line in head),
        "defects": [type(d).__name__ for d in msg.defects],
    }


def main():
    p = argparse.ArgumentParser()
    p.add_argument("outdir")
    p.add_argument("--auth")
    p.add_argument("--reject-rcpt")
    p.add_argument("--tls", nargs=2)
    p.add_argument("--require-starttls", action="store_true")
    p.add_argument("--port", type=int, default=0)
    a = p.parse_args()

    log = open(os.path.join(a.outdir, "commands.log"), "a", buffering=1)

    class Smtp(SMTP):
        async def smtp_AUTH(self, arg):
            log.write("AUTH %s\n" % arg)
            return await super().smtp_AUTH(arg)

        async def smtp_MAIL(self, arg):
            log.write("MAIL %s\n" % arg)
            return await super().smtp_MAIL(arg)

        async def smtp_STARTTLS(self, arg):
            log.write("STARTTLS\n")
            return await super().smtp_STARTTLS(arg)

    def authenticator(server, session, envelope, mechanism, auth_data):
        user, password = a.auth.split(":", 1)
        ok = auth_data.login.decode() == user and auth_data.password.decode() == password
        return AuthResult(success=ok, handled=False)

    tls = None
    if a.tls:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(a.tls[0], a.tls[1])

    kwargs = dict(
        auth_require_tls=bool(a.tls),
        tls_context=tls,
        require_starttls=a.require_starttls,
    )
    if a.auth:
        kwargs["authenticator"] = authenticator

    port = a.port
    if not port:
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            port = s.getsockname()[1]

    class Ctl(Controller):
        def factory(self):
            return Smtp(self.handler, **kwargs)

    deadline = time.monotonic() + 60
    while True:
        ctl = Ctl(Recorder(a.outdir, a.reject_rcpt), hostname="127.0.0.1", port=port)
        try:
            ctl.start()
            break
        except Exception:
            # Only a fixed port can be taken by another test.
            if not a.port or time.monotonic() > deadline:
                raise
            time.sleep(0.2)
    print(port, flush=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    try:
        sys.stdin.read()  # ends when the test closes its end
    finally:
        ctl.stop()


if __name__ == "__main__":
    main()
