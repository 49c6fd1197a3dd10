#!/usr/bin/python3
"""SMTP double for the tests (Debian's python3-aiosmtpd), on loopback only.

--porta: STARTTLS with the test certificate, required before anything else; AUTH offered only after
TLS and accepting only --usuario with the password in the environment variable QRV_TESTE_SMTP_SENHA.
--porta-sem-tls: a server that offers no STARTTLS (a client must refuse to go on with it).
Each message received is saved in --pasta (or --pasta-sem-tls) as a JSON file with the envelope, the
decoded headers, the HTML body, whether TLS was on and who logged in.
"""
import argparse
import email
import email.policy
import json
import os
import ssl
import threading
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Guarda:
    def __init__(self, pasta):
        self.pasta = pasta
        self.trava = threading.Lock()
        self.conta = 0

    async def handle_DATA(self, server, session, envelope):
        msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
        corpo = msg.get_body(preferencelist=("html", "plain"))
        login = None
        if session.auth_data is not None and isinstance(session.auth_data, LoginPassword):
            login = session.auth_data.login.decode("utf-8", "replace")
        dados = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": list(envelope.rcpt_tos),
            "from": str(msg.get("From", "")),
            "reply_to": str(msg.get("Reply-To", "")),
            "to": str(msg.get("To", "")),
            "subject": str(msg.get("Subject", "")),
            "content_type": msg.get_content_type(),
            "charset": msg.get_content_charset() or "",
            "html": corpo.get_content() if corpo is not None else "",
            "tls": session.ssl is not None,
            "login": login,
        }
        with self.trava:
            self.conta += 1
            nome = os.path.join(self.pasta, "mensagem-%04d.json" % self.conta)
        with open(nome + ".tmp", "w", encoding="utf-8") as f:
            json.dump(dados, f, ensure_ascii=False)
        os.replace(nome + ".tmp", nome)
        return "250 Message accepted for delivery"


def autenticador(usuario, senha):
    def confere(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and session.ssl is not None
              and auth_data.login.decode("utf-8", "replace") == usuario
              and auth_data.password.decode("utf-8", "replace") == senha)
        return AuthResult(success=ok, handled=False, auth_data=auth_data)
    return confere


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--porta", type=int, required=True)
    a.add_argument("--porta-sem-tls", type=int, required=True)
    a.add_argument("--pasta", required=True)
    a.add_argument("--pasta-sem-tls", required=True)
    a.add_argument("--certificado", required=True)
    a.add_argument("--chave", required=True)
    a.add_argument("--usuario", required=True)
    o = a.parse_args()
    senha = os.environ["QRV_TESTE_SMTP_SENHA"]
    contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    contexto.load_cert_chain(o.certificado, o.chave)
    seguro = Controller(Guarda(o.pasta), hostname="127.0.0.1", port=o.porta, tls_context=contexto,
                        require_starttls=True, authenticator=autenticador(o.usuario, senha),
                        auth_required=True, auth_require_tls=True)
    aberto = Controller(Guarda(o.pasta_sem_tls), hostname="127.0.0.1", port=o.porta_sem_tls,
                        authenticator=autenticador(o.usuario, senha), auth_required=False,
                        auth_require_tls=False)
    seguro.start()
    aberto.start()
    try:
        while True:
            time.sleep(3600)
    finally:
        seguro.stop()
        aberto.stop()


if __name__ == "__main__":
    main()
