#!/usr/bin/python3
"""Double of the Santander PIX registration service, over HTTPS on loopback.

The client posts to the configured address followed directly by the slip's twenty fields, percent-encoded
and separated by ",". The first segment of the path chooses the answer:
  /aceita/...  a JSON object with "codQrcode", "codUrlQrcode", "linDig" and "cdBarra"; the QR code text
               carries the decoded payer name, address, district and nosso numero, so a test sees what
               arrived;
  /vazio/...   the same object with "codQrcode" empty (nothing registered);
  /recusa/...  HTTP 422 with an error text;
  /demora/...  waits longer than any client time-out before answering;
  /lixo/...    a body that is no JSON.
A request that does not carry exactly twenty fields is refused with HTTP 400.
"""
import argparse
import http.server
import json
import ssl
import time
import urllib.parse


class Servico(http.server.BaseHTTPRequestHandler):
    def log_message(self, formato, *args):
        pass

    def _responde(self, status, corpo, tipo="application/json"):
        dados = corpo.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        if tamanho:
            self.rfile.read(tamanho)
        caminho = self.path.lstrip("/")
        modo, _, resto = caminho.partition("/")
        # The fields follow the last "=" of the address (".../registrar?dados=").
        dados = resto.rsplit("=", 1)[-1]
        campos = [urllib.parse.unquote(c) for c in dados.split(",")]
        if len(campos) != 20:
            self._responde(400, json.dumps({"erro": "esperados 20 campos, recebidos %d" % len(campos)}))
            return
        if modo == "demora":
            time.sleep(30)
        if modo == "recusa":
            self._responde(422, json.dumps({"erro": "convenio recusado"}))
            return
        if modo == "lixo":
            self._responde(200, "<html>erro interno</html>", "text/html")
            return
        nosso_numero = campos[10]
        resposta = {
            "codQrcode": "" if modo == "vazio" else "PIX|" + "|".join([campos[4], campos[5], campos[6], nosso_numero]),
            "codUrlQrcode": "pix.santander.teste/qr/" + nosso_numero,
            "linDig": "LINHA " + nosso_numero,
            "cdBarra": "BARRA" + nosso_numero,
        }
        self._responde(200, json.dumps(resposta))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--porta", type=int, required=True)
    p.add_argument("--certificado", required=True)
    p.add_argument("--chave", required=True)
    a = p.parse_args()
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", a.porta), Servico)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(a.certificado, a.chave)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    servidor.serve_forever()


if __name__ == "__main__":
    main()
