#pragma once
// What every request to a bank's web interface uses: the OAuth client-credentials token of a
// credential row of tbgTokenAPI (the stored one while the database server's clock gives it more than
// ten seconds, otherwise a new one, stored), the row's client certificate and key for mutual TLS, the
// cleaner and the cut of the free texts sent, the correlation identifier, the addresses configured
// for the banks, and the one way a JSON request goes to a bank.
//
// Secrets never leave memory: the client secret and the certificate's private key are read from the
// database and handed to libcurl as they are, never written to a file or a log; the tokens neither.
// The peers' certificates are verified with the trust of [Rede].
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace qrv::boleto {

// The banks' interface addresses and the Itaú flow and client ids ([BancosREST] of "Config.ini" or the
// environment): deployment values, none built in.
//   EnderecoBV          https://host[:porta] of the BV interface          QRV_BV_ENDERECO
//   EnderecoTokenItau   https://host[:porta] of Itaú's token endpoint     QRV_ITAU_TOKEN_ENDERECO
//   EnderecoItau        https://host[:porta] of Itaú's PIX-slip interface QRV_ITAU_ENDERECO
//   FluxoItau           the UUID of the "x-itau-flowID" header            QRV_ITAU_FLUXO
//   EnderecoConsultaItau https://host[:porta] of Itaú's slip-query interface QRV_ITAU_CONSULTA_ENDERECO
//   BeneficiarioItau    the beneficiary id of the slip query              QRV_ITAU_BENEFICIARIO
//   ClienteItauPix      client id of the administrative Itaú account's PIX slips  QRV_ITAU_PIX_CLIENTE
//   ClienteItauBlt      client id of that account's slip queries          QRV_ITAU_BLT_CLIENTE
// and those clients' secrets in the environment only: QRV_ITAU_PIX_SEGREDO, QRV_ITAU_BLT_SEGREDO.
struct EnderecosDosBancos {
    QString bv;
    QString tokenItau;
    QString itau;
    QString fluxoItau;
    QString consultaItau;
    QString beneficiarioItau;
};
EnderecosDosBancos EnderecosConfigurados();
QString ClienteItauPix();
QString SegredoItauPix();
QString ClienteItauBlt();
QString SegredoItauBlt();

// The stored token of the row `idToken` while it is valid for more than 10 more seconds on the
// database server's clock, otherwise "". A missing row is an error (ErroBoleto).
QString RetornaTokenValido(int idToken);
// The same for the row of `clientId`.
QString RetornaTokenValidoDoCliente(const QString& clientId);
// Stores a new token of `clientId` valid for `validade` seconds (SP_AtualizaToken).
void AtualizaTokenAPI(const QString& token, const QString& clientId, int validade);
// Forgets the stored `token` of `clientId`, which the bank refused before its time (401), unless the row
// already holds another one (SP_DescartaToken).
void DescartaTokenAPI(const QString& token, const QString& clientId);

// A client certificate and its key as PEM texts.
struct CertificadoDoCliente {
    QByteArray certificado;
    QByteArray chave;
};
// The row's certificate and key, each pair of consecutive blanks read as a line break (the texts are
// often pasted on one line), without a line break added at the end.
CertificadoDoCliente CertificadoDoToken(int idToken);
// The row of `clientId`'s certificate and key unchanged, each ended by one line break.
CertificadoDoCliente CertificadoDoClienteId(const QString& clientId);

// A valid token of the row: the stored one (no request made), else one asked of `urlToken` with the
// client's id and secret (and the row's certificate when `comCertificado`) and stored. "" when the
// endpoint answered other than 200. A transfer or TLS failure and a 200 reply without a whole
// "expires_in" raise an error.
QString GeraTokenOAuth(int idToken, const QString& clientId, const QString& clientSecret, const QString& urlToken,
                       bool comCertificado);
// What a token request answered: its body with the token masked, and the validity in seconds of a
// new token (0 when none came).
struct RespostaDoToken {
    QString corpo;
    int validade = 0;
};
// The same for a client addressed by its id (the administrative Itaú account); `erro` tells why
// there is none when the result is "" ("Erro: " and the status); `resposta`, when given, receives
// what the endpoint answered (nothing when the stored token served).
QString GeraTokenOAuthDoCliente(const QString& clientId, const QString& clientSecret, const QString& urlToken,
                                QString& erro, RespostaDoToken* resposta = nullptr);

// A new random GUID, upper-case, without braces.
QString GeraIdCorrelacao();
// The cleaner of the free texts sent to the banks: line breaks and "'" removed; ” " ¡ / : ; ? & = + , ´
// ` - < > ( ) [ ] # | ü * each to one blank; ª to a, º and ° to o; then "@@SEPARADOR" to ",".
QString RemoveCaracteresEspeciais(const QString& texto);
// The first (or with `doFim` the last) `tamanho` characters; a shorter text unchanged.
QString CortaTexto(const QString& texto, int tamanho, bool doFim = false);

// One JSON request to a bank: POST of `corpo` and a line break, with the common headers (JSON content,
// the user agent, "Authorization: Bearer " and the token) and `extras`; with `certificado`, mutual TLS.
// Any status comes back; transfer and TLS failures raise NetError naming `oQue`.
struct RespostaDoBanco {
    long status = 0;
    QByteArray corpo;
};
RespostaDoBanco EnviaAoBanco(const QString& url, const QString& token, const QByteArray& corpo,
                             const QList<QPair<QByteArray, QByteArray>>& extras, const CertificadoDoCliente* certificado,
                             const QString& oQue);

// The same request as a GET of `url` (no body), for the banks' queries.
RespostaDoBanco ConsultaAoBanco(const QString& url, const QString& token,
                                const QList<QPair<QByteArray, QByteArray>>& extras, const CertificadoDoCliente* certificado,
                                const QString& oQue);

// "Erro: <status> - <corpo>", the refusal text of a bank's answer.
QString ErroDaResposta(const RespostaDoBanco& r);

// A bank request made with a stored token of the credential `clientId`: `envia` goes with `token`.
// When the bank answers 401 the token was revoked before its time: it is forgotten (DescartaTokenAPI),
// `novoToken` gives another (asked of the bank and stored, as the stored one is gone) and `envia` goes
// once more with it, which `token` then holds. Without a new token the 401 answer stands.
RespostaDoBanco EnviaComToken(QString& token, const QString& clientId, const std::function<QString()>& novoToken,
                              const std::function<RespostaDoBanco(const QString&)>& envia);

}  // namespace qrv::boleto
