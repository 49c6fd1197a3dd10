#!/usr/bin/python3
"""Double of a REST bank's web interface (BV or Itau), over HTTPS on loopback.

  --banco bv    the token endpoint /auth/oauth/v2/token and the slip interface
                /v1/atacado/cobranca//boletos/incluir and .../boletos/atualizar;
  --banco itau  the token endpoint /api/oauth/token, /pix_recebimentos_conciliacoes/v2/boletos_pix and
                the slip query GET /boletoscash/v2/boletos?id_beneficiario=&codigo_carteira=&nosso_numero=
                &view=specific; with --ca, every connection must present a client certificate signed by
                that authority.

The token endpoint takes the form client_id, client_secret, grant_type=client_credentials (in that
order), refuses another secret than --segredo with 401 and answers a new token valid for 3600 seconds.
The slip query demands a token issued to the client of its "x-itau-apikey" header (401 otherwise),
keeps its query and headers in --pasta (itau-boletos.consulta, itau-boletos.cabecalhos) and answers
by the first segment of the path: /aceita/ the slip of that nosso numero, /recusa/ HTTP 404, /lixo/ a
body that is no JSON.
The slip endpoints demand "Authorization: Bearer" with a token this double issued (401 otherwise: a
token the bank revoked before its time is one it no longer knows), keep the last body received in
--pasta (bv-incluir.json, bv-atualizar.json, itau-boletos_pix.json) and its headers (same name,
.cabecalhos), append every body received to a log of its own (same name, .pedidos, one line each), and
answer by the first segment of the path:
  /aceita/...      the registration: bar code, digitable line and PIX data;
  /recusa/...      HTTP 422 with an error text (the write-off: 200 with "codigo" 5);
  /expira/...      HTTP 401, the token taken as expired;
  /demora/...      waits longer than any client time-out;
  /lixo/...        a body that is no JSON;
  /semtoken/...    the token endpoint answers 401 (only the token endpoint differs).
A mode may carry a mark after "+" ("/aceita+baixa/..."): it answers as the mode and keeps its files
under names with the mark ("bv-atualizar+baixa.json"), so that tests running at once do not read
each other's requests.
"""
import argparse
import http.server
import json
import os
import ssl
import threading
import time
import urllib.parse
import uuid

TOKENS = {}  # token -> the client it was issued to
TRAVA = threading.Lock()


def linha_e_barras(nosso_numero):
    barras = ("34191" + nosso_numero.rjust(10, "0") * 4)[:44]
    linha = ("34191" + nosso_numero.rjust(10, "0") * 5)[:47]
    return linha, barras


