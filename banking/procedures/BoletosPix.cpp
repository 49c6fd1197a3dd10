// The PIX data of a slip: the QR code's text and its address (Safra's BR Code and location, or what the
// Santander registration service answered with, also its digitable line and bar code when given).
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::DbError;
using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

QVariant textoPix(const ProcCall& c, const char* parametro, int tamanho) {
    return c.isNull(parametro) ? QVariant() : QVariant(c.str(parametro).trimmed().left(tamanho));
}

// Writes the PIX columns of one slip of `tabela`; with `comLinha`, also a non-null digitable line and
// bar code given by the service.
void gravaPix(ProcCall& c, const QString& tabela, bool comLinha) {
    QString sql = QStringLiteral("UPDATE %1 SET codQrCode = :q, codUrlQrCode = :u").arg(tabela);
    if (comLinha)
        sql += QStringLiteral(", dsLinhaDigitavel = COALESCE(:l, dsLinhaDigitavel), cdCodBarras = COALESCE(:b, cdCodBarras)");
    Query q(c.con);
    q.setSql(sql + QStringLiteral(" WHERE idBoleto = :id"));
    q.bind(QStringLiteral("q"), textoPix(c, "@codQrCode", 400)).bind(QStringLiteral("u"), textoPix(c, "@codUrlQrCode", 100));
    if (comLinha)
        q.bind(QStringLiteral("l"), textoPix(c, "@dsLinhaDigitavel", 54)).bind(QStringLiteral("b"), textoPix(c, "@cdCodBarras", 47));
    q.bind(QStringLiteral("id"), c.integer("@idBoleto"));
    if (q.exec() == 0) throw DbError(QStringLiteral("Boleto %1 não encontrado.").arg(c.integer("@idBoleto")));
    c.setOutput("@Retorno", 1);
}

}  // namespace

QRV_PROCEDURE("SPUsafraBoleto_Pix",
              {{"@idBoleto", Int, In}, {"@codQrCode", Str, In, 400}, {"@codUrlQrCode", Str, In, 100},
               {"@Retorno", Int, InOut}},
              [](ProcCall& c) { gravaPix(c, QStringLiteral("safraBoleto"), false); });

QRV_PROCEDURE("SPUsanBoletoQuorvanel_PIX",
              {{"@idBoleto", Int, In}, {"@codQrCode", Str, In, 400}, {"@codUrlQrCode", Str, In, 100},
               {"@dsLinhaDigitavel", Str, In, 54}, {"@cdCodBarras", Str, In, 47}, {"@Retorno", Int, InOut}},
              [](ProcCall& c) { gravaPix(c, QStringLiteral("sanBoletoQuorvanel"), true); });

// The REST routes' slip as the bank registered it. The bank's nosso número comes as an empty text,
// which would leave the slip without its number: the number it was made with stays.
QRV_PROCEDURE("SPUfinBoleto_PIX",
              {{"@idBoleto", Int, In}, {"@codQrCode", Str, In, 400}, {"@codUrlQrCode", Str, In, 100},
               {"@dsLinhaDigitavel", Str, In, 54}, {"@cdCodBarras", Str, In, 47}, {"@nnNossoNumero", Str, In, 30},
               {"@Retorno", Int, InOut}},
              [](ProcCall& c) { gravaPix(c, QStringLiteral("finBoleto"), true); });

QRV_PROCEDURE("SPUitauBoleto_PIX2",
              {{"@idBoleto", Int, In}, {"@codQrCode", Str, In, 400}, {"@codUrlQrCode", Str, In, 100},
               {"@dsLinhaDigitavel", Str, In, 54}, {"@cdCodBarras", Str, In, 47}, {"@Retorno", Int, InOut}},
              [](ProcCall& c) { gravaPix(c, QStringLiteral("itauBoleto"), true); });

// A new access token of a bank interface's client and until when it is valid: the server's time
// plus the validity the bank gave, in seconds.
QRV_PROCEDURE("SP_AtualizaToken",
              {{"@client_id", Str, In, 50}, {"@token", Str, In}, {"@qtdValidade", Int, In}, {"@Retorno", Int, InOut}},
              [](ProcCall& c) {
                  Query agora(c.con);
                  agora.setSql(QStringLiteral("SELECT GETDATE() AS agora"));
                  agora.open();
                  const QDateTime validade = agora.asDateTime(QStringLiteral("agora")).addSecs(c.integer("@qtdValidade"));
                  Query q(c.con);
                  q.setSql(QStringLiteral("UPDATE tbgTokenAPI SET token = :t, dtToken = :d WHERE client_id = :c"));
                  q.bind(QStringLiteral("t"), c.str("@token"))
                      .bind(QStringLiteral("d"), validade)
                      .bind(QStringLiteral("c"), c.str("@client_id").trimmed());
                  if (q.exec() == 0)
                      throw DbError(QStringLiteral("Credencial \"%1\" da interface do banco não encontrada.")
                                        .arg(c.str("@client_id").trimmed()));
                  c.setOutput("@Retorno", 1);
              });

// A token the bank refused before its time (it answered 401: the token was revoked) is forgotten, so
// that the next call asks for a new one. Writes token and dtToken of the client's row to Null only
// while the row still holds that token: one another workstation stored meanwhile stays. Locks
// nothing beyond that row's update; @Retorno 1 whether or not the row still held it.
QRV_PROCEDURE("SP_DescartaToken", {{"@client_id", Str, In, 50}, {"@token", Str, In}, {"@Retorno", Int, InOut}},
              [](ProcCall& c) {
                  Query q(c.con);
                  q.setSql(QStringLiteral("UPDATE tbgTokenAPI SET token = NULL, dtToken = NULL WHERE client_id = :c "
                                          "AND token = :t"));
                  q.bind(QStringLiteral("c"), c.str("@client_id").trimmed()).bind(QStringLiteral("t"), c.str("@token"));
                  q.exec();
                  c.setOutput("@Retorno", 1);
              });
