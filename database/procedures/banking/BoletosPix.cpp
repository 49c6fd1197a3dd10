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
