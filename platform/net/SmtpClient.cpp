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

// A header text on one line (line breaks become blanks), whether it is plain ASCII.
QString umaLinha(const QString& texto, bool& ascii) {
    QString t = texto;
    t.replace('\r', ' ').replace('\n', ' ');
    ascii = true;
    for (const QChar c : t)
        if (c.unicode() >= 0x7f || c.unicode() < 0x20) ascii = false;
    return t;
}

// RFC 2047 encoded words, never splitting a character, separated by a folding blank: each line that
// holds one stays within 76 characters, a header's name before the first included.
QByteArray palavrasCodificadas(const QString& texto) {
    constexpr qsizetype kBytesPorPalavra = 39;  // 52 characters of base64, 64 with "=?UTF-8?B?" and "?="
    QByteArrayList palavras;
    QByteArray pedaco;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A surrogate pair is one character.
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QByteArray caractere = texto.mid(i, n).toUtf8();
        i += n - 1;
        if (pedaco.size() + caractere.size() > kBytesPorPalavra) {
            palavras << "=?UTF-8?B?" + pedaco.toBase64() + "?=";
            pedaco.clear();
        }
        pedaco += caractere;
    }
    if (!pedaco.isEmpty() || palavras.isEmpty()) palavras << "=?UTF-8?B?" + pedaco.toBase64() + "?=";
    return palavras.join("\r\n ");
}

// An ASCII text folded at its blanks so that no line of the header passes 78 characters, counting
// `jaUsados` characters already on the first line ("Subject: "). A word longer than a line stays whole.
QByteArray dobrado(const QByteArray& texto, qsizetype jaUsados) {
    QByteArray out;
    qsizetype linha = jaUsados;
    const QByteArrayList palavras = texto.split(' ');
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        const QByteArray& p = palavras.at(i);
        if (i > 0) {
            if (linha + 1 + p.size() > 78 && linha > 1) {
                out += "\r\n";
                linha = 0;
            }
            out += ' ';
            ++linha;
        }
        out += p;
        linha += p.size();
    }
    return out;
}

// An unstructured header text (the subject): folded ASCII, or encoded words when it is not ASCII.
QByteArray textoDeCabecalho(const QString& texto, qsizetype jaUsados) {
    bool ascii = true;
    const QString t = umaLinha(texto, ascii);
    if (ascii) return dobrado(t.toLatin1(), jaUsados);
    return palavrasCodificadas(t);
}

// A display name as a phrase: as it stands when made of atoms, a quoted string when it holds
// specials ("Banco <x@y>", "Silva, Ana"), encoded words when it is not ASCII. Unquoted, such a name
// would read as a second address.
QByteArray nomeDeExibicao(const QString& nome) {
    bool ascii = true;
    const QString t = umaLinha(nome, ascii).trimmed();
    if (!ascii) return palavrasCodificadas(t);
    static const QByteArray atext = "!#$%&'*+-/=?^_`{|}~ ";
    bool atomos = true;
    for (const QChar c : t)
        if (!c.isLetterOrNumber() && !atext.contains(char(c.unicode()))) atomos = false;
    if (atomos) return t.toLatin1();
    QByteArray aspas = "\"";
    for (const QChar c : t) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) aspas += '\\';
        aspas += char(c.unicode());
    }
    return aspas + '"';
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
    const QByteArray nome = nomeDeExibicao(message.fromName);
    const QByteArray ultimaLinhaDoNome = nome.mid(nome.lastIndexOf('\n') + 1);
    const bool dobraAntesDoEndereco = !nome.isEmpty() && 6 + ultimaLinhaDoNome.size() + 3 + de.size() > 78;
    m += "From: " + nome + (nome.isEmpty() ? "" : dobraAntesDoEndereco ? "\r\n " : " ") + "<" + de + ">\r\n";
    if (!message.replyTo.isEmpty()) m += "Reply-To: <" + enderecoSeguro(message.replyTo) + ">\r\n";
    QByteArrayList para;
    for (const QString& t : message.to) para << "<" + enderecoSeguro(t) + ">";
    m += "To: " + para.join(", ") + "\r\n";
    m += "Subject: " + textoDeCabecalho(message.subject, 9) + "\r\n";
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
