// SPUcntFatura_dtVencimento: a new due date of an invoice.
#include "records/cntFatura.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

const qrv::db::Signature kVencimento = {
    {"@idFatura", Int, In}, {"@dtVencimento", DateTime, In}, {"@nmLoginConectado", Str, In, 20}, {"@Retorno", Int, Out}};

QRV_PROCEDURE("SPUcntFatura_dtVencimento", kVencimento, [](ProcCall& c) {
    // Writes the invoice's new due date (date only) and its change copy "U". Locks the invoice and
    // re-checks that it is live and unpaid. Returns the invoice's key, -1 when refused.
    const int idFatura = c.integer("@idFatura");
    const auto estado = qrv::registros::faturas::TravaFatura(c.con, idFatura);
    if (!estado || estado->excluida || estado->paga || c.isNull("@dtVencimento")) return c.setOutput("@Retorno", -1);
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE cntFatura SET dtVencimento = :d WHERE idFatura = :f"));
    u.bind(QStringLiteral("d"), QDateTime(c.dateTime("@dtVencimento").date(), QTime(0, 0)))
        .bind(QStringLiteral("f"), idFatura)
        .exec();
    qrv::registros::faturas::GravaCopiaDaFatura(c.con, idFatura, QStringLiteral("U"), c.str("@nmLoginConectado"));
    c.setOutput("@Retorno", idFatura);
});

}  // namespace
