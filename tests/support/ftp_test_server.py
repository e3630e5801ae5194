#!/usr/bin/python3
"""A loopback FTP server for the upload tests, on pyftpdlib.

Usage: ftp_test_server.py ROOT LOGDIR --user USER --password PASSWORD
       [--tls CERT KEY]

Listens on 127.0.0.1 at a free port and prints the port on the first line of
stdout. ROOT is the user's login folder. Without --tls the server refuses
AUTH TLS (a plain server); with it the server offers explicit TLS for the
control and data channels. Every command the client sent is appended to
LOGDIR/commands.log, one a line, the argument of PASS left out. The server
ends when its standard input closes.
"""
import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("root")
    p.add_argument("logdir")
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    a = p.parse_args()

    log_path = os.path.join(a.logdir, "commands.log")
    base = FTPHandler
    if a.tls:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        base = TLS_FTPHandler

        class Dtp(TLS_DTPHandler):
            # A client may start the data channel's handshake as soon as it
            # connects, before its STOR: pyftpdlib would take that early
            # data for a dropped connection and close it.
            def readable(self):
                if self._ssl_accepting or self._ssl_want_read:
                    return True
                return super().readable()

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            with open(log_path, "a", encoding="utf-8") as f:
                f.write(cmd + ("" if cmd == "PASS" or not arg else " " + arg) + "\n")
            if cmd == "AUTH" and not a.tls:
                self.respond("502 Command not implemented.")
                return
            return super().pre_process_command(line, cmd, arg)

    auth = DummyAuthorizer()
    auth.add_user(a.user, a.password, a.root, perm="elradfmwMT")
    Handler.authorizer = auth
    Handler.passive_ports = None
    if a.tls:
        Handler.certfile = a.tls[0]
        Handler.keyfile = a.tls[1]
        Handler.tls_control_required = False
        Handler.tls_data_required = False
        Handler.dtp_handler = Dtp

    config_logging(level=logging.WARNING)
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)

    def stop_on_eof():
        sys.stdin.read()
        server.close_all()
        os._exit(0)

    threading.Thread(target=stop_on_eof, daemon=True).start()
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    main()
