/*
 * Builds the payment links and the texts that carry them, works out which mailbox sends, and sends
 * the message. A link is made first and then handed to a Corpo function for the HTML mail or to a
 * TextoCopiado function for plain text. LeConfiguracaoEmail starts from the settings' mailbox and
 * overlays what the company of the sale or contract has filled in; the result goes to EnviaEmail,
 * which checks it and passes it to SMTP. EnviaEmailAvisando wraps that call for windows that want
 * a message and a bool instead of an exception. The functions share no state.
 */
#include "collection/EmailDePagamento.h"

#include "app/Mensagens.h"
#include "platform/db/Query.h"
#include "records/tbgFilial.h"

#include <QUrlQuery>

namespace qrv::cobranca {

namespace {

// Trimmed of blanks and control characters at both ends.
QString aparado(const QString& texto) {
    // The two indexes close in from the ends, so inner blanks stay: " 12 3\n" gives "12 3". For a
    // text of blanks alone, i reaches f, the second loop stops at once and the result is empty.
    qsizetype i = 0, f = texto.size();
    while (i < f && (texto.at(i).isSpace() || texto.at(i).unicode() < 0x20 || texto.at(i).unicode() == 0x7f)) ++i;
    while (f > i && (texto.at(f - 1).isSpace() || texto.at(f - 1).unicode() < 0x20 || texto.at(f - 1).unicode() == 0x7f)) --f;
    return texto.mid(i, f - i);
}

// A value of the query, every character outside the unreserved set escaped, so it can add no
// parameter nor end the link.
// An empty value still keeps its "=" ("CPF=").
QString valorDaConsulta(const QString& valor) {
    // Percent-encoding yields plain ASCII, so reading it as Latin-1 loses nothing, accents
    // included: "a&b=c" becomes "a%26b%3Dc".
    const QString codificado = QString::fromLatin1(QUrl::toPercentEncoding(valor));
    // QUrlQuery writes a key with a null value without "=", while an empty, non-null one keeps it;
    // hence the exchange of null for "".
    return codificado.isNull() ? QStringLiteral("") : codificado;
}

QUrl link(const QString& base, const QString& caminho, const QList<std::pair<QString, QString>>& itens) {
    QUrl url(base + caminho);
    QUrlQuery consulta;
    for (const auto& [chave, valor] : itens) consulta.addQueryItem(chave, valorDaConsulta(valor));
    // Items keep the order of the list. Setting the query replaces one that the base address may
    // have brought along.
    url.setQuery(consulta);
    return url;
}

}  // namespace

QString ChaveDoTipoDeLink(bool flVenda, bool flManutencao) {
    // A sale wins over flManutencao, which is looked at just for contracts.
    if (flVenda) return QStringLiteral("VendaItensQuorvanel");
    return flManutencao ? QStringLiteral("ManutencaoQuorvanel") : QStringLiteral("VendaQuorvanel");
}

QUrl LinkDePagamento(const QString& portal, const QString& cdCPF, const QString& cdContrato, bool flVenda,
                     bool flManutencao) {
    // The path starts with "/", so the portal address is expected without a slash at its end. For
    // a maintenance contract 123 the query ends in "&ManutencaoQuorvanel=123".
    return link(portal, QStringLiteral("/Pagamentos/BuscaBoleto.aspx"),
                {{QStringLiteral("CPF"), aparado(cdCPF)}, {ChaveDoTipoDeLink(flVenda, flManutencao), aparado(cdContrato)}});
}

QString ChaveDasFaturas(int idTipoFatura) {
    if (idTipoFatura == 10) return QStringLiteral("faturasManutencao");
    if (idTipoFatura == 11) return QStringLiteral("faturasJazigo");
    return {};
}

// Keys 12 and 15 give "12@15", a single key stands alone, and an empty list gives an empty text.
QString FaturasJuntas(const QList<qint64>& faturas) {
    QStringList chaves;
    for (qint64 f : faturas) chaves << QString::number(f);
    return chaves.join('@');
}

QUrl LinkDasFaturas(const QString& pagina, int idTipoFatura, const QList<qint64>& faturas) {
    QUrl url(pagina + QStringLiteral("/adm/Boletos.aspx"));
    QUrlQuery consulta;
    // The value holds just digits, a possible minus sign and "@", so it is added without
    // valorDaConsulta. One key serves the whole list, so the invoices of a link must share one
    // type.
    consulta.addQueryItem(ChaveDasFaturas(idTipoFatura), FaturasJuntas(faturas));
    url.setQuery(consulta);
    return url;
}

QString MarcaDaFilial(int idFilialEmite) {
    if (idFilialEmite == registros::filiais::kOstrevia) return QStringLiteral("PARQUE OSTREVIA");
    if (idFilialEmite == registros::filiais::kCalventa) return QStringLiteral("MEMORIAL CALVENTA");
    return QStringLiteral("TULOM");
}

QString RecusaDoEmail(const QString& email) {
    // The empty text is tested first to get its own message; a text of blanks is not empty here
    // and gets the second one.
    if (email.isEmpty()) return QStringLiteral("Informe o Email");
    if (!email.contains('@') || !email.contains('.')) return QStringLiteral("E-mail Inválido!");
    return {};
}

QString CorpoDoLinkDePagamento(const QUrl& link) {
    // The link is escaped twice for different readers: FullyEncoded keeps "%26" inside a value
    // from turning into a separator, and the HTML escape writes the "&" between parameters as
    // "&amp;" within the href. Keep the link in the last arg call, because a further one would
    // take a "%26" in it for a placeholder.
    return QStringLiteral("Senhor(a) Cliente, <br />\r\n"
                          "Pensando em sua comodidade e segurança neste tempo de COVID-19 estamos disponibilizando o link "
                          "abaixo para efetuar o seu pagamento. <br />\r\n"
                          "Você pode pagar através de Boleto ou Cartão de Crédito à vista! <br />\r\n"
                          "<a href=\"%1\">Clique aqui para acessar as opções de pagamentos</a> <br />\r\n")
        .arg(link.toString(QUrl::FullyEncoded).toHtmlEscaped());
}

QString TextoCopiadoDoLinkDePagamento(const QUrl& link) {
    // Plain text, so the link goes in without the HTML escape; an "&amp;" here would break the
    // pasted address. The lines are parted by "\r".
    return QStringLiteral("Olá, sua parcela está disponível para pagamento\rAcesse: %1\r"
                          "Pague através de Boleto ou Cartão de Crédito à vista!")
        .arg(link.toString(QUrl::FullyEncoded));
}

QString CorpoDasFaturas(const QUrl& link) {
    return QStringLiteral("Senhor(a) Cliente, <br />\r\n"
                          "Pensando em sua comodidade, estamos disponibilizando seu boleto para pagamento no link abaixo: "
                          "<br />\r\n"
                          "<a href=\"%1\">Clique Aqui Para Visualizar os Boletos</a> <br />\r\n"
                          "<br />\r\n")
        .arg(link.toString(QUrl::FullyEncoded).toHtmlEscaped());
}

QString TextoCopiadoDasFaturas(const QUrl& link) {
    return QStringLiteral("Olá, sua mensalidade está disponível para pagamento em Boleto bancário\rAcesse: %1\r"
                          "baixe seu boleto atualizado e pague onde quiser!")
        .arg(link.toString(QUrl::FullyEncoded));
}

ConfiguracaoEmail ConfiguracaoPadrao(const app::ContaDeEmail& padrao) {
    ConfiguracaoEmail c;
    // A port of zero or below counts as not set and becomes 587.
    c.dsPorta = padrao.porta > 0 ? padrao.porta : 587;
    c.dsHost = padrao.servidor;
    c.dsEmail = padrao.remetente;
    c.dsSenha = padrao.senha;
    return c;
}

ConfiguracaoEmail LeConfiguracaoEmail(db::Connection& con, qint64 idContrato, qint64 idVenda,
                                      const app::ContaDeEmail& padrao) {
    ConfiguracaoEmail c = ConfiguracaoPadrao(padrao);
    db::Query q(con);
    // A sale key above 0 takes precedence over the contract key. Both statements name the same
    // columns and the same parameter :k, so one bind and one reading serve either.
    if (idVenda > 0)
        q.setSql(QStringLiteral("SELECT E.nmFantasia, E.dsPorta, E.dsHost, E.dsEmail, E.dsSenha FROM qrvVenda R "
                                "JOIN tbgFilial F ON F.idFilial = R.idFilial JOIN tbgEmpresa E ON E.idEmpresa = F.idEmpresa "
                                "WHERE R.idVenda = :k"));
    else
        q.setSql(QStringLiteral("SELECT E.nmFantasia, E.dsPorta, E.dsHost, E.dsEmail, E.dsSenha FROM qrvContrato R "
                                "JOIN tbgFilial F ON F.idFilial = R.idFilial JOIN tbgEmpresa E ON E.idEmpresa = F.idEmpresa "
                                "WHERE R.idContrato = :k"));
    q.bind(QStringLiteral("k"), idVenda > 0 ? idVenda : idContrato).open();
    // No row comes back when the record, its branch or the branch's company is not found, as the
    // joins are inner; the settings' mailbox is then used whole.
    if (q.eof()) return c;
    const auto texto = [&q](const char* campo) { return q.asString(QLatin1String(campo)).trimmed(); };
    c.nmFantasia = texto("nmFantasia");
    bool ok = false;
    // The port is read as text: an empty, non-numeric, zero or negative value leaves the default
    // in place.
    const int porta = texto("dsPorta").toInt(&ok);
    if (ok && porta > 0) c.dsPorta = porta;
    if (!texto("dsHost").isEmpty()) c.dsHost = texto("dsHost");
    if (!texto("dsEmail").isEmpty()) c.dsEmail = texto("dsEmail");
    // Unlike the other values, the password is neither tested nor stored trimmed, since blanks can
    // be part of it.
    if (!q.asString(QStringLiteral("dsSenha")).isEmpty()) c.dsSenha = q.asString(QStringLiteral("dsSenha"));
    return c;
}

void EnviaEmail(const ConfiguracaoEmail& conta, const net::ConnectionOptions& opcoes, const QString& nomeDoRemetente,
                const QString& destinatario, const QString& assunto, const QString& html) {
    app::ContaDeEmail exigida;
    exigida.servidor = conta.dsHost;
    exigida.remetente = conta.dsEmail;
    exigida.senha = conta.dsSenha;
    // Runs before any SMTP work, so a missing setting is reported as such and not as a failed
    // connection. The port is not handed over for this check.
    app::ExigeContaDeEmail(exigida);
    net::SmtpConfig smtp;
    smtp.host = conta.dsHost;
    smtp.port = conta.dsPorta;
    // The one address dsEmail serves as login, sender and reply-to.
    smtp.user = conta.dsEmail;
    smtp.password = conta.dsSenha;
    smtp.connection = opcoes;
    net::SmtpMessage m;
    m.fromAddress = conta.dsEmail;
    m.fromName = nomeDoRemetente;
    m.replyTo = conta.dsEmail;
    m.to = {destinatario};
    m.subject = assunto;
    m.html = html;
    net::sendSmtp(smtp, m);
}

bool EnviaEmailAvisando(const ConfiguracaoEmail& conta, const net::ConnectionOptions& opcoes, const QString& nomeDoRemetente,
                        const QString& destinatario, const QString& assunto, const QString& html) {
    // Just the two exception types below become messages; anything else passes on to the caller.
    try {
        EnviaEmail(conta, opcoes, nomeDoRemetente, destinatario, assunto, html);
        return true;
    } catch (const net::SmtpError& e) {
        if (e.stage() == net::SmtpError::Stage::Connection)
            MSG_OK(QStringLiteral("Erro na conexão ou autenticação: ") + e.message(), true);
        else
            MSG_OK(QStringLiteral("Erro ao Enviar Email: ") + e.message());
    } catch (const net::NetError& e) {
        MSG_OK(QStringLiteral("Erro na configuração de e-mail: ") + e.message());
    }
    // Reached after any of the three messages, so false means the user has already been told.
    return false;
}

}  // namespace qrv::cobranca
