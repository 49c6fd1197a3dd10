// The contract's status (SPUqrvContrato_Status). It writes inside the caller's transaction, where the
// caller also writes the contract's history row (and frees the plot through sp_remove_jazigo_contrato).
#include "records/qrvContrato.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

QRV_PROCEDURE("SPUqrvContrato_Status",
              {{"@idContrato", Int}, {"@idStatus", Int}, {"@idUsuario", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Sets the status of contract @idContrato (2 active, 4 cancelled, or any status of qrvStatus)
    // with the change's user and time. @Retorno 1; -1 when the contract or the status does not exist.
    Query existe(c.con);
    existe.setSql(QStringLiteral("SELECT (SELECT COUNT(*) FROM qrvStatus WHERE idStatus = :s) AS status"));
    existe.bind(QStringLiteral("s"), c.value("@idStatus")).open();
    if (!qrv::registros::contratos::ContratoExiste(c.con, c.value("@idContrato")) || existe.asInteger(QStringLiteral("status")) == 0)
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvContrato SET idStatus = :s, dtAlteracao = GETDATE(), idUsuarioAlteracao = :u "
                            "WHERE idContrato = :c"));
    q.bind(QStringLiteral("s"), c.value("@idStatus"))
        .bind(QStringLiteral("u"), c.value("@idUsuario"))
        .bind(QStringLiteral("c"), c.value("@idContrato"))
        .exec();
    c.setOutput("@Retorno", 1);
});

}  // namespace