class Servico(http.server.BaseHTTPRequestHandler):
    args = None

    def log_message(self, formato, *args):
        pass

    def _responde(self, status, corpo, tipo="application/json"):
        dados = corpo.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def _guarda_cabecalhos(self, nome):
        with open(os.path.join(self.args.pasta, nome + ".cabecalhos"), "w") as f:
            for chave, valor in self.headers.items():
                if chave.lower() != "authorization":
                    f.write("%s: %s\n" % (chave, valor))

    def _token(self, modo, corpo):
        campos = urllib.parse.parse_qsl(corpo.decode("utf-8"), keep_blank_values=True)
        nomes = [n for n, _ in campos]
        valores = dict(campos)
        if nomes != ["client_id", "client_secret", "grant_type"] or valores["grant_type"] != "client_credentials":
            self._responde(400, json.dumps({"error": "invalid_request"}))
            return
        if modo == "semtoken" or valores["client_secret"] != self.args.segredo:
            self._responde(401, json.dumps({"error": "invalid_client"}))
            return
        token = "tok-" + uuid.uuid4().hex
        with TRAVA:
            TOKENS[token] = valores["client_id"]
        self._responde(200, json.dumps({"access_token": token, "token_type": "Bearer", "expires_in": 3600}))

    def _modo(self):
        """The mode, its mark ("" without one) and the rest of the path."""
        modo, _, resto = self.path.lstrip("/").partition("/")
        modo, _, marca = modo.partition("+")
        return modo, ("+" + marca if marca else ""), resto

    def do_GET(self):
        modo, marca, resto = self._modo()
        caminho, _, consulta = ("/" + resto).partition("?")
        if caminho != "/boletoscash/v2/boletos":
            self._responde(404, json.dumps({"erro": "caminho desconhecido " + caminho}))
            return
        autorizacao = self.headers.get("Authorization", "")
        with TRAVA:
            cliente = TOKENS.get(autorizacao[7:]) if autorizacao.startswith("Bearer ") else None
        if cliente is None or cliente != self.headers.get("x-itau-apikey"):
            self._responde(401, json.dumps({"erro": "token invalido ou de outro cliente"}))
            return
        with open(os.path.join(self.args.pasta, "itau-boletos" + marca + ".consulta"), "w") as f:
            f.write(consulta)
        self._guarda_cabecalhos("itau-boletos" + marca)
        if modo == "lixo":
            self._responde(200, "<html>erro interno</html>", "text/html")
            return
        if modo == "recusa":
            self._responde(404, json.dumps({"mensagem": "boleto nao encontrado"}))
            return
        nosso_numero = dict(urllib.parse.parse_qsl(consulta)).get("nosso_numero", "")
        linha, barras = linha_e_barras(nosso_numero)
        self._responde(200, json.dumps({"data": [{"dado_boleto": {"dados_individuais_boleto": [{
            "texto_seu_numero": "0000000123", "numero_nosso_numero": nosso_numero, "dac_titulo": "7",
            "numero_linha_digitavel": linha, "codigo_barras": barras, "situacao_geral_boleto": "Em Aberto",
            "status_vencimento": "a vencer"}]}}]}))

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length") or 0)
        corpo = self.rfile.read(tamanho) if tamanho else b""
        modo, marca, caminho = self._modo()
        caminho = "/" + caminho
        if caminho in ("/auth/oauth/v2/token", "/api/oauth/token"):
            self._token(modo, corpo)
            return
        nomes = {
            "/v1/atacado/cobranca//boletos/incluir": "bv-incluir",
            "/v1/atacado/cobranca//boletos/atualizar": "bv-atualizar",
            "/pix_recebimentos_conciliacoes/v2/boletos_pix": "itau-boletos_pix",
        }
        nome = nomes.get(caminho)
        if nome is None:
            self._responde(404, json.dumps({"erro": "caminho desconhecido " + caminho}))
            return
        autorizacao = self.headers.get("Authorization", "")
        with TRAVA:
            conhecido = autorizacao.startswith("Bearer ") and autorizacao[7:] in TOKENS
        if not conhecido or modo == "expira":
            self._responde(401, json.dumps({"erro": "token invalido ou expirado"}))
            return
        with open(os.path.join(self.args.pasta, nome + marca + ".json"), "wb") as f:
            f.write(corpo)
        with TRAVA, open(os.path.join(self.args.pasta, nome + marca + ".pedidos"), "ab") as f:
            f.write(corpo.rstrip(b"\r\n") + b"\n")
        self._guarda_cabecalhos(nome + marca)
        if modo == "demora":
            time.sleep(30)
        if modo == "lixo":
            self._responde(200, "<html>erro interno</html>", "text/html")
            return
        pedido = json.loads(corpo.decode("utf-8"))
        if nome == "bv-atualizar":
            codigo, mensagem = (0, "Baixa solicitada") if modo == "aceita" else (5, "Titulo nao encontrado")
            self._responde(200, json.dumps({"retorno": {"codigo": codigo, "mensagem": mensagem}}))
            return
        if modo == "recusa":
            self._responde(422, json.dumps({"mensagem": "pagador invalido"}))
            return
        if nome == "bv-incluir":
            nosso_numero = pedido["identificadorNossoNumero"]
            linha, barras = linha_e_barras(nosso_numero)
            resposta = {"boletoPagamento": {
                "numeroCodigoBarras": barras, "numeroLinhaDigitavel": linha,
                "dataVencimentoTitulo": pedido["titulo"]["dataVencimento"], "valorTitulo": pedido["titulo"]["valor"],
                "seuNumero": pedido["titulo"]["seuNumero"], "nossoNumero": nosso_numero,
                "pix": {"qrCode": {"text": "PIXBV|" + pedido["pagador"]["nome"] + "|" + nosso_numero,
                                   "base64text": "QRBV" + nosso_numero}}}}
        else:
            individual = pedido["dado_boleto"]["dados_individuais_boleto"][0]
            nosso_numero = individual["numero_nosso_numero"]
            linha, barras = linha_e_barras(nosso_numero)
            resposta = {"data": {
                "dado_boleto": {"dados_individuais_boleto": [{
                    "texto_seu_numero": individual["texto_seu_numero"], "numero_nosso_numero": nosso_numero,
                    "numero_linha_digitavel": linha, "codigo_barras": barras}]},
                "dados_qrcode": {"emv": "PIXITAU|" + pedido["dado_boleto"]["pagador"]["pessoa"]["nome_pessoa"]
                                 + "|" + nosso_numero,
                                 "location": "pix.itau.teste/qr/" + nosso_numero}}}
        self._responde(200, json.dumps(resposta))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--banco", choices=["bv", "itau"], required=True)
    p.add_argument("--porta", type=int, required=True)
    p.add_argument("--certificado", required=True)
    p.add_argument("--chave", required=True)
    p.add_argument("--segredo", required=True)
    p.add_argument("--pasta", required=True)
    p.add_argument("--ca", help="authority of the client certificates; with it, one is required")
    a = p.parse_args()
    Servico.args = a
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", a.porta), Servico)
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(a.certificado, a.chave)
    if a.ca:
        contexto.verify_mode = ssl.CERT_REQUIRED
        contexto.load_verify_locations(a.ca)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    servidor.serve_forever()


if __name__ == "__main__":
    main()
