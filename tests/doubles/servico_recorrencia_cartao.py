#!/usr/bin/python3
"""Double of the card gateway's recurring-payment interface (XML over HTTPS), on loopback.

The client posts an "api-request" with its merchant id and key and the command "cancel-recurring".
A merchant key other than --chave is answered with an "api-error". The order id chooses the answer:
  JA-CANCELADA...  "api-response" with errorCode 1 and the gateway's text for a recurrence already
                   cancelled (with a trailing blank);
  ERRO...          "api-error" with errorCode 1 and errorMsg "Pedido inexistente";
  LIXO...          a body that is no XML;
  anything else    "api-response" with errorCode 0 and the time of the answer.
"""
import argparse
import http.server
import ssl
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape


class Gateway(http.server.BaseHTTPRequestHandler):
    chave = ""

    def log_message(self, formato, *args):
        pass

    def _responde(self, status, corpo, tipo="text/xml"):
        dados = corpo.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def _erro(self, codigo, texto):
        self._responde(200, "<api-error><errorCode>%s</errorCode><errorMsg>%s</errorMsg></api-error>"
                       % (escape(codigo), escape(texto)))

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho) if tamanho else b""
        try:
            raiz = ET.fromstring(corpo)
        except ET.ParseError:
            self._erro("2", "XML invalido")
            return
        if raiz.tag != "api-request" or raiz.findtext("command") != "cancel-recurring":
            self._erro("2", "Comando invalido")
            return
        if raiz.findtext("verification/merchantKey") != Gateway.chave or not raiz.findtext("verification/merchantId"):
            self._erro("1", "Invalid merchant")
            return
        pedido = raiz.findtext("request/orderID") or ""
        if pedido.startswith("JA-CANCELADA"):
            self._responde(200, "<api-response><errorCode>1</errorCode><errorMessage>The recurring status is equals "
                           "to CANCELLED. It cannot be cancel </errorMessage><time>1740835800000</time></api-response>")
        elif pedido.startswith("ERRO"):
            self._erro("1", "Pedido inexistente")
        elif pedido.startswith("LIXO"):
            self._responde(200, "<html>erro", "text/html")
        else:
            self._responde(200, "<api-response><errorCode>0</errorCode><errorMessage></errorMessage>"
                           "<time>1740835800123</time></api-response>")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--porta", type=int, required=True)
    p.add_argument("--certificado", required=True)
    p.add_argument("--chave", required=True)
    p.add_argument("--chave-do-comerciante", required=True)
    a = p.parse_args()
    Gateway.chave = a.chave_do_comerciante
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", a.porta), Gateway)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(a.certificado, a.chave)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    servidor.serve_forever()


if __name__ == "__main__":
    main()
