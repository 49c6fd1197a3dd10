// The SMTP client against the double: a message travels only over TLS with the right login, with its
// accented names and subject intact; a wrong password, a server without STARTTLS and a certificate
// from an authority not trusted all fail at the connection, before anything is handed over.
#include "net/Dubles.h"
#include "platform/net/SmtpClient.h"
#include "support/CaixaDeEmailDeTeste.h"

#include <QDateTime>
#include <QUuid>

namespace {

using qrv::net::SmtpError;

QString destinatarioUnico(const char* prefixo) {
    return QStringLiteral("%1-%2@cliente.teste").arg(QLatin1String(prefixo), QUuid::createUuid().toString(QUuid::Id128).left(12));
}

// Here `porta` is the name of the variable that holds the port, not the port itself. The result is
// an account that should work as it stands; the failure cases start from it and spoil one setting
// each.
qrv::net::SmtpConfig contaDoDuble(const QString& porta) {
    qrv::net::SmtpConfig c;
    c.host = QStringLiteral("127.0.0.1");
    c.port = dubles::variavel(porta.toLatin1().constData()).toInt();
    c.user = dubles::variavel("QRV_TESTE_SMTP_USUARIO");
    c.password = dubles::variavel("QRV_TESTE_SMTP_SENHA");
    c.connection.caFile = dubles::variavel("QRV_TESTE_CA");
    c.connection.timeouts = {3000, 10000};
    return c;
}

// A message from `de`: the double's own account unless a test that sends nothing names another.
qrv::net::SmtpMessage mensagem(const QString& para, const QString& de = dubles::variavel("QRV_TESTE_SMTP_USUARIO")) {
    qrv::net::SmtpMessage m;
    m.fromAddress = de;
    m.fromName = QStringLiteral("Pagamentos São João");
    m.replyTo = m.fromAddress;
    m.to = {para};
    m.subject = QStringLiteral("Cobrança de manutenção");
    m.html = QStringLiteral("<p>Olá, ação!</p>");
    return m;
}

// Passing this sender keeps the default argument of `mensagem` from being evaluated, so the tests
// that only compose a message don't need the double's variables.
const QString kRemetente = QStringLiteral("cobranca@quorvanel.teste");

// The lines of a message's header, unfolded lines apart.
QList<QByteArray> linhasDoCabecalho(const QByteArray& texto) {
    // Splitting at the line feed alone leaves the carriage return at the end of each line but the
    // last, which the length limit checked below has to allow for.
    return texto.left(texto.indexOf("\r\n\r\n")).split('\n');
}

// A header's value with its folds undone and its encoded words decoded (adjacent words joined).
QString valorDoCabecalho(const QByteArray& texto, const QByteArray& nome) {
    // The extra 2 keeps the line break that ends the last header line, so the search for the end
    // of a value also succeeds there.
    const QByteArray cabecalho = texto.left(texto.indexOf("\r\n\r\n") + 2);
    // The line break before the name stops it from matching inside another header's text. The
    // header must be present and can't be the first line; the offset then skips the break, the
    // name and the colon with its space.
    const qsizetype inicio = cabecalho.indexOf("\r\n" + nome + ": ") + 2 + nome.size() + 2;
    QByteArray valor = cabecalho.mid(inicio);
    // The end is the first line break not followed by a space; one that is followed by a space is
    // a fold and is stepped over.
    qsizetype fim = 0;
    while ((fim = valor.indexOf("\r\n", fim)) >= 0 && fim + 2 < valor.size() && valor.at(fim + 2) == ' ') fim += 2;
    valor = valor.left(fim).replace("\r\n ", " ");
    // The optional last group swallows the space between two encoded words, while the lookahead
    // leaves the second word for the next match. So "=?UTF-8?B?U8Oj?= =?UTF-8?B?bw==?= <a@b>"
    // reads "São <a@b>", with the space before the address kept.
    static const QRegularExpression palavra(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?=( (?==\\?UTF-8))?"));
    QString decodificado;
    qsizetype pos = 0;
    const QString v = QString::fromLatin1(valor);
    for (auto it = palavra.globalMatch(v); it.hasNext();) {
        const auto m = it.next();
        // Each word is decoded from UTF-8 by itself, so a character whose bytes were split between
        // two words would come out damaged and fail the comparison.
        decodificado += v.mid(pos, m.capturedStart() - pos) + QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        pos = m.capturedEnd();
    }
    return decodificado + v.mid(pos);
}

}  // namespace

TEST(Smtp, SendsOverStartTlsWithLoginAndKeepsAccents) {
    QRV_EXIGE_DUBLES();
    const QString para = destinatarioUnico("ok");
    qrv::net::sendSmtp(contaDoDuble(QStringLiteral("QRV_TESTE_SMTP_PORTA")), mensagem(para));
    const auto achadas = teste::mensagensPara(dubles::variavel("QRV_TESTE_SMTP_PASTA"), para);
    // This has to be an ASSERT: `first()` below needs a list that isn't empty.
    ASSERT_EQ(achadas.size(), 1);
    const QJsonObject m = achadas.first();
    EXPECT_TRUE(m.value("tls").toBool());
    EXPECT_EQ(m.value("login").toString(), dubles::variavel("QRV_TESTE_SMTP_USUARIO"));
    EXPECT_EQ(m.value("subject").toString(), QStringLiteral("Cobrança de manutenção"));
    EXPECT_TRUE(m.value("from").toString().startsWith(QStringLiteral("Pagamentos São João <"))) << m.value("from").toString().toStdString();
    EXPECT_EQ(m.value("content_type").toString(), QStringLiteral("text/html"));
    EXPECT_EQ(m.value("charset").toString(), QStringLiteral("utf-8"));
    EXPECT_TRUE(m.value("html").toString().contains(QStringLiteral("Olá, ação!")));
}

TEST(Smtp, ConnectionFailuresSendNothing) {
    QRV_EXIGE_DUBLES();
    struct Caso {
        const char* nome;
        std::function<void(qrv::net::SmtpConfig&)> muda;
        // Names the variable of the folder where this case's message would have landed. The server
        // without STARTTLS has its own, and looking in the other one would find nothing even after
        // a delivery.
        const char* pasta;
    };
    const Caso casos[] = {
        {"senha errada", [](qrv::net::SmtpConfig& c) { c.password += QStringLiteral("x"); }, "QRV_TESTE_SMTP_PASTA"},
        {"servidor sem STARTTLS",
         [](qrv::net::SmtpConfig& c) { c.port = dubles::variavel("QRV_TESTE_SMTP_PORTA_SEM_TLS").toInt(); },
         "QRV_TESTE_SMTP_PASTA_SEM_TLS"},
        // The system's authorities only: the double's throw-away authority is not among them.
        {"certificado de outra autoridade", [](qrv::net::SmtpConfig& c) { c.connection.caFile = QStringLiteral("/etc/ssl/certs/ca-certificates.crt"); },
         "QRV_TESTE_SMTP_PASTA"},
        {"porta fechada", [](qrv::net::SmtpConfig& c) { c.port = 1; }, "QRV_TESTE_SMTP_PASTA"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto conta = contaDoDuble(QStringLiteral("QRV_TESTE_SMTP_PORTA"));
        caso.muda(conta);
        const QString para = destinatarioUnico("recusa");
        try {
            qrv::net::sendSmtp(conta, mensagem(para));
            // This failure doesn't end the test, so the folder is still checked and the remaining
            // cases still run.
            ADD_FAILURE() << "enviou";
        } catch (const SmtpError& e) {
            EXPECT_EQ(e.stage(), SmtpError::Stage::Connection) << e.message().toStdString();
            // In the wrong password case the text sent is the right password plus "x", so this
            // check would also catch that one being quoted in the message.
            EXPECT_FALSE(e.message().contains(dubles::variavel("QRV_TESTE_SMTP_SENHA")));
        }
        EXPECT_TRUE(teste::mensagensPara(dubles::variavel(caso.pasta), para).isEmpty());
    }
}

TEST(Smtp, AddressesThatCouldForgeHeadersAreRefusedBeforeSending) {
    // One address carries a line break that would start a Bcc header, one brings its own angle
    // brackets, and one has no at sign.
    for (const QString& ruim : {QStringLiteral("a@b.c\r\nBcc: x@y.z"), QStringLiteral("<a@b.c>"), QStringLiteral("sem-arroba.com")}) {
        auto m = mensagem(ruim, kRemetente);
        EXPECT_THROW(qrv::net::composeSmtpMessage(m, QDateTime::currentDateTime()), SmtpError);
    }
    auto m = mensagem(QStringLiteral("cliente@exemplo.com.br"), kRemetente);
    // Unlike a bad address, a subject with a line break is not expected to throw. The words may
    // stay in the text, but no header line may begin with "Bcc:".
    m.subject = QStringLiteral("Assunto\r\nBcc: intruso@exemplo.com");
    const QByteArray texto = qrv::net::composeSmtpMessage(m, QDateTime::currentDateTime());
    EXPECT_FALSE(texto.contains("\r\nBcc:"));
}

// A sender's name that holds an address, a comma or quotes stays one name: the From header names one
// address, the sender's. Long subjects, plain or accented, are folded within the line's length and
// read back whole.
TEST(Smtp, SenderNamesAndLongSubjectsAreWrittenAsHeadersMustBe) {
    // Plain names go bare, those with special characters go in quotes, and a quote or backslash
    // inside gets a backslash before it. An empty name leaves just the address in brackets.
    const struct {
        QString nome;
        QByteArray from;
    } nomes[] = {
        {"Quorvanel Cobranca", "Quorvanel Cobranca <cobranca@quorvanel.teste>"},
        {"Banco <x@y>", "\"Banco <x@y>\" <cobranca@quorvanel.teste>"},
        {"Silva, Ana", "\"Silva, Ana\" <cobranca@quorvanel.teste>"},
        {"Pagamentos \"SJ\" \\ Ltda", "\"Pagamentos \\\"SJ\\\" \\\\ Ltda\" <cobranca@quorvanel.teste>"},
        {"", "<cobranca@quorvanel.teste>"},
    };
    for (const auto& c : nomes) {
        auto m = mensagem(QStringLiteral("cliente@exemplo.com.br"), kRemetente);
        m.fromName = c.nome;
        const QByteArray texto = qrv::net::composeSmtpMessage(m, QDateTime::currentDateTime());
        // The line breaks on both sides make this a match of the whole header line, so nothing may
        // follow the address.
        EXPECT_TRUE(texto.contains("\r\nFrom: " + c.from + "\r\n")) << texto.left(300).toStdString();
    }
    const QString assuntos[] = {
        QStringLiteral("Aviso de cobranca das parcelas de manutencao em atraso do contrato 12345 da filial Matriz, "
                       "vencidas entre janeiro e junho, com juros e multa calculados ate hoje"),
        QString(QStringLiteral("Cobrança de manutenção atrasada — ação necessária 😀 ")).repeated(5).trimmed(),
    };
    for (const QString& assunto : assuntos) {
        auto m = mensagem(QStringLiteral("cliente@exemplo.com.br"), kRemetente);
        m.fromName = QString(QStringLiteral("Pagamentos São João ")).repeated(4).trimmed();
        m.subject = assunto;
        const QByteArray texto = qrv::net::composeSmtpMessage(m, QDateTime::currentDateTime());
        // 79 is 78 characters plus the carriage return still attached to each line.
        for (const QByteArray& linha : linhasDoCabecalho(texto)) EXPECT_LE(linha.size(), 79) << linha.toStdString();
        EXPECT_EQ(valorDoCabecalho(texto, "Subject"), assunto);
        // The name is long and accented, so this also covers folds in From and the space between
        // the last encoded word and the address.
        EXPECT_EQ(valorDoCabecalho(texto, "From"), m.fromName + QStringLiteral(" <cobranca@quorvanel.teste>"));
    }
}
