#!/usr/bin/python3
"""FTP test server for the network tests: pyftpdlib with explicit TLS (AUTH TLS) required on the
control and data connections, one user, loopback only. Like the deny-file settings of production FTP
servers, it refuses to store files whose names match --recusar with "550"."""
import argparse
import fnmatch
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--porta", type=int, required=True)
    p.add_argument("--pasta", required=True)
    p.add_argument("--certificado", required=True)
    p.add_argument("--chave", required=True)
    p.add_argument("--usuario", required=True)
    p.add_argument("--recusar", default="")
    args = p.parse_args()
    senha = os.environ["QRV_TESTE_FTP_SENHA"]  # never on the command line

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.usuario, senha, args.pasta, perm="elradfmwMT")

    recusar = args.recusar

    class DataHandler(TLS_DTPHandler):
        # Clients may start the data connection's TLS handshake before the transfer command (RFC
        # 4217 allows it; libcurl does); pyftpdlib would take that early traffic for a hang-up.
        def readable(self):
            if self._ssl_requested and not self._ssl_established:
                return True
            return super().readable()

    class Handler(TLS_FTPHandler):
        def ftp_STOR(self, file, mode="w"):
            if recusar and fnmatch.fnmatch(os.path.basename(file), recusar):
                self.respond("550 Storing this file name is denied.")
                return None
            return super().ftp_STOR(file, mode)

    Handler.certfile = args.certificado
    Handler.keyfile = args.chave
    Handler.tls_control_required = True
    Handler.tls_data_required = True
    Handler.authorizer = authorizer
    Handler.dtp_handler = DataHandler
    # Clients resume the control connection's TLS session on the data connection; OpenSSL refuses
    # a resumption without a session id context.
    Handler.get_ssl_context().set_session_id(b"quorvanel-teste-ftp")
    Handler.passive_ports = None
    server = FTPServer(("127.0.0.1", args.porta), Handler)
    server.serve_forever()


if __name__ == "__main__":
    main()
