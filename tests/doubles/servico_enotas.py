#!/usr/bin/python3
"""Double of the eNotas service-invoice gateway (JSON over HTTPS), on loopback.

Every request must carry "Authorization: Basic <--chave-da-api>", else 401 with the gateway's array
of errors. The company id in the path chooses the answer of an emission:
  empresa-400, empresa-500, empresa-422   that status (400 and 500 with a body that is no JSON);
  empresa-401, empresa-403                that status with [{"codigo": ..., "mensagem": ...}];
  empresa-lixo                            200 with a body that is no JSON;
  empresa-pagina                          200 with a whole HTML page of about 300 KB (a proxy's page);
  any other                               200 {"nfeId": "nfe-<idExterno>"}; the invoice is kept.
Status, cancellation and PDF address an invoice by its external id (".../nfes/porIdExterno/<id>"):
an emitted invoice has the status "Autorizada" until cancelled ("Cancelada"); the external ids below
9000 that were never emitted are unknown (404); from 9000 on they answer fixed cases:
  9001 AguardandoAutorizacao   9002 Autorizada (motivo "")   9003 Negada (motivo "CPF inválido")
  9400 400 with the array of errors   9401 401   9403 403   9500 500
  9666 a PDF link on another host  9667 a PDF link over plain http
A status answer also carries "linkDownloadPDF"; the PDF link of the others is https://127.0.0.1:<porta>/pdf/<id>.pdf. GET /envios lists the external
ids of every emission received, in order, each after its customer's name ("nome|id").
"""
import argparse
import http.server
import json
import re
import ssl

FIXOS = {9001: ("AguardandoAutorizacao", "Em fila"), 9002: ("Autorizada", ""), 9003: ("Negada", "CPF inválido")}
ERROS = {9401: 401, 9403: 403}


class ENotas(http.server.BaseHTTPRequestHandler):
    chave = ""
    porta = 0
    notas = {}
    envios = []

    def log_message(self, formato, *args):
        pass

    def _responde(self, status, corpo, tipo="application/json"):
        dados = corpo if isinstance(corpo, bytes) else corpo.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def _erros(self, status, codigo, mensagem):
        self._responde(status, json.dumps([{"codigo": codigo, "mensagem": mensagem}], ensure_ascii=False))

    def _autorizado(self):
        if self.headers.get("Authorization") != "Basic " + ENotas.chave:
            self._erros(401, "AUT", "Chave de API inválida")
            return False
        return True

    def _nota(self, metodo):
        m = re.fullmatch(r"/v1/empresas/([^/]+)/nfes/porIdExterno/(\d+)", self.path)
        if not m:
            self._responde(404, "{}")
            return
        empresa, externo = m.group(1), int(m.group(2))
        if externo in ERROS:
            self._erros(ERROS[externo], str(ERROS[externo]), "Acesso negado à nota")
        elif externo == 9400:
            self._erros(400, "400", "Nota sem PDF")
        elif externo == 9500:
            self._responde(500, "erro interno", "text/plain")
        elif metodo == "cancela":
            # The fixed cases keep their status, so that runs side by side see the same answers.
            if externo not in FIXOS:
                ENotas.notas[externo] = ("Cancelada", "")
            self._responde(200, "{}")
        else:
            estado = ENotas.notas.get(externo) or FIXOS.get(externo)
            if estado is None and externo < 9000:
                self._responde(404, "{}")
                return
            estado = estado or ("Autorizada", "")
            if externo == 9666:
                link = "https://outro-servidor.invalid/%d.pdf" % externo
            elif externo == 9667:
                link = "http://127.0.0.1:%d/pdf/%d.pdf" % (ENotas.porta, externo)
            else:
                link = "https://127.0.0.1:%d/pdf/%d.pdf" % (ENotas.porta, externo)
            self._responde(200, json.dumps({"status": estado[0], "motivoStatus": estado[1], "linkDownloadPDF": link},
                                           ensure_ascii=False))

    def do_GET(self):
        m = re.fullmatch(r"/pdf/(\d+)\.pdf", self.path)
        if m:
            self._responde(200, b"%PDF-1.4\n% nota " + m.group(1).encode() + b"\n%%EOF\n", "application/pdf")
            return
        if self.path == "/envios":
            self._responde(200, json.dumps(ENotas.envios))
            return
        if self._autorizado():
            self._nota("consulta")

    def do_DELETE(self):
        if self._autorizado():
            self._nota("cancela")

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho) if tamanho else b""
        if not self._autorizado():
            return
        m = re.fullmatch(r"/v1/empresas/([^/]+)/nfes", self.path)
        if not m:
            self._responde(404, "{}")
            return
        empresa = m.group(1)
        try:
            nota = json.loads(corpo)
            externo = int(nota["idExterno"])
        except (ValueError, KeyError, TypeError):
            self._erros(400, "JSON", "Corpo inválido")
            return
        ENotas.envios.append("%s|%d" % ((nota.get("cliente") or {}).get("nome", ""), externo))
        if empresa in ("empresa-400", "empresa-500"):
            self._responde(int(empresa[-3:]), "<html>erro</html>", "text/html")
        elif empresa in ("empresa-401", "empresa-403"):
            self._erros(int(empresa[-3:]), empresa[-3:], "Empresa sem permissão")
        elif empresa == "empresa-422":
            self._responde(422, "{}")
        elif empresa == "empresa-lixo":
            self._responde(200, "<html>ok</html>", "text/html")
        elif empresa == "empresa-pagina":
            linhas = "".join("<p>linha %d do aviso\r\n\t</p>\n" % i for i in range(10000))
            self._responde(200, "<html>\n<body>\n" + linhas + "</body></html>", "text/html")
        else:
            ENotas.notas[externo] = ("Autorizada", "")
            self._responde(200, json.dumps({"nfeId": "nfe-%d" % externo}))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--porta", type=int, required=True)
    p.add_argument("--certificado", required=True)
    p.add_argument("--chave", required=True)
    p.add_argument("--chave-da-api", required=True)
    a = p.parse_args()
    ENotas.chave = a.chave_da_api
    ENotas.porta = a.porta
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", a.porta), ENotas)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(a.certificado, a.chave)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    servidor.serve_forever()


if __name__ == "__main__":
    main()
