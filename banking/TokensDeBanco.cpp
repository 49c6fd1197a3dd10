/*
 * Obtains OAuth client-credentials tokens for the banks' web interfaces, keeps them in tbgTokenAPI
 * and sends JSON requests that carry them. The two GeraTokenOAuth functions look for a stored
 * token first and turn to pedeToken when there is none to use; pedeToken stores what it receives,
 * so the table row is the state later calls share. Token and JSON requests both pass through
 * enderecoHttps and envia, which demand https, attach the client certificate and limit the
 * answer's size. EnviaComToken discards a refused token, gets another and sends again. The
 * remaining functions read configured values and prepare texts.
 */
#include "banking/TokensDeBanco.h"

#include "app/ConfiguracaoDaRede.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "banking/ErrosDeBoleto.h"
#include "platform/core/EnvironmentSecrets.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/net/Curl.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUuid>

namespace qrv::boleto {

namespace {
const QByteArray kAgenteDoBanco = "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0";
constexpr qint64 kMaiorRespostaDoBanco = 512 * 1024;
constexpr int kFolgaDoToken = 10;  // seconds a stored token must still have

// The token of the row chosen by `onde` (bound to :v), by the server's clock.
QString tokenValido(const QString& onde, const QVariant& v, const QString& nome) {
    qrv::db::Query q(DM->ADOConnection1);
    // `onde` is joined into the SQL as text, so it must stay a fixed condition from this file; the
    // value itself goes through :v. GETDATE() comes in the same row as dtToken so that both times
    // are read from one clock and the workstation's plays no part.
    q.setSql(QStringLiteral("SELECT token, dtToken, GETDATE() AS agora FROM tbgTokenAPI WHERE ") + onde);
    q.bind(QStringLiteral("v"), v).open();
    if (q.isEmpty()) throw ErroBoleto(QStringLiteral("Credencial %1 da interface do banco não encontrada.").arg(nome));
    const QDateTime validade = q.asDateTime(QStringLiteral("dtToken"));
    const QDateTime agora = q.asDateTime(QStringLiteral("agora"));
    // An empty result tells the caller to ask for a new token, while a missing row has already
    // thrown. The comparison is strict: at 12:00:00 a token valid until 12:00:10 is refused and
    // one valid until 12:00:11 is returned.
    if (!validade.isValid() || !(validade > agora.addSecs(kFolgaDoToken))) return QString();
    return q.asString(QStringLiteral("token"));
}

// Reads one PEM column of the chosen row. The column name cannot be a bound parameter, so callers
// pass literals. A missing row, a null and a blank text end in the same error, so no request
// starts with half a certificate pair.
QByteArray colunaDoCertificado(const QString& onde, const QVariant& v, const char* coluna, const QString& nome) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT %1 FROM tbgTokenAPI WHERE ").arg(QLatin1String(coluna)) + onde);
    q.bind(QStringLiteral("v"), v).open();
    if (q.isEmpty() || q.isNull(QLatin1String(coluna)) || q.asString(QLatin1String(coluna)).trimmed().isEmpty())
        throw ErroBoleto(QStringLiteral("O certificado do cliente da credencial %1 da interface do banco não está "
                                        "cadastrado.")
                             .arg(nome));
    return q.asString(QLatin1String(coluna)).toUtf8();
}

// Stops a request before it is sent when its address is empty, malformed, without a host or not
// https. `oQue` must start with its article, because the message puts a "d" before it: "o serviço
// de token do banco" reads "do serviço de token do banco".
QString enderecoHttps(const QString& url, const QString& oQue) {
    const QUrl u(url);
    if (url.trimmed().isEmpty() || !u.isValid() || u.scheme() != QLatin1String("https") || u.host().isEmpty())
        throw qrv::net::NetError(qrv::net::NetError::Kind::Configuration,
                                 QStringLiteral("O endereço d%1 não está configurado ou não é https ([BancosREST]).").arg(oQue));
    return url.trimmed();
}

// The request is taken by value, so the certificate and the size limit are set on a copy. A null
// `certificado` leaves the client certificate fields as they were.
qrv::net::HttpResponse envia(qrv::net::HttpRequest pedido, const CertificadoDoCliente* certificado, const QString& oQue) {
    if (certificado) {
        pedido.clientCertificatePem = certificado->certificado;
        pedido.clientKeyPem = certificado->chave;
    }
    pedido.maxResponseBytes = kMaiorRespostaDoBanco;
    return qrv::net::performHttp(pedido, qrv::app::OpcoesDeConexao(*objLocal, 5000, 30000), false, oQue);
}

// The token endpoint's form, its answer read: the token and its validity stored under `clientId`.
// "" on another status than 200 (`erro` says which).
QString pedeToken(const QString& clientId, const QString& clientSecret, const QString& urlToken,
                  const CertificadoDoCliente* certificado, QString& erro, RespostaDoToken* resposta = nullptr) {
    const QString oQue = QStringLiteral("o serviço de token do banco");
    qrv::net::HttpRequest pedido;
    pedido.method = "POST";
    pedido.url = QUrl(enderecoHttps(urlToken, oQue)).toEncoded();
    pedido.headers = {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"},
                      {"User-Agent", kAgenteDoBanco}};
    // Id and secret are percent-encoded because a raw "&" would end the field and a "+" would be
    // read as a blank: "a+b&c" goes out as "a%2Bb%26c".
    pedido.body = "client_id=" + QUrl::toPercentEncoding(clientId) + "&client_secret=" +
                  QUrl::toPercentEncoding(clientSecret) + "&grant_type=client_credentials";
    const qrv::net::HttpResponse r = envia(pedido, certificado, oQue);
    const QJsonDocument doc = QJsonDocument::fromJson(r.body);
    const QString token = doc.object().value(QLatin1String("access_token")).toString();
    // Filled before the status is tested, so the caller also gets the body of a refusal.
    if (resposta) {
        // The body is kept, but never the token in it.
        resposta->corpo = QString::fromUtf8(r.body);
        // The test for an empty token matters: replacing an empty text would insert the mask
        // between all the characters of the body.
        if (!token.isEmpty()) resposta->corpo.replace(token, QStringLiteral("***"));
    }
    if (r.status != 200) {
        erro = QStringLiteral("Erro: %1").arg(r.status);
        return QString();
    }
    const QJsonValue validade = doc.object().value(QLatin1String("expires_in"));
    // The validity must be a whole JSON number: 3600 passes, while 3600.5, the text "3600" and a
    // missing field raise the error below, before anything is stored.
    const bool inteiro = validade.isDouble() && validade.toDouble() == static_cast<double>(validade.toInteger());
    if (!doc.isObject() || !inteiro)
        throw ErroBoleto(QStringLiteral("Resposta inválida do serviço de token do banco: sem a validade do token."));
    // The token is stored by client id even when the caller looked it up by idToken. Both must
    // name the same row, or the next lookup by idToken will not find it.
    AtualizaTokenAPI(token, clientId, static_cast<int>(validade.toInteger()));
    if (resposta) resposta->validade = static_cast<int>(validade.toInteger());
    return token;
}
}  // namespace

