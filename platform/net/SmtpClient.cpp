#include "platform/net/SmtpClient.h"

#include <QBuffer>
#include <QDateTime>
#include <QLocale>
#include <QUrl>
#include <QUuid>
#include <curl/curl.h>

namespace qrv::net {

namespace {

const QString kServidorDeEmail = QStringLiteral("o servidor de e-mail");

// An address fit for a header and the envelope: one line, no angle brackets, an "@" inside.
QByteArray enderecoSeguro(const QString& endereco) {
    const QString e = endereco.trimmed();
    bool ok = e.contains('@') && !e.contains('<') && !e.contains('>');
    for (const QChar c : e)
        if (c.unicode() < 0x20 || c == QChar(0x7f) || c.isSpace()) ok = false;
    if (!ok)
        throw SmtpError(SmtpError::Stage::Sending, NetError::Kind::Failed,
                        QStringLiteral("O endereço de e-mail \"%1\" não é válido.").arg(e.left(100).simplified()));
    return e.toUtf8();
}

// A header text as an RFC 2047 encoded word when it is not plain ASCII (line breaks become blanks).
QByteArray textoDeCabecalho(const QString& texto) {
    QString t = texto;
    t.replace('\r', ' ').replace('\n', ' ');
    bool ascii = true;
    for (const QChar c : t)
        if (c.unicode() >= 0x7f || c.unicode() < 0x20) ascii = false;
    if (ascii) return t.toLatin1();
    return "=?UTF-8?B?" + t.toUtf8().toBase64() + "?=";
}

QByteArray linhasDe76(const QByteArray& base64) {
    QByteArray out;
    for (qsizetype i = 0; i < base64.size(); i += 76) out += base64.mid(i, 76) + "\r\n";
    return out;
}

bool falhaDeConexao(int codigo) {
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_USE_SSL_FAILED:
    case CURLE_LOGIN_DENIED:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_AUTH_ERROR:
        return true;
    default:
        return false;
    }
}

}  // namespace

QByteArray composeSmtpMessage(const SmtpMessage& message, const QDateTime& date) {
    const QByteArray de = enderecoSeguro(message.fromAddress);
    QByteArray m;
    m += "Date: " + QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() + " " +
         (date.offsetFromUtc() >= 0 ? "+" : "-") +
         QByteArray::number(qAbs(date.offsetFromUtc()) / 3600 * 100 + qAbs(date.offsetFromUtc()) % 3600 / 60).rightJustified(4, '0') +
         "\r\n";
    m += "From: " + (message.fromName.isEmpty() ? QByteArray() : textoDeCabecalho(message.fromName) + " ") + "<" + de + ">\r\n";
    if (!message.replyTo.isEmpty()) m += "Reply-To: <" + enderecoSeguro(message.replyTo) + ">\r\n";
    QByteArrayList para;
    for (const QString& t : message.to) para << "<" + enderecoSeguro(t) + ">";
    m += "To: " + para.join(", ") + "\r\n";
    m += "Subject: " + textoDeCabecalho(message.subject) + "\r\n";
    const QByteArray dominio = de.mid(de.indexOf('@') + 1);
    m += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" + dominio + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/html; charset=utf-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n\r\n";
    m += linhasDe76(message.html.toUtf8().toBase64());
    return m;
}

void sendSmtp(const SmtpConfig& config, const SmtpMessage& message) {
    if (config.host.trimmed().isEmpty() || config.port <= 0 || config.port > 65535)
        throw NetError(NetError::Kind::Configuration, QStringLiteral("O servidor de e-mail não está configurado."));
    if (message.to.isEmpty())
        throw SmtpError(SmtpError::Stage::Sending, NetError::Kind::Failed, QStringLiteral("Nenhum destinatário informado."));
    const QByteArray texto = composeSmtpMessage(message, QDateTime::currentDateTime());

    // The host goes through QUrl, so a text with "/", "@" or ":" cannot point elsewhere.
    QUrl url;
    const bool tlsDireto = config.port == 465;
    url.setScheme(tlsDireto ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(config.host.trimmed(), QUrl::StrictMode);
    url.setPort(config.port);
    if (!url.isValid() || url.host().isEmpty())
        throw SmtpError(SmtpError::Stage::Connection, NetError::Kind::Configuration,
                        QStringLiteral("O endereço do servidor de e-mail não é válido."));

    CurlHandle handle(config.connection, "smtp,smtps");
    CURL* curl = handle.get();
    handle.setUrl(url.toEncoded());
    // Never plain text: STARTTLS is required on the submission port; smtps is TLS from the start.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    const QByteArray usuario = config.user.toUtf8();
    const QByteArray senha = config.password.toUtf8();
    if (!usuario.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
    }
    const QByteArray de = "<" + enderecoSeguro(message.fromAddress) + ">";
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    curl_slist* destinatarios = nullptr;
    QByteArrayList envelope;
    for (const QString& t : message.to) envelope << "<" + enderecoSeguro(t) + ">";
    for (const QByteArray& e : envelope) destinatarios = curl_slist_append(destinatarios, e.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, destinatarios);
    QBuffer corpo;
    corpo.setData(texto);
    corpo.open(QIODevice::ReadOnly);
    handle.setUpload(&corpo, texto.size());
    try {
        handle.perform(kServidorDeEmail);
    } catch (const NetError& e) {
        curl_slist_free_all(destinatarios);
        const int codigo = handle.lastResult();
        if (falhaDeConexao(codigo)) throw SmtpError(SmtpError::Stage::Connection, e.kind(), e.message());
        QString texto = e.message();
        if (codigo == CURLE_SEND_ERROR || codigo == CURLE_RECV_ERROR || codigo == CURLE_WEIRD_SERVER_REPLY) {
            const long resposta = handle.responseCode();
            if (resposta >= 400)
                texto = QStringLiteral("O servidor de e-mail recusou a mensagem (resposta %1).").arg(resposta);
        }
        throw SmtpError(SmtpError::Stage::Sending, NetError::Kind::Failed, texto);
    }
    curl_slist_free_all(destinatarios);
}

}  // namespace qrv::net
