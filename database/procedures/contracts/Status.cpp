// The contract's status (SPUqrvContrato_Status) and the release of its plot (sp_remove_jazigo_contrato).
// Both write inside the caller's transaction, where the caller also writes the contract's history row.
#include "database/procedures/contracts/Contratos.h"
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
    if (!qrv::contratos::ContratoExiste(c.con, c.value("@idContrato")) || existe.asInteger(QStringLiteral("status")) == 0)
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

QRV_PROCEDURE("sp_remove_jazigo_contrato", {{"@idJazigo", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Frees plot @idJazigo: neither the plot nor any contract points at the other any more, and a
    // loan of it ends. @Retorno 1; -1 when the plot does not exist.
    Query existe(c.con);
    existe.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM qrvJazigo WHERE idJazigo = :j"));
    existe.bind(QStringLiteral("j"), c.value("@idJazigo")).open();
    if (existe.asInteger(QStringLiteral("n")) == 0) return c.setOutput("@Retorno", -1);
    for (const QString& sql : {QStringLiteral("UPDATE qrvJazigo SET idContrato = NULL WHERE idJazigo = :j"),
                               QStringLiteral("UPDATE qrvContrato SET idJazigo = NULL WHERE idJazigo = :j"),
                               QStringLiteral("DELETE FROM qrvJazigoAlugado WHERE idJazigo = :j")}) {
        Query q(c.con);
        q.setSql(sql);
        q.bind(QStringLiteral("j"), c.value("@idJazigo")).exec();
    }
    c.setOutput("@Retorno", 1);
});

}  // namespace