EnderecosDosBancos EnderecosConfigurados() {
    EnderecosDosBancos e;
    e.bv = qrv::app::ValorConfigurado(*objLocal, "BancosREST", "EnderecoBV", "QRV_BV_ENDERECO");
    e.tokenItau = qrv::app::ValorConfigurado(*objLocal, "BancosREST", "EnderecoTokenItau", "QRV_ITAU_TOKEN_ENDERECO");
    e.itau = qrv::app::ValorConfigurado(*objLocal, "BancosREST", "EnderecoItau", "QRV_ITAU_ENDERECO");
    e.fluxoItau = qrv::app::ValorConfigurado(*objLocal, "BancosREST", "FluxoItau", "QRV_ITAU_FLUXO");
    e.consultaItau =
        qrv::app::ValorConfigurado(*objLocal, "BancosREST", "EnderecoConsultaItau", "QRV_ITAU_CONSULTA_ENDERECO");
    e.beneficiarioItau = qrv::app::ValorConfigurado(*objLocal, "BancosREST", "BeneficiarioItau", "QRV_ITAU_BENEFICIARIO");
    for (QString* s : {&e.bv, &e.tokenItau, &e.itau, &e.consultaItau})
        while (s->endsWith(QLatin1Char('/'))) s->chop(1);
    return e;
}

QString ClienteItauPix() {
    return qrv::app::ValorConfigurado(*objLocal, "BancosREST", "ClienteItauPix", "QRV_ITAU_PIX_CLIENTE");
}

