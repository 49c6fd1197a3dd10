// SPIqrvHistorico: the contract's history rows (qrvHistorico).
#include "platform/db/DbError.h"
#include "records/qrvContrato.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace qrv::registros::contratos {

namespace {

QRV_PROCEDURE("SPIqrvHistorico",
              {{"@idHistorico", Int, Out},
               {"@idContrato", Int},
               {"@dsHistorico", Memo},
               {"@idUsuario", Int},
               {"@cdOPeracao", Str, In, 1},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Appends one history row of the contract at the server's time (rows are never changed).
    // Raises when the contract does not exist, so the caller's transaction rolls back. Returns the
    // new key in @idHistorico and @Retorno.
    if (!qrv::registros::contratos::ContratoExiste(c.con, c.value("@idContrato")))
        throw qrv::db::DbError(QStringLiteral("Contrato não encontrado para gravar o histórico."));
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvHistorico (dtHistorico, idContrato, dsHistorico, idUsuario, cdOperacao) "
                            "VALUES (GETDATE(), :c, :d, :u, :o) RETURNING idHistorico"));
    q.bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("d"), c.value("@dsHistorico"))
        .bind(QStringLiteral("u"), c.value("@idUsuario"))
        .bind(QStringLiteral("o"), c.str("@cdOPeracao").left(1))
        .open();
    const int id = q.asInteger(QStringLiteral("idHistorico"));
    c.setOutput("@idHistorico", id);
    c.setOutput("@Retorno", id);
});

}  // namespace

}  // namespace qrv::registros::contratos
