#pragma once
// The payment e-mails of collection: the links to the payment portal (a contract's or sale's open
// installments) and to the slip page (chosen invoices), the texts mailed and copied, the address
// check, and the mailbox that sends (the company's, value by value, else the payments mailbox of the
// settings). Plain functions, so the windows and the tests call the same rules.
#include "app/ConfiguracaoDaRede.h"
#include "platform/db/Connection.h"
#include "platform/net/SmtpClient.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace qrv::cobranca {

// The kind key of the portal link: a sale's items, a contract's maintenance or its plot sale.
QString ChaveDoTipoDeLink(bool flVenda, bool flManutencao);

// portal + "/Pagamentos/BuscaBoleto.aspx?CPF=" + cpf + kind key + code; both texts trimmed of blanks
// and control characters, each one value of the query whatever it holds.
QUrl LinkDePagamento(const QString& portal, const QString& cdCPF, const QString& cdContrato, bool flVenda,
                     bool flManutencao);

// The slip page's key of an invoice type: 10 maintenance, 11 plot sale; empty for any other.
QString ChaveDasFaturas(int idTipoFatura);
// pagina + "/adm/Boletos.aspx?" + key + "=" + the invoice keys joined by "@".
QUrl LinkDasFaturas(const QString& pagina, int idTipoFatura, const QList<qint64>& faturas);
QString FaturasJuntas(const QList<qint64>& faturas);

// The brand named in the slip e-mail by the branch that issued the slip: 128 "PARQUE OSTREVIA",
// 149 "MEMORIAL CALVENTA", any other "TULOM".
QString MarcaDaFilial(int idFilialEmite);

// The portal e-mail's check: "" when accepted, else the message ("Informe o Email", "E-mail Inválido!").
QString RecusaDoEmail(const QString& email);

// The texts mailed and copied.
QString CorpoDoLinkDePagamento(const QUrl& link);
QString TextoCopiadoDoLinkDePagamento(const QUrl& link);
QString CorpoDasFaturas(const QUrl& link);
QString TextoCopiadoDasFaturas(const QUrl& link);

// The mailbox that sends the portal e-mail.
struct ConfiguracaoEmail {
    QString nmFantasia;
    int dsPorta = 587;
    QString dsHost;
    QString dsEmail;
    QString dsSenha;  // used, never shown nor logged
};

// The sending company of the contract (idContrato) or sale (idVenda) through its branch, read by key;
// each of its values that is empty (or no company at all) takes the settings' value: port 587, server,
// mailbox and password of `padrao`; the trade name stays empty.
ConfiguracaoEmail LeConfiguracaoEmail(db::Connection& con, qint64 idContrato, qint64 idVenda,
                                      const app::ContaDeEmail& padrao);
// The settings' mailbox alone (trade name empty).
ConfiguracaoEmail ConfiguracaoPadrao(const app::ContaDeEmail& padrao);

// Sends one HTML e-mail through `conta`; throws net::SmtpError (stage Connection for connection and
// login, Sending for the rest) and net::NetError(Configuration) naming a missing setting.
void EnviaEmail(const ConfiguracaoEmail& conta, const net::ConnectionOptions& opcoes, const QString& nomeDoRemetente,
                const QString& destinatario, const QString& assunto, const QString& html);

// EnviaEmail, answering a failure with the dialogs' messages: "Erro na conexão ou autenticação: " (error
// icon) when the connection or login failed, "Erro ao Enviar Email: " when the message was refused,
// "Erro na configuração de e-mail: " for a missing setting. True when the message went out.
bool EnviaEmailAvisando(const ConfiguracaoEmail& conta, const net::ConnectionOptions& opcoes, const QString& nomeDoRemetente,
                        const QString& destinatario, const QString& assunto, const QString& html);

}  // namespace qrv::cobranca