QString SegredoItauPix() { return qrv::environmentSecret("QRV_ITAU_PIX_SEGREDO"); }

QString ClienteItauBlt() {
    return qrv::app::ValorConfigurado(*objLocal, "BancosREST", "ClienteItauBlt", "QRV_ITAU_BLT_CLIENTE");
}

QString SegredoItauBlt() { return qrv::environmentSecret("QRV_ITAU_BLT_SEGREDO"); }

QString RetornaTokenValido(int idToken) {
    return tokenValido(QStringLiteral("idToken = :v"), idToken, QString::number(idToken));
}

QString RetornaTokenValidoDoCliente(const QString& clientId) {
    // The lookup uses the trimmed id, but the error message quotes it as given, so stray blanks
    // can be seen.
    return tokenValido(QStringLiteral("client_id = :v"), clientId.trimmed(), QLatin1Char('"') + clientId + QLatin1Char('"'));
}

void AtualizaTokenAPI(const QString& token, const QString& clientId, int validade) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SP_AtualizaToken"));
    sp.setValue(QStringLiteral("@client_id"), clientId.trimmed())
        .setValue(QStringLiteral("@token"), token)
        .setValue(QStringLiteral("@qtdValidade"), validade)
        .execProc();
}

void DescartaTokenAPI(const QString& token, const QString& clientId) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SP_DescartaToken"));
    // The refused token goes along with the id because two requests may fail with the same old
    // token: by id alone, the second discard would erase the new token the first had already
    // stored.
    sp.setValue(QStringLiteral("@client_id"), clientId.trimmed()).setValue(QStringLiteral("@token"), token).execProc();
}

CertificadoDoCliente CertificadoDoToken(int idToken) {
    const QString nome = QString::number(idToken);
    // Single blanks survive, so "BEGIN CERTIFICATE" stays whole, while "-----  MIIB" is split into
    // two lines. Four blanks in a row give two line breaks.
    const auto linhas = [](QByteArray t) { return t.replace("  ", "\r\n"); };
    return {linhas(colunaDoCertificado(QStringLiteral("idToken = :v"), idToken, "dsCertFile", nome)),
            linhas(colunaDoCertificado(QStringLiteral("idToken = :v"), idToken, "dsKeyFile", nome))};
}

CertificadoDoCliente CertificadoDoClienteId(const QString& clientId) {
    const QString nome = QLatin1Char('"') + clientId + QLatin1Char('"');
    // Blank pairs are not converted here, so the stored texts must already hold their own line
    // breaks.
    return {colunaDoCertificado(QStringLiteral("client_id = :v"), clientId.trimmed(), "dsCertFile", nome) + "\r\n",
            colunaDoCertificado(QStringLiteral("client_id = :v"), clientId.trimmed(), "dsKeyFile", nome) + "\r\n"};
}

QString GeraTokenOAuth(int idToken, const QString& clientId, const QString& clientSecret, const QString& urlToken,
                       bool comCertificado) {
    const QString guardado = RetornaTokenValido(idToken);
    if (!guardado.isEmpty()) return guardado;
    CertificadoDoCliente certificado;
    // Read only once a new token is needed, so a row without a certificate still works while its
    // stored token serves or when `comCertificado` is false.
    if (comCertificado) certificado = CertificadoDoToken(idToken);
    QString erro;
    return pedeToken(clientId, clientSecret, urlToken, comCertificado ? &certificado : nullptr, erro);
}

QString GeraTokenOAuthDoCliente(const QString& clientId, const QString& clientSecret, const QString& urlToken,
                                QString& erro, RespostaDoToken* resposta) {
    // Cleared first, so that the text of an earlier failure does not remain when the stored token
    // serves.
    erro.clear();
    const QString guardado = RetornaTokenValidoDoCliente(clientId);
    if (!guardado.isEmpty()) return guardado;
    const CertificadoDoCliente certificado = CertificadoDoClienteId(clientId);
    return pedeToken(clientId, clientSecret, urlToken, &certificado, erro, resposta);
}

QString GeraIdCorrelacao() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

