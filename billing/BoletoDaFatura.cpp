/*
 * Locks the invoice first and only then queries its slip on the same connection, so the caller
 * must keep its transaction open until its own changes are done.
 */
#include "billing/BoletoDaFatura.h"

#include "platform/db/Query.h"
#include "records/cntFatura.h"

namespace qrv::faturas {

std::optional<BoletoVivo> TravaFaturaAbertaComBoleto(qrv::db::Connection& con, int idFatura) {
    const auto estado = qrv::registros::faturas::TravaFatura(con, idFatura);
    if (!estado || estado->excluida || estado->paga) return std::nullopt;
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT idBoleto, idBancoBoleto, nnNossoNumero, BancoBoleto FROM vwUltimoBoletoUnificado "
                            "WHERE idFatura = :f"));
    q.bind(QStringLiteral("f"), idFatura).open();
    BoletoVivo b;
    // Still a value, with key 0: callers must tell this apart from nullopt, which means the
    // invoice itself cannot proceed.
    if (q.isEmpty()) return b;
    b.idBoleto = q.asInteger(QStringLiteral("idBoleto"));
    b.idBanco = q.asInteger(QStringLiteral("idBancoBoleto"));
    b.nnNossoNumero = q.asString(QStringLiteral("nnNossoNumero")).trimmed();
    b.nmBanco = q.asString(QStringLiteral("BancoBoleto")).trimmed();
    return b;
}

}  // namespace qrv::faturas