QString RemoveCaracteresEspeciais(const QString& texto) {
    QString s = texto;
    s.remove(QStringLiteral("\r\n"));
    s.remove(QLatin1Char('\''));
    // Each character becomes its own blank and runs are not merged, so the length is kept: "1,50 -
    // a/b" becomes "1 50   a b".
    for (const char16_t c : {u'\u201D', u'"', u'\u00A1', u'/', u':', u';', u'?', u'&', u'=', u'+', u',', u'\u00B4', u'`', u'-'})
        s.replace(QChar(c), QLatin1Char(' '));
    s.replace(QChar(u'\u00AA'), QLatin1Char('a'));
    s.replace(QChar(u'\u00BA'), QLatin1Char('o'));
    s.replace(QChar(u'\u00B0'), QLatin1Char('o'));
    for (const char16_t c : {u'<', u'>', u'(', u')', u'[', u']', u'#', u'|', u'\u00FC', u'*'})
        s.replace(QChar(c), QLatin1Char(' '));
    // Must come last: the marker is how a caller keeps a comma, and one restored earlier would be
    // blanked by the loop above. "A@@SEPARADORB, C" becomes "A,B  C".
    s.replace(QStringLiteral("@@SEPARADOR"), QStringLiteral(","));
    return s;
}

QString CortaTexto(const QString& texto, int tamanho, bool doFim) {
    if (tamanho >= texto.size()) return texto;
    return doFim ? texto.right(tamanho) : texto.left(tamanho);
}

namespace {
// A JSON request with the common headers; `corpo` null: a GET.
RespostaDoBanco pedidoJson(const QString& url, const QString& token, const QByteArray* corpo,
                           const QList<QPair<QByteArray, QByteArray>>& extras, const CertificadoDoCliente* certificado,
                           const QString& oQue) {
    qrv::net::HttpRequest pedido;
    // The pointer, not the content, chooses the method: an empty `corpo` is still sent as a POST.
    pedido.method = corpo ? "POST" : "GET";
    pedido.url = QUrl(enderecoHttps(url, oQue)).toEncoded();
    if (corpo) pedido.headers.append({QByteArray("Content-Type"), QByteArray("application/json; charset=UTF-8")});
    pedido.headers.append(QList<QPair<QByteArray, QByteArray>>{{"Accept", "application/json"},
                           {"User-Agent", kAgenteDoBanco},
                           {"Authorization", "Bearer " + token.toUtf8()}});
    pedido.headers += extras;
    if (corpo) pedido.body = *corpo + "\r\n";
    const qrv::net::HttpResponse r = envia(pedido, certificado, oQue);
    return {r.status, r.body};
}
}  // namespace

RespostaDoBanco EnviaAoBanco(const QString& url, const QString& token, const QByteArray& corpo,
                             const QList<QPair<QByteArray, QByteArray>>& extras, const CertificadoDoCliente* certificado,
                             const QString& oQue) {
    return pedidoJson(url, token, &corpo, extras, certificado, oQue);
}

RespostaDoBanco ConsultaAoBanco(const QString& url, const QString& token,
                                const QList<QPair<QByteArray, QByteArray>>& extras, const CertificadoDoCliente* certificado,
                                const QString& oQue) {
    return pedidoJson(url, token, nullptr, extras, certificado, oQue);
}

QString ErroDaResposta(const RespostaDoBanco& r) {
    // The body is filled in last, so a "%1" inside the bank's answer is not taken for a
    // placeholder.
    return QStringLiteral("Erro: %1 - %2").arg(r.status).arg(QString::fromUtf8(r.corpo));
}

namespace {
constexpr long kTokenRecusado = 401;
}  // namespace

RespostaDoBanco EnviaComToken(QString& token, const QString& clientId, const std::function<QString()>& novoToken,
                              const std::function<RespostaDoBanco(const QString&)>& envia) {
    // `envia` may run twice, so it must build its request from the token it is handed and not from
    // one it captured.
    RespostaDoBanco r = envia(token);
    if (r.status != kTokenRecusado) return r;
    // The discard must precede `novoToken`: the GeraTokenOAuth functions return a stored token
    // that still looks valid, and would hand back the refused one.
    DescartaTokenAPI(token, clientId);
    const QString novo = novoToken();
    if (novo.isEmpty()) return r;
    token = novo;
    // There is no second retry: another 401 goes back to the caller as the answer, with `token`
    // already holding the new value.
    return envia(token);
}

}  // namespace qrv::boleto
